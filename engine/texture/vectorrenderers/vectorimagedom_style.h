// Presentation values of the vector image model: optional attributes, paints, gradients, a node's own style
// and the inherited drawing state that rendering refines on the way down the tree.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/matrix32.h"
#include "engine/debug/debugreport.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum::VectorImageDOM
{
class Document;

enum PaintType : u32
{
    PT_NONE = 0,    // not painted
    PT_COLOUR = 1,  // solid colour
    PT_COMPLEX = 2, // the gradient named by complexId
};

enum GradientType : u32
{
    GT_LINEAR = 0,
    GT_RADIAL = 1,
};

enum GradientUnits : u32
{
    GU_UNSET = 0,
    GU_OBJECT_BOUNDING_BOX = 1,
    GU_USER_SPACE_ON_USE = 2,
};

enum SpreadMethod : u32
{
    SM_UNSET = 0,
    SM_PAD = 1,
    SM_REFLECT = 2,
    SM_REPEAT = 3,
};

enum FillRule : u32
{
    FR_NONZERO = 0,
    FR_EVENODD = 1,
};

namespace Utility
{
// A value that may be unset, so that rendering inherits it from the enclosing group instead.
template <typename T> struct Optional
{
    T value;
    bool isSet = false;

    explicit Optional(const T& initial) : value(initial) {}

    void Set(const T& v)
    {
        value = v;
        isSet = true;
    }
    bool IsSet() const { return isSet; }
    // Reading an unset value is a programming error: reported, and the construction value is returned.
    const T& Get() const
    {
        DEBUG_ASSERT(isSet == true);
        return value;
    }
};
} // namespace Utility

class ComplexPaintMethod;

// How a fill or a stroke is painted. complex is filled in when the document resolves the paint; it points
// at a gradient the document owns.
struct PaintMethod
{
    u32 type = PT_COLOUR;
    Colour colour = Colour(0, 0, 0, 255);
    AsciiString complexId; // gradient id without the leading '#'
    ComplexPaintMethod* complex = nullptr;

    // For PT_COMPLEX: looks the gradient up by complexId (once) and resolves its inheritance. A missing
    // gradient leaves complex null, which paints nothing.
    void Resolve(Document& document);
};

// A linear or radial gradient. Owned by the document once stored there (Document::SetComplexPaintMethod).
class ComplexPaintMethod
{
public:
    struct ColourStop
    {
        float offset;
        Colour colour; // its alpha carries the stop opacity
    };

    u32 gradientType = GT_LINEAR;
    std::vector<ColourStop> stops; // in document order, neither sorted nor clamped
    u32 gradientUnits = GU_UNSET;
    Matrix32 gradientTransform = Matrix32::Identity();
    u32 spreadMethod = SM_UNSET;
    AsciiString href; // id of a gradient to inherit from; cleared once resolved
    // Linear: x1, y1, x2, y2 (the fifth unused). Radial: cx, cy, r, fx, fy.
    float geometry[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

    // Follows the href chain (iteratively, so a long chain cannot exhaust the stack; a chain that loops
    // back ends because each href is cleared as it is followed). A gradient without stops takes its
    // parent's; unset units and spread are taken from the parent, then default to objectBoundingBox and pad.
    void ResolveHref(Document& document);
};

// A node's own presentation attributes; each may be unset, in which case the inherited value applies.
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

// The effective drawing state, copied by value from parent to child and refined by each node's style.
struct RenderContext
{
    float strokeWidth = 0.0f;
    PaintMethod stroke;
    PaintMethod fill;
    float fillOpacity = 1.0f;
    u32 fillRule = FR_NONZERO;
    Matrix32 transform = Matrix32::Identity(); // node coordinates to output coordinates

    // Replaces each field the style sets; a set transform acts before the inherited one.
    void ApplyStyle(const Style& style);
};
} // namespace Vellum::VectorImageDOM
