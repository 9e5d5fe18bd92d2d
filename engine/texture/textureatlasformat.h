// The pixel formats of texture atlas pages, chosen by a small format code that atlas files store.
#pragma once

#include "engine/texture/texturepixelformat.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// Page format codes. Any other code is treated as RGBA8.
enum TextureAtlasFormatCode : u32
{
    kTextureAtlasA8 = 0,    // 1 byte per pixel: alpha (glyphs)
    kTextureAtlasA8L8 = 1,  // 2 bytes: alpha, luminance
    kTextureAtlasRGBA8 = 2, // 4 bytes: R, G, B, A in memory
    kTextureAtlasRGBA4 = 3, // 2 bytes: 4-bit channels
    kTextureAtlasBGR8 = 4,  // 3 bytes
    kTextureAtlasLegacyPvr =
        5 // old files: 4-byte raw pixels mislabelled with a PVR descriptor; read as RGBA8
};

// The code an atlas works with: the legacy PVR label becomes kTextureAtlasRGBA8, since its pages always held
// raw 4-byte pixels; every other code is kept as it is.
u32 NormaliseTextureAtlasFormatCode(u32 code);
// The page pixel format of a code (unknown codes: that of kTextureAtlasRGBA8).
TexturePixelFormat GetTextureAtlasPixelFormat(u32 code);
// Bytes per pixel in a page buffer: 1, 2, 4, 2, 3, and 4 for every other code.
u32 GetTextureAtlasBytesPerPixel(u32 code);
// The descriptor that files written with the legacy code label their page images with (02 04 00 00 08 02
// 08 03 08 04 08 01); such images are read as raw RGBA8.
TexturePixelFormat GetTextureAtlasLegacyPvrFormat();
} // namespace Vellum
