// The batched 2D renderer's flush state: render state set only where it differs, quad runs drawn together,
// and the white texture that plain quads sample.
#include "engine/basicgraphics/gles2/simple2dsystem_flushstate.h"

#include "engine/resources/gles2contextlistener.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/gles2/drawcalls.h"
#include "engine/display/matrixstack.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <memory>

namespace Vellum
{
namespace
{
constexpr int kChunkQuads = kSimple2DQuadsPerChunk;

// Two triangles per quad, in the order and orientation a four-vertex strip draws them: (0, 1, 2), (2, 1, 3).
std::array<u16, kChunkQuads * 6> MakeQuadIndices()
{
    std::array<u16, kChunkQuads * 6> indices{};
    for (int quad = 0; quad < kChunkQuads; ++quad)
    {
        // Quad 1 has base 4 and gets the indices 4, 5, 6, 6, 5, 7. The last quad, 16383, has base
        // 65532 and ends at 65535, the largest value a u16 holds.
        const u16 base = u16(quad * 4);
        const int at = quad * 6;
        indices[at + 0] = base;
        indices[at + 1] = u16(base + 1);
        indices[at + 2] = u16(base + 2);
        indices[at + 3] = u16(base + 2);
        indices[at + 4] = u16(base + 1);
        indices[at + 5] = u16(base + 3);
    }
    return indices;
}
static_assert(kChunkQuads * 4 <= 65536, "a chunk's vertices are addressed by 16-bit indices");

// A 1 x 1 opaque white texture, made in the current context on first use and forgotten with it.
class WhiteTexture : public GLES2ContextListener
{
public:
    static WhiteTexture& GetInstance()
    {
        static WhiteTexture s_instance;
        return s_instance;
    }

    // Creating the texture also binds it to GL_TEXTURE_2D, so a caller must have drawn whatever
    // still needs the previous texture before asking for the name.
    GLuint GetName()
    {
        if (m_name == 0)
        {
            const u8 white[4] = {255, 255, 255, 255};
            glGenTextures(1, &m_name);
            glBindTexture(GL_TEXTURE_2D, m_name);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        return m_name;
    }

    void OnContextLost(DisplayManager*) override
    {
        if (m_name != 0)
        {
            glDeleteTextures(1, &m_name);
        }
        m_name = 0;
    }
    void OnContextRestored(DisplayManager*) override { m_name = 0; }

private:
    GLuint m_name = 0;
};

// The vertex buffer that each flush pass fills with its quads and lists, the fixed index buffer of a chunk
// of quads and the index buffer each pass fills with its lists' indices; made in the current context on
// first use and forgotten with it.
class QuadBuffers : public GLES2ContextListener
{
public:
    static QuadBuffers& GetInstance()
    {
        static QuadBuffers s_instance;
        return s_instance;
    }

    // Leaves the quad indices as the element buffer, whatever was bound before, so a caller that
    // tracks the binding has to note that the list indices are not bound.
    void Bind()
    {
        // The three names are made and dropped together, so the vertex name stands for all of
        // them. Only the quad indices get their contents here; the other two buffers receive
        // storage in UploadQuads.
        if (m_vertices == 0)
        {
            // The table takes 196,608 bytes (16384 quads of six 2-byte indices). glBufferData
            // copies it, so the heap copy can go at the end of the block.
            const std::unique_ptr<std::array<u16, kChunkQuads * 6>> indices(
                new std::array<u16, kChunkQuads * 6>(MakeQuadIndices()));
            glGenBuffers(1, &m_vertices);
            glGenBuffers(1, &m_indices);
            glGenBuffers(1, &m_listIndices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sizeof(*indices)), indices->data(),
                         GL_STATIC_DRAW);
        }
        glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    }

    // After Bind: the lists' indices as the element buffer, or the quads' again.
    void BindElements(bool lists)
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lists ? m_listIndices : m_indices);
    }

