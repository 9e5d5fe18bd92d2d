// One thing the walker's player does on the screen shown, and the input it makes frame by frame: a stroke
// through a menu fruit or bomb, a click on a button or check box, a drag along a list, a key press (Escape, P),
// play (the autoplay bot slicing what flies) or nothing at all for a while. The walker offers the actions a
// screen allows, picks one at random, then feeds its frames to the mouse and the keyboard as a player would.
#pragma once

#include "engine/input/keycodes.h"
#include "engine/math/random.h"
#include "game/autoplay/autoplaybot.h"
#include "game/debug/observedscene.h"

#include <string>
#include <vector>

namespace Pulpstrike
{
struct WalkAction
{
    enum class Kind
    {
        Slice, // a stroke across the target's middle, left to right
        Click, // a press and release at the target's centre
        Drag,  // a press in the target, a move along it, a release
        Key,   // a key pressed and let go
        Play,  // the bot's strokes at what flies, for frames
        Wait,  // nothing, for frames
    };

    Kind kind = Kind::Wait;
    std::string target; // the part's path, the key's name, or "" for play and waiting
    // The gesture's points in window pixels: from (x0, y0) to (x1, y1); a click uses the first.
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    Vellum::KCKey key = 0;
    int frames = 0; // the action's length; every gesture ends with the pointer and the keys up
    float weight = 1.0f;

    // "slice <path>", "click <path>", "drag <path> up", "key Escape", "play 90 frames", "wait 40 frames".
    std::string Describe() const;

    // The pointer and the key on frame (0 to frames - 1) of a gesture (play's pointer comes from the bot).
    AutoplayBot::Pointer PointerAt(int frame) const;
    bool KeyDownAt(int frame) const;
};

// What the screen shown offers the player, as the walker reads it.
struct WalkOffer
{
    bool playField = false;                // a game in play under no menu
    bool committed = false;                // the player means to see this game through: no pause, no leaving
    std::vector<ObservedPart> parts;       // the live parts of the screen the player acts on
    std::vector<ObservedEntity> heldThings; // menu fruit and bombs held in place outside every part
    float width = 480.0f;                  // the window, in pixels
    float height = 320.0f;
};

class WalkActions
{
public:
    // A gesture's frames.
    static constexpr int kSliceFrames = 10;
    static constexpr int kClickFrames = 6;
    static constexpr int kDragFrames = 16;
    static constexpr int kKeyFrames = 5;
    // How far a drag moves, in pixels; a held thing is struck across this width.
    static constexpr float kDragLength = 120.0f;
    static constexpr float kThingWidth = 60.0f;

    // Every action the screen offers, each with its weight: the parts (fruit sliced, buttons and check boxes
    // clicked, lists dragged up or down), the held things, Escape, P and waiting; on a play field play as well,
    // which a committed player does nearly always. A committed player on a pause screen only continues.
    static std::vector<WalkAction> Offered(const WalkOffer& offer, Vellum::Math::Random& random);
    // One of the actions, drawn by weight; null for none.
    static const WalkAction* Pick(const std::vector<WalkAction>& actions, Vellum::Math::Random& random);
};
} // namespace Pulpstrike
