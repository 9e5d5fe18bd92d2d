// A vertex stream: vertex data in a GL buffer, all floats, as the geometry bindings attach it to effect
// passes and the geometry draw binds it.
#pragma once

#include "engine/basicgraphics/gles2/ivertexstreamgles2.h"
#include "engine/basicgraphics/gles2/vertexelement_gles2.h"
#include "engine/types/delegates/event.h"

#include <vector>

namespace Vellum
{
// Users hold streams through SmartPtr<IVertexStream>. Render (main) thread only.
class IVertexStream : public IVertexStreamGLES2
{
public:
    ~IVertexStream() override = default;

    // Brings the GL buffer up to date before drawing.
    virtual void Update() = 0;
    // The layout of the data in the GL buffer: float elements with byte offsets inside one vertex.
    virtual const std::vector<VertexElement_GLES2>& GetElements() const = 0;

    // Fired with the stream after its layout was rebuilt.
    Event1<IVertexStream&> OnChanged;
};
} // namespace Vellum
