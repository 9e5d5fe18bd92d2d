// The uncompressed pixel formats a texture can be uploaded in, each with the GL format and type that take
// it as is. The GL texture code starts its format mapping list from these rows, adds the compressed formats
// the GL implementation offers, and sorts the list.
#pragma once

#include "engine/texture/texturepixelformat.h"
#include "engine/types/basictypes.h"

#include <array>

namespace Vellum
{
// GL enumerant values, kept here as plain numbers so that this table needs no GL header.
inline constexpr u32 kGlUnsignedByte = 0x1401;
inline constexpr u32 kGlAlpha = 0x1906;
inline constexpr u32 kGlRgb = 0x1907;
inline constexpr u32 kGlRgba = 0x1908;
inline constexpr u32 kGlLuminanceAlpha = 0x190A;
inline constexpr u32 kGlUnsignedShort4444 = 0x8033;
inline constexpr u32 kGlUnsignedShort5551 = 0x8034;
inline constexpr u32 kGlUnsignedShort565 = 0x8363;

struct UncompressedTextureFormat
{
    u32 glFormat;
    u32 glType;
    TexturePixelFormat pixelFormat;

    constexpr bool operator==(const UncompressedTextureFormat&) const = default;
};

namespace TextureFormatTableDetail
{
constexpr TextureChannel Channel(TextureChannelType type, u32 bits)
{
    return TextureChannel::Make(type, bits);
}

constexpr TextureChannel kNoChannel = TextureChannel::Make(TextureChannelType::None, 0);

// A raw, unsigned integer row.
constexpr UncompressedTextureFormat Row(u32 glFormat, u32 glType, u32 endianGroupSize, u32 endianNumGroups,
                                        TextureChannel c0, TextureChannel c1 = kNoChannel,
                                        TextureChannel c2 = kNoChannel, TextureChannel c3 = kNoChannel)
{
    return UncompressedTextureFormat{
        glFormat, glType,
        TexturePixelFormat{u8(TextureCompression::Raw),
                           0,
                           TextureNumberFormat::MakeInteger(endianGroupSize, endianNumGroups),
                           {c0, c1, c2, c3}}};
}
} // namespace TextureFormatTableDetail

inline constexpr u32 kUncompressedTextureFormatCount = 8;

// Row order matters to nothing but the copies made of it; rows 1 and 4 are the same.
inline constexpr std::array<UncompressedTextureFormat, kUncompressedTextureFormatCount>
    kUncompressedTextureFormats = []
{
    using namespace TextureFormatTableDetail;
    using T = TextureChannelType;
    return std::array<UncompressedTextureFormat, kUncompressedTextureFormatCount>{
        Row(kGlAlpha, kGlUnsignedByte, 1, 1, Channel(T::Alpha, 8)),
        Row(kGlLuminanceAlpha, kGlUnsignedByte, 1, 2, Channel(T::Alpha, 8), Channel(T::Luminance, 8)),
        Row(kGlRgb, kGlUnsignedByte, 1, 1, Channel(T::Red, 8), Channel(T::Green, 8), Channel(T::Blue, 8)),
        Row(kGlRgb, kGlUnsignedShort565, 1, 2, Channel(T::Red, 5), Channel(T::Green, 6), Channel(T::Blue, 5)),
        Row(kGlLuminanceAlpha, kGlUnsignedByte, 1, 2, Channel(T::Alpha, 8), Channel(T::Luminance, 8)),
        Row(kGlRgba, kGlUnsignedByte, 1, 4, Channel(T::Alpha, 8), Channel(T::Blue, 8), Channel(T::Green, 8),
            Channel(T::Red, 8)),
        Row(kGlRgba, kGlUnsignedShort4444, 1, 2, Channel(T::Red, 4), Channel(T::Green, 4),
            Channel(T::Blue, 4), Channel(T::Alpha, 4)),
        Row(kGlRgba, kGlUnsignedShort5551, 1, 2, Channel(T::Red, 5), Channel(T::Green, 5),
            Channel(T::Blue, 5), Channel(T::Alpha, 1)),
    };
}();
} // namespace Vellum
