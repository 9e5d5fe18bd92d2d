// Sampled easing curves: filling the samples through key samples, and evaluation.
#include "engine/userinterface/sampledlerpcurve.h"

#include "engine/debug/debugreport.h"

#include <cmath>
#include <vector>

namespace Vellum
{
// Both initialisers test count rather than m_count, because m_samples is declared first and so is
// initialised first. Raising 0 to 1 leaves Evaluate an entry to read, and the trailing ()
// zero-fills the array, so samples that no segment reaches read as 0.
SampledLerpCurve::SampledLerpCurve(u16 count, const KeySample* keys, size_t keyCount)
    : m_samples(new u8[count == 0 ? 1 : count]()), m_count(count == 0 ? 1 : count)
{
    DEBUG_ASSERT_MSG(keyCount >= 2 && keys[0].index == 0 && keys[keyCount - 1].index == m_count - 1,
                     "SampledLerpCurve> key samples must span the whole curve");
    // Without a segment between two keys the array sizes and d[n - 2] below would wrap around; the
    // samples stay 0.
    if (keyCount < 2)
    {
        return;
    }
    // Slopes of the segments between keys, then a slope at every key that keeps each cubic piece monotone.
    const size_t n = keyCount;
    std::vector<double> h(n - 1);
    std::vector<double> d(n - 1);
    for (size_t k = 0; k + 1 < n; ++k)
    {
        h[k] = double(keys[k + 1].index) - double(keys[k].index);
        // Two keys with the same index get slope 0 instead of a division by zero.
        d[k] = h[k] > 0.0 ? (double(keys[k + 1].value) - double(keys[k].value)) / h[k] : 0.0;
    }
    std::vector<double> m(n);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    for (size_t k = 1; k + 1 < n; ++k)
    {
        // A flat neighbour or a change of direction needs slope 0 here to avoid overshooting the
        // key; this also keeps zero slopes out of the divisions below.
        if (d[k - 1] * d[k] <= 0.0)
        {
            m[k] = 0.0;
            continue;
        }
        const double w1 = 2.0 * h[k] + h[k - 1];
        const double w2 = h[k] + 2.0 * h[k - 1];
        // Weighted harmonic mean, which leans towards the flatter side: with spacings of 1 and
        // slopes 1 and 3, both weights are 3 and the result is 6 / (3 + 1) = 1.5, not 2.
        m[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
    }
    // End slopes above three times their segment's slope would overshoot.
    for (size_t k : {size_t(0), n - 1})
    {
        const double segment = d[k == 0 ? 0 : n - 2];
        if (m[k] > 3.0 * segment)
        {
            m[k] = 3.0 * segment;
        }
    }

    int previous = 0;
    for (size_t k = 0; k + 1 < n; ++k)
    {
        // Both ends are included, so an inner key is written by two segments, at s = 1 and then at
        // s = 0, with the same value. The m_count test keeps a key index past the end from writing
        // outside the array.
        for (u32 i = keys[k].index; i <= keys[k + 1].index && i < m_count; ++i)
        {
            const double s = h[k] > 0.0 ? (double(i) - double(keys[k].index)) / h[k] : 0.0;
            const double s2 = s * s;
            const double s3 = s2 * s;
            // Cubic Hermite form. The slopes are per sample while s runs from 0 to 1, hence the
            // factor h[k]. With both slopes 0, s = 0.5 weighs the two keys 0.5 each.
            const double value = (2.0 * s3 - 3.0 * s2 + 1.0) * keys[k].value +
                                 (s3 - 2.0 * s2 + s) * h[k] * m[k] +
                                 (-2.0 * s3 + 3.0 * s2) * keys[k + 1].value + (s3 - s2) * h[k] * m[k + 1];
            int rounded = int(std::lround(value));
            // Holding each sample at or above the one before keeps the curve non-decreasing after
            // rounding, and the bounds 0 and 255 make the cast to u8 lossless.
            rounded = rounded < previous ? previous : (rounded > 255 ? 255 : rounded);
            m_samples[i] = u8(rounded);
            previous = rounded;
        }
    }
}

// Scales t to a fractional sample position and blends its two neighbours: with 100 samples, t =
// 0.5 gives position 49.5, halfway between samples 49 and 50.
float SampledLerpCurve::Evaluate(float t) const
{
    // Clamped first: a negative t would index before the samples.
    if (!(t > 0.0f))
    {
        // The negated test also catches NaN, whose conversion to u32 below would be undefined.
        t = 0.0f;
    }
    else if (t > 1.0f)
    {
        t = 1.0f;
    }
    constexpr float kByteToUnit = 0.003921569f; // 1 / 255
    const float a = float(m_count - 1) * t;
    const u32 i0 = u32(a);
    const u32 i1 = i0 + 1;
    const float f = a - float(i0);
    if (i1 < m_count)
    {
        const float s0 = float(m_samples[i0]) * kByteToUnit;
        const float s1 = float(m_samples[i1]) * kByteToUnit;
        return s0 + (s1 - s0) * f;
    }
    // Reached when no sample follows i0: at t = 1, or at any t on a curve of one sample.
    return float(m_samples[m_count - 1]) / 255.0f;
}
} // namespace Vellum
