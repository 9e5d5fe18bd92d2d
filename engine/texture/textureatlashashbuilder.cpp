// The bitwise builder of texture atlas keys.
#include "engine/texture/textureatlashashbuilder.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
void TextureAtlasHashBuilder::AppendBits(const void* data, u32 bitCount)
{
    // Cannot wrap below zero, since the cut below keeps m_used at 96 or less.
    const u32 remaining = TextureAtlasRecHashType::HASH_SIZE * 8 - m_used;
    if (bitCount > remaining)
    {
        DEBUG_PANIC("'TextureAtlasRec::HashType' is not big enough to handle this hash, please submit a more "
                    "concise hash (preferable) or increase 'HashType::HASH_SIZE'");
        bitCount = remaining;
    }
    const u8* source = static_cast<const u8*>(data);
    for (u32 n = 0; n < bitCount; ++n, ++m_used)
    {
        const u32 bit = (source[n / 8] >> (n % 8)) & 1u;
        // OR only sets bits, so this relies on the key starting zeroed and m_used never moving
        // back. With m_used at 10, the bit becomes bit 2 of byte 1.
        m_key.bytes[m_used / 8] |= u8(bit << (m_used % 8));
    }
}
} // namespace Vellum
