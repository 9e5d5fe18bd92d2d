// A vector image node's own presentation attributes, each of which may be unset so that it is inherited.
#pragma once

#include "engine/containers/matrix32.h"
#include "engine/texture/vectorrenderers/vectorimagedom_optional.h"
#include "engine/texture/vectorrenderers/vectorimagedom_paint.h"

namespace Vellum::VectorImageDOM
{
struct Style
{
    Utility::Optional<float> strokeWidth{0.0f};
    Utility::Optional<PaintMethod> stroke{PaintMethod()};
    Utility::Optional<PaintMethod> fill{PaintMethod()};
    Utility::Optional<float> fillOpacity{1.0f};
    Utility::Optional<u32> fillRule{FR_NONZERO};
    Utility::Optional<Matrix32> transform{Matrix32::Identity()};

    // Resolves the stroke, then the fill, each only when set.
    void ResolvePaints(Document& document);
};
} // namespace Vellum::VectorImageDOM
