// A texture source that fits another source's image by resampling every layer and mip level to the fitted
// size: bilinear when enlarging, a box filter when reducing.
#pragma once

#include "engine/texture/utils/texturefittingsource.h"
#include "engine/texture/utils/texturelevelscaler.h"

namespace Vellum
{
// Block-compressed images are decoded first, so a scaled compressed image is handed out as plain texels.
// Forwards the wrapped source's changes: a changed region of the source becomes a change of the whole
// scaled image (0, 0, 0x7FFFFFFF, 0x7FFFFFFF), since it maps to an unknown scaled region.
class TextureLayerScaler : public TextureFittingSource
{
public:
    // Scales to width x height (RM_SPECIFIED).
    TextureLayerScaler(SmartPtr<TextureSource> source, u32 width, u32 height);
    // Scales by rounding the source's size; RM_SPECIFIED without a size is a misuse (reported) and scales
    // to 0 x 0, which fails to lock.
    TextureLayerScaler(SmartPtr<TextureSource> source, ResizeMethod method);
    ~TextureLayerScaler() override;

    // "TextureLayerScaler(" + the wrapped source's description + ")".
    AsciiString Describe() const override;

protected:
    bool FitLevel(const TexturePixelFormat& format, const u8* src, u32 srcSize, u32 sw, u32 sh, u8* dst,
                  u32 dstSize, u32 dw, u32 dh) override;

private:
    void Subscribe();
    void OnSourceChanged();
    void OnSourceRegionChanged(VellumRectangleT<s32> region);

    TextureLevelScaler m_levelScaler;
};
} // namespace Vellum
