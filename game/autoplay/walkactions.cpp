// The walker's actions: what a screen offers, the draw among them and each gesture's frames.
#include "game/autoplay/walkactions.h"

#include "engine/input/keycodes.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// The weights of the draw. On a play field the bot plays most steps; a committed player only plays or waits.
constexpr float kPlayWeight = 12.0f;
// A committed player's draw on a play field holds just play and one wait, so play comes up about
// 30 times in 31.
constexpr float kCommittedPlayWeight = 30.0f;
// Weights count against their sum: on a play field with one button, two keys and a wait, play has
// 12 of 16, or three draws in four.
constexpr float kPartWeight = 1.0f;
constexpr float kKeyWeight = 1.0f;
constexpr float kWaitWeight = 1.0f;
// How long play and waiting last, in frames: the shortest and the spread above it.
constexpr int kPlayFrames = 60;
constexpr int kPlaySpread = 120;
constexpr int kWaitFrames = 10;
constexpr int kWaitSpread = 110;

// The other builders go through here. Kinds without an end point pass zeros for x1 and y1, which
// PointerAt does not read for them.
WalkAction Gesture(WalkAction::Kind kind, const std::string& target, float x0, float y0, float x1, float y1,
                   int frames, float weight)
{
    WalkAction action;
    action.kind = kind;
    action.target = target;
    action.x0 = x0;
    action.y0 = y0;
    action.x1 = x1;
    action.y1 = y1;
    action.frames = frames;
    action.weight = weight;
    return action;
}

WalkAction KeyPress(Vellum::KCKey key, const char* name, float weight)
{
    WalkAction action = Gesture(WalkAction::Kind::Key, name, 0.0f, 0.0f, 0.0f, 0.0f, WalkActions::kKeyFrames, weight);
    action.key = key;
    return action;
}

WalkAction Lasting(WalkAction::Kind kind, int frames, float weight)
{
    return Gesture(kind, std::string(), 0.0f, 0.0f, 0.0f, 0.0f, frames, weight);
}

// The stroke across a rectangle's middle: from its left quarter to its right quarter.
WalkAction SliceAcross(const std::string& target, float left, float top, float width, float height)
{
    // For a rectangle at (100, 50), 40 wide and 20 high, the stroke runs from (110, 60) to (130,
    // 60), so both ends lie well inside it.
    const float y = top + height * 0.5f;
    return Gesture(WalkAction::Kind::Slice, target, left + width * 0.25f, y, left + width * 0.75f, y,
                   WalkActions::kSliceFrames, kPartWeight);
}

bool EndsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    // The size test must come first: the sizes are unsigned, and a text shorter than the ending
    // would make the subtraction wrap round.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

std::string WalkAction::Describe() const
{
    char text[160];
    switch (kind)
    {
    case Kind::Slice:
        std::snprintf(text, sizeof(text), "slice %s (%.0f, %.0f)-(%.0f, %.0f)", target.c_str(), x0, y0, x1, y1);
        break;
    case Kind::Click:
        std::snprintf(text, sizeof(text), "click %s (%.0f, %.0f)", target.c_str(), x0, y0);
        break;
    case Kind::Drag:
        std::snprintf(text, sizeof(text), "drag %s (%.0f, %.0f)-(%.0f, %.0f)", target.c_str(), x0, y0, x1, y1);
        break;
    case Kind::Key:
        std::snprintf(text, sizeof(text), "key %s", target.c_str());
        break;
    case Kind::Play:
        std::snprintf(text, sizeof(text), "play %d frames", frames);
        break;
    case Kind::Wait:
        std::snprintf(text, sizeof(text), "wait %d frames", frames);
        break;
    }
    return text;
}

AutoplayBot::Pointer WalkAction::PointerAt(int frame) const
{
    // Every gesture rests a frame where it starts, so that the press lands there and not where the pointer
    // was, and ends with the pointer up for its last frames.
    const auto along = [&](int from, int to) {
        // The fraction is clamped, so the pointer stays at the end point after the stroke. With
        // from 1 and to 9, frame 1 gives 0, frame 5 a half and frame 9 the end, still pressed;
        // frame 10 is there with the pointer up.
        const float t = to > from ? float(std::clamp(frame - from, 0, to - from)) / float(to - from) : 1.0f;
        return AutoplayBot::Pointer{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, frame > 0 && frame <= to};
    };
    switch (kind)
    {
    case Kind::Slice:
        return along(1, WalkActions::kSliceFrames - 3);
    case Kind::Drag:
        return along(1, WalkActions::kDragFrames - 3);
    case Kind::Click:
        return AutoplayBot::Pointer{x0, y0, frame > 0 && frame <= 3};
    default:
        return AutoplayBot::Pointer{x0, y0, false};
    }
}

