// The OpenGL ES 2 part of every index stream: the GL buffer that holds the indices, the GL index type they
// are drawn with, and the GL primitive mode of the stream's primitive type.
#pragma once

#include "engine/basicgraphics/gles2/gles2bufferobject.h"
#include "engine/resources/gles2contextlistener.h"
#include "engine/basicgraphics/iindexdata.h"

#include <vector>

namespace Vellum
{
// Registers with the GL context listeners on construction; no GL object exists before the first non-empty
// upload. Render (main) thread only.
class IIndexStreamGLES2 : public IIndexData, public GLES2ContextListener
{
public:
    IIndexStreamGLES2() : m_buffer(GLES2BufferObject::Target::Indices) {}
    // Deletes the GL buffer (when there is one).
    ~IIndexStreamGLES2() override;

    // Uploads raw bytes into the GL_ELEMENT_ARRAY_BUFFER object; see GLES2BufferObject. The drawing type is
    // left as it was: prefer SetIndexData, which also records it.
    void SetData(const void* data, u32 bytes) { m_buffer.SetData(data, bytes); }
    // Uploads count indices of bytesPerIndex bytes each and records the GL type they are drawn with:
    // 1 -> GL_UNSIGNED_BYTE, 2 -> GL_UNSIGNED_SHORT, 4 -> GL_UNSIGNED_INT where the context has
    // GL_OES_element_index_uint (and 4-byte indices are allowed), otherwise converted to 16 bits. Indices
    // that cannot be drawn (another size, null data, a 4-byte index above 65535 without the extension) are
    // logged; nothing is uploaded and GetGLIndexType answers 0 until the next upload.
    void SetIndexData(const void* data, u32 bytesPerIndex, u32 count);
    // Binds the buffer to GL_ELEMENT_ARRAY_BUFFER and leaves it bound; the caller unbinds.
    void Bind() const { m_buffer.Bind(); }

    // The GL mode of PrimitiveType(); an unknown value is reported and answers GL_POINTS.
    u32 GetGLPrimitiveMode() const;
    // GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT or GL_UNSIGNED_INT for the last SetIndexData; 0 when it uploaded
    // nothing drawable (or before the first).
    u32 GetGLIndexType() const { return m_glIndexType; }
    // The largest index of the last SetIndexData (0 when it had none).
    u32 GetMaxIndex() const { return m_maxIndex; }

    u32 GetCapacity() const { return m_buffer.GetCapacity(); }
    u32 GetSize() const { return m_buffer.GetSize(); }
    // 0 while there is no GL buffer.
    u32 GetBufferName() const { return m_buffer.GetName(); }
    u32 GetUploadCount() const { return m_buffer.GetUploadCount(); }

    // Deletes the GL buffer while the old context is current; no buffer and capacity 0 afterwards.
    void OnContextLost(DisplayManager* displayManager) override;
    // Nothing at this layer: streams that own their data upload it again.
    void OnContextRestored(DisplayManager* displayManager) override;

    // Whether the current context draws 4-byte indices (GL_OES_element_index_uint), asked once per context.
    static bool ContextHasUintIndices();
    // With false, 4-byte indices are always converted to 16 bits (tests use it to take the converting path
    // on a context that has the extension). True by default.
    static void SetUintIndicesAllowed(bool allowed);

private:
    GLES2BufferObject m_buffer;
    u32 m_glIndexType = 0;
    u32 m_maxIndex = 0;
    std::vector<u16> m_narrowed; // 4-byte indices converted to 16 bits, kept for reuse
};
} // namespace Vellum
