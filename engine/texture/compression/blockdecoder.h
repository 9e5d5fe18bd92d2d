// Decoding of one block-compressed level (DXT or ETC1) by its pixel format, for the code that needs plain
// texels from any texture: fitting to a new size and pixel-format conversion.
#pragma once

#include "engine/texture/texturepixelformat.h"

namespace Vellum
{
// The format with the channels its decoder writes: an ETC format whose description names no channels (as the
// GL upload table describes ETC1 data) stands for R8 G8 B8 texels in one-byte groups; anything else is
// returned as it is.
TexturePixelFormat GetBlockFormat(const TexturePixelFormat& format);

// The raw format of a compressed format's decoded texels (channels as GetBlockFormat gives them): the same channels and number format with the
// compression method Raw. The decoders write texels in the layout of the compressed format's channels
// (blue, green, red, alpha bytes for DXT; red, green, blue for ETC1).
TexturePixelFormat GetDecodedFormat(const TexturePixelFormat& format);

// Decodes the width x height level at src (srcSize bytes) of a DXT or ETC format into out (outSize bytes,
// width x height decoded texels). False, with a logged error, for other compression methods, for a format
// whose channels do not describe the decoder's texels (32 bits for DXT, 24 for ETC1), and for short data or
// a small output.
bool DecodeCompressedLevel(const TexturePixelFormat& format, const u8* src, u32 srcSize, u32 width,
                           u32 height, u8* out, u64 outSize);
} // namespace Vellum
