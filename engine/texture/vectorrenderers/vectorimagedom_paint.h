// How a vector image fill or stroke is painted, and the enumerations of the model's presentation values.
#pragma once

#include "engine/containers/colour.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum::VectorImageDOM
{
class ComplexPaintMethod;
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

// A solid colour, nothing, or a gradient looked up by id. complex is filled in when the document resolves
// the paint; it points at a gradient the document owns. Copies copy all four fields.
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
} // namespace Vellum::VectorImageDOM
