// The engine's shared scalar and geometry helpers.
#include "engine/math/enginemath.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
// Computes roots, angles, wrapped values and 2D geometry from plain arguments; the two slots here
// are the only state kept between calls. Arctangents are reduced to a ratio below 1, looked up in
// a table and moved to the right octant in unsigned arithmetic. Segment intersection solves two
// line equations and turns to a separate collinear test when they have no single solution.
float s_sqrtResult = 0.0f;
float s_divResult = 0.0f;

// Arctangent-table angle of a ratio in [0, 1): the ratio times 128, truncated, picks the entry.
u32 AtanOfRatio(float ratio)
{
    // Truncation selects the entry at or below the ratio, without interpolation: 0.5 gives index
    // 64 and angle 4836. The clamp keeps the index inside the table.
    const int index = int(ratio * 128.0f);
    return g_AtanTable[std::clamp(index, 0, int(kAtanTableSize) - 1)];
}

// Angle as a 16-bit value: results are taken modulo 65536.
u16 Angle(u32 value)
{
    // Callers may subtract past zero: 0 - 4836 wraps in 32 bits, and the mask leaves 60700, the
    // same direction as -4836.
    return u16(value & 0xFFFF);
}

// The truncated 16-bit angle of an angle in radians; NaN (an argument outside [-1, 1]) gives 0.
u16 RadiansToAngle(float radians)
{
    if (!(radians == radians))
    {
        return 0;
    }
    // The signed step lets negative angles wrap: -pi/2 becomes -16384, then 0xC000. Converting a
    // negative float straight to an unsigned type would be undefined.
    return u16(s32(radians * 32768.0f / 3.1415927f));
}

bool Within(float v, float a, float b)
{
    // The ends may come in either order and both count as inside.
    return std::min(a, b) <= v && v <= std::max(a, b);
}

bool WithinBox(const Vector2& p, const Vector2& a, const Vector2& b)
{
    return Within(p.x, a.x, b.x) && Within(p.y, a.y, b.y);
}

// Cross product of (b - a) and (p - a): 0 when p lies on the line through a and b.
float Side(const Vector2& a, const Vector2& b, const Vector2& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Parallel segments: they share a point only when they lie on one line and their extents overlap.
bool ParallelSegmentsMeet(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2,
                          Vector2& result)
{
    const bool aIsPoint = a1 == a2;
    const bool bIsPoint = b1 == b2;
    // Side is 0 for any p when a1 equals a2, so a segment shrunk to a point can't define the line.
    // The next test then measures that point against the other segment instead.
    if (!aIsPoint && (Side(a1, a2, b1) != 0.0f || Side(a1, a2, b2) != 0.0f))
    {
        return false;
    }
    if (aIsPoint && !bIsPoint && Side(b1, b2, a1) != 0.0f)
    {
        return false;
    }
    // On one line: the segments meet exactly where their bounding boxes do.
    const Vector2 candidates[4] = {b1, b2, a1, a2};
    // Where collinear segments overlap, an end of one lies in both. The order decides which is
    // reported: (0,0)-(4,0) and (2,0)-(6,0) give b1, (2,0).
    for (const Vector2& candidate : candidates)
    {
        if (WithinBox(candidate, a1, a2) && WithinBox(candidate, b1, b2))
        {
            result = candidate;
            return true;
        }
    }
    return false;
}
} // namespace

float Math::Sqrt(float x)
{
    return std::sqrt(x);
}

float Abs(float x)
{
    return std::fabs(x);
}

int Abs(int x)
{
    return x < 0 ? -x : x;
}

void SqrtAsync(float x)
{
    // The root is computed at once; another call before SqrtAsyncGet replaces it. Division has its
    // own slot, so the two don't disturb each other.
    s_sqrtResult = std::sqrt(x);
}

float SqrtAsyncGet()
{
    return s_sqrtResult;
}

void DivAsync(float a, float b)
{
    s_divResult = a / b;
}

float DivAsyncGet()
{
    return s_divResult;
}

u16 AsinIdx(float x)
{
    // Negative inputs land in the upper range: 0.5 gives 5461 and -0.5 gives 60075.
    return RadiansToAngle(std::asin(x));
}

u16 AcosIdx(float x)
{
    return RadiansToAngle(std::acos(x));
}

u16 AtanIdx(float t)
{
    if (t >= 0.0f)
    {
        if (t < 1.0f)
        {
            return Angle(AtanOfRatio(t));
        }
        if (t > 1.0f)
        {
            // Above 1 the reciprocal brings the ratio back into table range, using atan(t) =
            // quarter turn - atan(1/t). For t = 2 this is 16384 - 4836 = 11548.
            return Angle(0x4000u - AtanOfRatio(1.0f / t));
        }
        return 0x2000;
    }
    if (t < 0.0f)
    {
        if (t > -1.0f)
        {
            return Angle(0u - AtanOfRatio(-t));
        }
        if (t < -1.0f)
        {
            return Angle(AtanOfRatio(-1.0f / t) - 0x4000u);
        }
        return 0xE000;
    }
    return 0; // NaN
}

