// The S3TC block decoders and the level driver that lays their texels out in image rows.
#include "engine/texture/compression/dxtdecoder.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
namespace
{
// Turns S3TC blocks into image rows of 4-byte texels. DecodeDxt checks the variant, pointers and
// sizes, then picks a DecodeLevel instance, which walks the blocks in order and hands each to
// DecodeBlock and, for the 16-byte variants, to an alpha decoder. Colour has to be decoded before
// alpha, because the colour step writes all four bytes of a texel and the alpha step then replaces
// only the fourth. DecodeLevel and the block functions check no pointers or buffer sizes
// themselves.
constexpr u32 kBlockSide = 4;

u32 ReadLe16(const u8* p)
{
    return u32(p[0]) | (u32(p[1]) << 8);
}

u32 ReadLe32(const u8* p)
{
    return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
}

u32 PackTexel(u32 blue, u32 green, u32 red, u32 alpha)
{
    // Going through bytes keeps blue first in memory whatever the byte order of the machine; a u32
    // built by shifts would not.
    const u8 bytes[4] = {u8(blue), u8(green), u8(red), u8(alpha)};
    u32 texel;
    std::memcpy(&texel, bytes, sizeof(texel));
    return texel;
}

// The colour part shared by all three variants: two 5:6:5 end points widened by shifting (no bit
// replication), the two mixed colours from the widened values with integer division, and the 2-bit index of
// each texel. Writes four rows of four texels, alpha 0, rows stride bytes apart.
void DecodeColourBlock(const u8* block, u8* dst, size_t stride)
{
    const u32 c0 = ReadLe16(block);
    const u32 c1 = ReadLe16(block + 2);
    // White, 0xFFFF, gives red 31 << 3 = 248, green 63 << 2 = 252 and blue 248, so no channel
    // reaches 255.
    const u32 r0 = (c0 >> 11) << 3, g0 = ((c0 >> 5) & 0x3F) << 2, b0 = (c0 & 0x1F) << 3;
    const u32 r1 = (c1 >> 11) << 3, g1 = ((c1 >> 5) & 0x3F) << 2, b1 = (c1 & 0x1F) << 3;

    u32 palette[4];
    palette[0] = PackTexel(b0, g0, r0, 0);
    palette[1] = PackTexel(b1, g1, r1, 0);
    if (c0 > c1)
    {
        palette[2] = PackTexel((2 * b0 + b1) / 3, (2 * g0 + g1) / 3, (2 * r0 + r1) / 3, 0);
        palette[3] = PackTexel((b0 + 2 * b1) / 3, (g0 + 2 * g1) / 3, (r0 + 2 * r1) / 3, 0);
    }
    else
    {
        // Three-colour mode (equal end points included): the average, and index 3 all zero.
        palette[2] = PackTexel((b0 + b1) / 2, (g0 + g1) / 2, (r0 + r1) / 2, 0);
        palette[3] = 0;
    }

    // The lowest two bits belong to the top left texel; the shifting carries on from row to row,
    // so the 32 bits serve all 16 texels.
    u32 indices = ReadLe32(block + 4);
    for (u32 row = 0; row < kBlockSide; ++row, dst += stride)
    {
        for (u32 column = 0; column < kBlockSide; ++column, indices >>= 2)
        {
            std::memcpy(dst + column * 4, &palette[indices & 3], 4);
        }
    }
}

// Explicit alpha: sixteen nibbles, texel 2i in the low nibble of byte i; 0 stays 0, a becomes a x 16 + 15.
void DecodeDxt3Alpha(const u8* block, u8* dst, size_t stride)
{
    for (u32 row = 0; row < kBlockSide; ++row, dst += stride)
    {
        for (u32 column = 0; column < kBlockSide; ++column)
        {
            const u32 k = row * kBlockSide + column;
            // Texel 5 (row 1, column 1) sits in the high nibble of byte 2; a nibble of 8 gives 143
            // and 15 gives 255.
            const u32 nibble = (block[k / 2] >> ((k & 1) * 4)) & 0xF;
            dst[column * 4 + 3] = u8(nibble == 0 ? 0 : nibble * 16 + 15);
        }
    }
}

// Interpolated alpha: two end points, six or four mixed values (integer division), and in the six-value mode
// 0 and 255 for indices 6 and 7; a 48-bit little-endian field of 3-bit indices.
void DecodeDxt5Alpha(const u8* block, u8* dst, size_t stride)
{
    const u32 a0 = block[0];
    const u32 a1 = block[1];
    u8 palette[8];
    palette[0] = u8(a0);
    palette[1] = u8(a1);
    // The order of the end points selects the mode, so equal end points fall into the four-value
    // one.
    if (a0 > a1)
    {
        for (u32 i = 2; i < 8; ++i)
        {
            // The weights add up to 7: for end points 255 and 0, index 2 gives 1530 / 7 = 218 and
            // index 7 gives 255 / 7 = 36.
            palette[i] = u8(((8 - i) * a0 + (i - 1) * a1) / 7);
        }
    }
    else
    {
        for (u32 i = 2; i < 6; ++i)
        {
            // Here the weights add up to 5: for end points 0 and 255, index 2 gives 51 and index 5
            // gives 204.
            palette[i] = u8(((6 - i) * a0 + (i - 1) * a1) / 5);
        }
        palette[6] = 0;
        palette[7] = 255;
    }

    // Sixteen 3-bit indices take 48 bits, more than a u32 holds, and some straddle two bytes,
    // hence the single u64.
    u64 indices = 0;
    for (u32 i = 0; i < 6; ++i)
    {
        indices |= u64(block[2 + i]) << (8 * i);
    }
    for (u32 row = 0; row < kBlockSide; ++row, dst += stride)
    {
        for (u32 column = 0; column < kBlockSide; ++column, indices >>= 3)
        {
            dst[column * 4 + 3] = palette[indices & 7];
        }
    }
}

template <u32 BlockBytes> void DecodeBlock(const u8* block, u8* dst, size_t stride)
{
    if constexpr (BlockBytes == 8)
    {
        DecodeColourBlock(block, dst, stride);
    }
    else
    {
        // A 16-byte block holds its alpha in the first 8 bytes and its colours in the last 8.
        DecodeColourBlock(block + 8, dst, stride);
    }
}

// DXT1 passes nullptr as the alpha decoder, and if constexpr then drops the call. The step to the
// next block is in the inner loop's header, so the continue after a whole block does not skip it.
template <u32 BlockBytes, void (*AlphaDecoder)(const u8*, u8*, size_t)>
void DecodeLevel(const u8* src, u32 width, u32 height, u8* out)
{
    const size_t rowBytes = size_t(width) * kDxtDecodedTexelBytes;
    for (u32 y = 0; y < height; y += kBlockSide)
    {
        for (u32 x = 0; x < width; x += kBlockSide, src += BlockBytes)
        {
            u8* dst = out + size_t(y) * rowBytes + size_t(x) * kDxtDecodedTexelBytes;
            if (x + kBlockSide <= width && y + kBlockSide <= height)
            {
                DecodeBlock<BlockBytes>(src, dst, rowBytes);
                if constexpr (AlphaDecoder != nullptr)
                {
                    AlphaDecoder(src, dst, rowBytes);
                }
                continue;
            }
            // An edge block: decode it whole, keep the texels inside the image.
            u8 texels[kBlockSide * kBlockSide * kDxtDecodedTexelBytes];
            const size_t blockRowBytes = kBlockSide * kDxtDecodedTexelBytes;
            DecodeBlock<BlockBytes>(src, texels, blockRowBytes);
            if constexpr (AlphaDecoder != nullptr)
            {
                AlphaDecoder(src, texels, blockRowBytes);
            }
            // At width 6 the second block starts at x = 4 and keeps 6 - 4 = 2 columns. Written
            // straight to the image, its other columns would spill into the next row, or past the
            // end on the last one.
            const u32 columns = width - x < kBlockSide ? width - x : kBlockSide;
            const u32 rows = height - y < kBlockSide ? height - y : kBlockSide;
            for (u32 row = 0; row < rows; ++row)
            {
                std::memcpy(dst + row * rowBytes, texels + row * blockRowBytes,
                            columns * kDxtDecodedTexelBytes);
            }
        }
    }
}
} // namespace

