// Reading and writing texel channels as a plain bit string, most significant bit first, for the pixel-format
// converter: any channel widths whose texels are whole bytes.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// One channel value of one texel: right-aligned, bits wide (at most the low 64 bits are kept).
struct ExtractedChannel
{
    u64 value = 0;
    u32 bits = 0;
};

// Reads from src on; the caller keeps the bytes alive and sized for what it reads.
struct TexelBitReader
{
    // The next n bits of the stream, most significant first; n = 0 gives value 0.
    ExtractedChannel Read(u32 n);

    const u8* src = nullptr; // the next unread byte
    u32 leftoversCount = 0;  // bits of leftovers not yet read
    u8 leftovers = 0;        // the partly read byte
};

// Writes to dest on; a partly written byte is stored only once it is complete.
struct TexelBitWriter
{
    // Appends value (valueBits wide) as n bits. Widening shifts left and, unless the result is 0, fills the
    // new low bits with ones (5-bit 16 to 8 bits gives 135); narrowing keeps the top n bits (8-bit 200 to 5
    // bits gives 25).
    void Write(u64 value, u32 valueBits, u32 n);

    u8* dest = nullptr;     // the next byte to store
    u32 leftoversCount = 0; // bits already placed in leftovers, 0 to 7
    u8 leftovers = 0;       // the partly written byte, filled from its most significant bit
};
} // namespace Vellum
