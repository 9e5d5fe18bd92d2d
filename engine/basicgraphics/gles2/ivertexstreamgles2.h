// The OpenGL ES 2 part of every vertex stream: the GL buffer that holds the stream's float vertices, filled
// by SetData and given up when the GL context is lost.
#pragma once

#include "engine/basicgraphics/gles2/gles2bufferobject.h"
#include "engine/resources/gles2contextlistener.h"
#include "engine/basicgraphics/ivertexdata.h"

namespace Vellum
{
// Registers with the GL context listeners on construction; no GL object exists before the first non-empty
// SetData. Render (main) thread only.
class IVertexStreamGLES2 : public IVertexData, public GLES2ContextListener
{
public:
    IVertexStreamGLES2() : m_buffer(GLES2BufferObject::Target::Vertices) {}
    // Deletes the GL buffer (when there is one).
    ~IVertexStreamGLES2() override;

    // Uploads bytes from data (which may be null) into the GL_ARRAY_BUFFER object; see GLES2BufferObject.
    void SetData(const void* data, u32 bytes) { m_buffer.SetData(data, bytes); }
    // Binds the buffer to GL_ARRAY_BUFFER and leaves it bound; the caller unbinds.
    void Bind() const { m_buffer.Bind(); }

    u32 GetCapacity() const { return m_buffer.GetCapacity(); }
    u32 GetSize() const { return m_buffer.GetSize(); }
    // 0 while there is no GL buffer.
    u32 GetBufferName() const { return m_buffer.GetName(); }
    u32 GetUploadCount() const { return m_buffer.GetUploadCount(); }

    // Deletes the GL buffer while the old context is current; no buffer and capacity 0 afterwards.
    void OnContextLost(DisplayManager* displayManager) override;
    // Nothing at this layer: streams that own their data upload it again.
    void OnContextRestored(DisplayManager* displayManager) override;

private:
    GLES2BufferObject m_buffer;
};
} // namespace Vellum
