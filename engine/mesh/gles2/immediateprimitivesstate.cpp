// The immediate drawing calls' ring of GL stream buffers, their unit quad and the vertex store of 2D blocks.
#include "engine/mesh/gles2/immediateprimitivesstate.h"

#include "engine/debug/debugreport.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace Vellum
{
ImmediatePrimitivesState& ImmediatePrimitivesState::Get()
{
    static ImmediatePrimitivesState s_state;
    return s_state;
}

void ImmediatePrimitivesState::SetUp()
{
    if (m_ready)
    {
        return;
    }
    m_ready = true;
    glGenBuffers(GLsizei(kImmediateBufferCount), m_buffers);

    // A unit square centred on the origin, as a triangle strip: upper left, lower left, upper right, lower
    // right.
    static const float s_corners[4][2] = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (int i = 0; i < 4; ++i)
    {
        m_unitQuad[i] = {s_corners[i][0], s_corners[i][1], 0.0f,   0.0f,   0.0f, 1.0f,
                         255.0f,          255.0f,          255.0f, 255.0f, 0.0f, 0.0f};
    }
}

u32 ImmediatePrimitivesState::TakeBuffer()
{
    const u32 buffer = m_buffers[m_bufferIndex];
    m_bufferIndex = (m_bufferIndex + 1) % kImmediateBufferCount;
    return buffer;
}

const QUADCUSTOMVERTEX* ImmediatePrimitivesState::CopyForBlock(const ImmediateVertex* vertices, u32 count,
                                                               u32 blockCount)
{
    if (!m_blockVertices)
    {
        m_blockVertices = std::make_unique<QUADCUSTOMVERTEX[]>(kImmediateBlockVertexCapacity);
    }
    // The batches of an earlier block have been drawn (or dropped by Begin): their copies are free again.
    if (blockCount != m_blockCount)
    {
        m_blockCount = blockCount;
        m_blockVertexCount = 0;
    }
    const u32 room = kImmediateBlockVertexCapacity - m_blockVertexCount;
    DEBUG_ASSERT_MSG(
        count <= room,
        "DrawImmediatePrimitives> %u vertices do not fit the %u left for this 2D block; they are "
        "not drawn",
        count, room);
    if (count > room)
    {
        return nullptr;
    }
    QUADCUSTOMVERTEX* copy = m_blockVertices.get() + m_blockVertexCount;
    std::memcpy(static_cast<void*>(copy), vertices, size_t(count) * kImmediateVertexSize);
    m_blockVertexCount += count;
    return copy;
}

void ImmediatePrimitivesState::OnContextLost(DisplayManager* displayManager)
{
    (void)displayManager;
    if (m_ready)
    {
        glDeleteBuffers(GLsizei(kImmediateBufferCount), m_buffers);
    }
    m_ready = false;
    std::memset(m_buffers, 0, sizeof(m_buffers));
}

void ImmediatePrimitivesState::OnContextRestored(DisplayManager* displayManager)
{
    (void)displayManager;
}
} // namespace Vellum
