// One OpenGL ES 2 buffer object that a vertex or index stream fills: created on the first upload, grown to
// every larger upload at once and shrunk only when an upload would use less than half of it.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Render (main) thread only, with the GL context current for every call that touches GL. Not copyable: it
// owns its GL name.
class GLES2BufferObject
{
public:
    enum class Target
    {
        Vertices, // GL_ARRAY_BUFFER
        Indices,  // GL_ELEMENT_ARRAY_BUFFER
    };

    explicit GLES2BufferObject(Target target) : m_target(target) {}
    // The GL name must already have been given up (SetData(nullptr, 0) or Forget); the destructor issues no
    // GL call.
    ~GLES2BufferObject() = default;
    GLES2BufferObject(const GLES2BufferObject&) = delete;
    GLES2BufferObject& operator=(const GLES2BufferObject&) = delete;

    // bytes 0 deletes the GL buffer (capacity and size stay as they were). Otherwise creates the buffer when
    // there is none (capacity 0), records bytes as the size and uploads: a new store of exactly bytes when
    // bytes is above the capacity or below half of it, else the bytes are written into the existing store.
    // Null data only reserves a new store, and writes nothing into an existing one. Leaves no buffer bound.
    void SetData(const void* data, u32 bytes);
    // Binds the buffer to its target (0 when there is none) and leaves it bound.
    void Bind() const;
    // The context is being lost: deletes the GL name; no buffer and capacity 0 afterwards, the size stays.
    void Forget();

    // Bytes of the GL store made by the last full allocation.
    u32 GetCapacity() const { return m_capacity; }
    // Bytes given to the last non-empty SetData.
    u32 GetSize() const { return m_size; }
    // The GL buffer name; 0 = none.
    u32 GetName() const { return m_buffer; }
    // Non-empty SetData calls so far, for diagnostics.
    u32 GetUploadCount() const { return m_uploadCount; }

private:
    void DeleteName();

    Target m_target;
    u32 m_capacity = 0;
    u32 m_size = 0;
    u32 m_buffer = 0;
    u32 m_uploadCount = 0;
};
} // namespace Vellum
