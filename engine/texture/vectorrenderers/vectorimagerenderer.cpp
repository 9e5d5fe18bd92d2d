// The size check shared by everything that sizes a vector image from its bounds.
#include "engine/texture/vectorrenderers/vectorimagerenderer.h"

#include "engine/debug/debugreport.h"

#include <cmath>

namespace Vellum
{
// Turns floating-point extents into a pixel size in three steps: refuse what is unusable, warn
// about what is too large, then truncate and clamp. A refused call leaves both outputs at zero.
bool VectorImageRenderer::ImageSizeFromExtent(double width, double height, u32& outWidth, u32& outHeight,
                                              const char* who)
{
    outWidth = 0;
    outHeight = 0;
    if (!std::isfinite(width) || !std::isfinite(height) || std::trunc(width) < 1.0 || std::trunc(height) < 1.0)
    {
        DEBUG_LOG("%s> Refused a vector image of %g x %g: the size must be finite and at least 1 x 1", who, width,
                  height);
        return false;
    }
    const double limit = double(kMaxImageSize);
    if (width > limit || height > limit)
    {
        DEBUG_WARNING("%s> A vector image of %g x %g is clamped to %u pixels on each side", who, width, height,
                      kMaxImageSize);
    }
    // Clamping comes before the conversion because a double beyond the u32 range has no defined
    // conversion: 5000.5 x 300.9 becomes 4096 x 300.
    outWidth = u32(std::trunc(width < limit ? width : limit));
    outHeight = u32(std::trunc(height < limit ? height : limit));
    return true;
}
} // namespace Vellum
