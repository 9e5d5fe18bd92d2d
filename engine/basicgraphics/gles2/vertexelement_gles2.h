// One attribute of the vertex data inside a GL buffer: always 32-bit floats, so only a name, a component
// count and a byte offset are needed.
#pragma once

#include "engine/basicgraphics/vertexelement.h"

namespace Vellum
{
struct VertexElement_GLES2 : public VertexElementBase
{
    // Bytes from the start of a vertex to the element's first float.
    u32 Offset = 0;

    VertexElement_GLES2() = default;
    VertexElement_GLES2(Immutable<std::string> name, u32 count, u32 offset)
        : VertexElementBase(std::move(name), count), Offset(offset)
    {
    }

    // Count floats of 4 bytes.
    u32 GetSize() const { return Count * 4; }
};
} // namespace Vellum
