// Converting locked texture data to another pixel format, for uploading a texture whose format the GPU lacks:
// block-compressed data is decoded first, every texel is split into its channels, missing channels are made
// (luminance from colour, colour from luminance, opaque alpha) and the channels are packed at the target's
// widths and endian grouping.
#pragma once

#include "engine/texture/utils/texturedatabuffer.h"

namespace Vellum
{
class TextureConverter
{
public:
    // Level 0 of every layer of source, converted to target, in a new buffer owned by the caller (free it
    // with ReleaseConverted); its description is the source's with the target format and one mip level. The
    // caller holds the source's lock during the call. Null without a message when the formats are equal, the
    // source is neither raw, DXT nor ETC, or the target is not raw; null with a report when a format's texels
    // are not whole bytes, and with a logged error when a level is missing, short or cannot be decoded.
    static TextureDataBuffer* Convert(TextureData* source, const TexturePixelFormat& target);
    // Destroys a result of Convert; null is ignored.
    static void ReleaseConverted(TextureData* converted);

    // Converts count texels already in stream order from src (srcChannels) to dst (dstChannels). Channels
    // present on both sides are carried over at the target's width, missing ones are generated, a missing
    // alpha is opaque, and target channels nothing provides (padding included) are 0.
    static void ConvertPixels(u8* dst, const TextureChannel* dstChannels, const u8* src,
                              const TextureChannel* srcChannels, u32 count);
};
} // namespace Vellum