u32 GetDxtBlockBytes(u8 variant)
{
    switch (variant)
    {
    case 1:
        return 8;
    case 2:
    case 3:
    case 4:
    case 5:
        return 16;
    default:
        return 0;
    }
}

u64 GetDxtLevelBytes(u32 width, u32 height, u8 variant)
{
    // Adding 3 before the division rounds up: a 5 x 5 level takes 2 x 2 blocks, 32 bytes in DXT1.
    const u64 blocksWide = (u64(width) + kBlockSide - 1) / kBlockSide;
    const u64 blocksHigh = (u64(height) + kBlockSide - 1) / kBlockSide;
    return blocksWide * blocksHigh * GetDxtBlockBytes(variant);
}

bool DecodeDxt(const u8* src, u32 width, u32 height, u32 layerSize, u8 variant, u8* out, u64 outSize)
{
    // This has to come before the size check: GetDxtLevelBytes gives 0 for an unknown variant, so
    // any layerSize would pass.
    if (GetDxtBlockBytes(variant) == 0)
    {
        DEBUG_LOG("DecodeDxt> Unknown DXT variant %u", u32(variant));
        return false;
    }
    if (src == nullptr || out == nullptr)
    {
        DEBUG_LOG("DecodeDxt> No %s buffer", src == nullptr ? "source" : "output");
        return false;
    }
    const u64 needed = GetDxtLevelBytes(width, height, variant);
    if (layerSize < needed)
    {
        DEBUG_LOG("DecodeDxt> A %u x %u DXT%u level needs %llu bytes of blocks, got %u", width, height,
                  u32(variant), static_cast<unsigned long long>(needed), layerSize);
        return false;
    }
    const u64 outNeeded = u64(width) * height * kDxtDecodedTexelBytes;
    if (outSize < outNeeded)
    {
        DEBUG_LOG("DecodeDxt> A %u x %u level decodes to %llu bytes, the output holds %llu", width, height,
                  static_cast<unsigned long long>(outNeeded), static_cast<unsigned long long>(outSize));
        return false;
    }

    if (variant == 1)
    {
        DecodeLevel<8, nullptr>(src, width, height, out);
    }
    else if (variant <= 3)
    {
        DecodeLevel<16, DecodeDxt3Alpha>(src, width, height, out);
    }
    else
    {
        DecodeLevel<16, DecodeDxt5Alpha>(src, width, height, out);
    }
    // A level of zero width or height needs no bytes, runs no loop and still counts as decoded.
    return true;
}

void DecodeDxt1Block(const u8* block, u8* texels)
{
    DecodeColourBlock(block, texels, kBlockSide * kDxtDecodedTexelBytes);
}

void DecodeDxt3Block(const u8* block, u8* texels)
{
    DecodeColourBlock(block + 8, texels, kBlockSide * kDxtDecodedTexelBytes);
    DecodeDxt3Alpha(block, texels, kBlockSide * kDxtDecodedTexelBytes);
}

void DecodeDxt5Block(const u8* block, u8* texels)
{
    DecodeColourBlock(block + 8, texels, kBlockSide * kDxtDecodedTexelBytes);
    DecodeDxt5Alpha(block, texels, kBlockSide * kDxtDecodedTexelBytes);
}
} // namespace Vellum
