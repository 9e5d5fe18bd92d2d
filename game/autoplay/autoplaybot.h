// The autoplay's player: from what the window shows (the live fruit and bombs, a screen's menu fruit and
// buttons) it decides each frame where the pointer is and whether it is pressed, as a player's mouse would.
// It never calls the game: its driver hands its pointer to the input layer like a mouse's.
#pragma once

#include "engine/math/random.h"
#include "game/debug/observedscene.h"

#include <string>
#include <utility>
#include <vector>

namespace Pulpstrike
{
// Window pixels throughout (x right, y down). One instance per driver; no shared state.
class AutoplayBot
{
public:
    struct Pointer
    {
        float x = 0.0f;
        float y = 0.0f;
        bool down = false;
    };

    // A stroke is a straight drag of kStrokeLength pixels over kStrokeFrames frames, the pointer up for
    // kRestFrames frames between strokes.
    static constexpr int kStrokeFrames = 6;
    static constexpr int kRestFrames = 3;
    static constexpr float kStrokeLength = 110.0f;
    // No point of a stroke comes nearer a bomb than this (the bomb's radius and a margin).
    static constexpr float kBombClearance = 60.0f;
    // and no nearer a bigger bomb's edge than this.
    static constexpr float kBombMargin = 35.0f;
    // Targets nearer the window's edge than this are left to fall.
    static constexpr float kEdgeMargin = 12.0f;

    // How a round asks to be played, as its instructions tell a player. The default cuts every fruit, one stroke
    // a fruit.
    struct Style
    {
        // Strokes are counted: one press held down, the pointer running from fruit to fruit, never let go.
        bool sweep = false;
        // Combos are asked for: a stroke runs through several fruit, one a frame.
        bool lines = false;
        // Hits bounce the fruit up (keepy-uppy): short strokes upwards and towards the middle, so the fruit
        // stays in the field, and a fruit just hit is left alone while it cannot be hit again.
        bool bounce = false;
        // Only fruit of this kind are cut (a run of one kind is asked for); empty: every kind.
        std::string kind;
    };

    // A sweep moves the pointer at most this far a frame, and runs on this far past the fruit it goes through.
    static constexpr float kSweepStep = 60.0f;
    static constexpr float kSweepOvershoot = 20.0f;
    // A combo stroke waits for this many fruit in the field, and starts this far left of the first (past the
    // blade's least first move).
    static constexpr int kLineFruit = 3;
    static constexpr float kLineOvershoot = 60.0f;
    // A bounced fruit cannot be hit again for a quarter of a second; the bot waits a little longer.
    static constexpr float kBounceWait = 0.3f;

    explicit AutoplayBot(Vellum::u32 seed) : m_random(seed) {}

    void SetStyle(const Style& style);
    const Style& GetStyle() const { return m_style; }

    // One frame of play: the pointer for this frame. A new stroke goes through the whole fruit that falls lowest
    // where it will be at the stroke's middle, at a random angle kept clear of every bomb; with no such fruit
    // the pointer rests.
    Pointer StepPlay(const std::vector<ObservedEntity>& entities, float width, float height, float dt);
    // One frame on a menu: a stroke across the middle of the part (a menu fruit is sliced, a button is pressed
    // where the stroke starts inside it), then the rest.
    Pointer StepThrough(const ObservedPart& part);
    // Lets go of the pointer: the next step starts afresh.
    void Release();

    bool IsStroking() const { return m_frame < m_strokeFrames; }
    int GetStrokeCount() const { return m_strokes; }

    // The stroke through (x, y) at angle (radians) clipped to the window, or false when the window cannot hold
    // it. Exposed for tests.
    static bool FitStroke(float x, float y, float angle, float width, float height, Pointer& from, Pointer& to);
    // The least distance of (px, py) to the segment from a to b.
    static float DistanceToSegment(float px, float py, const Pointer& a, const Pointer& b);

private:
    Pointer Advance();
    bool PlanPlayStroke(const std::vector<ObservedEntity>& entities, float width, float height, float dt);
    // The fruit worth cutting, where they will be lead seconds on, lowest in the window first.
    std::vector<const ObservedEntity*> Targets(const std::vector<ObservedEntity>& entities, float width,
                                               float height, float lead) const;
    bool PlanLineStroke(const std::vector<ObservedEntity>& entities, float width, float height, float dt);
    Pointer StepSweep(const std::vector<ObservedEntity>& entities, float width, float height, float dt);
    bool RecentlyHit(const Entity* entity) const;
    void SetQuickStroke(bool quick);
    bool ClearOfBombs(const std::vector<ObservedEntity>& entities, const Pointer& from, const Pointer& to,
                      float dt) const;

    Vellum::Math::Random m_random;
    Pointer m_from;
    Pointer m_to;
    Pointer m_last;
    int m_frame = kStrokeFrames + kRestFrames; // frames into the current stroke and its rest
    int m_strokeFrames = kStrokeFrames;        // of the current stroke
    int m_moveFrames = kStrokeFrames;          // of them, the frames the pointer moves in
    std::vector<Pointer> m_path;               // a combo stroke's pointer, frame by frame (empty: a straight one)
    int m_restFrames = kRestFrames;
    int m_strokes = 0;
    Style m_style;
    float m_clock = 0.0f; // seconds of play stepped
    bool m_stir = false;  // sweep style: the side the idle pointer moves to next
    std::vector<std::pair<const Entity*, float>> m_hits; // bounce style: the fruit aimed at, and when
};
} // namespace Pulpstrike
