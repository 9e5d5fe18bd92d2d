// Size choice, pass-through and the level loop shared by the cropping and the scaling source.
#include "engine/texture/utils/texturefittingsource.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/utils/decodedtexturedata.h"

#include <memory>

namespace Vellum
{
// Presents another source's image at a chosen size. LockData locks the wrapped source, gets the
// size from GetTargetSize, and either hands on the source's own data or has Fit build a new buffer
// level by level through the derived class's FitLevel. m_passThrough records which of the two
// happened, and UnlockData depends on it to return the data to its owner. The rounding helpers
// copy the top set bit into all lower bits and add one.
u32 TextureFittingSource::RoundUpToPowerOfTwo(u32 n)
{
    u32 m = n - 1;
    m |= m >> 1;
    m |= m >> 2;
    m |= m >> 4;
    m |= m >> 8;
    m |= m >> 16;
    return m + 1;
}

// Shifting first leaves the top bit of n out, so the filled mask plus one is that top bit alone:
// 60 gives 31, then 32. For 0 and 1 the mask is 0 and the result 1.
u32 TextureFittingSource::RoundDownToPowerOfTwo(u32 n)
{
    u32 m = (n >> 1) | (n >> 2);
    m |= m >> 2;
    m |= m >> 4;
    m |= m >> 8;
    m |= m >> 16;
    return m + 1;
}

TextureFittingSource::TextureFittingSource(SmartPtr<TextureSource> source, ResizeMethod method, u32 width,
                                           u32 height)
    : m_source(std::move(source)), m_method(method), m_width(width), m_height(height)
{
}

void TextureFittingSource::GetTargetSize(const TextureInfo& source, u32& width, u32& height) const
{
    switch (m_method)
    {
    case RM_SPECIFIED:
        width = m_width;
        height = m_height;
        return;
    case RM_PREVIOUS_POW2:
        width = RoundDownToPowerOfTwo(source.width);
        height = RoundDownToPowerOfTwo(source.height);
        return;
    case RM_NEXT_POW2:
        break;
    // If execution continues after the report, an unknown method is rounded up like RM_NEXT_POW2,
    // so both outputs are still set.
    default:
        DEBUG_PANIC("Unknown Crop method: %i", int(m_method));
        break;
    }
    width = RoundUpToPowerOfTwo(source.width);
    height = RoundUpToPowerOfTwo(source.height);
}

TextureData* TextureFittingSource::LockData()
{
    if (m_source == nullptr)
    {
        return nullptr;
    }
    TextureData* data = m_source->Lock();
    if (data == nullptr)
    {
        return nullptr;
    }
    u32 width = 0;
    u32 height = 0;
    GetTargetSize(data->m_info, width, height);
    if (width == data->m_info.width && height == data->m_info.height)
    {
        // The source stays locked as long as its data is handed out; UnlockData releases that
        // lock.
        m_passThrough = true;
        return data;
    }
    m_passThrough = false;
    TextureDataBuffer* fitted = Fit(*data, width, height);
    // Fit reads the source's levels, so the unlock has to follow it; it also runs when Fit
    // returned null.
    m_source->Unlock(data);
    return fitted;
}

void TextureFittingSource::UnlockData(TextureData* data)
{
    if (m_passThrough)
    {
        m_source->Unlock(data);
    }
    else
    {
        delete data;
    }
}

void TextureFittingSource::DescribeFitted(const TextureInfo&, TextureInfo&) const {}

TextureDataBuffer* TextureFittingSource::Fit(TextureData& source, u32 width, u32 height)
{
    // The size is stored in 16 bits below: a width of 40000 rounds up to 65536, which the cast
    // would turn into 0.
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF)
    {
        DEBUG_LOG("TextureFittingSource::Fit> Cannot fit %s to %u x %u", Describe().c_str(), width, height);
        return nullptr;
    }
    // Compressed blocks are not texels: fit the decoded image instead.
    std::unique_ptr<TextureDataBuffer> decoded;
    TextureData* image = &source;
    if (source.m_info.format.IsCompressed())
    {
        decoded.reset(MakeDecodedCopy(source));
        if (decoded == nullptr)
        {
            DEBUG_LOG("TextureFittingSource::Fit> %s: the compressed image could not be decoded",
                      Describe().c_str());
            return nullptr;
        }
        image = decoded.get();
    }

    const TextureInfo& info = image->m_info;
    std::unique_ptr<TextureDataBuffer> fitted(new TextureDataBuffer());
    fitted->m_info = info;
    fitted->m_info.width = u16(width);
    fitted->m_info.height = u16(height);
    // Must come before Allocate, which sizes the block from m_info. It gets the description of the
    // source as locked, not of the decoded copy.
    DescribeFitted(source.m_info, fitted->m_info);
    if (!fitted->Allocate())
    {
        return nullptr;
    }
    // 64 bits keep the size check in the loop from wrapping for large levels.
    const u64 bytesPerTexel = info.GetBitsPerPixel() / 8;
    for (u32 mip = 0; mip < info.mipmaps; ++mip)
    {
        const u32 sw = (info.width >> mip) > 0 ? (info.width >> mip) : 1;
        const u32 sh = (info.height >> mip) > 0 ? (info.height >> mip) : 1;
        const u32 dw = (width >> mip) > 0 ? (width >> mip) : 1;
        const u32 dh = (height >> mip) > 0 ? (height >> mip) : 1;
        for (u32 layer = 0; layer < info.layers; ++layer)
        {
            u32 srcSize = 0;
            u32 dstSize = 0;
            const u8* src = image->GetLayer(layer, mip, srcSize);
            u8* dst = fitted->GetWritableLayer(layer, mip, dstSize);
            if (src == nullptr || dst == nullptr || srcSize < bytesPerTexel * sw * sh)
            {
                DEBUG_LOG("TextureFittingSource::Fit> %s: layer %u, mip level %u is missing or shorter than "
                          "%u x %u texels",
                          Describe().c_str(), layer, mip, sw, sh);
                return nullptr;
            }
            if (!FitLevel(info.format, src, srcSize, sw, sh, dst, dstSize, dw, dh))
            {
                return nullptr;
            }
        }
    }
    // Ownership passes to LockData's caller and ends with the delete in UnlockData; the early
    // returns free both buffers.
    return fitted.release();
}
} // namespace Vellum
