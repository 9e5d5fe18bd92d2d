// Inside the batched 2D renderer's flush (not for other callers): what one group's flush has set so far, so
// that state is set only where it differs, and the run of quads that share all their state, drawn together.
#pragma once

#include "engine/display/gles2shadermanager.h"
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/containers/colour.h"

namespace Vellum
{
// Quads addressed by one run of the shared index buffer: 16-bit indices reach 65,536 vertices.
inline constexpr int kSimple2DQuadsPerChunk = 16384;

// One prepared quad vertex: position, texture coordinates and the quad's colour (0 to 255 per channel, as
// floats like every vertex attribute of the engine). 36 bytes.
struct Simple2DBatchVertex
{
    float x, y, z;
    float u, v;
    float r, g, b, a;
};
inline constexpr u32 kSimple2DBatchVertexSize = 36;
static_assert(sizeof(Simple2DBatchVertex) == kSimple2DBatchVertexSize, "nine packed floats");

// The program quads are drawn with: the 2D program with the colour in every vertex. When it is missing the
// plain 2D program is used and the colour goes in its uniform (quads of different colours are then drawn
// apart).
inline constexpr const char* kSimple2DColourProgramName = "gles1_vertex_simple2d_colour";

// Room for the triangle lists that one pass draws from its buffer with the quads, counted in the vertices
// recorded (a pass with more draws the rest from the caller's memory, one call each): 1.2 MB of vertices
// and 64 KB of indices.
inline constexpr int kSimple2DListVertices = 32768;

// Copies a recorded triangle list's vertices for a pass's buffer, depth added to each, to out, and one index
// per recorded vertex to indices (base plus the vertex's place in out). A vertex equal, bit for bit, to one
// of the last three copied is named again by its index rather than copied. Returns how many vertices went to
// out (at most the list's vertex count).
int CopyTriangleListVertices(const TriCache& tri, float depth, Simple2DBatchVertex* out, u16 base,
                             u16* indices);

// One per group and End, shared by the passes over the group's caches. Lives on the stack of the flush.
//
// The quads of a pass are prepared first and handed to GL in one buffer upload; then consecutive quads that
// agree in texture, blending and depth state are drawn with one call (their colours travel in the vertices):
// one quad as a four-vertex strip, several as an indexed triangle list whose triangles are the strips'
// triangles in the same order and orientation, so the pixels are those of one draw per quad. Triangle lists
// recorded under no world matrix are copied behind the quads, their depth added to their vertices and their
// repeated corners shared through indices of their own, and consecutive lists that agree in state are drawn
// with one indexed call as well: the same triangles, in the same order, from the same vertex values. Every
// change of state draws the collected run first.
struct Simple2DSystem::FlushState
{
    explicit FlushState(Simple2DFlushStats& flushStats);
    FlushState(const FlushState&) = delete;
    FlushState& operator=(const FlushState&) = delete;
    // Draws what is left and unbinds the quad buffers, so other drawing finds client arrays as it expects.
    ~FlushState();

    // The matrices were applied anew: the bound program's uniforms must be uploaded before the next draw.
    void BeginPass();
    // Hands the pass's prepared quads (four vertices each, in drawing order) and then its listVertexCount
    // triangle-list vertices to GL, in one buffer, and the lists' listIndexCount indices (counted from the
    // first list vertex) in another.
    void UploadQuads(const Simple2DBatchVertex* quadVertices, int quadCount,
                     const Simple2DBatchVertex* listVertices, int listVertexCount, const u16* listIndices,
                     int listIndexCount);
    void SetAlphaBlend(bool enable);
    // Hands the colour to the display manager; a program that reads it gets it at its next UseProgram.
    void SetColour(Colour colour);
    // Binds the program (uploading its uniforms) unless it is bound already with current matrices and,
    // when readsColour, the current colour.
    void UseProgram(PROGRAM_INDEX index, bool readsColour);
    // The quad program: its index, and whether quads carry their colour in their vertices.
    PROGRAM_INDEX QuadProgram() const { return quadProgram; }
    bool QuadsCarryColour() const { return quadProgram != PROGRAM_SIMPLE2D; }
    // Binds a 1 x 1 white texture for a quad without texture (the quad program always samples).
    void BindWhite();
    // Adds the uploaded quad number quadSlot to the run, drawing the run first when it does not continue it.
    void AddQuad(int quadSlot);
    // Adds count uploaded triangle-list indices from index number first of the pass's list indices to the
    // run, drawing the run first when it does not continue it.
    void AddListIndices(int first, int count);
    // Makes the world matrix the identity (quads and copied lists are drawn under it).
    void ResetWorld();
    // Draws the collected run.
    void FlushBatch();
    // Before vertices or indices are taken from client memory: no buffer object may stand in for them.
    void UseClientArrays();
    // Points the bound program's float attribute at client memory (stride in bytes); a location below 0
    // (the program lacks the attribute) is skipped.
    static void SetClientAttribute(int location, int components, int stride, const void* data);
    // Draws vertexCount client-memory vertices as primitives of the type (PRIMITIVE_LINES to
    // PRIMITIVE_TRIANGLE_FAN; the caller has checked it).
    static void DrawClientPrimitives(int primitiveType, int vertexCount);
    // Draws a triangle list through indexCount 16-bit indices in client memory.
    static void DrawClientTriangles(u32 indexCount, const u16* indices);

    Simple2DFlushStats& stats;
    int lastDrawType = -1;
    Simple2DVertex vertices[4] = {}; // the current quad's vertices

    int alphaBlend = -1; // -1 until this flush sets it
    bool colourSet = false;
    Colour colour;
    PROGRAM_INDEX program = PROGRAM_NONE;
    PROGRAM_INDEX quadProgram = PROGRAM_SIMPLE2D;
    // The matrices were applied since the bound program last uploaded its uniforms.
    bool uniformsDirty = true;
    // The colour changed since the bound program last uploaded its uniforms.
    bool colourDirty = true;
    bool whiteBound = false;
    bool cullOff = false; // culling turned off for clipped meshes in this flush
    bool worldIdentity = false; // the applied world matrix is known to be the identity
    // This pass copies triangle lists behind its quads (the quad program carries colours, and the texture
    // matrix, which it does not apply, is the identity); and how many vertices it copied.
    bool listsCopied = false;
    int listVertexCount = 0;

    // Which buffer objects are bound: not known yet, the quad buffers, or none (client arrays).
    enum class Buffers
    {
        Unknown,
        Quads,
        Client,
    };
    Buffers buffers = Buffers::Unknown;
    // The chunk of quads the quad program's attributes point into, kListAttributes for the pass's list
    // vertices; -1 when they point elsewhere.
    static constexpr int kListAttributes = -2;
    int attributeChunk = -1;
    // Where the pass's list vertices start in its buffer, in bytes.
    size_t listOffset = 0;
    // The list indices, not the quad indices, are bound as the element buffer.
    bool listIndicesBound = false;
    // The run: quads (first quad, quad count) or list indices (first index, index count).
    bool runIsList = false;
    int runFirst = 0;
    int runCount = 0;
};
} // namespace Vellum
