// Making the channels a target pixel format needs but the source lacks: luminance from red, green and blue,
// or colour channels from luminance.
#pragma once

#include "engine/texture/texturepixelformat.h"
#include "engine/texture/utils/texelbitstream.h"

namespace Vellum
{
// Fills missing channels of one texel; channels is indexed by TextureChannelType (None to Luminance).
using ChannelGenerator = void (*)(ExtractedChannel* channels);

// The mask of a channel list: 1 << type for each of its channels (None 0x01, Alpha 0x02, Red 0x04, Green
// 0x08, Blue 0x10, Luminance 0x20); types outside the list and channels of 0 bits add nothing.
u32 GetChannelMask(const TextureChannel* channels, u32 count);

// The generator that makes the channels of dstMask missing from srcMask. None and Alpha are never generated
// (a missing alpha is opaque, set by the converter); nothing missing gives a generator that changes
// nothing. A combination without a generator panics "Couldn't find appropriate texture conversion
// function!" and also gets the one that changes nothing.
ChannelGenerator FindChannelGenerator(u32 srcMask, u32 dstMask);
} // namespace Vellum
