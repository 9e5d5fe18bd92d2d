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

// Formats several texture tests share: 8-bit RGB in one byte group, and 5:6:5 RGB in a little-endian 16-bit
// texel.
inline const Vellum::TexturePixelFormat kR8G8B8 = Raw(1, Ch(Vellum::TextureChannelType::Red, 8),
                                                      Ch(Vellum::TextureChannelType::Green, 8),
                                                      Ch(Vellum::TextureChannelType::Blue, 8));
inline const Vellum::TexturePixelFormat kR5G6B5 = Raw(2, Ch(Vellum::TextureChannelType::Red, 5),
                                                      Ch(Vellum::TextureChannelType::Green, 6),
                                                      Ch(Vellum::TextureChannelType::Blue, 5));
} // namespace VellumTest
