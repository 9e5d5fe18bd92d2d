// Pixel-format conversion of locked texture data.
#include "engine/texture/utils/textureconverter.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/compression/blockdecoder.h"
#include "engine/texture/utils/channelgenerators.h"
#include "engine/texture/utils/endiangroupswap.h"

#include <memory>
#include <vector>

namespace Vellum
{
namespace
{
// Converts raw or block-compressed levels into another raw format, one texel at a time. Convert
// checks the formats, allocates the result and runs each layer through up to four stages: decoding
// blocks, swapping endian groups into stream order, ConvertPixels, and swapping into the target's
// storage order. ConvertToRGBA8 is a separate, simpler path that picks channels by their position
// in the format rather than by type, and writes into the caller's memory. The bit reader and
// writer do no bounds checks, so both paths depend on sizes being right before the texel loop
// starts.
constexpr u32 kChannelTypes = 6;

// Zero is a multiple of 8 as well, so it is excluded explicitly.
bool IsWholeBytes(u32 bits)
{
    return bits > 0 && (bits & 7) == 0;
}
} // namespace

// Reads a whole texel into slots indexed by channel type, lets the generator fill the gaps, then
// writes the slots in target order, so the two formats may order their channels differently. Both
// texel sizes must be whole bytes, or the last partial byte would never be stored.
void TextureConverter::ConvertPixels(u8* dst, const TextureChannel* dstChannels, const u8* src,
                                     const TextureChannel* srcChannels, u32 count)
{
    // The generator depends only on the two channel lists, so it is looked up once for the whole
    // run instead of per texel.
    const ChannelGenerator generate = FindChannelGenerator(GetChannelMask(srcChannels, kTextureMaxChannels),
                                                           GetChannelMask(dstChannels, kTextureMaxChannels));
    u32 srcStride = 0;
    u32 dstStride = 0;
    for (u32 i = 0; i < kTextureMaxChannels; ++i)
    {
        srcStride += srcChannels[i].bits;
        dstStride += dstChannels[i].bits;
    }
    TexelBitReader reader;
    reader.src = src;
    TexelBitWriter writer;
    writer.dest = dst;
    for (u32 texel = 0; texel < count; ++texel)
    {
        ExtractedChannel channels[kChannelTypes] = {};
        // The default alpha is 32 bits wide and all ones, so narrowing keeps it at full: 8 bits
        // give 255, 1 bit gives 1. A real source alpha overwrites it below.
        channels[u32(TextureChannelType::Alpha)] = ExtractedChannel{0xFFFFFFFFu, 32};
        for (u32 i = 0; i < kTextureMaxChannels; ++i)
        {
            // The read happens even for a type without a slot, because its bits must be consumed
            // to keep the following channels aligned.
            const ExtractedChannel value = reader.Read(srcChannels[i].bits);
            const u32 type = u32(srcChannels[i].GetType());
            // A channel of 0 bits stores nothing (a DDS file's empty alpha mask): it must not make texels
            // transparent.
            if (type < kChannelTypes && srcChannels[i].bits > 0)
            {
                channels[type] = value;
            }
        }
        // Must run after every source channel is in its slot and before the first write, as
        // generated channels are computed from the others.
        generate(channels);
        for (u32 i = 0; i < kTextureMaxChannels; ++i)
        {
            const u32 type = u32(dstChannels[i].GetType());
            // A type without a slot writes an empty value, which still fills its bits with zeros
            // and keeps the stream in step.
            const ExtractedChannel value = type < kChannelTypes ? channels[type] : ExtractedChannel{};
            writer.Write(value.value, value.bits, dstChannels[i].bits);
        }
    }
    DEBUG_ASSERT_MSG(u64(srcStride) * count / 8 == u64(reader.src - src),
                     "Read end isn't where we expected it to be!");
    DEBUG_ASSERT_MSG(u64(dstStride) * count / 8 == u64(writer.dest - dst),
                     "Write end isn't where we expected it to be!");
    DEBUG_ASSERT_MSG(writer.leftoversCount == 0,
                     "There were some left over bits! Something has gone wrong here!");
}

// Rejects formats it cannot handle before allocating, then converts layer by layer. The result
// sits in a unique_ptr, so every early return frees it.
TextureDataBuffer* TextureConverter::Convert(TextureData* source, const TexturePixelFormat& target)
{
    if (source == nullptr)
    {
        return nullptr;
    }
    const TextureInfo& info = source->m_info;
    const TexturePixelFormat format = GetBlockFormat(info.format);
    const bool decodable = format.compression == u8(TextureCompression::Raw) ||
                           format.compression == u8(TextureCompression::DXT) ||
                           format.compression == u8(TextureCompression::ETC);
    if (Compare(format, target) == 0 || !decodable || target.compression != u8(TextureCompression::Raw))
    {
        return nullptr;
    }
    const u32 srcBits = format.GetBitsPerPixel();
    const u32 dstBits = target.GetBitsPerPixel();
    DEBUG_ASSERT_MSG((srcBits & 7) == 0, "BitsPerPixel for source format isn't a multiple of bytes");
    DEBUG_ASSERT_MSG(srcBits > 0, "Invalid texture format: BitsPerPixel is 0 bytes!");
    if (!IsWholeBytes(srcBits))
    {
        return nullptr;
    }
    if (!IsWholeBytes(dstBits))
    {
        DEBUG_LOG("TextureConverter::Convert> Target texels of %u bits are not whole bytes", dstBits);
        return nullptr;
    }
    const u32 srcBytes = srcBits / 8;
    const u64 texels = u64(info.width) * info.height;
    const u64 srcLevelBytes = texels * srcBytes;

    // Sizes are passed on as u32. With at least one byte per texel this limit also keeps the texel
    // count within 32 bits. A 32768 x 32768 level of 4-byte texels is 4294967296 bytes, one more
    // than fits.
    if (srcLevelBytes > 0xFFFFFFFFu)
    {
        DEBUG_LOG("TextureConverter::Convert> A %u x %u level of %u-bit texels is too large", u32(info.width),
                  u32(info.height), srcBits);
        return nullptr;
    }
    std::unique_ptr<TextureDataBuffer> result(new TextureDataBuffer());
    result->m_info = info;
    result->m_info.format = target;
    result->m_info.mipmaps = 1;
    if (!result->Allocate())
    {
        return nullptr;
    }
    // Work buffers: decoded blocks, the source in stream order, the result in stream order.
    std::vector<u8> decoded(format.IsCompressed() ? srcLevelBytes : 0);
    // An empty work buffer later means that its stage is skipped. This works because Allocate has
    // already refused a zero width or height, so a buffer that is needed is never empty.
    std::vector<u8> unpacked(format.numberFormat.GetEndianNumGroups() > 1 ? srcLevelBytes : 0);
    std::vector<u8> packed(target.numberFormat.GetEndianNumGroups() > 1 ? texels * (dstBits / 8) : 0);

    for (u32 layer = 0; layer < info.layers; ++layer)
    {
        u32 size = 0;
        const u8* data = source->GetLayer(layer, 0, size);
        DEBUG_ASSERT_MSG(data != nullptr, "Recieved 'NULL' when calling GetLayer(%i, %i)", int(layer), 0);
        if (data == nullptr)
        {
            return nullptr;
        }
        // Raw data must hold a full level, since the reader would otherwise run past its end.
        // Compressed data is smaller than its texels, so its size is passed to the decoder
        // instead.
        if (format.IsCompressed())
        {
            if (!DecodeCompressedLevel(format, data, size, info.width, info.height, decoded.data(),
                                       decoded.size()))
            {
                DEBUG_LOG("TextureConverter::Convert> Layer %u could not be decoded", layer);
                return nullptr;
            }
            data = decoded.data();
        }
        else if (size < srcLevelBytes)
        {
            DEBUG_LOG("TextureConverter::Convert> Layer %u holds %u bytes, a %u x %u level needs %llu", layer,
                      size, u32(info.width), u32(info.height),
                      static_cast<unsigned long long>(srcLevelBytes));
            return nullptr;
        }
        if (!unpacked.empty())
        {
            // The swap goes to a separate buffer because the source's own bytes are const and must
            // stay as they are.
            SwapEndianGroups(unpacked.data(), data, u32(srcLevelBytes), format.numberFormat);
            data = unpacked.data();
        }
        u32 outSize = 0;
        u8* out = result->GetWritableLayer(layer, 0, outSize);
        if (packed.empty())
        {
            ConvertPixels(out, target.channels, data, format.channels, u32(texels));
        }
        else
        {
            ConvertPixels(packed.data(), target.channels, data, format.channels, u32(texels));
            // outSize equals the size of packed: the result has one mip level of the same width
            // and height in the target format.
            SwapEndianGroups(out, packed.data(), outSize, target.numberFormat);
        }
    }
    return result.release();
}

// With the map {0, 0, 0, -1}, a one-channel 8-bit texel of 200 becomes 200, 200, 200, 255. All
// checks come before the first write to dst, which must have room for width x height x 4 bytes.
bool TextureConverter::ConvertToRGBA8(const TextureInfo& info, const u8* src, u8* dst, const s8 channelMap[4])
{
    if (src == nullptr || dst == nullptr || channelMap == nullptr)
    {
        DEBUG_LOG("TextureConverter::ConvertToRGBA8> Null source, destination or channel map");
        return false;
    }
    const TexturePixelFormat& format = info.format;
    const u32 srcBits = format.GetBitsPerPixel();
    if (format.IsCompressed() || !IsWholeBytes(srcBits))
    {
        DEBUG_LOG("TextureConverter::ConvertToRGBA8> Cannot expand texels of compression %u and %u bits",
                  u32(format.compression), srcBits);
        return false;
    }
    for (u32 i = 0; i < 4; ++i)
    {
        // Entries from 0 up index the channels array directly in the texel loop, so the range has
        // to be checked here.
        if (channelMap[i] < -2 || channelMap[i] >= s32(kTextureMaxChannels))
        {
            DEBUG_LOG("TextureConverter::ConvertToRGBA8> Channel map entry %u is %i, not -2 to 3", i,
                      int(channelMap[i]));
            return false;
        }
    }
    const u64 texels = u64(info.width) * info.height;
    if (texels * (srcBits / 8) > 0xFFFFFFFFu)
    {
        DEBUG_LOG("TextureConverter::ConvertToRGBA8> A %u x %u image of %u-bit texels is too large",
                  u32(info.width), u32(info.height), srcBits);
        return false;
    }
    std::vector<u8> unpacked;
    if (format.numberFormat.GetEndianNumGroups() > 1)
    {
        unpacked.resize(texels * (srcBits / 8));
        SwapEndianGroups(unpacked.data(), src, u32(unpacked.size()), format.numberFormat);
        // From here src points into unpacked, which must therefore outlive the loop.
        src = unpacked.data();
    }
    TexelBitReader reader;
    reader.src = src;
    TexelBitWriter writer;
    writer.dest = dst;
    for (u64 texel = 0; texel < texels; ++texel)
    {
        ExtractedChannel channels[kTextureMaxChannels];
        for (u32 i = 0; i < kTextureMaxChannels; ++i)
        {
            // Slots follow the format's channel order, not the type. A channel of 0 bits reads as
            // 0 and is written as 0, so an opaque result for a missing alpha needs -1 in the map.
            channels[i] = reader.Read(format.channels[i].bits);
        }
        for (u32 i = 0; i < 4; ++i)
        {
            const s8 from = channelMap[i];
            const ExtractedChannel value = from == -1   ? ExtractedChannel{0xFF, 8}
                                           : from == -2 ? ExtractedChannel{0, 8}
                                                        : channels[from];
            writer.Write(value.value, value.bits, 8);
        }
    }
    return true;
}

// Deletes through the base type, as FormatConversionSource keeps its copy as a TextureData
// pointer.
void TextureConverter::ReleaseConverted(TextureData* converted)
{
    delete converted;
}
} // namespace Vellum
