// The GL buffer of an index stream: index types, their conversion to 16 bits where 4-byte indices cannot be
// drawn, the primitive mode, and its part in a GL context rebuild.
#include "engine/basicgraphics/gles2/iindexstreamgles2.h"

#include "engine/debug/debugreport.h"

#include <GLES2/gl2.h>

#include <cstring>

#ifndef GL_UNSIGNED_INT
#define GL_UNSIGNED_INT 0x1405
#endif

namespace Vellum
{
namespace
{
// -1 unknown (asked on first need), 0 no, 1 yes; forgotten with every context.
int s_contextHasUintIndices = -1;
bool s_uintIndicesAllowed = true;

// Reads the count indices as type T and answers the largest, or 0 when count is 0. The memcpy lets
// data start at an address that is not aligned for T.
template <typename T> u32 LargestIndex(const void* data, u32 count)
{
    u32 largest = 0;
    for (u32 i = 0; i < count; ++i)
    {
        T index;
        std::memcpy(&index, static_cast<const u8*>(data) + size_t(i) * sizeof(T), sizeof(T));
        if (u32(index) > largest)
        {
            largest = u32(index);
        }
    }
    return largest;
}
} // namespace

// The buffer object's own destructor makes no GL call, so the name has to be given up here, with
// the context current. After OnContextLost the name is already 0 and nothing is deleted.
IIndexStreamGLES2::~IIndexStreamGLES2()
{
    SetData(nullptr, 0);
}

bool IIndexStreamGLES2::ContextHasUintIndices()
{
    if (s_contextHasUintIndices < 0)
    {
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (extensions == nullptr)
        {
            // No context to ask: assume the minimum and ask again next time.
            return false;
        }
        const char* name = "GL_OES_element_index_uint";
        const size_t length = std::strlen(name);
        s_contextHasUintIndices = 0;
        // The extension list is separated by spaces and strstr also finds the name inside a longer
        // one, so a match counts only between spaces or at the ends of the string. A name
        // continued by further letters fails the test for its end, and the search goes on one
        // character later.
        for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name))
        {
            const bool starts = at == extensions || at[-1] == ' ';
            const bool ends = at[length] == '\0' || at[length] == ' ';
            if (starts && ends)
            {
                s_contextHasUintIndices = 1;
                break;
            }
        }
    }
    return s_contextHasUintIndices == 1;
}

void IIndexStreamGLES2::SetUintIndicesAllowed(bool allowed)
{
    s_uintIndicesAllowed = allowed;
}

void IIndexStreamGLES2::SetIndexData(const void* data, u32 bytesPerIndex, u32 count)
{
    // Cleared before any check, so that each early return below leaves type 0. After a rejected
    // call the GL buffer may still hold the previous indices, and only the type tells that they
    // are not to be drawn.
    m_glIndexType = 0;
    m_maxIndex = 0;
    if (count == 0)
    {
        SetData(nullptr, 0);
        return;
    }
    if (data == nullptr)
    {
        DEBUG_LOG("IIndexStreamGLES2::SetIndexData> %u indices without data; nothing is drawn.", count);
        return;
    }
    // Multiplied in 64 bits because the product can wrap in 32: 0x40000000 indices of 4 bytes
    // would come out as 0 bytes. Past this point count * 2 and count * 4 fit a u32.
    if (u64(count) * bytesPerIndex > 0xFFFFFFFFu)
    {
        DEBUG_LOG("IIndexStreamGLES2::SetIndexData> %u indices do not fit one buffer; nothing is drawn.",
                  count);
        return;
    }
    switch (bytesPerIndex)
    {
    case 1:
        m_maxIndex = LargestIndex<u8>(data, count);
        SetData(data, count);
        m_glIndexType = GL_UNSIGNED_BYTE;
        return;
    case 2:
        m_maxIndex = LargestIndex<u16>(data, count);
        SetData(data, count * 2);
        m_glIndexType = GL_UNSIGNED_SHORT;
        return;
    case 4:
        break;
    default:
        DEBUG_LOG("IIndexStreamGLES2::SetIndexData> %u bytes per index cannot be drawn; nothing is drawn.",
                  bytesPerIndex);
        return;
    }

    // Taken before the path is chosen, since the conversion below depends on it. It also stays set
    // when the indices are then rejected, so a non-zero GetMaxIndex does not prove that there is
    // something to draw.
    m_maxIndex = LargestIndex<u32>(data, count);
    if (s_uintIndicesAllowed && ContextHasUintIndices())
    {
        SetData(data, count * 4);
        m_glIndexType = GL_UNSIGNED_INT;
        return;
    }
    // 65535 still converts to 16 bits; 65536 would be cut to 0 and name the wrong vertex.
    if (m_maxIndex > 0xFFFFu)
    {
        DEBUG_LOG("IIndexStreamGLES2::SetIndexData> index %u needs 32 bits, which this context cannot draw; "
                  "nothing is drawn.",
                  m_maxIndex);
        return;
    }
    m_narrowed.resize(count);
    for (u32 i = 0; i < count; ++i)
    {
        u32 index;
        std::memcpy(&index, static_cast<const u8*>(data) + size_t(i) * 4, 4);
        m_narrowed[i] = u16(index);
    }
    SetData(m_narrowed.data(), count * 2);
    m_glIndexType = GL_UNSIGNED_SHORT;
}

u32 IIndexStreamGLES2::GetGLPrimitiveMode() const
{
    switch (PrimitiveType())
    {
    case Primitive::Points:
        return GL_POINTS;
    case Primitive::Lines:
        return GL_LINES;
    case Primitive::LineStrip:
        return GL_LINE_STRIP;
    case Primitive::Triangles:
        return GL_TRIANGLES;
    case Primitive::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case Primitive::TriangleFan:
        return GL_TRIANGLE_FAN;
    default:
        DEBUG_PANIC("Unknown result from 'PrimitiveType()', reverting to points");
        return GL_POINTS;
    }
}

void IIndexStreamGLES2::OnContextLost(DisplayManager*)
{
    m_buffer.Forget();
    // The answer is shared by all index streams and belongs to the lost context; the next 4-byte
    // upload that needs it asks the new one.
    s_contextHasUintIndices = -1;
}

void IIndexStreamGLES2::OnContextRestored(DisplayManager*) {}
} // namespace Vellum
