// The ETC1 block decoder and the level driver that places blocks in the image.
#include "engine/texture/compression/etc1decoder.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
namespace
{
constexpr u32 kBlockSide = 4;

// The modifier table: each row gives the small and the large step; a texel index picks +small, +large,
// -small or -large.
constexpr int kModifiers[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                                  {18, 60}, {24, 80}, {33, 106}, {47, 183}};

u32 ReadBe32(const u8* p)
{
    return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]);
}

u8 Clamp255(int value)
{
    return u8(value < 0 ? 0 : (value > 255 ? 255 : value));
}

u32 Extend4(u32 value)
{
    return value * 17;
}

u32 Extend5(u32 value)
{
    return (value << 3) | (value >> 2);
}
} // namespace

u64 GetEtc1LevelBytes(u32 width, u32 height)
{
    const u64 blocksWide = (u64(width) + kBlockSide - 1) / kBlockSide;
    const u64 blocksHigh = (u64(height) + kBlockSide - 1) / kBlockSide;
    return blocksWide * blocksHigh * kEtc1BlockBytes;
}

void DecodeEtc1Block(u32 high, u32 low, u8* out, u32 width, u32 height, u32 startX, u32 startY)
{
    // Base colours of the two sub-blocks: red, green, blue.
    u32 base[2][3];
    const bool differential = (high & 2) != 0;
    const bool flipped = (high & 1) != 0;
    for (u32 channel = 0; channel < 3; ++channel)
    {
        const u32 shift = 24 - channel * 8; // red in bits 31-24, green 23-16, blue 15-8
        const u32 bits = (high >> shift) & 0xFF;
        if (differential)
        {
            // A 5-bit base and a signed 3-bit difference; a sum outside 5 bits wraps (such blocks are
            // invalid).
            const u32 first = bits >> 3;
            const int delta = int(bits & 7) - ((bits & 4) != 0 ? 8 : 0);
            const u32 second = u32(int(first) + delta) & 0x1F;
            base[0][channel] = Extend5(first);
            base[1][channel] = Extend5(second);
        }
        else
        {
            base[0][channel] = Extend4(bits >> 4);
            base[1][channel] = Extend4(bits & 0xF);
        }
    }
    const u32 tables[2] = {(high >> 5) & 7, (high >> 2) & 7};

    for (u32 x = 0; x < kBlockSide; ++x)
    {
        for (u32 y = 0; y < kBlockSide; ++y)
        {
            const u32 imageX = startX + x;
            const u32 imageY = startY + y;
            if (imageX >= width || imageY >= height)
            {
                continue;
            }
            // Texels are counted column by column; the index's high bit is in the low word's high half.
            const u32 k = x * kBlockSide + y;
            const u32 index = (((low >> (16 + k)) & 1) << 1) | ((low >> k) & 1);
            const u32 subBlock = flipped ? (y >= 2 ? 1 : 0) : (x >= 2 ? 1 : 0);
            const int step = kModifiers[tables[subBlock]][index & 1];
            const int modifier = (index & 2) != 0 ? -step : step;
            u8* texel = out + (size_t(imageY) * width + imageX) * kEtc1DecodedTexelBytes;
            for (u32 channel = 0; channel < 3; ++channel)
            {
                texel[channel] = Clamp255(int(base[subBlock][channel]) + modifier);
            }
        }
    }
}

bool DecodeEtc1(const u8* src, u32 width, u32 height, u32 layerSize, u8* out, u64 outSize)
{
    if (src == nullptr || out == nullptr)
    {
        DEBUG_LOG("DecodeEtc1> No %s buffer", src == nullptr ? "source" : "output");
        return false;
    }
    const u64 needed = GetEtc1LevelBytes(width, height);
    if (layerSize < needed)
    {
        DEBUG_LOG("DecodeEtc1> A %u x %u ETC1 level needs %llu bytes of blocks, got %u", width, height,
                  static_cast<unsigned long long>(needed), layerSize);
        return false;
    }
    const u64 outNeeded = u64(width) * height * kEtc1DecodedTexelBytes;
    if (outSize < outNeeded)
    {
        DEBUG_LOG("DecodeEtc1> A %u x %u level decodes to %llu bytes, the output holds %llu", width, height,
                  static_cast<unsigned long long>(outNeeded), static_cast<unsigned long long>(outSize));
        return false;
    }
    for (u32 y = 0; y < height; y += kBlockSide)
    {
        for (u32 x = 0; x < width; x += kBlockSide, src += kEtc1BlockBytes)
        {
            DecodeEtc1Block(ReadBe32(src), ReadBe32(src + 4), out, width, height, x, y);
        }
    }
    return true;
}
} // namespace Vellum
