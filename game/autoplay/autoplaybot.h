// The autoplay's player: from what the window shows (the live fruit and bombs, a screen's menu fruit and
// buttons) it decides each frame where the pointer is and whether it is pressed, as a player's mouse would.
// It never calls the game: its driver hands its pointer to the input layer like a mouse's.
#pragma once

#include "engine/math/random.h"
#include "game/debug/observedscene.h"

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
    // Targets nearer the window's edge than this are left to fall.
    static constexpr float kEdgeMargin = 12.0f;

    explicit AutoplayBot(Vellum::u32 seed) : m_random(seed) {}

    // One frame of play: the pointer for this frame. A new stroke goes through the whole fruit that falls lowest
    // where it will be at the stroke's middle, at a random angle kept clear of every bomb; with no such fruit
    // the pointer rests.
    Pointer StepPlay(const std::vector<ObservedEntity>& entities, float width, float height, float dt);
    // One frame on a menu: a stroke across the middle of the part (a menu fruit is sliced, a button is pressed
    // where the stroke starts inside it), then the rest.
    Pointer StepThrough(const ObservedPart& part);
    // Lets go of the pointer: the next step starts afresh.
    void Release();

    bool IsStroking() const { return m_frame < kStrokeFrames; }
    int GetStrokeCount() const { return m_strokes; }

    // The stroke through (x, y) at angle (radians) clipped to the window, or false when the window cannot hold
    // it. Exposed for tests.
    static bool FitStroke(float x, float y, float angle, float width, float height, Pointer& from, Pointer& to);
    // The least distance of (px, py) to the segment from a to b.
    static float DistanceToSegment(float px, float py, const Pointer& a, const Pointer& b);

private:
    Pointer Advance();
    bool PlanPlayStroke(const std::vector<ObservedEntity>& entities, float width, float height, float dt);
    bool ClearOfBombs(const std::vector<ObservedEntity>& entities, const Pointer& from, const Pointer& to,
                      float dt) const;

    Vellum::Math::Random m_random;
    Pointer m_from;
    Pointer m_to;
    Pointer m_last;
    int m_frame = kStrokeFrames + kRestFrames; // frames into the current stroke and its rest
    int m_strokes = 0;
};
} // namespace Pulpstrike
