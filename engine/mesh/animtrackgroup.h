// A named set of key-framed curves inside one animation: the group name picks the target (for example a
// texture of a mesh), each track's name picks the property it drives (for example "UVWOffset").
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
struct AnimTrackGroup
{
    // One curve of Dimensions float components over time, stored as keys. Times are in seconds and are
    // taken as non-decreasing. A track as loaded from a file always has 1 to kMaxDimensions components and
    // at least one key; Evaluate checks it again for tracks built in code.
    struct VectorTrack
    {
        static constexpr u32 kMaxDimensions = 32; // components one evaluation can produce
        static constexpr u16 kMaxDegree = 5;      // 0: step curve; 1 to 5: B-spline of that degree

        std::vector<float> Times; // one per key, seconds
        u16 Degree = 0;
        u16 Dimensions = 0;
        std::vector<float> Values; // key count x Dimensions, all components of key 0 first
        AsciiString Name;

        u32 GetKeyCount() const { return u32(Times.size()); }

        // The curve's components at the time (seconds) into result[0 .. Dimensions - 1]. Degree 0 takes the
        // first key at or after the time; degrees 1 to 5 follow the clamped B-spline of that degree whose
        // knots are the key times and whose control points are the key values. Before the first key the
        // curve holds the first key's values, from the last key time on the last key's values.
        // False, with nothing written, for an unsupported degree (a panic), too many components (an
        // assertion) or keys that the track does not hold.
        bool Evaluate(float time, float (&result)[kMaxDimensions]) const;

    private:
        u32 FindSpan(float time) const;
        void EvaluateStep(float time, float* result) const;
        void EvaluateCurve(float time, float* result) const;
    };

    AsciiString Name;
    std::vector<VectorTrack> Tracks; // file order
};
} // namespace Vellum
