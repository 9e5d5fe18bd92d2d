// Test helpers that build pixel formats in one line: a channel, and a raw format of 1-byte endian groups.
#pragma once

#include "engine/texture/texturepixelformat.h"

namespace VellumTest
{
inline Vellum::TextureChannel Ch(Vellum::TextureChannelType type, Vellum::u32 bits)
{
    return Vellum::TextureChannel::Make(type, bits);
}

// A raw format of `groups` one-byte endian groups; unused channels are {0, None}.
inline Vellum::TexturePixelFormat Raw(Vellum::u32 groups, Vellum::TextureChannel c0,
                                      Vellum::TextureChannel c1 = Ch(Vellum::TextureChannelType::None, 0),
                                      Vellum::TextureChannel c2 = Ch(Vellum::TextureChannelType::None, 0),
                                      Vellum::TextureChannel c3 = Ch(Vellum::TextureChannelType::None, 0))
{
    return Vellum::TexturePixelFormat{Vellum::u8(Vellum::TextureCompression::Raw),
                                      0,
                                      Vellum::TextureNumberFormat::MakeInteger(1, groups),
                                      {c0, c1, c2, c3}};
}
} // namespace VellumTest
