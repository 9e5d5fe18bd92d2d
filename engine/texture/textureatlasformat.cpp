// The page pixel formats of texture atlases.
#include "engine/texture/textureatlasformat.h"

namespace Vellum
{
namespace
{
using T = TextureChannelType;

// Translates an atlas format code into a pixel descriptor and a byte count. The two switches have
// to agree case by case, because one labels the pixels and the other sizes them; in both, an
// unlisted code falls to the 4-byte default.
constexpr TextureChannel Channel(T type, u32 bits)
{
    return TextureChannel::Make(type, bits);
}

constexpr TextureChannel kNone = TextureChannel::Make(T::None, 0);

constexpr TexturePixelFormat RawInteger(u32 groups, TextureChannel c0, TextureChannel c1, TextureChannel c2,
                                        TextureChannel c3)
{
    // In every call, groups equals the bytes per pixel that GetTextureAtlasBytesPerPixel reports
    // for the same code.
    return TexturePixelFormat{
        u8(TextureCompression::Raw), 0, TextureNumberFormat::MakeInteger(1, groups), {c0, c1, c2, c3}};
}
} // namespace

u32 NormaliseTextureAtlasFormatCode(u32 code)
{
    // Other unknown codes pass through unchanged: 9 is drawn as RGBA8 but stays 9, so Reload does
    // not treat it as equal to 2.
    return code == kTextureAtlasLegacyPvr ? u32(kTextureAtlasRGBA8) : code;
}

TexturePixelFormat GetTextureAtlasPixelFormat(u32 code)
{
    switch (code)
    {
    case kTextureAtlasA8:
        return RawInteger(1, Channel(T::Alpha, 8), kNone, kNone, kNone);
    case kTextureAtlasA8L8:
        return RawInteger(2, Channel(T::Alpha, 8), Channel(T::Luminance, 8), kNone, kNone);
    case kTextureAtlasRGBA4:
        return RawInteger(2, Channel(T::Alpha, 4), Channel(T::Blue, 4), Channel(T::Green, 4),
                          Channel(T::Red, 4));
    case kTextureAtlasBGR8:
        return RawInteger(3, Channel(T::Blue, 8), Channel(T::Green, 8), Channel(T::Red, 8), kNone);
    default:
        // Alpha is listed first although the bytes lie in memory as R, G, B, A.
        return RawInteger(4, Channel(T::Alpha, 8), Channel(T::Blue, 8), Channel(T::Green, 8),
                          Channel(T::Red, 8));
    }
}

u32 GetTextureAtlasBytesPerPixel(u32 code)
{
    // A 512 x 512 page in BGR8 takes 512 * 512 * 3 = 786432 bytes.
    switch (code)
    {
    case kTextureAtlasA8:
        return 1;
    case kTextureAtlasA8L8:
    case kTextureAtlasRGBA4:
        return 2;
    case kTextureAtlasBGR8:
        return 3;
    default:
        return 4;
    }
}

TexturePixelFormat GetTextureAtlasLegacyPvrFormat()
{
    return TexturePixelFormat{
        u8(TextureCompression::PVR),
        4,
        TextureNumberFormat{0, 0},
        {Channel(T::Red, 8), Channel(T::Green, 8), Channel(T::Blue, 8), Channel(T::Alpha, 8)}};
}
} // namespace Vellum
