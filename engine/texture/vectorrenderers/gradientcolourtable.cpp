// Gradient colour tables: stop positions in steps of 1/(255 * 8), entries every 8 steps.
#include "engine/texture/vectorrenderers/gradientcolourtable.h"

namespace Vellum
{
namespace
{
int StopPosition(float offset)
{
    const float position = offset * 255.0f * 8.0f;
    // Far-off offsets only need to stay before the first or after the last entry.
    if (!(position > -100000.0f))
        return -100000;
    if (!(position < 100000.0f))
        return 100000;
    return int(position);
}

// A channel equal at both ends stays exactly that value (an opaque pair of stops stays opaque, not 254).
u8 Mix(u8 from, u8 to, float t)
{
    if (from == to)
        return from;
    return u8(int(float(from) * (1.0f - t) + float(to) * t));
}
} // namespace

void BuildGradientColourTable(const std::vector<VectorImageDOM::ComplexPaintMethod::ColourStop>& stops,
                              Colour (&table)[256])
{
    if (stops.empty())
        return;
    size_t current = 0;
    int i = 0;
    const int firstPosition = StopPosition(stops[0].offset);
    for (; i < 256 && i * 8 <= firstPosition; ++i)
    {
        table[i] = stops[0].colour;
    }
    size_t previous = 0;
    for (; i < 256; ++i)
    {
        const int x = i * 8;
        while (current < stops.size() && StopPosition(stops[current].offset) < x)
        {
            previous = current;
            ++current;
        }
        if (current == stops.size())
        {
            for (; i < 256; ++i)
                table[i] = stops.back().colour;
            return;
        }
        const int previousPosition = StopPosition(stops[previous].offset);
        const int currentPosition = StopPosition(stops[current].offset);
        const float t = float(x - previousPosition) / float(currentPosition - previousPosition);
        const Colour& from = stops[previous].colour;
        const Colour& to = stops[current].colour;
        table[i] = Colour(Mix(from.r, to.r, t), Mix(from.g, to.g, t), Mix(from.b, to.b, t), Mix(from.a, to.a, t));
    }
}
} // namespace Vellum
