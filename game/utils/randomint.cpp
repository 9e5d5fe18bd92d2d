// The shared-generator integer draws.
#include "game/utils/randomint.h"

#include "engine/math/random.h"

#include <utility>

namespace Pulpstrike
{
// Picks and shuffles integers with one global generator, so each draw made here shifts the
// sequence its other users see.
int RandomIntInRange(int min, int max, float negateChance)
{
    Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
    int result = min;
    if (min != max)
    {
        // The sum is truncated, not the offset: min -2, max 2 and a draw of 0.1 give -1.6, hence
        // -1.
        result = int(float(min) + random.GetRandomFloat(1.0f) * float(max - min));
    }
    // A chance of 0 or less short-circuits before the draw and uses up no random number.
    if (negateChance > 0.0f && negateChance >= random.GetRandomFloat(1.0f))
    {
        result = -result;
    }
    return result;
}

void ShuffleInts(int* values, Vellum::u32 count)
{
    if (values == nullptr)
    {
        return;
    }
    Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
    // Five values get two swaps, so some stay put; counts 0 and 1 skip the loop, so GetRandom is
    // never given 0.
    for (Vellum::u32 i = 0; i < count / 2; ++i)
    {
        const Vellum::u32 a = random.GetRandom(count);
        const Vellum::u32 b = random.GetRandom(count);
        std::swap(values[a], values[b]);
    }
}
} // namespace Pulpstrike
