// The engine's trigonometry tables on 16-bit angles: the 4096-entry sine table and the 129-entry
// arctangent table, with the table look-ups that the matrix stacks, the HUD and the fruit code use.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// A 16-bit angle: 65536 is a full turn, 0x4000 a quarter turn; angles grow counter-clockwise from +x
// towards +y. Degrees convert by multiplying by 182.0 and truncating to an integer.

constexpr u32 kSinTableSize = 4096;
constexpr u32 kAtanTableSize = 129;

// Entry i is sin(i * 2 * 3.14159 / 4096) in single precision. With that value of pi, entry 2048 is
// 2.6536e-06 rather than 0; entries 0, 1024 and 3072 are exactly 0, 1 and -1.
extern const float g_SinTable[kSinTableSize];

// Entry i is the 16-bit angle of atan(i / 128), rounded: 0, 81, 163, ..., 4836 at 64, ..., 8192 at 128.
extern const u16 g_AtanTable[kAtanTableSize];

// The table sine: the angle's top 12 bits pick the entry, so the low 4 bits are ignored.
inline float SinIdx(u16 angle)
{
    return g_SinTable[angle >> 4];
}

// The table cosine: a quarter turn ahead in the sine table.
inline float CosIdx(u16 angle)
{
    return g_SinTable[((angle >> 4) + 1024) & 0xFFF];
}

// Sine over cosine; 100000 where the table cosine is exactly 0 (angles 0xC000 to 0xC00F only). At a
// quarter turn the table cosine is 2.6536e-06, so TanIdx(0x4000) is about 376846.56.
inline float TanIdx(u16 angle)
{
    const float c = CosIdx(angle);
    if (c == 0.0f)
    {
        return 100000.0f;
    }
    return SinIdx(angle) / c;
}
} // namespace Vellum
