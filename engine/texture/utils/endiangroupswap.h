// Reordering texel bytes between storage order and the plain bit string that channel descriptions read.
#pragma once

#include "engine/texture/texturepixelformat.h"

namespace Vellum
{
// Reverses the order of the endian groups in every chunk (number of groups x bytes per group) of the
// byteCount bytes at src and writes the result to dst; the bytes inside a group keep their order. dst may be
// src. With one group per chunk the bytes are copied unchanged. A byteCount that is not a whole number of
// chunks is reported and only the whole chunks are processed.
void SwapEndianGroups(u8* dst, const u8* src, u32 byteCount, TextureNumberFormat numberFormat);
} // namespace Vellum
