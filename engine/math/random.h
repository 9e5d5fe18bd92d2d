// The engine's pseudo-random numbers: a 64-bit linear congruential generator whose high 32 bits are
// scaled into a range by a multiply and shift. Equal seeds give equal sequences on every machine.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
namespace Math
{
// One generator belongs to one thread; it takes no lock and never allocates.
class Random
{
public:
    static constexpr u32 kDefaultSeed = 0xDEADBEEF;
    static constexpr u64 kMultiplier = 0x5D588B656C078965ull;
    static constexpr u64 kIncrement = 2531011;

    constexpr Random() { SetSeed(kDefaultSeed); }
    constexpr explicit Random(u32 seed) { SetSeed(seed); }

    // Restarts the sequence from the seed.
    constexpr void SetSeed(u32 seed)
    {
        m_state = seed;
        m_multiplier = kMultiplier;
        m_increment = kIncrement;
    }

    // One step: a value in [0, range - 1]; range 0 or 0xFFFFFFFF gives the full 32 bits.
    constexpr u32 GetRandom(u32 range)
    {
        m_state = m_state * m_multiplier + m_increment;
        const u32 high = u32(m_state >> 32);
        if (range == 0 || range == 0xFFFFFFFFu)
        {
            return high;
        }
        return u32((u64(high) * u64(range)) >> 32);
    }

    // One step: a value in [0, range * 524286 / 524287], never range itself; a negative range mirrors the
    // interval.
    constexpr float GetRandomFloat(float range)
    {
        const u32 r = GetRandom(0x7FFFF);
        return float((double(float(r)) / 524287.0) * double(range));
    }

    constexpr u64 GetState() const { return m_state; }

private:
    u64 m_state = 0;
    u64 m_multiplier = kMultiplier;
    u64 m_increment = kIncrement;
};

// The engine's process-wide generator, seeded with 0xDEADBEEF before any code runs (constant-initialised,
// so it is ready during static initialisation too). The platform start-up reseeds it from the clock. It
// belongs to the main thread.
Random& GetGlobalRandom();
} // namespace Math
} // namespace Vellum
