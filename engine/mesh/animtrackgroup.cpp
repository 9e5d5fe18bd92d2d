// Evaluating a vector track at a time: the key search, the step curve and the clamped B-spline.
#include "engine/mesh/animtrackgroup.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
bool AnimTrackGroup::VectorTrack::Evaluate(float time, float (&result)[kMaxDimensions]) const
{
    if (Degree > kMaxDegree)
    {
        DEBUG_PANIC("The current animation system doesn't support a curve degree of '%i'!", s32(Degree));
        return false;
    }
    if (Dimensions > kMaxDimensions)
    {
        DEBUG_ASSERT_MSG(
            Dimensions <= kMaxDimensions,
            "AnimTrackGroup::VectorTrack::Evaluate> Track '%s' has %u components, at most %u fit",
            Name.c_str(), u32(Dimensions), kMaxDimensions);
        return false;
    }
    const bool holdsKeys = Dimensions > 0 && !Times.empty() && Values.size() >= Times.size() * Dimensions;
    if (!holdsKeys)
    {
        DEBUG_ASSERT_MSG(holdsKeys,
                         "AnimTrackGroup::VectorTrack::Evaluate> Track '%s' has no keys to evaluate",
                         Name.c_str());
        return false;
    }
    if (Degree == 0)
    {
        EvaluateStep(time, result);
    }
    else
    {
        EvaluateCurve(time, result);
    }
    return true;
}

// The first key whose time is not below the time; the last key when every key is earlier.
u32 AnimTrackGroup::VectorTrack::FindSpan(float time) const
{
    const u32 last = GetKeyCount() - 1;
    u32 key = 0;
    while (key < last && Times[key] < time)
    {
        ++key;
    }
    return key;
}

void AnimTrackGroup::VectorTrack::EvaluateStep(float time, float* result) const
{
    const float* values = &Values[size_t(FindSpan(time)) * Dimensions];
    for (u32 c = 0; c < Dimensions; ++c)
    {
        result[c] = values[c];
    }
}

void AnimTrackGroup::VectorTrack::EvaluateCurve(float time, float* result) const
{
    const s32 keyCount = s32(GetKeyCount());
    const s32 degree = Degree;
    // Outside [first key time, last key time) every basis weight is zero: hold the end keys. A NaN time
    // compares false everywhere and holds the first key.
    s32 holdKey = -1;
    if (!(time >= Times[0]))
    {
        holdKey = 0;
    }
    else if (time >= Times[keyCount - 1])
    {
        holdKey = keyCount - 1;
    }
    if (holdKey >= 0)
    {
        const float* values = &Values[size_t(holdKey) * Dimensions];
        for (u32 c = 0; c < Dimensions; ++c)
        {
            result[c] = values[c];
        }
        return;
    }

    // Knots and control points are the keys with their indices clamped, which repeats the end keys as a
    // clamped spline needs.
    auto knot = [&](s32 i) { return Times[i < 0 ? 0 : (i >= keyCount ? keyCount - 1 : i)]; };
    auto control = [&](s32 i)
    { return &Values[size_t(i < 0 ? 0 : (i >= keyCount ? keyCount - 1 : i)) * Dimensions]; };

    // Cox-de Boor in place: weights[i] starts as the degree-0 basis of knot span (first + i) and is raised
    // one degree per pass; a term whose knot interval is empty is left out. The control point of index j is
    // weighted by the basis of index j - 1.
    const s32 span = s32(FindSpan(time));
    const s32 first = span - degree - 1;
    float weights[2 * kMaxDegree + 1];
    for (s32 i = 0; i <= 2 * degree; ++i)
    {
        weights[i] = (knot(first + i) <= time && time < knot(first + i + 1)) ? 1.0f : 0.0f;
    }
    for (s32 d = 1; d <= degree; ++d)
    {
        for (s32 i = 0; i <= 2 * degree - d; ++i)
        {
            const s32 a = first + i;
            float weight = 0.0f;
            const float rising = knot(a + d) - knot(a);
            if (rising != 0.0f)
            {
                weight += (time - knot(a)) / rising * weights[i];
            }
            const float falling = knot(a + d + 1) - knot(a + 1);
            if (falling != 0.0f)
            {
                weight += (knot(a + d + 1) - time) / falling * weights[i + 1];
            }
            weights[i] = weight;
        }
    }

    for (u32 c = 0; c < Dimensions; ++c)
    {
        result[c] = 0.0f;
    }
    for (s32 i = 0; i <= degree; ++i)
    {
        const float* values = control(first + i + 1);
        for (u32 c = 0; c < Dimensions; ++c)
        {
            result[c] += values[c] * weights[i];
        }
    }
}
} // namespace Vellum