// Divides the smaller magnitude by the larger, then adds the table angle to, or subtracts it from,
// the nearest axis. For y = 1, x = -2 the ratio 0.5 gives 4836, and 0x8000 - 4836 = 27932. Equal
// magnitudes return the diagonal directly, since their ratio of 1 is outside the helper's range.
u16 Atan2Idx(float y, float x)
{
    if (y > 0.0f)
    {
        if (x == 0.0f)
        {
            return 0x4000;
        }
        if (x > 0.0f)
        {
            if (y < x)
            {
                return Angle(AtanOfRatio(y / x));
            }
            if (y > x)
            {
                return Angle(0x4000u - AtanOfRatio(x / y));
            }
            return 0x2000;
        }
        if (x < 0.0f)
        {
            const float ax = -x;
            if (y > ax)
            {
                return Angle(0x4000u + AtanOfRatio(ax / y));
            }
            if (y < ax)
            {
                return Angle(0x8000u - AtanOfRatio(y / ax));
            }
            return 0x6000;
        }
        return 0; // NaN
    }
    if (y == 0.0f)
    {
        // Negative zero also compares equal here, so the sign of a zero y has no effect.
        return x < 0.0f ? 0x8000 : 0;
    }
    if (y < 0.0f)
    {
        const float ay = -y;
        if (x == 0.0f)
        {
            return 0xC000;
        }
        if (x > 0.0f)
        {
            if (x < ay)
            {
                // Past the third quarter turn the angle grows with x: y = -2, x = 1 gives 49152 +
                // 4836 = 53988.
                return Angle(0xC000u + AtanOfRatio(x / ay));
            }
            if (x > ay)
            {
                return Angle(0u - AtanOfRatio(ay / x));
            }
            return 0xE000;
        }
        if (x < 0.0f)
        {
            const float ax = -x;
            if (ay < ax)
            {
                return Angle(0x8000u + AtanOfRatio(ay / ax));
            }
            if (ay > ax)
            {
                return Angle(0xC000u - AtanOfRatio(ax / ay));
            }
            return 0xA000;
        }
    }
    return 0; // NaN
}

u32 GCD(u32 a, u32 b)
{
    DEBUG_ASSERT_MSG(
        a != 0 && b != 0,
        "'0' doesn't make sense as input for the GCD function (0 is evenly divisible by everything), "
        "make sure this is not an error.");
    // Testing b first avoids a remainder by zero. When a < b, the first pass merely swaps them:
    // (12, 18), (18, 12), (12, 6), (6, 0) gives 6.
    while (b != 0)
    {
        const u32 remainder = a % b;
        a = b;
        b = remainder;
    }
    return a;
}

int Wrap(int value, int min, int max)
{
    DEBUG_ASSERT_MSG(min != max, "min and max should not be equal for wrap");
    DEBUG_ASSERT(min < max);
    if (min >= max)
    {
        return min;
    }
    // Whole periods at once, in 64 bits: the same result as stepping one period at a time, without the
    // overflow of max - min or the time of many steps.
    const s64 range = s64(max) - s64(min);
    s64 wrapped = value;
    if (wrapped < min)
    {
        // Rounds the number of periods up, so the value just reaches the range: -370 in [0, 360]
        // needs (370 + 359) / 360 = 2 periods and becomes 350.
        wrapped += (s64(min) - wrapped + range - 1) / range * range;
    }
    else if (wrapped > max)
    {
        // Values above stop at or just below max: 725 in [0, 360] becomes 5, while 720 becomes
        // 360, not 0.
        wrapped -= (wrapped - s64(max) + range - 1) / range * range;
    }
    return int(wrapped);
}

double Wrap(double value, double min, double max)
{
    DEBUG_ASSERT_MSG(min != max, "min and max should not be equal for wrap");
    DEBUG_ASSERT(min < max);
    if (min >= max)
    {
        return min;
    }
    if (std::isinf(value))
    {
        return min; // no number of periods brings infinity back
    }
    const double range = max - min;
    // Far outside, stepping would take too long or stop making progress: jump to within one period first.
    constexpr double kMaxSteps = 1000000.0;
    if (value < min && (min - value) / range > kMaxSteps)
    {
        // fmod keeps the sign of its first argument, so the value lands less than one period below
        // min or on it, and the loop below finishes the job.
        value = min + std::fmod(value - min, range);
    }
    else if (value > max && (value - max) / range > kMaxSteps)
    {
        value = max + std::fmod(value - max, range);
    }
    // NaN fails both loop conditions and is returned unchanged.
    while (value < min)
    {
        value += range;
    }
    while (value > max)
    {
        value -= range;
    }
    return value;
}