    void OnContextLost(DisplayManager*) override
    {
        if (m_vertices != 0)
        {
            glDeleteBuffers(1, &m_vertices);
            glDeleteBuffers(1, &m_indices);
            glDeleteBuffers(1, &m_listIndices);
        }
        // Zero names make the next Bind generate new buffers and fill the quad indices again.
        m_vertices = 0;
        m_indices = 0;
        m_listIndices = 0;
    }
    void OnContextRestored(DisplayManager*) override
    {
        m_vertices = 0;
        m_indices = 0;
        m_listIndices = 0;
    }

private:
    GLuint m_vertices = 0;
    GLuint m_indices = 0;
    GLuint m_listIndices = 0;
};
} // namespace

namespace
{
// The quad program's index; loaded on first use (the shader manager keeps it, and rebuilds it with a new
// context). A missing program is warned about once and the plain 2D program used from then on.
PROGRAM_INDEX ResolveQuadProgram()
{
    // Static, so one failed load settles the matter for every later FlushState, and neither the
    // load nor the warning is repeated.
    static bool s_unavailable = false;
    if (s_unavailable)
    {
        return PROGRAM_SIMPLE2D;
    }
    GLES2Program* program =
        GLES2ShaderManager::GetInstance().LoadProgram(kSimple2DColourProgramName, PROGRAM_NEW);
    if (program == nullptr)
    {
        s_unavailable = true;
        DEBUG_WARNING(
            "Simple2DSystem> the program '%s' is missing; quads are drawn with the plain 2D program.",
            kSimple2DColourProgramName);
        return PROGRAM_SIMPLE2D;
    }
    return program->GetIndex();
}
} // namespace

Simple2DSystem::FlushState::FlushState(Simple2DFlushStats& flushStats)
    : stats(flushStats), quadProgram(ResolveQuadProgram())
{
}

