// The blade's trail geometry: adding points to the two half-strips, and each update's shrinking, reshaping,
// colouring and texturing of the ribbon with its pointed tip and the hit segment.
#include "engine/collision/colline.h"
#include "engine/debug/debugreport.h"
#include "engine/math/enginemath.h"
#include "game/core/gamework.h"
#include "game/entities/bladesettings.h"
#include "game/entities/slashentity.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// A point's full width is 9 units times its weight and the blade's start thickness.
constexpr float kWidthUnit = 9.0f;
// The trail shrinks by (start - end thickness) x 45 units a second over the blade's length.
constexpr float kShrinkRate = 45.0f;
// A sharp turn (the new direction this far, squared, from the average of the history) closes the combo.
constexpr float kSharpTurnSq = 1.69f;
constexpr float kComboClosing = 0.095f;
// The perpendicular's sign change is eased over this many seconds.
constexpr float kFlipTime = 0.033f;
constexpr float kNewestU = 0.98f;
constexpr float kTipLength = 2.5f;
constexpr int kHistorySize = 6;
// A point takes two vertices in each half, the centre at the even index and the outer edge at the
// odd one after it.
constexpr int kMaxPoints = kSlashMaxVertices / 2;
const Colour kBombRed(255, 0, 0, 255);

Vector3 Position(const Vellum::ImmediateVertex& v)
{
    return Vector3(v.x, v.y, v.z);
}

float DistanceXY(const Vellum::ImmediateVertex& a, const Vellum::ImmediateVertex& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

void SetColour(Vellum::ImmediateVertex& v, const Colour& c)
{
    v.r = float(c.r);
    v.g = float(c.g);
    v.b = float(c.b);
    v.a = float(c.a);
}

Vellum::s8 Sign(float value)
{
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}
} // namespace

// Takes its colour from m_colour, so a caller that wants another colour sets that first.
void SlashEntity::WriteVertex(Vellum::ImmediateVertex& v, const Vector3& position, float u, float vCoord) const
{
    v.x = position.x;
    v.y = position.y;
    v.z = position.z;
    v.nx = 0.0f;
    v.ny = 0.0f;
    v.nz = 1.0f;
    SetColour(v, m_colour);
    v.u = u;
    v.v = vCoord;
}

// Half the distance between the two newest outer edges, relative to full width. Edges 9 apart at
// start thickness 1 give 4.5 / 9 = 0.5.
float SlashEntity::GetWidthRatio() const
{
    if (m_vertexCount == 0)
    {
        return 0.0f;
    }
    const Vellum::ImmediateVertex& left = m_halves[0][m_vertexCount - 1];
    const Vellum::ImmediateVertex& right = m_halves[1][m_vertexCount - 1];
    const float dx = left.x - right.x;
    const float dy = left.y - right.y;
    const float distanceSq = dx * dx + dy * dy;
    const float half = distanceSq <= 0.01f ? 0.0f : 0.5f * std::sqrt(distanceSq);
    return std::min(half / (kWidthUnit * GetBladeSettings().startThickness), 1.0f);
}

void SlashEntity::AddTrailPoint(const Vector3& position, const Vector3& givenDirection, float weight)
{
    const Vector3 zero(0.0f, 0.0f, 0.0f);
    // Without any direction there is no side to widen the point towards, so nothing is added.
    if (givenDirection == zero && m_lastMove == zero)
    {
        return;
    }
    const Vector3 direction = givenDirection == zero ? m_lastMove : givenDirection;
    const Vector3 unit = Normalised(direction);
    // The first entry and those with a reused direction are stored as zero. They shorten the
    // average, and a zero entry can't count as a turn itself, since the average is never longer
    // than 1.
    const Vector3 entry = (givenDirection == zero || m_historyCount == 0) ? zero : unit;
    m_lastMove = direction;
    m_slashAngle = Vellum::Atan2Idx(-direction.x, direction.y);
    m_angle = m_slashAngle;

    if (m_historyCount >= 2)
    {
        Vector3 sum = zero;
        for (int i = 0; i < m_historyCount; ++i)
        {
            sum += m_directionHistory[i];
        }
        m_averageDirection = sum * (1.0f / float(m_historyCount));
        // After a long straight run along (1, 0), a turn to (0, 1) gives 2 and closes, while a 45
        // degree turn gives about 0.59. With only the zero first entry and one unit entry the
        // average is (0.5, 0), so the same right angle gives 1.25 and doesn't.
        if ((m_averageDirection - entry).LengthSquared() > kSharpTurnSq)
        {
            m_comboTimer = kComboClosing;
        }
    }
    m_directionHistory[m_historyIndex] = entry;
    m_historyIndex = (m_historyIndex + 1) % kHistorySize;
    m_historyCount = std::min(m_historyCount + 1, kHistorySize);

    Vector3 side(Vellum::CosIdx(m_slashAngle), Vellum::SinIdx(m_slashAngle), 0.0f);
    // Two slots stay free after the new point is added, because ShapeTrail writes the tip just
    // past m_vertexCount.
    if (m_vertexCount >= m_maxVertices - 2)
    {
        // Full: the oldest point goes.
        for (Vellum::ImmediateVertex* half : m_halves)
        {
            // Moving x and y is enough here: ShapeTrail writes colour, normal and texture
            // coordinates anew for the points it keeps.
            for (int i = 2; i < m_vertexCount; ++i)
            {
                half[i - 2].x = half[i].x;
                half[i - 2].y = half[i].y;
            }
        }
        m_firstNewPoint -= 2;
        m_vertexCount = m_maxVertices - 4;
    }
    m_widthFactor = 1.0f;
    const BladeSettings& blade = GetBladeSettings();
    side *= kWidthUnit * weight * blade.startThickness;
    // side.y is positive for strokes towards negative x. Swapping v there keeps the same edge of
    // the texture on the side with the higher y.
    const bool flip = blade.flipForUpsideDown && side.y > 0.0f;
    const float leftV = flip ? 1.0f : 0.0f;
    WriteVertex(m_halves[0][m_vertexCount], position, 0.5f, 0.5f);
    WriteVertex(m_halves[0][m_vertexCount + 1], position - side, 0.5f, leftV);
    // Steep strokes get a narrower right half.
    side *= std::fabs(unit.x);
    WriteVertex(m_halves[1][m_vertexCount], position, 0.5f, 0.5f);
    WriteVertex(m_halves[1][m_vertexCount + 1], position + side, 0.5f, 1.0f - leftV);
    m_vertexCount += 2;
}