bool LineIntersect2D(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2,
                     Vector2& result)
{
    // Each line is written as A * x + B * y = C, and the pair is solved by determinants. For
    // (0,0)-(4,4) and (0,4)-(4,0) the determinant is -32 and the crossing (2, 2).
    const float A1 = a2.y - a1.y;
    const float B1 = a1.x - a2.x;
    const float C1 = A1 * a1.x + B1 * a1.y;
    const float A2 = b2.y - b1.y;
    const float B2 = b1.x - b2.x;
    const float C2 = A2 * b1.x + B2 * b1.y;
    const float determinant = A1 * B2 - A2 * B1;
    // Zero means parallel directions or a segment without length, and dividing by it would give no
    // usable point.
    if (determinant == 0.0f)
    {
        return ParallelSegmentsMeet(a1, a2, b1, b2, result);
    }
    const Vector2 crossing((B2 * C1 - B1 * C2) / determinant, (A1 * C2 - A2 * C1) / determinant);
    if (!WithinBox(crossing, a1, a2) || !WithinBox(crossing, b1, b2))
    {
        return false;
    }
    result = crossing;
    return true;
}

bool LineIntersect2D(const Vector3& a1, const Vector3& a2, const Vector3& b1, const Vector3& b2,
                     Vector3& result)
{
    Vector2 crossing;
    // z is ignored, so segments passing over each other at different heights still count as
    // crossing.
    if (!LineIntersect2D(a1.ToVector2(), a2.ToVector2(), b1.ToVector2(), b2.ToVector2(), crossing))
    {
        return false;
    }
    result = Vector3(crossing.x, crossing.y, a1.z);
    return true;
}

bool PointOnPlaneSide(const Vector3& point, const Vector3& planePoint, const Vector3& normal, float& distance)
{
    // With normal (0,0,2), a point at z = 4 and a plane at z = 1 give 6, not 3; divide by the
    // normal's length for a true distance. It is written even when the result is false.
    distance = normal.Dot(point) - normal.Dot(planePoint);
    return distance > 0.0f;
}

bool PointOnPlaneSide(const Vector3* pos, const Vector3* v1, const Vector3* v2, const Vector3* normal,
                      float* dist)
{
    DEBUG_ASSERT(pos != NULL);
    DEBUG_ASSERT(v1 != NULL);
    DEBUG_ASSERT(v2 != NULL);
    DEBUG_ASSERT(normal != NULL);
    DEBUG_ASSERT(dist != NULL);
    // v2 matters only in this check; v1 serves as the plane point.
    if (pos == nullptr || v1 == nullptr || v2 == nullptr || normal == nullptr || dist == nullptr)
    {
        return false;
    }
    return PointOnPlaneSide(*pos, *v1, *normal, *dist);
}

Vector2& ClosestPointOnLine(const Vector2& a, const Vector2& b, const Vector2& p, Vector2& out)
{
    // Horizontal and vertical lines come first because the slope formula divides by both m and b.x
    // - a.x.
    if (a.y == b.y)
    {
        out = Vector2(p.x, a.y);
    }
    else if (a.x == b.x)
    {
        out = Vector2(a.x, p.y);
    }
    else
    {
        const float m = (b.y - a.y) / (b.x - a.x);
        // Meets the line with the perpendicular through p, whose slope is -1/m. For a = (0,0), b =
        // (1,2), p = (5,0): m = 2, x = 2.5 / 2.5 = 1 and y = 2.
        const float x = (p.x / m + p.y - a.y + m * a.x) / (m + 1.0f / m);
        out = Vector2(x, (x - a.x) * m + a.y);
    }
    return out;
}

Vector3& ClosestPointOnLine(const Vector3& a, const Vector3& b, const Vector3& p, Vector3& out)
{
    if (a.y == b.y)
    {
        out.x = p.x;
        out.y = a.y;
    }
    else if (a.x == b.x)
    {
        out.x = a.x;
        out.y = p.y;
    }
    else
    {
        const float m = (b.y - a.y) / (b.x - a.x);
        const float x = (p.x / m + p.y - a.y + m * a.x) / (m + 1.0f / m);
        out = Vector3(x, (x - a.x) * m + a.y, 0.0f);
    }
    return out;
}

Vector3& CatmullRom(Vector3& out, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                    float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 1 the p0, p1 and p3 terms cancel and 2 * p2 remains, hence the final halving. The
    // tangent at p1 is (p2 - p0) / 2. t is not clamped, so values outside [0, 1] extrapolate.
    out = ((p1 * 2.0f + (p2 - p0) * t) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
           (-p0 + p1 * 3.0f - p2 * 3.0f + p3) * t3) /
          2.0f;
    return out;
}
} // namespace Vellum
