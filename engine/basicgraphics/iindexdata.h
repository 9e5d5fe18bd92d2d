// What every holder of index data answers, CPU-side source or GL buffer alike: index size, count and the
// primitives the indices form.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
// The values PrimitiveType answers. There is no line loop.
struct Primitive
{
    enum Type : u32
    {
        Points = 0,
        Lines = 1,
        LineStrip = 2,
        Triangles = 3,
        TriangleStrip = 4,
        TriangleFan = 5,
    };
};

// Shared through SmartPtr; render (main) thread only.
class IIndexData : public ReferenceCountedInterface
{
public:
    ~IIndexData() override = default;

    // Whether the indices are expected to change often. Every source of the engine answers false; nothing in
    // the graphics core acts on it.
    virtual bool IsDynamic() const = 0;
    // 1, 2 or 4.
    virtual u32 GetBytesPerIndex() const = 0;
    // 0 means the vertices are drawn in order, without indices.
    virtual u32 GetIndexCount() const = 0;
    // One of Primitive::Type.
    virtual u32 PrimitiveType() const = 0;
};
} // namespace Vellum
