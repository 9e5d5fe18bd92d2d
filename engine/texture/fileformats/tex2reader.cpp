// Tex2 reading: the format word's compression and colour codes give the pixel format and the bits per texel
// of the length check.
#include "engine/texture/fileformats/tex2reader.h"

#include "engine/texture/fileformats/channelletter.h"
#include "engine/texture/fileformats/singleleveltexturedata.h"

namespace Vellum
{
namespace
{
// Bytes 2 and 3 hold the version, 4 to 7 the format word, 8 and 9 the base-2 logarithms of width
// and height, 11 the number of stored levels, and 12 to 15 the image size.
constexpr u32 kHeaderSize = 16;
constexpr u32 kVersion = 4;
constexpr u32 kMaxLog2Size = 15; // 32768 texels, the largest power of two a u16 size holds

struct Tex2Compression
{
    TextureCompression method;
    u8 settings;
    u32 bitsPerTexel; // 0: files of this code are refused; kByColour: the colour code decides
};
// A marker of its own, since 0 already means refused.
constexpr u32 kByColour = 0xFFFFFFFFu;

// Codes 1 to 8.
constexpr Tex2Compression kCompressions[] = {
    {TextureCompression::Raw, 0, kByColour}, {TextureCompression::PVR, 2, 2},
    {TextureCompression::PVR, 4, 4},         {TextureCompression::Palette, 0x53, 0},
    {TextureCompression::Palette, 0x35, 0},  {TextureCompression::Palette, 8, 0},
    {TextureCompression::Palette, 4, 0},     {TextureCompression::Palette, 2, 0},
};

// The channels and groups describe the result for raw and PVR files alike; rawBitsPerTexel counts
// only when the compression entry is kByColour. Padding bits are included in it.
struct Tex2Colour
{
    char channels[4][2]; // type letter and bits of channels 0 to 3; 'X' padding, '-' absent
    u32 groups;
    u32 rawBitsPerTexel;
};

// Codes 1 to 11.
constexpr Tex2Colour kColours[] = {
    {{{'R', 8}, {'G', 8}, {'B', 8}, {'-', 0}}, 1, 24}, {{{'A', 8}, {'B', 8}, {'G', 8}, {'R', 8}}, 4, 32},
    {{{'R', 5}, {'G', 5}, {'B', 5}, {'A', 1}}, 2, 16}, {{{'R', 4}, {'G', 4}, {'B', 4}, {'A', 4}}, 2, 16},
    {{{'R', 5}, {'G', 6}, {'B', 5}, {'-', 0}}, 2, 16}, {{{'B', 8}, {'G', 8}, {'R', 8}, {'-', 0}}, 1, 24},
    {{{'A', 1}, {'R', 5}, {'G', 5}, {'B', 5}}, 2, 16}, {{{'A', 8}, {'R', 8}, {'G', 8}, {'B', 8}}, 4, 32},
    {{{'X', 8}, {'R', 8}, {'G', 8}, {'B', 8}}, 4, 32}, {{{'R', 5}, {'G', 5}, {'B', 5}, {'X', 1}}, 2, 16},
    {{{'A', 4}, {'R', 4}, {'G', 4}, {'B', 4}}, 2, 16},
};

// Count may be at most 4: a fifth byte would shift a u32 by 32 bits, which is undefined.
u32 ReadLittle(const u8* bytes, u32 count)
{
    u32 value = 0;
    for (u32 i = 0; i < count; ++i)
    {
        value |= u32(bytes[i]) << (8 * i);
    }
    return value;
}
} // namespace

TextureData* ReadTex2(const u8* data, u32 size)
{
    // The size test stands before the version read, which needs bytes 2 and 3 to exist.
    if (data == nullptr || size <= kHeaderSize || ReadLittle(data + 2, 2) != kVersion)
    {
        return nullptr;
    }
    const u32 formatWord = ReadLittle(data + 4, 4);
    // A format word of 0x0203 gives compression code 2 (PVR, 2 bits) and colour code 3 (5551);
    // bits outside these two fields are ignored.
    const u32 compressionCode = (formatWord >> 8) & 15u;
    const u32 colourCode = formatWord & 15u;
    const u32 log2Width = data[8];
    const u32 log2Height = data[9];
    const u32 storedMips = data[11];
    if (log2Width > kMaxLog2Size || log2Height > kMaxLog2Size)
    {
        return nullptr;
    }
    // A full chain halves the longer side down to 1: 8 x 2 texels have logarithms 3 and 1 and so
    // at most 4 levels (8 x 2, 4 x 1, 2 x 1, 1 x 1). This also limits the length loop to 16
    // rounds.
    if (storedMips > (log2Width > log2Height ? log2Width : log2Height) + 1)
    {
        return nullptr;
    }
    // Both tables start at code 1, so code 0 has to be refused before 1 is subtracted for the
    // index.
    if (compressionCode < 1 || compressionCode > 8 || colourCode < 1 || colourCode > 11)
    {
        return nullptr;
    }
    const Tex2Compression& compression = kCompressions[compressionCode - 1];
    const Tex2Colour& colour = kColours[colourCode - 1];
    const u32 bitsPerTexel =
        compression.bitsPerTexel == kByColour ? colour.rawBitsPerTexel : compression.bitsPerTexel;
    // This is where the palette codes 4 to 8 drop out.
    if (bitsPerTexel == 0)
    {
        return nullptr;
    }
    // Adds up the header and the stored levels, a side that reaches 1 staying there. Two levels of
    // 8 x 4 texels at 16 bits give 16 + 64 + 16 = 96 bytes. With no stored levels the sum stays
    // 16, which never matches because size is already known to be larger.
    u64 expected = kHeaderSize;
    u64 width = u64(1) << log2Width;
    u64 height = u64(1) << log2Height;
    for (u32 level = 0; level < storedMips; ++level)
    {
        expected += (width * height * bitsPerTexel) / 8;
        width = width >= 2 ? width / 2 : width;
        height = height >= 2 ? height / 2 : height;
    }
    if (expected != size)
    {
        return nullptr;
    }

    SingleLevelTextureData* texture =
        new SingleLevelTextureData("Tex2", data + kHeaderSize, size - kHeaderSize);
    TexturePixelFormat format{};
    format.compression = u8(compression.method);
    format.compressionSettings = compression.settings;
    format.numberFormat = TextureNumberFormat::MakeInteger(1, colour.groups);
    for (u32 i = 0; i < kTextureMaxChannels; ++i)
    {
        format.channels[i] =
            TextureChannel::Make(ChannelTypeFromLetter(colour.channels[i][0]), u32(colour.channels[i][1]));
    }
    TextureInfo& info = texture->m_info;
    // The mip count is 1 whatever storedMips says; that number serves only the length check. The
    // assignment overwrites all of info, so the image size must follow it.
    info = TextureInfo(TextureInfo::TT_2D, format, u16(1u << log2Width), u16(1u << log2Height), 1, 1);
    info.imageWidth = ReadLittle(data + 12, 2);
    info.imageHeight = ReadLittle(data + 14, 2);
    return texture;
}
} // namespace Vellum
