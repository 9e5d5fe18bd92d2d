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

    // Expands the info.width x info.height texels at src (raw, info.format) to 4 bytes each at dst: byte i of
    // a texel is source channel channelMap[i] (0 to 3, in the format's channel order) widened or narrowed to
    // 8 bits as ConvertPixels does, 0 for -2 and 255 for -1. Sources of several endian groups are read
    // through a swapped copy. False, with a logged error and nothing written, for a null pointer, a
    // compressed format, texels that are not whole bytes, or a map entry outside -2 to 3.
    static bool ConvertToRGBA8(const TextureInfo& info, const u8* src, u8* dst, const s8 channelMap[4]);
};
} // namespace Vellum
