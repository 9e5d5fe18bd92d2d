#include "game/autoplay/autoplaybot.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
constexpr float kPi = 3.14159265f;
// Angles tried for one target before it is given up for this frame.
constexpr int kAngleTries = 6;
} // namespace

float AutoplayBot::DistanceToSegment(float px, float py, const Pointer& a, const Pointer& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0.0f ? ((px - a.x) * dx + (py - a.y) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - px;
    const float ey = a.y + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

bool AutoplayBot::FitStroke(float x, float y, float angle, float width, float height, Pointer& from, Pointer& to)
{
    const float half = kStrokeLength * 0.5f;
    const float dx = std::cos(angle) * half;
    const float dy = std::sin(angle) * half;
    from = Pointer{x - dx, y - dy, true};
    to = Pointer{x + dx, y + dy, true};
    const auto inside = [&](const Pointer& p) {
        return p.x >= 1.0f && p.y >= 1.0f && p.x <= width - 2.0f && p.y <= height - 2.0f;
    };
    return inside(from) && inside(to);
}

bool AutoplayBot::ClearOfBombs(const std::vector<ObservedEntity>& entities, const Pointer& from, const Pointer& to,
                               float dt) const
{
    for (const ObservedEntity& bomb : entities)
    {
        if (!bomb.bomb)
        {
            continue;
        }
        // Where the bomb is over the whole stroke, and a little after it (the blade's trail lingers).
        for (int frame = 0; frame <= kStrokeFrames + 1; ++frame)
        {
            const float t = float(frame) * dt;
            if (DistanceToSegment(bomb.x + bomb.vx * t, bomb.y + bomb.vy * t, from, to) < kBombClearance)
            {
                return false;
            }
        }
    }
    return true;
}

bool AutoplayBot::PlanPlayStroke(const std::vector<ObservedEntity>& entities, float width, float height, float dt)
{
    const float lead = float(kStrokeFrames) * 0.5f * dt;
    std::vector<const ObservedEntity*> targets;
    for (const ObservedEntity& seen : entities)
    {
        if (seen.bomb || seen.sliced)
        {
            continue;
        }
        const float x = seen.x + seen.vx * lead;
        const float y = seen.y + seen.vy * lead;
        if (x >= kEdgeMargin && x <= width - kEdgeMargin && y >= kEdgeMargin && y <= height - kEdgeMargin)
        {
            targets.push_back(&seen);
        }
    }
    // The fruit lowest in the window falls out first.
    std::sort(targets.begin(), targets.end(), [&](const ObservedEntity* a, const ObservedEntity* b) {
        return a->y + a->vy * lead > b->y + b->vy * lead;
    });
    for (const ObservedEntity* target : targets)
    {
        const float x = target->x + target->vx * lead;
        const float y = target->y + target->vy * lead;
        const float first = m_random.GetRandomFloat(kPi);
        for (int attempt = 0; attempt < kAngleTries; ++attempt)
        {
            const float angle = first + float(attempt) * kPi / float(kAngleTries);
            Pointer from;
            Pointer to;
            if (FitStroke(x, y, angle, width, height, from, to) && ClearOfBombs(entities, from, to, dt))
            {
                m_from = from;
                m_to = to;
                return true;
            }
        }
    }
    return false;
}

AutoplayBot::Pointer AutoplayBot::Advance()
{
    Pointer pointer;
    if (m_frame < kStrokeFrames)
    {
        // The press lands on the stroke's first point, then the pointer moves evenly to its last.
        const float t = float(m_frame) / float(kStrokeFrames - 1);
        pointer = Pointer{m_from.x + (m_to.x - m_from.x) * t, m_from.y + (m_to.y - m_from.y) * t, true};
    }
    else
    {
        pointer = Pointer{m_last.x, m_last.y, false};
    }
    ++m_frame;
    m_last = pointer;
    return pointer;
}

AutoplayBot::Pointer AutoplayBot::StepPlay(const std::vector<ObservedEntity>& entities, float width, float height,
                                           float dt)
{
    if (m_frame >= kStrokeFrames + kRestFrames)
    {
        if (!PlanPlayStroke(entities, width, height, dt))
        {
            return Pointer{m_last.x, m_last.y, false};
        }
        m_frame = 0;
        ++m_strokes;
    }
    return Advance();
}

AutoplayBot::Pointer AutoplayBot::StepThrough(const ObservedPart& part)
{
    if (m_frame >= kStrokeFrames + kRestFrames)
    {
        const float y = part.top + part.height * 0.5f;
        m_from = Pointer{part.left + part.width * 0.25f, y, true};
        m_to = Pointer{part.left + part.width * 0.75f, y, true};
        m_frame = 0;
        ++m_strokes;
    }
    return Advance();
}

void AutoplayBot::Release()
{
    m_frame = kStrokeFrames + kRestFrames;
    m_last.down = false;
}
} // namespace Pulpstrike
