// Glyph keys and their hash.
#include "engine/font/glyphkey.h"

#include <bit>

namespace Vellum
{
namespace
{
// +0 and -0 are the same size.
u32 BitsOf(float value)
{
    // Keys are compared by bits, where -0 and +0 differ, so both are folded to 0.
    return value == 0.0f ? 0u : std::bit_cast<u32>(value);
}
} // namespace

GlyphKey GlyphKey::Make(u32 code, float size, s32 fontId, const GlyphEffect& effect, float scale)
{
    GlyphKey key;
    key.code = code;
    key.fontId = fontId;
    key.sizeBits = BitsOf(size);
    key.effectType = effect.type;
    key.scaleBits = BitsOf(scale);
    // Fields an effect does not use stay 0, so a leftover size on a glyph without an effect cannot
    // split one image over two keys.
    switch (effect.type)
    {
    case EFFECT_STROKE:
    case EFFECT_SOFT_SHADOW:
    case EFFECT_INNER_GLOW:
        key.effectSizeBits = BitsOf(effect.size);
        break;
    case EFFECT_BEVEL:
        key.effectSizeBits = BitsOf(effect.size);
        // The shifts follow the field widths of 6, 4 and 2 bits and must change with them.
        // Quantised values 63, 8 and 3 pack to 63 + 512 + 3072 = 3647.
        key.bevelBits =
            effect.QuantisedDepth() | effect.QuantisedAzimuth() << 6 | effect.QuantisedZenith() << 10;
        break;
    default:
        break;
    }
    return key;
}

size_t GlyphKeyHasher::operator()(const GlyphKey& key) const
{
    // FNV-1a over the fields.
    const u32 fields[] = {key.code,           u32(key.fontId), key.sizeBits, u32(key.effectType),
                          key.effectSizeBits, key.bevelBits,   key.scaleBits};
    u64 hash = 14695981039346656037ull;
    for (u32 field : fields)
    {
        // Each field is mixed in as a whole 32-bit word; the u32 casts above keep a negative font
        // id from being sign-extended into the upper half.
        hash = (hash ^ field) * 1099511628211ull;
    }
    // Multiplication carries only upwards, so the high half is folded down to let it affect the
    // low bits too.
    return size_t(hash ^ (hash >> 32));
}
} // namespace Vellum
