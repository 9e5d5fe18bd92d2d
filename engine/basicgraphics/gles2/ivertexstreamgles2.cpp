// The GL buffer of a vertex stream and its part in a GL context rebuild.
#include "engine/basicgraphics/gles2/ivertexstreamgles2.h"

namespace Vellum
{
IVertexStreamGLES2::~IVertexStreamGLES2()
{
    SetData(nullptr, 0);
}

void IVertexStreamGLES2::OnContextLost(DisplayManager*)
{
    m_buffer.Forget();
}

void IVertexStreamGLES2::OnContextRestored(DisplayManager*) {}
} // namespace Vellum
