// A texture source that fits another source's image by padding or cutting: the image is copied into the
// top-left corner of a texture of the fitted size, the rest is zero, and the description records which
// rectangle holds the picture.
#pragma once

#include "engine/texture/utils/texturefittingsource.h"

namespace Vellum
{
// Block-compressed images are decoded first, so a fitted compressed image is handed out as plain texels.
class TextureCrop : public TextureFittingSource
{
public:
    // Fits to width x height (RM_SPECIFIED).
    TextureCrop(SmartPtr<TextureSource> source, u32 width, u32 height);
    // Fits by rounding the source's size; RM_SPECIFIED without a size is a misuse (reported) and fits to 0 x
    // 0, which fails to lock.
    TextureCrop(SmartPtr<TextureSource> source, ResizeMethod method);

    AsciiString Describe() const override;

    // Copies min(sh, dh) rows of min(sw, dw) texels of bytesPerTexel bytes from the sw x sh level src to the
    // dw x dh level dst, both rows without padding; the rest of dst is set to zero.
    static void CropLevel(const u8* src, u32 sw, u32 sh, u8* dst, u32 dw, u32 dh, u32 bytesPerTexel);

protected:
    bool FitLevel(const TexturePixelFormat& format, const u8* src, u32 srcSize, u32 sw, u32 sh, u8* dst,
                  u32 dstSize, u32 dw, u32 dh) override;
    // The content rectangle: the source's rectangle clipped to its image, or the whole source image when it
    // has none (or none that overlaps).
    void DescribeFitted(const TextureInfo& source, TextureInfo& fitted) const override;
};
} // namespace Vellum
