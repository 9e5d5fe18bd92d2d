// The interface that turns a vector image into texture pixels at a requested size and placement, shared by the
// SVG texture reader, the vector image view and the vector image quad.
#pragma once

#include "engine/containers/matrix32.h"
#include "engine/containers/rectangle.h"
#include "engine/texture/texturesource.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
// A render request. The image's bounds are first mapped onto -0.5..0.5 on both axes, then through placement,
// then scaled by (width, height) and moved by half of it: the identity placement stretches the bounds over the
// whole width x height pixel image.
struct RenderParams
{
    u32 width = 0;  // pixels
    u32 height = 0; // pixels
    Matrix32 placement = Matrix32::Identity();
};

// Held through SmartPtr. Main thread only.
class VectorImageRenderer : public ReferenceCountedInterface
{
public:
    // The largest width or height of an image a renderer makes: the texture size every GLES2 device the game
    // runs on takes. Larger requests are clamped to it.
    static constexpr u32 kMaxImageSize = 4096;

    // The rectangle of the image (user space) that Render maps onto the pixels; null: the image's own bounds.
    virtual void SetBounds(const VellumRectangleT<float>* bounds) = 0;
    // A new image, owned by the caller until it is handed back with ReleaseLayerData. Never null: a request
    // that cannot be drawn (no image, empty or non-finite bounds) gives a transparent image.
    virtual TextureData* Render(const RenderParams& params) = 0;
    // Deletes what Render returned; null is ignored.
    virtual void ReleaseLayerData(TextureData* data) = 0;

    // The pixel size for an image of width x height units: false, with a logged error naming who, when either
    // is not finite or not above 0 (after truncation toward zero); otherwise each truncated and clamped to
    // kMaxImageSize (a clamp is logged as a warning).
    static bool ImageSizeFromExtent(double width, double height, u32& outWidth, u32& outHeight, const char* who);
};
} // namespace Vellum
