// DDS reading: header, pixel format from the FourCC code or the bit masks, level sizes, and the copy of every
// level once the whole file is known to hold them.
#include "engine/texture/fileformats/ddsreader.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/fileformats/texturelevelsize.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Vellum
{
namespace
{
// Turns a DDS file in memory into a DdsTextureData with one buffer per mip level. ReadDds checks
// the size and the magic, ReadDescription fills a TextureInfo from the header, ComputeLevelSizes
// settles the bytes of one layer at each level, and the texture is allocated and filled only when
// the file holds their sum. The order matters: the header accessors rely on the size check, and
// the array of level sizes relies on the mip limit in ReadDescription.
constexpr u32 kHeaderSize = 128; // the magic and the 124-byte header
constexpr u32 kMaxMipLevels = 16;
constexpr u32 kFlagPitch = 0x8;
constexpr u32 kFlagLinearSize = 0x80000;
constexpr u32 kPixelFlagFourCC = 0x4;
constexpr u32 kCaps2CubeMap = 0x200;
constexpr u32 kCaps2Volume = 0x200000;

constexpr u32 FourCC(char a, char b, char c, char d)
{
    // The first letter goes into the lowest byte, matching DdsHeader::At, so the code for "DXT1"
    // is 0x31545844 both here and when read from the file.
    return u32(u8(a)) | (u32(u8(b)) << 8) | (u32(u8(c)) << 16) | (u32(u8(d)) << 24);
}

// The header fields the reader uses, by their byte offsets in the file.
struct DdsHeader
{
    // Keeps only the pointer, so the file must outlive the header. The accessors check no bounds;
    // the named ones reach up to byte 115, inside the 128 bytes ReadDds asks for.
    explicit DdsHeader(const u8* file) : m_file(file) {}
    u32 At(u32 offset) const
    {
        return u32(m_file[offset]) | (u32(m_file[offset + 1]) << 8) | (u32(m_file[offset + 2]) << 16) |
               (u32(m_file[offset + 3]) << 24);
    }
    u32 Flags() const { return At(8); }
    u32 Height() const { return At(12); }
    u32 Width() const { return At(16); }
    u32 PitchOrLinearSize() const { return At(20); }
    u32 Depth() const { return At(24); }
    u32 MipMapCount() const { return At(28); }
    u32 PixelFlags() const { return At(80); }
    u32 FourCCCode() const { return At(84); }
    u32 RGBBitCount() const { return At(88); }
    u32 Mask(u32 channel) const { return At(92 + 4 * channel); } // red, green, blue, alpha
    u32 Caps2() const { return At(112); }

    const u8* m_file;
};

// Owns one buffer per mip level holding all its layers.
class DdsTextureData : public TextureData
{
public:
    struct Level
    {
        std::unique_ptr<u8[]> data; // layers x size bytes
        u32 size = 0;               // of one layer
    };

    const u8* GetLayer(u32 layer, u32 mipMap, u32& layerSize) override
    {
        // ReadDds fills m_info and m_levels separately, and the two must agree. When null is
        // returned, layerSize is left as it was.
        if (layer >= m_info.layers || mipMap >= m_levels.size())
        {
            DEBUG_PANIC("Specified layer doesn't exist!");
            return nullptr;
        }
        layerSize = m_levels[mipMap].size;
        // Layers lie back to back: with 64-byte layers, layer 2 starts at byte 128. The buffer
        // stays owned by this object.
        return m_levels[mipMap].data.get() + u64(layer) * m_levels[mipMap].size;
    }

    std::vector<Level> m_levels;
};

// Bits from the lowest to the highest set bit, both included.
u32 MaskSpan(u32 mask)
{
    // With no bit set, the searches below would find nothing to stop at and shift past bit 31.
    if (mask == 0)
    {
        return 0;
    }
    u32 low = 0;
    while (((mask >> low) & 1u) == 0)
    {
        ++low;
    }
    u32 high = 31;
    while (((mask >> high) & 1u) == 0)
    {
        --high;
    }
    // 0xFF00 gives 15 - 8 + 1 = 8. Gaps count as well: 0x5 spans 3 bits.
    return high - low + 1;
}

bool MakeCompressedFormat(u32 fourCC, TexturePixelFormat& format)
{
    using T = TextureChannelType;
    // This value later selects the block size in ComputedLevelSize and the alpha decoder in
    // DecodeDxt; DXT2 shares 3 with DXT3, and DXT4 shares 5 with DXT5.
    u8 settings = 0;
    if (fourCC == FourCC('D', 'X', 'T', '1'))
    {
        settings = 1;
    }
    else if (fourCC == FourCC('D', 'X', 'T', '2') || fourCC == FourCC('D', 'X', 'T', '3'))
    {
        settings = 3;
    }
    else if (fourCC == FourCC('D', 'X', 'T', '4') || fourCC == FourCC('D', 'X', 'T', '5'))
    {
        settings = 5;
    }
    else
    {
        if (fourCC == FourCC('D', 'X', '1', '0'))
        {
            DEBUG_PANIC("DX10 dds file format is not supported!");
        }
        else
        {
            DEBUG_PANIC("Unknown FourCC format!");
        }
        return false;
    }
    format.compression = u8(TextureCompression::DXT);
    format.compressionSettings = settings;
    format.numberFormat = TextureNumberFormat::MakeInteger(1, 1);
    format.channels[0] = TextureChannel::Make(T::Blue, 8);
    format.channels[1] = TextureChannel::Make(T::Green, 8);
    format.channels[2] = TextureChannel::Make(T::Red, 8);
    // DXT1 names no alpha here but keeps the 8 bits, since its decoder also writes four bytes per
    // texel.
    format.channels[3] = TextureChannel::Make(settings == 1 ? T::None : T::Alpha, 8);
    return true;
}

// Channels from the bit masks, most significant mask first; a padding channel covers the bits no mask
// names. Refused unless the channels add up to the texel size in whole bytes.
bool MakeMaskedFormat(const DdsHeader& header, TexturePixelFormat& format)
{
    struct Entry
    {
        u32 mask;
        TextureChannelType type;
    };
    const u32 bitCount = header.RGBBitCount();
    if (bitCount == 0 || bitCount > 32 || (bitCount & 7) != 0)
    {
        DEBUG_LOG("ReadDds> ERROR: %u bits per texel is not supported", bitCount);
        return false;
    }
    const u32 used = header.Mask(0) | header.Mask(1) | header.Mask(2) | header.Mask(3);
    // Shifted in 64 bits, because at 32 bits per texel a u32 would be shifted by its full width,
    // which is undefined.
    const u32 all = u32((u64(1) << bitCount) - 1);
    Entry entries[5] = {{header.Mask(0), TextureChannelType::Red},
                        {header.Mask(1), TextureChannelType::Green},
                        {header.Mask(2), TextureChannelType::Blue},
                        {header.Mask(3), TextureChannelType::Alpha},
                        {used ^ all, TextureChannelType::None}};
    // A larger mask reaches higher bits, so 0xF800, 0x7E0 and 0x1F come out as red 5, green 6,
    // blue 5. Unused masks are 0 and sink to the end, where the stable sort keeps their listed
    // order.
    std::stable_sort(std::begin(entries), std::end(entries),
                     [](const Entry& a, const Entry& b) { return a.mask > b.mask; });
    format.compression = u8(TextureCompression::Raw);
    format.compressionSettings = 0;
    for (u32 i = 0; i < kTextureMaxChannels; ++i)
    {
        format.channels[i] = TextureChannel::Make(entries[i].type, MaskSpan(entries[i].mask));
    }
    // Scattered bits fail here: in a 16-bit texel a lone mask 0x0FF0 leaves the padding 0xF00F,
    // which spans 16 bits, and 8 + 16 is not 16.
    if (format.GetBitsPerPixel() != bitCount)
    {
        DEBUG_LOG("ReadDds> ERROR: the channel masks do not describe a %u-bit texel", bitCount);
        return false;
    }
    format.numberFormat = TextureNumberFormat::MakeInteger(1, bitCount / 8);
    return true;
}

// The size of one layer of mip level i as the texels require it.
u64 ComputedLevelSize(const TextureInfo& info, u32 mip)
{
    if (info.format.compression == u8(TextureCompression::DXT))
    {
        // Sides halve with each level and stop at 1: a 10 x 10 DXT1 image is 2 x 2 at level 2 and
        // still takes a whole 8-byte block.
        const u64 w = std::max<u32>(1, info.width >> mip);
        const u64 h = std::max<u32>(1, info.height >> mip);
        return ((w + 3) / 4) * ((h + 3) / 4) * (info.format.compressionSettings == 1 ? 8 : 16);
    }
    return GetRawLevelSize(info, mip);
}

bool ComputeLevelSizes(const DdsHeader& header, const TextureInfo& info, u32 (&sizes)[kMaxMipLevels])
{
    for (u32 mip = 0; mip < info.mipmaps; ++mip)
    {
        const u64 needed = ComputedLevelSize(info, mip);
        u64 size = needed;
        // Only level 0 can take its size from the header, and the linear size wins if both flags
        // are set. A stated size above the needed one is kept, so the next level is read from
        // behind it.
        if (mip == 0 && (header.Flags() & kFlagLinearSize) != 0)
        {
            size = header.PitchOrLinearSize();
        }
        else if (mip == 0 && (header.Flags() & kFlagPitch) != 0)
        {
            size = u64(header.PitchOrLinearSize()) * header.Height();
        }
        // ReadDds multiplies size by layers in u32, so the product has to fit. The first test
        // keeps the 64-bit product itself from wrapping.
        if (size > 0xFFFFFFFFu || u64(size) * info.layers > 0xFFFFFFFFu)
        {
            DEBUG_LOG("ReadDds> ERROR: mip level %u is larger than 4 GiB", mip);
            return false;
        }
        if (size < needed)
        {
            DEBUG_LOG("ReadDds> ERROR: mip level %u holds %u bytes, its image needs %llu", mip, u32(size),
                      (unsigned long long)needed);
            return false;
        }
        sizes[mip] = u32(size);
    }
    return true;
}

bool ReadDescription(const DdsHeader& header, TextureInfo& info)
{
    const u32 width = header.Width();
    const u32 height = header.Height();
    // A depth or mip count of zero in the header is taken as 1.
    const u32 depth = std::max<u32>(1, header.Depth());
    const u32 mipmaps = std::max<u32>(1, header.MipMapCount());
    // The sides and the depth are cast to u16 below, where a larger value would be cut: 65537
    // would become 1.
    if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF || depth > 0xFFFF)
    {
        DEBUG_LOG("ReadDds> ERROR: a %u x %u x %u texture is not supported", width, height, depth);
        return false;
    }
    // Sixteen levels cover a full chain for the largest side: 65535 >> 15 is 1.
    if (mipmaps > kMaxMipLevels)
    {
        DEBUG_LOG("ReadDds> ERROR: %u mip levels, at most %u are supported", mipmaps, kMaxMipLevels);
        return false;
    }
    TexturePixelFormat format{};
    const bool formatKnown = (header.PixelFlags() & kPixelFlagFourCC) != 0
                                 ? MakeCompressedFormat(header.FourCCCode(), format)
                                 : MakeMaskedFormat(header, format);
    if (!formatKnown)
    {
        return false;
    }
    const u32 caps2 = header.Caps2();
    // A file with both bits set becomes a cube map.
    const TextureInfo::TextureType type = (caps2 & kCaps2CubeMap) != 0  ? TextureInfo::TT_CUBE
                                          : (caps2 & kCaps2Volume) != 0 ? TextureInfo::TT_3D
                                                                        : TextureInfo::TT_2D;
    info = TextureInfo(type, format, u16(width), u16(height), u16(depth), u16(mipmaps));
    return true;
}
} // namespace

