// The rasterised vector image's pixel buffer.
#include "engine/texture/vectorrenderers/aggimagelayerdata.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
TextureInfo AggImageLayerData::MakeInfo(u16 width, u16 height)
{
    using T = TextureChannelType;
    const TexturePixelFormat format{u8(TextureCompression::Raw),
                                    0,
                                    TextureNumberFormat::MakeInteger(1, 1),
                                    {TextureChannel::Make(T::Blue, 8), TextureChannel::Make(T::Green, 8),
                                     TextureChannel::Make(T::Red, 8), TextureChannel::Make(T::Alpha, 8)}};
    return TextureInfo(TextureInfo::TT_2D, format, width, height, 1, 1);
}

void AggImageLayerData::Init(const TextureInfo& info, Contents contents)
{
    m_info = info;
    m_buffer.reset();
    m_size = 0;
    const u32 bitsPerPixel = info.GetBitsPerPixel();
    DEBUG_ASSERT_MSG(bitsPerPixel == 32, "fmt.GetBitsPerPixel() == 8*sizeof(m_buff)");
    if (bitsPerPixel != 32)
    {
        return;
    }
    // 16-bit sides can ask for more than 4 GiB; the renderers' own size limit keeps them far below that.
    const u64 size = u64(info.width) * info.height * 4;
    if (size == 0 || size >= (u64(1) << 32))
    {
        return;
    }
    // calloc hands out fresh pages already zero, where clearing them ourselves would touch every page even
    // when the image draws on a corner of it.
    m_buffer.reset(static_cast<u8*>(contents == Contents::Cleared ? std::calloc(size_t(size), 1)
                                                                  : std::malloc(size_t(size))));
    if (m_buffer == nullptr)
    {
        DEBUG_WARNING("AggImageLayerData::Init> No memory for a %u x %u image", info.width, info.height);
        return;
    }
    m_size = u32(size);
}

const u8* AggImageLayerData::GetLayer(u32 layer, u32 mipMap, u32& layerSize)
{
    DEBUG_ASSERT(layer == 0);
    DEBUG_ASSERT(mipMap == 0);
    layerSize = m_size;
    return m_buffer.get();
}
} // namespace Vellum
