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
        // A big bomb (a giant one) is kept as far again past its own size.
        const float clearance = std::max(kBombClearance, bomb.radius + kBombMargin);
        // Where the bomb is over the whole stroke, and a little after it (the blade's trail lingers).
        for (int frame = 0; frame <= kStrokeFrames + 1; ++frame)
        {
            const float t = float(frame) * dt;
            if (DistanceToSegment(bomb.x + bomb.vx * t, bomb.y + bomb.vy * t, from, to) < clearance)
            {
                return false;
            }
        }
    }
    return true;
}

void AutoplayBot::SetStyle(const Style& style)
{
    m_style = style;
    m_hits.clear();
}

bool AutoplayBot::RecentlyHit(const Entity* entity) const
{
    for (const auto& [hit, when] : m_hits)
    {
        if (hit == entity && m_clock - when < kBounceWait)
        {
            return true;
        }
    }
    return false;
}

std::vector<const ObservedEntity*> AutoplayBot::Targets(const std::vector<ObservedEntity>& entities, float width,
                                                        float height, float lead) const
{
    std::vector<const ObservedEntity*> targets;
    for (const ObservedEntity& seen : entities)
    {
        if (seen.bomb || seen.sliced)
        {
            continue;
        }
        if (!m_style.kind.empty() && (seen.kind == nullptr || m_style.kind != seen.kind))
        {
            continue;
        }
        if (m_style.bounce && RecentlyHit(seen.entity))
        {
            continue;
        }
        const float x = seen.x + seen.vx * lead;
        const float y = seen.y + seen.vy * lead;
        // A bounced fruit is hit wherever a stroke can reach it: let go at the edge, it is lost.
        const float margin = m_style.bounce ? 2.0f : kEdgeMargin;
        if (x >= margin && x <= width - margin && y >= margin && y <= height - margin)
        {
            targets.push_back(&seen);
        }
    }
    // The fruit lowest in the window falls out first.
    std::sort(targets.begin(), targets.end(), [&](const ObservedEntity* a, const ObservedEntity* b) {
        return a->y + a->vy * lead > b->y + b->vy * lead;
    });
    return targets;
}

bool AutoplayBot::PlanLineStroke(const std::vector<ObservedEntity>& entities, float width, float height, float dt)
{
    // A combo is fruit cut one soon after another by one stroke: with enough fruit in the field, one press runs
    // through them left to right, one fruit a frame (each where it will be that frame), then holds a frame.
    const std::vector<const ObservedEntity*> seen = Targets(entities, width, height, dt);
    if (int(seen.size()) < kLineFruit)
    {
        return false;
    }
    std::vector<const ObservedEntity*> targets(seen.begin(), seen.begin() + std::min<size_t>(seen.size(), 5));
    std::sort(targets.begin(), targets.end(),
              [](const ObservedEntity* a, const ObservedEntity* b) { return a->x < b->x; });
    std::vector<Pointer> path;
    // The press lands left of the first fruit, or above or below it when the window's edge is too near: the
    // blade takes a new stroke's first move only when it is long enough.
    const ObservedEntity* first = targets.front();
    const float firstX = first->x + first->vx * 2.0f * dt;
    const float firstY = first->y + first->vy * 2.0f * dt;
    Pointer start{firstX - kLineOvershoot, firstY, true};
    if (start.x < 1.0f)
    {
        start = Pointer{firstX, firstY - kLineOvershoot, true};
        if (start.y < 1.0f)
        {
            start.y = firstY + kLineOvershoot;
        }
    }
    start.x = std::clamp(start.x, 1.0f, width - 2.0f);
    start.y = std::clamp(start.y, 1.0f, height - 2.0f);
    path.push_back(start);
    for (size_t k = 0; k < targets.size(); ++k)
    {
        const float lead = float(k + 2) * dt;
        Pointer p{targets[k]->x + targets[k]->vx * lead, targets[k]->y + targets[k]->vy * lead, true};
        p.x = std::clamp(p.x, 1.0f, width - 2.0f);
        p.y = std::clamp(p.y, 1.0f, height - 2.0f);
        if (!ClearOfBombs(entities, path.back(), p, dt))
        {
            return false;
        }
        path.push_back(p);
    }
    path.push_back(path.back());
    m_path = path;
    m_strokeFrames = int(path.size());
    m_moveFrames = m_strokeFrames;
    m_restFrames = kRestFrames;
    return true;
}