void SlashEntity::UpdateTrail(float dt)
{
    if (dt == 0.0f && gameWork.gameOverTime > 0.0f)
    {
        if (m_hitBomb)
        {
            for (Vellum::ImmediateVertex* half : m_halves)
            {
                // Runs to m_vertexCount inclusive to colour the tip, which the count leaves out.
                for (int i = 0; i <= m_vertexCount; ++i)
                {
                    SetColour(half[i], kBombRed);
                }
            }
        }
        // TestShape rejects lengths of zero or less, so a negative one turns cutting off.
        m_hitSegmentLengthSq = -1.0f;
        return;
    }

    if (m_vertexCount >= 4 && IsAlive() && m_firstNewPoint != -1 && m_lastNewPoint != -1)
    {
        const Vector3 newest = ToPlayField(m_recentPositions[0]);
        const Vector3 older = ToPlayField(m_recentPositions[1]);
        // Only the newer half of the move cuts: from (0, 0) to (10, 0) the segment runs from (5,
        // 0) to (10, 0), with a squared length of 25.
        const Vector3 middle = (newest + older) * 0.5f;
        Vellum::ColLine* line = static_cast<Vellum::ColLine*>(m_shape);
        line->m_position = middle;
        line->m_end = newest;
        const float dx = newest.x - middle.x;
        const float dy = newest.y - middle.y;
        m_hitSegmentLengthSq = dx * dx + dy * dy;
    }
    else
    {
        m_hitSegmentLengthSq = -1.0f;
        m_firstNewPoint = -1;
        m_lastNewPoint = -1;
    }

    const BladeSettings& blade = GetBladeSettings();
    if (m_vertexCount < 4)
    {
        // With the move at zero, AddTrailPoint needs a given direction before it adds another
        // point, and DropSplats keeps the direction of the last cut.
        m_lastMove = Vector3(0.0f, 0.0f, 0.0f);
        if (blade.colourMode == kBladeColourNone)
        {
            GetBladeSettings().phase = 0.0f;
        }
    }
    // A live stroke's single point is kept unshrunk to wait for a second one; once the stroke is
    // no longer alive, it shrinks away like the others.
    if (IsAlive() && m_vertexCount <= 2)
    {
        return;
    }

    // Every point shrinks, oldest first; the ones that reach the end thickness go.
    const float shrink = (blade.startThickness - blade.endThickness) * dt * kShrinkRate / blade.length;
    const float endWidth = kWidthUnit * blade.endThickness;
    float widths[kMaxPoints];
    int kept = 0;
    for (int point = 0; point < m_vertexCount / 2 && point < kMaxPoints; ++point)
    {
        const int i = point * 2;
        // Measured on the left half, as AddTrailPoint narrows the right one. Thicknesses 1 and 0,
        // a length of 3 and a dt of 0.02 take off 0.3.
        const float width = DistanceXY(m_halves[0][i + 1], m_halves[0][i]) - shrink;
        // When the end is thicker than the start, shrink is negative and points grow until they
        // go. With equal thicknesses neither test holds and no point goes here.
        const bool gone = (blade.endThickness < blade.startThickness && width <= endWidth * m_widthFactor) ||
                          (blade.endThickness > blade.startThickness && width >= endWidth);
        if (gone)
        {
            continue;
        }
        // kept never passes point, so moving down in place overwrites no point still to be read.
        if (kept != point)
        {
            for (Vellum::ImmediateVertex* half : m_halves)
            {
                half[kept * 2] = half[i];
                half[kept * 2 + 1] = half[i + 1];
            }
        }
        widths[kept++] = width;
    }
    // Set before the call because ShapeTrail reads the count for the colour step and the tip.
    m_vertexCount = kept * 2;
    if (kept > 0)
    {
        ShapeTrail(dt, widths, kept);
    }
}

