// Fitting by resampling, and the forwarding of the wrapped source's changes.
#include "engine/texture/utils/texturelayerscaler.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cstring>

namespace Vellum
{
// Supplies the resampling step for the fitting base class and keeps listeners informed about the
// wrapped source. Each constructor subscribes to the source's two change events and the destructor
// removes the same two handlers. During a lock the base calls FitLevel per layer and mip level,
// which copies levels of unchanged size and passes the others to m_levelScaler.
TextureLayerScaler::TextureLayerScaler(SmartPtr<TextureSource> source, u32 width, u32 height)
    : TextureFittingSource(std::move(source), RM_SPECIFIED, width, height)
{
    Subscribe();
}

TextureLayerScaler::TextureLayerScaler(SmartPtr<TextureSource> source, ResizeMethod method)
    : TextureFittingSource(std::move(source), method, 0, 0)
{
    DEBUG_ASSERT(method != RM_SPECIFIED);
    Subscribe();
}

TextureLayerScaler::~TextureLayerScaler()
{
    if (GetSource() != nullptr)
    {
        GetSource()->m_onRegionChanged.Remove(this, &TextureLayerScaler::OnSourceRegionChanged);
        GetSource()->m_onChanged.Remove(this, &TextureLayerScaler::OnSourceChanged);
    }
}

void TextureLayerScaler::Subscribe()
{
    if (GetSource() != nullptr)
    {
        GetSource()->m_onRegionChanged.Add(this, &TextureLayerScaler::OnSourceRegionChanged);
        GetSource()->m_onChanged.Add(this, &TextureLayerScaler::OnSourceChanged);
    }
}

void TextureLayerScaler::OnSourceChanged()
{
    NotifyChanged();
}

void TextureLayerScaler::OnSourceRegionChanged(VellumRectangleT<s32>)
{
    // Only a notice goes out: a fitted buffer that is still locked keeps its pixels until the last
    // unlock and a new lock.
    NotifyRegionChanged(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
}

AsciiString TextureLayerScaler::Describe() const
{
    AsciiString text = "TextureLayerScaler(";
    text += GetSource() != nullptr ? GetSource()->Describe().c_str() : "";
    text += ")";
    return text;
}

bool TextureLayerScaler::FitLevel(const TexturePixelFormat& format, const u8* src, u32 srcSize, u32 sw,
                                  u32 sh, u8* dst, u32 dstSize, u32 dw, u32 dh)
{
    const u64 bytesPerTexel = format.GetBitsPerPixel() / 8;
    if (dstSize < bytesPerTexel * dw * dh)
    {
        DEBUG_LOG("TextureLayerScaler::FitLevel> A %u x %u level does not fit in %u bytes", dw, dh, dstSize);
        return false;
    }
    // Small mip levels can match although the full images differ: 5 x 5 fitted to 4 x 4 has 2 x 2
    // at mip 1 on both sides.
    if (sw == dw && sh == dh)
    {
        // The source level may be longer than its texels need, so the smaller size bounds the
        // copy.
        std::memcpy(dst, src, std::min(srcSize, dstSize));
        return true;
    }
    if (!m_levelScaler.Setup(format))
    {
        return false;
    }
    m_levelScaler.ScaleLevel(src, sw, sh, dst, dw, dh);
    return true;
}
} // namespace Vellum