TextureData* ReadDds(const u8* data, u32 size)
{
    // The size test has to precede the magic test, which already reads the first four bytes.
    if (data == nullptr || size < kHeaderSize || DdsHeader(data).At(0) != kDdsMagic)
    {
        return nullptr;
    }
    const DdsHeader header(data);
    TextureInfo info;
    u32 levelSizes[kMaxMipLevels] = {};
    if (!ReadDescription(header, info) || !ComputeLevelSizes(header, info, levelSizes))
    {
        return nullptr;
    }
    u64 needed = 0;
    for (u32 mip = 0; mip < info.mipmaps; ++mip)
    {
        needed += u64(levelSizes[mip]) * info.layers;
    }
    const u32 available = size - kHeaderSize;
    if (needed > available)
    {
        DEBUG_PANIC("Data source not large enough to read this amount of data!");
        return nullptr;
    }
    DEBUG_ASSERT_MSG(needed == available,
                     "Didn't read the whole data blob! This could indicate a parsing error.");

    DdsTextureData* texture = new DdsTextureData();
    texture->m_info = info;
    texture->m_levels.resize(info.mipmaps);
    const u8* cursor = data + kHeaderSize;
    for (u32 mip = 0; mip < info.mipmaps; ++mip)
    {
        DdsTextureData::Level& level = texture->m_levels[mip];
        const u32 bytes = levelSizes[mip] * info.layers;
        level.size = levelSizes[mip];
        // A level of no bytes still gets a buffer of one, so GetLayer has an address to return.
        level.data.reset(new u8[bytes > 0 ? bytes : 1]);
        std::copy(cursor, cursor + bytes, level.data.get());
        cursor += bytes;
    }
    return texture;
}
} // namespace Vellum
