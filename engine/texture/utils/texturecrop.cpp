// Fitting by padding or cutting.
#include "engine/texture/utils/texturecrop.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cstring>

namespace Vellum
{
// Fits an image by copying its top-left part row by row and zeroing what remains. The base class
// gets the resize method and size, while FitLevel supplies the texel copy and DescribeFitted the
// rectangle that holds the picture. No texel is scaled or moved, so source coordinates stay valid
// in the fitted image.
TextureCrop::TextureCrop(SmartPtr<TextureSource> source, u32 width, u32 height)
    : TextureFittingSource(std::move(source), RM_SPECIFIED, width, height)
{
}

TextureCrop::TextureCrop(SmartPtr<TextureSource> source, ResizeMethod method)
    : TextureFittingSource(std::move(source), method, 0, 0)
{
    DEBUG_ASSERT(method != RM_SPECIFIED);
}

AsciiString TextureCrop::Describe() const
{
    return TextureSource::Describe();
}

// Going from 3 x 2 to 4 x 4 with 4-byte texels copies 12 bytes and clears 4 in each of 2 rows,
// then clears the last 2 rows, 32 bytes. The levels must not overlap, as memcpy is used.
void TextureCrop::CropLevel(const u8* src, u32 sw, u32 sh, u8* dst, u32 dw, u32 dh, u32 bytesPerTexel)
{
    const size_t srcStride = size_t(sw) * bytesPerTexel;
    const size_t dstStride = size_t(dw) * bytesPerTexel;
    const size_t copied = size_t(std::min(sw, dw)) * bytesPerTexel;
    const u32 rows = std::min(sh, dh);
    for (u32 row = 0; row < rows; ++row)
    {
        std::memcpy(dst + row * dstStride, src + row * srcStride, copied);
        std::memset(dst + row * dstStride + copied, 0, dstStride - copied);
    }
    std::memset(dst + rows * dstStride, 0, (dh - rows) * dstStride);
}

bool TextureCrop::FitLevel(const TexturePixelFormat& format, const u8* src, u32, u32 sw, u32 sh, u8* dst,
                           u32 dstSize, u32 dw, u32 dh)
{
    const u32 bytesPerTexel = format.GetBitsPerPixel() / 8;
    // The product is formed in 64 bits so that a large size cannot wrap and pass the test.
    if (dstSize < u64(dw) * dh * bytesPerTexel)
    {
        DEBUG_LOG("TextureCrop::FitLevel> A %u x %u level does not fit in %u bytes", dw, dh, dstSize);
        return false;
    }
    CropLevel(src, sw, sh, dst, dw, dh, bytesPerTexel);
    return true;
}

void TextureCrop::DescribeFitted(const TextureInfo& source, TextureInfo& fitted) const
{
    const VellumRectangleT<s32>& rect = source.contentRect;
    const s32 width = source.width;
    const s32 height = source.height;
    // Right and bottom are exclusive, so a rectangle starting at the image's width does not
    // overlap, and an empty one counts as none.
    const bool overlaps = rect.left < rect.right && rect.top < rect.bottom && rect.left < width &&
                          rect.top < height && rect.right > 0 && rect.bottom > 0;
    if (!overlaps)
    {
        fitted.contentRect = VellumRectangleT<s32>(0, 0, width, height);
        return;
    }
    // In a 256 x 64 image, (-5, 10, 300, 40) is clipped to (0, 10, 256, 40).
    const s32 left = std::max(rect.left, 0);
    const s32 top = std::max(rect.top, 0);
    fitted.contentRect = VellumRectangleT<s32>(left, top, std::max(std::min(rect.right, width), left),
                                               std::max(std::min(rect.bottom, height), top));
}
} // namespace Vellum
