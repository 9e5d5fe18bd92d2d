// The GL buffer object behind the vertex and index streams, with its grow-and-shrink upload rule.
#include "engine/basicgraphics/gles2/gles2bufferobject.h"

#include <GLES2/gl2.h>

namespace Vellum
{
namespace
{
GLenum GLTarget(GLES2BufferObject::Target target)
{
    return target == GLES2BufferObject::Target::Vertices ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
}
} // namespace

// Touches the name only; what happens to the capacity and size is left to the callers.
void GLES2BufferObject::DeleteName()
{
    if (m_buffer != 0)
    {
        const GLuint name = m_buffer;
        glDeleteBuffers(1, &name);
    }
    m_buffer = 0;
}

void GLES2BufferObject::SetData(const void* data, u32 bytes)
{
    if (bytes == 0)
    {
        DeleteName();
        return;
    }
    const GLenum target = GLTarget(m_target);
    if (m_buffer == 0)
    {
        GLuint name = 0;
        glGenBuffers(1, &name);
        m_buffer = name;
        // A deleted buffer's old capacity is dropped here, so the test below finds bytes above it
        // and allocates; otherwise glBufferSubData could write into a new name that has no store
        // yet.
        m_capacity = 0;
    }
    m_size = bytes;
    ++m_uploadCount;
    glBindBuffer(target, m_buffer);
    // With a capacity of 1000, uploads of 500 to 1000 bytes reuse the store, while 499 or 1001
    // allocate one of exactly that size.
    if (bytes < m_capacity / 2 || bytes > m_capacity)
    {
        m_capacity = bytes;
        glBufferData(target, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    }
    else if (data != nullptr)
    {
        glBufferSubData(target, 0, GLsizeiptr(bytes), data);
    }
    glBindBuffer(target, 0);
}

void GLES2BufferObject::Bind() const
{
    glBindBuffer(GLTarget(m_target), m_buffer);
}

void GLES2BufferObject::Forget()
{
    DeleteName();
    m_capacity = 0;
}
} // namespace Vellum