bool AutoplayBot::PlanPlayStroke(const std::vector<ObservedEntity>& entities, float width, float height, float dt)
{
    if (m_style.lines && PlanLineStroke(entities, width, height, dt))
    {
        return true;
    }
    // A bounce stroke is one quick swipe (pressed at one end, at the other the next frame): its one segment
    // meets a fast falling fruit wherever along it the fruit is, and the fruit is hit again and again.
    const float lead = (m_style.bounce ? 1.5f : float(kStrokeFrames) * 0.5f) * dt;
    for (const ObservedEntity* target : Targets(entities, width, height, lead))
    {
        const float x = target->x + target->vx * lead;
        const float y = target->y + target->vy * lead;
        if (m_style.lines && (target->vy <= 0.0f || y < height * 0.7f))
        {
            // Waiting for more fruit to run through in one stroke: only a fruit about to fall out is cut alone.
            continue;
        }
        const float first = m_random.GetRandomFloat(kPi);
        for (int attempt = 0; attempt < kAngleTries; ++attempt)
        {
            float angle = first + float(attempt) * kPi / float(kAngleTries);
            if (m_style.bounce)
            {
                // Upwards (window y down), leaning a little towards the middle: a hit bounces the fruit up and
                // sideways the way an upward stroke leans, slowly for a small lean, so the fruit comes back
                // towards the middle, not out at a side.
                const float lean = (x < width * 0.5f ? 1.0f : -1.0f) * (0.15f + 0.1f * float(attempt));
                angle = -kPi * 0.5f + lean;
            }
            Pointer from;
            Pointer to;
            bool fits = FitStroke(x, y, angle, width, height, from, to);
            if (!fits && m_style.bounce)
            {
                // A fruit near the window's top or bottom: the stroke is moved along itself until both ends are
                // in the window, and still passes through the fruit.
                const float low = std::max(from.y, to.y) - (height - 2.0f);
                const float high = 1.0f - std::min(from.y, to.y);
                const float up = low > 0.0f ? low : (high > 0.0f ? -high : 0.0f);
                // Along the stroke by k the centre rises by -k sin(angle): by up, k = -up / sin(angle).
                const float shift = -up / std::sin(angle);
                fits = std::fabs(shift) < kStrokeLength * 0.45f &&
                       FitStroke(x + std::cos(angle) * shift, y + std::sin(angle) * shift, angle, width, height,
                                 from, to);
            }
            if (fits && ClearOfBombs(entities, from, to, dt))
            {
                m_from = from;
                m_to = to;
                SetQuickStroke(m_style.bounce);
                m_restFrames = m_style.bounce ? 1 : kRestFrames;
                if (m_style.bounce)
                {
                    m_hits.emplace_back(target->entity, m_clock);
                }
                return true;
            }
        }
    }
    return false;
}

AutoplayBot::Pointer AutoplayBot::StepSweep(const std::vector<ObservedEntity>& entities, float width,
                                            float height, float dt)
{
    // The press never lets go: the pointer runs on to the lowest fruit, through it and on to the next; with
    // nothing to cut it keeps stirring (a pointer at rest would end the stroke).
    Pointer next = m_last;
    next.down = true;
    if (!m_last.down)
    {
        next.x = width * 0.5f;
        next.y = height * 0.5f;
    }
    const std::vector<const ObservedEntity*> targets = Targets(entities, width, height, dt);
    bool moved = false;
    for (const ObservedEntity* target : targets)
    {
        if (!m_last.down)
        {
            break;
        }
        const float tx = target->x + target->vx * dt;
        const float ty = target->y + target->vy * dt;
        float dx = tx - m_last.x;
        float dy = ty - m_last.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        Pointer candidate;
        if (distance < 1.0f)
        {
            candidate = Pointer{tx + kSweepOvershoot, ty, true};
        }
        else
        {
            const float reach = std::min(distance + kSweepOvershoot, kSweepStep);
            candidate = Pointer{m_last.x + dx / distance * reach, m_last.y + dy / distance * reach, true};
        }
        candidate.x = std::clamp(candidate.x, 1.0f, width - 2.0f);
        candidate.y = std::clamp(candidate.y, 1.0f, height - 2.0f);
        if (ClearOfBombs(entities, m_last, candidate, dt))
        {
            next = candidate;
            moved = true;
            break;
        }
    }
    if (!moved && m_last.down)
    {
        // A small stir back and forth, kept inside the window.
        m_stir = !m_stir;
        const float step = m_stir ? 8.0f : -8.0f;
        next.x = std::clamp(m_last.x + step, 1.0f, width - 2.0f);
        if (next.x == m_last.x)
        {
            next.x = m_last.x - step;
        }
    }
    if (!m_last.down)
    {
        ++m_strokes;
    }
    m_frame = m_strokeFrames + m_restFrames;
    m_last = next;
    return next;
}

void AutoplayBot::SetQuickStroke(bool quick)
{
    m_path.clear();
    // A quick stroke moves in one frame, then holds its end a frame: the blade cuts along a segment in the
    // update after it is drawn, and a pointer let go at once would take the segment away first.
    m_moveFrames = quick ? 2 : kStrokeFrames;
    m_strokeFrames = quick ? 3 : kStrokeFrames;
}

AutoplayBot::Pointer AutoplayBot::Advance()
{
    Pointer pointer;
    if (m_frame < m_strokeFrames && !m_path.empty())
    {
        pointer = m_path[size_t(std::min(m_frame, int(m_path.size()) - 1))];
    }
    else if (m_frame < m_strokeFrames)
    {
        // The press lands on the stroke's first point, then the pointer moves evenly to its last.
        const float t = std::min(float(m_frame) / float(m_moveFrames - 1), 1.0f);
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
    m_clock += dt;
    if (m_style.sweep)
    {
        return StepSweep(entities, width, height, dt);
    }
    if (m_frame >= m_strokeFrames + m_restFrames)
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
    if (m_frame >= m_strokeFrames + m_restFrames)
    {
        SetQuickStroke(false);
        m_restFrames = kRestFrames;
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
    m_frame = m_strokeFrames + m_restFrames;
    m_last.down = false;
}
} // namespace Pulpstrike
