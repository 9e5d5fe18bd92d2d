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

struct TexturePixelFormat
{
    u8 compression;         // TextureCompression
    u8 compressionSettings; // method-specific; 0 for raw pixels
    TextureNumberFormat numberFormat;
    TextureChannel channels[kTextureMaxChannels]; // stored order; unused slots are {0, None}

    constexpr bool operator==(const TexturePixelFormat&) const = default;
};

static_assert(sizeof(TexturePixelFormat) == kTexturePixelFormatSize,
              "the pixel format is a packed 12-byte record");
} // namespace Vellum
