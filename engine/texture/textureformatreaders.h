// The table of texture file readers that the texture loader offers a file's bytes to, in a fixed order: the
// first reader that accepts the bytes describes the texture.
#pragma once

#include "engine/texture/texturesource.h"

namespace Vellum
{
// Takes a whole file in memory; returns a new TextureData (the caller owns it; it may point into the bytes,
// which must then outlive it) or null when the bytes are not in the reader's format.
using TextureFormatReader = TextureData* (*)(const u8* data, u32 size);

inline constexpr u32 kTextureFormatReaderCount = 5;

// Tex3, DDS, SVG, Tex2, Tex1: readers with weaker checks stand later, and Tex1, which has no magic number,
// last. A null slot is skipped.
extern const TextureFormatReader g_textureFormatReaders[kTextureFormatReaderCount];

// The first non-null result of the readers in table order, or null when none accepts the bytes.
TextureData* ProbeTextureFormats(const u8* data, u32 size);
} // namespace Vellum
