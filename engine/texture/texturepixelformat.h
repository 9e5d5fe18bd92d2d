// The 12-byte description of how a texture's pixels are stored: compression, number format and up to four
// channels in stored order. Texture loaders fill it; the GL upload code maps it to a GL format and type.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
enum class TextureCompression : u8
{
    Raw = 0,
    DXT = 1,
    PVR = 2,
    ETC = 3,
    Palette = 4,
};

enum class TextureChannelType : u8
{
    None = 0,
    Alpha = 1,
    Red = 2,
    Green = 3,
    Blue = 4,
    Luminance = 5,
};

// Reports an integer number format whose group size or group count lies outside 1 to 8.
void ReportTextureNumberFormatRange(u32 bytesPerGroup, u32 numGroups);

// How the numbers of a pixel are laid out: two bytes, fraction bits, then floatingPoint in bit 0, the
// endian group size (bytes swapped as one unit) minus 1 in bits 1 to 3 and the number of such groups
// minus 1 in bits 4 to 7.
struct TextureNumberFormat
{
    u8 fractionBits;
    u8 layout;

    // An integer format (no fraction bits, not floating point) of numGroups groups of bytesPerGroup bytes.
    // Each must be 1 to 8; a value outside is reported and clamped into that range. Usable in constant
    // expressions, where a value out of range does not compile.
    static constexpr TextureNumberFormat MakeInteger(u32 bytesPerGroup, u32 numGroups)
    {
        if (bytesPerGroup < 1 || bytesPerGroup > 8 || numGroups < 1 || numGroups > 8)
        {
            ReportTextureNumberFormatRange(bytesPerGroup, numGroups);
        }
        const u32 groupSize = bytesPerGroup < 1 ? 1 : (bytesPerGroup > 8 ? 8 : bytesPerGroup);
        const u32 groups = numGroups < 1 ? 1 : (numGroups > 8 ? 8 : numGroups);
        return TextureNumberFormat{0, u8(((groupSize - 1) << 1) | ((groups - 1) << 4))};
    }

    constexpr bool IsFloatingPoint() const { return (layout & 1u) != 0; }
    constexpr u32 GetEndianGroupSize() const { return ((layout >> 1) & 7u) + 1; }
    constexpr u32 GetEndianNumGroups() const { return ((layout >> 4) & 15u) + 1; }

    constexpr bool operator==(const TextureNumberFormat&) const = default;
};

// One channel: its width in bits, then its type in bits 0 to 6 with the signed flag in bit 7.
struct TextureChannel
{
    u8 bits;
    u8 typeAndSign;

    static constexpr TextureChannel Make(TextureChannelType type, u32 bits, bool isSigned = false)
    {
        return TextureChannel{u8(bits), u8((u32(type) & 0x7Fu) | (isSigned ? 0x80u : 0u))};
    }

    constexpr TextureChannelType GetType() const { return TextureChannelType(typeAndSign & 0x7Fu); }
    constexpr bool IsSigned() const { return (typeAndSign & 0x80u) != 0; }

    constexpr bool operator==(const TextureChannel&) const = default;
};

inline constexpr u32 kTextureMaxChannels = 4;
inline constexpr u32 kTexturePixelFormatSize = 12; // bytes

// Compared with == byte for byte; Compare (below) is the sorting order, in which channels of 0 bits match
// whatever their type.
struct TexturePixelFormat
{
    u8 compression;         // TextureCompression
    u8 compressionSettings; // method-specific; 0 for raw pixels
    TextureNumberFormat numberFormat;
    TextureChannel channels[kTextureMaxChannels]; // stored order; unused slots are {0, None}

    constexpr bool operator==(const TexturePixelFormat&) const = default;

    // The sum of the four channels' widths, padding channels included. For block-compressed formats it is
    // the size of a decoded texel, not of the stored data.
    constexpr u32 GetBitsPerPixel() const
    {
        return u32(channels[0].bits) + channels[1].bits + channels[2].bits + channels[3].bits;
    }
    // Whether some channel has bits and the type; signedness is ignored.
    constexpr bool HasChannel(TextureChannelType type) const
    {
        for (const TextureChannel& channel : channels)
        {
            if (channel.bits > 0 && channel.GetType() == type)
            {
                return true;
            }
        }
        return false;
    }
    constexpr bool IsCompressed() const { return compression != u8(TextureCompression::Raw); }
};

static_assert(sizeof(TexturePixelFormat) == kTexturePixelFormatSize,
              "the pixel format is a packed 12-byte record");

// The total order of formats used by sorted format tables: negative, 0 or positive. Keys in order, the
// first difference deciding: compression method, settings, bits per pixel, channels 0 to 3 (bits, then
// type, then signedness; two channels of 0 bits are equal whatever their type), then the number format's
// fraction bits, floating-point flag, endian group size and group count.
int Compare(const TexturePixelFormat& a, const TexturePixelFormat& b);

// The cost of representing the count channels of src with the count channels of dst; smaller is
// closer. Each source channel picks its cheapest destination channel (the earlier one on a tie) and adds
// its cost / 16 plus 8 x that channel's position. Unsigned 32-bit arithmetic.
u32 ChannelDistance(const TextureChannel* src, const TextureChannel* dst, u32 count);

// Whether two raw formats put the same channels in the same bytes of memory although their descriptions
// differ: R8 G8 B8 A8 read as one-byte chunks and A8 B8 G8 R8 read as one four-byte chunk both store red,
// green, blue, alpha. Only whole-byte channels in chunks that divide the texel are compared this way; other
// formats are the same layout only when Compare finds them equal.
bool HaveSameByteLayout(const TexturePixelFormat& a, const TexturePixelFormat& b);

// The number of set bits.
u32 CountBits(u32 value);
} // namespace Vellum