Simple2DSystem::FlushState::~FlushState()
{
    // The last run has no following state change to draw it, and it needs the quad buffers that
    // are unbound next.
    FlushBatch();
    if (buffers == Buffers::Quads)
    {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

void Simple2DSystem::FlushState::BeginPass()
{
    // The collected run belongs to the matrices uploaded before; the dirty flag then makes the
    // next UseProgram bind again even when the program is the same.
    FlushBatch();
    uniformsDirty = true;
}

void Simple2DSystem::FlushState::UploadQuads(const Simple2DBatchVertex* quadVertices, int quadCount,
                                             const Simple2DBatchVertex* listVertices, int listVertexCount,
                                             const u16* listIndices, int listIndexCount)
{
    // A run still waiting refers to slots in the old vertex data, which the upload below replaces.
    FlushBatch();
    quadCount = quadCount > 0 ? quadCount : 0;
    // List vertices without indices, or indices without vertices, count as no list at all;
    // negative counts become 0.
    listVertexCount = listVertexCount > 0 && listIndexCount > 0 ? listVertexCount : 0;
    if (quadCount == 0 && listVertexCount == 0)
    {
        return;
    }
    QuadBuffers& quadBuffers = QuadBuffers::GetInstance();
    quadBuffers.Bind();
    buffers = Buffers::Quads;
    listIndicesBound = false;
    // New storage every pass, so GL never waits for draws that still read the previous pass's vertices.
    const GLsizeiptr quadBytes = GLsizeiptr(quadCount) * 4 * kSimple2DBatchVertexSize;
    const GLsizeiptr listBytes = GLsizeiptr(listVertexCount) * kSimple2DBatchVertexSize;
    if (listVertexCount == 0)
    {
        glBufferData(GL_ARRAY_BUFFER, quadBytes, quadVertices, GL_STREAM_DRAW);
    }
    else if (quadCount == 0)
    {
        glBufferData(GL_ARRAY_BUFFER, listBytes, listVertices, GL_STREAM_DRAW);
    }
    else
    {
        // Null data only reserves the store; the two writes after it fill the quads from byte 0
        // and the lists right behind them. Ten quads take 10 * 4 * 36 = 1440 bytes, so listOffset
        // becomes 1440.
        glBufferData(GL_ARRAY_BUFFER, quadBytes + listBytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, quadBytes, quadVertices);
        glBufferSubData(GL_ARRAY_BUFFER, quadBytes, listBytes, listVertices);
    }
    listOffset = size_t(quadBytes);
    if (listVertexCount != 0)
    {
        // The list index buffer has to be bound before the upload, or glBufferData would overwrite
        // the fixed quad indices that Bind left bound.
        quadBuffers.BindElements(true);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(listIndexCount) * GLsizeiptr(sizeof(u16)),
                     listIndices, GL_STREAM_DRAW);
        listIndicesBound = true;
    }
    // The list vertices may start at another offset in this pass, so attribute pointers set for
    // the previous one cannot be kept.
    attributeChunk = -1;
}

// While a buffer object is bound, GL takes the pointers given to glVertexAttribPointer and
// glDrawElements as offsets into it. The attributes are marked unknown even when nothing was
// bound, because the caller goes on to point them at its own memory.
void Simple2DSystem::FlushState::UseClientArrays()
{
    FlushBatch();
    if (buffers != Buffers::Client)
    {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        buffers = Buffers::Client;
    }
    attributeChunk = -1;
}

void Simple2DSystem::FlushState::SetAlphaBlend(bool enable)
{
    // The initial -1 equals neither 0 nor 1, so the first call sets the state whichever value it
    // is given.
    if (alphaBlend != int(enable))
    {
        FlushBatch();
        DisplayManager::GetInstance()->SetAlphaBlend(enable);
        alphaBlend = int(enable);
    }
}

void Simple2DSystem::FlushState::SetColour(Colour value)
{
    // The waiting run is not drawn here: its program keeps the uniforms it has until UseProgram
    // binds again, and UseProgram draws the run first. Quads with different vertex colours can
    // therefore share a run.
    if (!colourSet || colour != value)
    {
        DisplayManager::GetInstance()->SetGlobalColour(value);
        colour = value;
        colourSet = true;
        colourDirty = true;
    }
}

void Simple2DSystem::FlushState::UseProgram(PROGRAM_INDEX index, bool readsColour)
{
    // With readsColour false, a new colour alone neither rebinds the program nor ends the run.
    if (program != index || uniformsDirty || (readsColour && colourDirty))
    {
        // Has to come before BindProgram, because FlushBatch draws with whichever program is
        // current.
        FlushBatch();
        GLES2ShaderManager::GetInstance().BindProgram(index);
        ++stats.programBinds;
        if (program != index)
        {
            // Another program may have its attributes at other locations, so the pointers must be
            // set again.
            attributeChunk = -1;
        }
        program = index;
        uniformsDirty = false;
        colourDirty = false;
    }
}

void Simple2DSystem::FlushState::BindWhite()
{
    if (!whiteBound)
    {
        // Drawn before GetName is called, since both that call and the bind replace the texture
        // the run samples. Once whiteBound is set this method does nothing, so binding another
        // texture has to clear the flag.
        FlushBatch();
        glBindTexture(GL_TEXTURE_2D, WhiteTexture::GetInstance().GetName());
        whiteBound = true;
    }
}

void Simple2DSystem::FlushState::AddQuad(int quadSlot)
{
    // A run must stay within one chunk, because a single set of attribute pointers serves the
    // whole draw. Slot 16384 follows 16383 but lies in chunk 1, so it starts a new run.
    const bool continuesRun = runCount > 0 && !runIsList && quadSlot == runFirst + runCount &&
                              quadSlot / kChunkQuads == runFirst / kChunkQuads;
    if (!continuesRun)
    {
        FlushBatch();
        runFirst = quadSlot;
        runIsList = false;
    }
    ++runCount;
}

void Simple2DSystem::FlushState::AddListIndices(int first, int count)
{
    // A run holding indices 0 to 5 continues with first 6; any other first, or a run of quads, is
    // drawn before the new run starts.
    if (!(runCount > 0 && runIsList && first == runFirst + runCount))
    {
        FlushBatch();
        runFirst = first;
        runIsList = true;
    }
    runCount += count;
}

void Simple2DSystem::FlushState::ResetWorld()
{
    // The waiting run is drawn under the old world matrix before the new one is applied;
    // uniformsDirty then carries the identity to the program at its next UseProgram.
    FlushBatch();
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    uniformsDirty = true;
    worldIdentity = true;
}

void Simple2DSystem::FlushState::FlushBatch()
{
    if (runCount == 0)
    {
        return;
    }
    const int first = runFirst;
    const int quads = runCount;
    const bool list = runIsList;
    // Emptied before the program is checked, so a run without a current program is dropped and
    // does not turn up later under other state.
    runCount = 0;

    GLES2Program* current = GLES2ShaderManager::GetInstance().GetCurrentProgram();
    if (current == nullptr)
    {
        return;
    }
    QuadBuffers& quadBuffers = QuadBuffers::GetInstance();
    if (buffers != Buffers::Quads)
    {
        // Client arrays were in use, or nothing was bound yet. The buffers still hold this pass's
        // upload, so binding them again and resetting the attributes is enough.
        quadBuffers.Bind();
        buffers = Buffers::Quads;
        attributeChunk = -1;
        listIndicesBound = false;
    }
    if (listIndicesBound != list)
    {
        quadBuffers.BindElements(list);
        listIndicesBound = list;
    }
    // A list's indices count from the first list vertex.
    const int chunk = list ? kListAttributes : first / kChunkQuads;
    // The quad indices reach only the first 65,536 vertices after the attribute pointers, so a
    // later chunk is reached by moving the pointers. Chunk 1 starts at 16384 * 4 * 36 = 2,359,296
    // bytes.
    if (attributeChunk != chunk)
    {
        const size_t chunkOffset =
            list ? listOffset : size_t(chunk) * kChunkQuads * 4 * kSimple2DBatchVertexSize;
        const struct
        {
            int location;
            int components;
            size_t offset;
        } attributes[] = {{current->GetPositionAttrib(), 3, offsetof(Simple2DBatchVertex, x)},
                          {current->GetUVAttrib(), 2, offsetof(Simple2DBatchVertex, u)},
                          {current->GetVertexColourAttrib(), 4, offsetof(Simple2DBatchVertex, r)}};
        for (const auto& attribute : attributes)
        {
            if (attribute.location >= 0)
            {
                // With the vertex buffer bound, the last argument is a byte offset: within a
                // vertex the position is at 0, the texture coordinates at 12 and the colour at 20.
                glVertexAttribPointer(GLuint(attribute.location), attribute.components, GL_FLOAT, GL_FALSE,
                                      kSimple2DBatchVertexSize,
                                      reinterpret_cast<const void*>(chunkOffset + attribute.offset));
            }
        }
        attributeChunk = chunk;
    }
    if (list)
    {
        // For a list run the count is in indices, not quads: nine indices starting at index 6 are
        // read from byte 12 and make three triangles.
        DrawElements(GL_TRIANGLES, quads, GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(size_t(first) * sizeof(u16)));
        ++stats.drawCalls;
        stats.triangles += u32(quads / 3);
        return;
    }
    // Indices and strip vertices count from the chunk's start. Slot 16386 is quad 2 of chunk 1:
    // alone it is drawn from vertex 8, and as the first of several from byte 24 of the quad
    // indices.
    const int firstInChunk = first - chunk * kChunkQuads;
    if (quads == 1)
    {
        DrawArrays(GL_TRIANGLE_STRIP, firstInChunk * 4, 4);
    }
    else
    {
        DrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(size_t(firstInChunk) * 6 * sizeof(u16)));
    }
    ++stats.drawCalls;
    stats.quads += u32(quads);
    stats.triangles += 2u * u32(quads);
}

void Simple2DSystem::FlushState::SetClientAttribute(int location, int components, int stride, const void* data)
{
    if (location >= 0)
    {
        glVertexAttribPointer(GLuint(location), components, GL_FLOAT, GL_FALSE, stride, data);
    }
}

void Simple2DSystem::FlushState::DrawClientPrimitives(int primitiveType, int vertexCount)
{
    // The order must follow the PRIMITIVE_ constants from PRIMITIVE_LINES upwards, as the type is
    // turned into an index by subtraction without a range check.
    static constexpr GLenum kModes[] = {GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    DrawArrays(kModes[primitiveType - PRIMITIVE_LINES], 0, vertexCount);
}

void Simple2DSystem::FlushState::DrawClientTriangles(u32 indexCount, const u16* indices)
{
    // The indices are read from memory through the pointer, so UseClientArrays has to come first
    // and the array must stay valid during the call.
    DrawElements(GL_TRIANGLES, s32(indexCount), GL_UNSIGNED_SHORT, indices);
}
} // namespace Vellum
