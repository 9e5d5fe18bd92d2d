// Builds a texture atlas key bit by bit from several small values (the glyph cache packs a font id, a size
// and a code point), so that callers need not lay the 12 bytes out by hand.
#pragma once

#include "engine/texture/textureatlaskey.h"

namespace Vellum
{
// One builder per key: create, append, then copy GetKey out. Not thread-safe.
class TextureAtlasHashBuilder
{
public:
    // Appends the low bitCount bits of data (bit n is bit n % 8 of byte n / 8), least significant first, at
    // the bit where the previous append stopped; nothing is byte-aligned. More bits than the 96 that remain
    // are reported with a panic and cut to those that fit.
    void AppendBits(const void* data, u32 bitCount);

    const TextureAtlasRecHashType& GetKey() const { return m_key; }
    u32 GetUsedBits() const { return m_used; }

private:
    u32 m_used = 0;
    TextureAtlasRecHashType m_key;
};
} // namespace Vellum
