// The colour gradient.
#include "game/utils/colourtable.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
Vellum::u8 Channel(Vellum::u8 from, Vellum::u8 to, float f)
{
    return Vellum::u8(int(float(from) + (float(to) - float(from)) * f));
}
} // namespace

void LerpColourTable(Colour& out, float t, const Colour* table, int count)
{
    if (table == nullptr || count < 1)
    {
        return;
    }
    if (t >= 1.0f)
    {
        out = table[count - 1];
        return;
    }
    if (!(t > 0.0f) || count == 1)
    {
        out = table[0];
        return;
    }
    const float x = t * float(count - 1);
    const int i = int(x);
    // t just under 1 may round x up to the last index: nothing to its right to blend with.
    if (i >= count - 1)
    {
        out = table[count - 1];
        return;
    }
    const float f = std::fmod(x, 1.0f);
    const Colour& a = table[i];
    const Colour& b = table[i + 1];
    out = Colour(Channel(a.r, b.r, f), Channel(a.g, b.g, f), Channel(a.b, b.b, f), Channel(a.a, b.a, f));
}
} // namespace Pulpstrike
