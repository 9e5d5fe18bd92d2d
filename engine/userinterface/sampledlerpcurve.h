// An easing curve given by evenly spaced 8-bit samples: sample i of count stands for t = i / (count - 1)
// and the value sample / 255; values between samples are interpolated linearly.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/userinterface/lerpcurve.h"

#include <cstddef>
#include <memory>

namespace Vellum
{
class SampledLerpCurve : public LerpCurve
{
public:
    // A sample the curve must pass through: the sample at index has this value.
    struct KeySample
    {
        u16 index;
        u8 value;
    };

    // t is clamped to [0, 1] first (NaN counts as 0): t <= 0 gives the first sample, t >= 1 the last.
    float Evaluate(float t) const override;

    u16 GetCount() const { return m_count; }
    // Sample index (0 to GetCount() - 1) as 0 to 255; 0 for an index past the end.
    u8 GetSample(u16 index) const { return index < m_count ? m_samples[index] : 0; }

protected:
    // Allocates count samples and fills them through the key samples, which must be given in ascending
    // index order starting at 0 and ending at count - 1 with non-decreasing values. The samples between
    // two keys follow a monotone cubic through all keys (Fritsch-Carlson slopes), rounded to the nearest
    // integer, so the curve stays non-decreasing and smooth where the keys are sparse.
    SampledLerpCurve(u16 count, const KeySample* keys, size_t keyCount);

private:
    std::unique_ptr<u8[]> m_samples; // owned, m_count entries
    u16 m_count;
};
} // namespace Vellum