bool WalkAction::KeyDownAt(int frame) const
{
    // Down in frames 0 and 1 and up for the rest, so the release falls within the action. A key
    // has no place to reach first and needs no resting frame.
    return kind == Kind::Key && frame >= 0 && frame < 2;
}

// The lengths, the list's direction and the tap's height are drawn while the list is built, so
// changing the order of these steps changes what a given seed plays. The result holds at least one
// action on each path.
std::vector<WalkAction> WalkActions::Offered(const WalkOffer& offer, Vellum::Math::Random& random)
{
    std::vector<WalkAction> actions;
    const auto playOrWait = [&](float playWeight) {
        if (offer.playField)
        {
            actions.push_back(Lasting(WalkAction::Kind::Play, kPlayFrames + int(random.GetRandom(kPlaySpread)),
                                      playWeight));
        }
        actions.push_back(Lasting(WalkAction::Kind::Wait, kWaitFrames + int(random.GetRandom(kWaitSpread)),
                                  kWaitWeight));
    };
    if (offer.committed)
    {
        // Through to the game's end: play, or the way on of the screens between rounds; the pause only goes on.
        for (const ObservedPart& part : offer.parts)
        {
            // Tested before the play field, and returned alone, so that Pick has no other choice
            // while this button is shown.
            if (EndsWith(part.path, ".continue"))
            {
                actions.push_back(Gesture(WalkAction::Kind::Click, part.path, part.left + part.width * 0.5f,
                                          part.top + part.height * 0.5f, 0.0f, 0.0f, kClickFrames, kPartWeight));
                return actions;
            }
        }
        if (offer.playField)
        {
            playOrWait(kCommittedPlayWeight);
            return actions;
        }
    }
    for (const ObservedPart& part : offer.parts)
    {
        // A committed player without a play field reaches this loop too; the pause and the toggles
        // are kept from it because they do not lead on to the game's end.
        if (offer.committed && (EndsWith(part.path, ".pause") || std::string(part.kind) == "toggle"))
        {
            continue;
        }
        const float cx = part.left + part.width * 0.5f;
        const float cy = part.top + part.height * 0.5f;
        const std::string kind = part.kind;
        if (kind == "fruit")
        {
            actions.push_back(SliceAcross(part.path, part.left, part.top, part.width, part.height));
        }
        else if (kind == "list")
        {
            // Up or down along it from its middle, and a tap on what lies there.
            const float length = std::min(kDragLength, part.height * 0.8f);
            const float sign = random.GetRandom(2) == 0 ? 1.0f : -1.0f;
            actions.push_back(Gesture(WalkAction::Kind::Drag, part.path, cx, cy - sign * length * 0.5f, cx,
                                      cy + sign * length * 0.5f, kDragFrames, kPartWeight));
            const float tapY = part.top + random.GetRandomFloat(part.height);
            actions.push_back(Gesture(WalkAction::Kind::Click, part.path, cx, tapY, 0.0f, 0.0f, kClickFrames,
                                      kPartWeight));
        }
        else
        {
            actions.push_back(Gesture(WalkAction::Kind::Click, part.path, cx, cy, 0.0f, 0.0f, kClickFrames,
                                      kPartWeight));
        }
    }
    for (const ObservedEntity& thing : offer.heldThings)
    {
        // The box is centred on the thing, so the stroke passes through its position, from a
        // quarter of kThingWidth left of it to a quarter right.
        actions.push_back(SliceAcross(thing.kind, thing.x - kThingWidth * 0.5f, thing.y - kThingWidth * 0.25f,
                                      kThingWidth, kThingWidth * 0.5f));
    }
    if (!offer.committed)
    {
        actions.push_back(KeyPress(Vellum::KC_ESCAPE, "Escape", kKeyWeight));
        actions.push_back(KeyPress(Vellum::KC_P, "P", kKeyWeight));
    }
    playOrWait(kPlayWeight);
    return actions;
}

// A weighted draw: a number below the total is lowered by each weight in turn, and the action that
// takes it below 0 wins. With weights 1, 1 and 12, a draw of 1.5 falls to 0.5, then to -0.5, and
// picks the second. The pointer leads into the caller's vector and lasts as long as that is
// unchanged.
const WalkAction* WalkActions::Pick(const std::vector<WalkAction>& actions, Vellum::Math::Random& random)
{
    float total = 0.0f;
    for (const WalkAction& action : actions)
    {
        total += std::max(action.weight, 0.0f);
    }
    if (actions.empty() || total <= 0.0f)
    {
        return nullptr;
    }
    float draw = random.GetRandomFloat(total);
    for (const WalkAction& action : actions)
    {
        draw -= std::max(action.weight, 0.0f);
        // Strictly below 0, so that an action of weight 0 is not picked here even by a draw of
        // exactly 0.
        if (draw < 0.0f)
        {
            return &action;
        }
    }
    // Reached when rounding in the subtractions leaves the draw at 0 or just above after the last
    // weight.
    return &actions.back();
}
} // namespace Pulpstrike