// Needs at least one point and m_vertexCount at twice points. The centres are what it builds on;
// outer edges are laid out again from widths.
void SlashEntity::ShapeTrail(float dt, const float* widths, int points)
{
    const BladeSettings& blade = GetBladeSettings();
    Vellum::ImmediateVertex* left = m_halves[0];
    Vellum::ImmediateVertex* right = m_halves[1];
    float lengths[kMaxPoints];
    lengths[0] = 0.0f;
    for (int k = 1; k < points; ++k)
    {
        lengths[k] = lengths[k - 1] + DistanceXY(left[k * 2], left[(k - 1) * 2]);
    }
    const float total = lengths[points - 1];

    for (int k = 0; k < points; ++k)
    {
        const int i = k * 2;
        if (blade.colourMode == kBladeColourNone)
        {
            // The steps add up to -1 over the trail whatever its length: 8 vertices are 4 points
            // at -0.25 each.
            UpdateBladeColour(&m_baseColour, -2.0f / float(m_vertexCount));
            m_colour = GlowColour();
        }
        const Vector3 centre = Position(left[i]);
        Vector3 perp;
        // The newest point has no next one to aim at, so it takes the angle of the last direction
        // added.
        if (k == points - 1)
        {
            perp = Vector3(Vellum::CosIdx(m_slashAngle), Vellum::SinIdx(m_slashAngle), 0.0f) * widths[k];
        }
        else
        {
            const Vector3 d = Normalised(Position(left[i + 2]) - centre);
            perp = Vector3(d.y, -d.x, 0.0f) * widths[k];
        }
        const bool flip = blade.flipForUpsideDown && perp.y > 0.0f;
        const float leftV = flip ? 1.0f : 0.0f;
        Vector3 leftOuter = centre - perp;
        Vector3 rightOuter = centre + perp;
        if (k != points - 1)
        {
            const Vellum::s8 sign = Sign(perp.y);
            if (sign != m_sideSign)
            {
                // Starts at dt, not zero, since a zero timer means no ease is running.
                m_flipTimer = dt;
            }
            if (m_flipTimer > 0.0f && blade.flipForUpsideDown)
            {
                DEBUG_ASSERT(perp.x < 5000 && perp.y < 5000);
                // The ease runs from 0 to 1; a frame longer than the ease would otherwise widen the ribbon.
                const float s = float(sign) * std::min(m_flipTimer / kFlipTime, 1.0f);
                leftOuter = centre + perp * s;
                rightOuter = centre - perp * s;
            }
            if (m_flipTimer > 0.0f)
            {
                m_flipTimer += dt;
                if (m_flipTimer >= kFlipTime)
                {
                    m_flipTimer = 0.0f;
                }
            }
            m_sideSign = sign;
        }
        const float scale = blade.uvLength > 0.0f ? total / blade.uvLength : 1.0f;
        const float along = total > 0.0f ? lengths[k] / total : 1.0f;
        // A trail of 50 with uvLength 100 has scale 0.5, so u runs from 0.48 at the oldest point
        // to 0.97 at the newest. On trails longer than uvLength the oldest points clamp to 0.
        const float u = std::clamp(kNewestU - (1.0f - kNewestU * along) * scale, 0.0f, 1.0f);
        WriteVertex(left[i], centre, u, 0.5f);
        WriteVertex(left[i + 1], leftOuter, u, leftV);
        WriteVertex(right[i], centre, u, 0.5f);
        WriteVertex(right[i + 1], rightOuter, u, 1.0f - leftV);
    }

    if (m_vertexCount > 2)
    {
        const int n = m_vertexCount;
        // The cross product turns the half-width to point back along the stroke, so subtracting it
        // puts the tip ahead. Moving towards positive x with half-width 2 and pointScale 1, the
        // tip lies 5 units in front.
        const Vector3 centre = Position(left[n - 2]);
        const Vector3 tip =
            centre - Cross(centre - Position(left[n - 1]), Vector3(0.0f, 0.0f, 1.0f)) * (kTipLength * blade.pointScale);
        for (Vellum::ImmediateVertex* half : m_halves)
        {
            // Not added to m_vertexCount, so the next AddTrailPoint overwrites the tip with its
            // centre.
            WriteVertex(half[n], tip, 1.0f, half[n - 1].v);
        }
    }
}
} // namespace Pulpstrike
