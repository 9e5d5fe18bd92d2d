// Choosing the block decoder by pixel format.
#include "engine/texture/compression/blockdecoder.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/compression/dxtdecoder.h"
#include "engine/texture/compression/etc1decoder.h"

namespace Vellum
{
// Picks a decoder by the format's compression method, after checking that the described texel is
// as wide as the one the decoder writes. An ETC format without channels is first filled in as 8 +
// 8 + 8 + 0 = 24 bits, so that it passes this check. The raw format is built from the same
// filled-in channels, which keeps the description in step with the bytes written.
TexturePixelFormat GetBlockFormat(const TexturePixelFormat& format)
{
    if (format.compression != u8(TextureCompression::ETC) || format.GetBitsPerPixel() != 0)
    {
        return format;
    }
    TexturePixelFormat described = format;
    described.numberFormat = TextureNumberFormat::MakeInteger(1, 1);
    described.channels[0] = TextureChannel::Make(TextureChannelType::Red, 8);
    described.channels[1] = TextureChannel::Make(TextureChannelType::Green, 8);
    described.channels[2] = TextureChannel::Make(TextureChannelType::Blue, 8);
    described.channels[3] = TextureChannel::Make(TextureChannelType::None, 0);
    return described;
}

TexturePixelFormat GetDecodedFormat(const TexturePixelFormat& format)
{
    // The channels must be filled in while the method is still ETC: with Raw set first,
    // GetBlockFormat would return the format unchanged.
    TexturePixelFormat decoded = GetBlockFormat(format);
    decoded.compression = u8(TextureCompression::Raw);
    decoded.compressionSettings = 0;
    return decoded;
}

bool DecodeCompressedLevel(const TexturePixelFormat& format, const u8* src, u32 srcSize, u32 width,
                           u32 height, u8* out, u64 outSize)
{
    const u32 bits = GetBlockFormat(format).GetBitsPerPixel();
    if (format.compression == u8(TextureCompression::DXT))
    {
        if (bits != kDxtDecodedTexelBytes * 8)
        {
            DEBUG_LOG("DecodeCompressedLevel> A DXT format must describe 32-bit texels, not %u bits", bits);
            return false;
        }
        // The source size moves behind width and height here; all three are u32, so a wrong order
        // would still compile.
        return DecodeDxt(src, width, height, srcSize, format.compressionSettings, out, outSize);
    }
    if (format.compression == u8(TextureCompression::ETC))
    {
        if (bits != kEtc1DecodedTexelBytes * 8)
        {
            DEBUG_LOG("DecodeCompressedLevel> An ETC1 format must describe 24-bit texels, not %u bits", bits);
            return false;
        }
        return DecodeEtc1(src, width, height, srcSize, out, outSize);
    }
    DEBUG_LOG("DecodeCompressedLevel> No decoder for compression method %u", u32(format.compression));
    return false;
}
} // namespace Vellum
