// The engine's batched 2D renderer: between Begin and End every 2D draw (UI layers, the HUD, fonts, the
// developer menu, immediate primitives) is stored as a small record in fixed-capacity caches of one of
// several draw groups; End draws the groups one after the other, each under its own transform, with the
// depth of every record taken from its order key.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/matrix.h"
#include "engine/containers/vector2.h"
#include "engine/texture/texture2d.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
class ITextureAtlasRecord;
class TriClipperTree;
struct QUADCUSTOMVERTEX;
struct Simple2DBatchVertex;
struct TriClipperNode;

// How a record is drawn.
enum DrawType : int
{
    DRAWTYPE_QUAD = 0,       // a textured or plain quad: four vertices built at flush time
    DRAWTYPE_UVCACHED = 1,   // a quad of a texture with an opaque-region mesh: the mesh clipped to the quad
    DRAWTYPE_PRIMITIVES = 2, // a batch of the caller's QUADCUSTOMVERTEX vertices
};

// The blend mode of the recording calls.
enum Simple2DBlendMode : int
{
    BLENDMODE_AUTO = 0,   // blended when the colour's alpha is not 255 or the texture has alpha
    BLENDMODE_BLEND = 1,  // always blended
    BLENDMODE_OPAQUE = 2, // never blended (so is any other value)
};

// Primitive types of a primitive batch.
enum Simple2DPrimitiveType : int
{
    PRIMITIVE_LINES = 1,
    PRIMITIVE_LINE_STRIP = 2,
    PRIMITIVE_TRIANGLES = 3,
    PRIMITIVE_TRIANGLE_STRIP = 4,
    PRIMITIVE_TRIANGLE_FAN = 5,
};

// The part of the depth range that one End uses: 0 is the near end, 1 the far end.
// Valid when 0 <= nearRange <= farRange <= 1.
struct DepthRange
{
    float farRange;
    float nearRange;

    constexpr DepthRange(float farValue, float nearValue) : farRange(farValue), nearRange(nearValue) {}
};
// The whole range (far 1, near 0): what every UI layer is drawn with.
inline constexpr DepthRange kFullDepthRange{1.0f, 0.0f};
// Handed to End (this object, not a copy), no depth is added: every record keeps the z it was recorded with
// (a quad record lies at z 0), for drawing that is depth-tested against a scene as it would be drawn alone.
inline constexpr DepthRange kRecordedDepth{0.0f, 0.0f};

// One vertex of a flushed quad: 20 bytes.
struct Simple2DVertex
{
    float x, y, z;
    float u, v;
};
inline constexpr u32 kSimple2DVertexSize = 20;
static_assert(sizeof(Simple2DVertex) == kSimple2DVertexSize, "five packed floats");

struct QuadCache;
// Writes all five components of the four vertices of a quad, in the order top-left, bottom-left, top-right,
// bottom-right, depth included (the flush's depth is not passed in); replaces the built-in corners. The
// record's texture rectangle is already inset by half a texel.
using QuadVertexCallback = void (*)(const QuadCache* record, Simple2DVertex* vertices);

// One recorded quad.
struct QuadCache
{
    Vector2 position; // the centre
    Vector2 size;     // full width and height
    float rotation;   // degrees, counter-clockwise with y up
    // The texture coordinates of the left, right, top and bottom edges. v grows downwards while y grows
    // upwards; uLeft > uRight or vTop > vBottom mirrors the picture.
    float uLeft;
    float uRight;
    float vTop;
    float vBottom;
    u8 alpha;
    u8 red;
    u8 green;
    u8 blue;
    QuadVertexCallback callback; // null: the built-in corners

    Colour GetColour() const { return Colour(red, green, blue, alpha); }
};

// One recorded primitive batch. The vertices and the atlas record belong to the caller and must stay
// valid and unchanged until End.
struct TriCache
{
    const ITextureAtlasRecord* atlasRecord; // its page replaces the item's texture at draw time; may be null
    Matrix44 world;                         // the world-stack top when recorded (the flush adds the depth)
    const QUADCUSTOMVERTEX* vertices;
    int vertexCount;
    int primitiveType; // Simple2DPrimitiveType
};

// One entry of a draw cache.
struct DrawCacheItem
{
    SmartPtr<Texture2D> texture; // may be empty; held until the item is overwritten or the caches are freed
    // The group's record count right after this item was added (the first item of a block has 1), plus the
    // caller's offset. Decides the depth and the place among the other cache's items.
    u32 order = 0;
    s32 depthFunc = -1; // handed to SetDepthFunc; -1 keeps the current function
    s32 srcBlend = -1;  // handed with dstBlend to SetSrcDestBlend; -1 keeps the current factor
    s32 dstBlend = -1;
    DrawType drawType = DRAWTYPE_QUAD;
    bool alphaBlend = false;
    void* quadData = nullptr; // QuadCache (quads and UV-cached quads) or TriCache (primitive batches)

    QuadCache* GetQuad() const { return static_cast<QuadCache*>(quadData); }
    TriCache* GetTri() const { return static_cast<TriCache*>(quadData); }
};

// A fixed-capacity array of items: allocated by Init, appended to during a block, emptied by Begin.
struct Simple2DDrawCache
{
    DrawCacheItem* items = nullptr; // owned
    int count = 0;

    DrawCacheItem* Begin() const { return items; }
    DrawCacheItem* End() const { return items + count; }
    bool IsEmpty() const { return count == 0; }
};

// What the last End issued (for tests, tools and benchmarks).
struct Simple2DFlushStats
{
    u32 drawCalls = 0;   // GL draw calls
    u32 quads = 0;       // quads drawn (DRAWTYPE_QUAD records)
    u32 triangles = 0;   // triangles drawn: two a quad, and those of the triangle lists, strips and fans
    u32 textureSets = 0; // textures set on the GPU
    u32 programBinds = 0;
};

// Main (render) thread only; no locks. All storage is allocated by Init: recording and flushing allocate
// nothing.
class Simple2DSystem
{
public:
    struct DrawGroup
    {
        Simple2DDrawCache drawCache;   // records drawn with blending, and everything not routed below
        Simple2DDrawCache opaqueCache; // records drawn without blending
        int max_draw_cache = 0;        // the capacity of each of the two caches
        Matrix44 transform;            // loaded into the projection stack when the group is drawn

        int GetCacheCount() const { return drawCache.count + opaqueCache.count; }
    };

    // The records of one default group and the room added for quads and batches of the default group.
    static constexpr int kDefaultGroupCapacity = 1000;
    static constexpr int kDefaultCallerGroupCount = 2;

    // The one instance, made on first use (no arrays until Init).
    static Simple2DSystem* GetInstance();

    Simple2DSystem() = default;
    ~Simple2DSystem();
    Simple2DSystem(const Simple2DSystem&) = delete;
    Simple2DSystem& operator=(const Simple2DSystem&) = delete;

    // groupCount caller groups (2 when not positive) plus the default group, the last, with the 480 x 320
    // logical screen's view-projection. capacities (may be null: 1000 each) holds one record capacity per
    // caller group; a negative capacity is reported and taken as 0. Calling it again frees the old arrays.
    void Init(int groupCount, const int* capacities);
    // Frees the arrays (and the items' texture references) and drops the bound texture. The counters keep
    // their values; Init may be called again.
    void Destroy();

    // Opens a block: every record of the previous block is discarded and every group's transform but the
    // default group's becomes the identity. Inside a block this is reported and the open block is dropped.
    void Begin();
    // Closes the block and draws every group that holds records, each under its transform, with the depth
    // of the records inside depthRange (null: the whole range). opaqueFirst draws each group's opaque records
    // newest first, then its blended ones oldest first; otherwise both merge in order of their order keys.
    // Outside a block this is reported and whatever the counts still describe is drawn. Needs the GL context.
    void End(bool opaqueFirst, const DepthRange* depthRange);
    bool IsInStartEndBlock() const { return inStartEndBlock; }
    // Blocks opened so far (wraps around): tells callers that keep data for a block's records when a new
    // block has begun.
    u32 GetBlockCount() const { return blockCount; }

    // Copies m into the group's transform; an index outside the groups is reported and ignored.
    void SetGlobalTransform(int index, const Matrix44& m);
    // The group that records go into; not changed by Begin or End.
    void SetCurrentGlobalTransform(int index) { curr_global_transform = index; }
    int GetCurrentGlobalTransform() const { return curr_global_transform; }

    // Records a quad centred on position, of full size, turned counter-clockwise by rotation degrees, showing
    // the texture rectangle (texture may be empty: a plain quad in colour). blendMode is a Simple2DBlendMode;
    // orderOffset (-1 for none) is added to the order key, moving the quad nearer (positive) and past other
    // records of the other cache; depthFunc, srcBlend and dstBlend (-1 to keep) are set while it is drawn.
    // A full cache or quad array is reported and the quad is dropped.
    void DrawQuad(const SmartPtr<Texture2D>& texture, const Vector2& position, const Vector2& size,
                  float rotation, float uLeft, float uRight, float vTop, float vBottom, const Colour& colour,
                  QuadVertexCallback callback, int blendMode, int orderOffset, int depthFunc, int srcBlend,
                  int dstBlend);
    // Records count of the caller's vertices (kept by pointer until End) as primitives of primitiveType
    // (Simple2DPrimitiveType), under the world-stack top of this moment. Null vertices or count 0 record
    // nothing. A full cache or batch array is reported and the batch is dropped.
    void DrawPrimitives(const SmartPtr<Texture2D>& texture, const QUADCUSTOMVERTEX* vertices, int count,
                        int primitiveType, int blendMode);
    // The same with the texture of an atlas record, read when drawn; always in the blended cache, drawn
    // with blending unless blendMode is BLENDMODE_OPAQUE. A null record records nothing.
    void DrawAtlasPrimitives(const ITextureAtlasRecord* record, const QUADCUSTOMVERTEX* vertices, int count,
                             int primitiveType, int blendMode);

    // Inspection (tests, tools).
    int GetGroupCount() const { return max_global_trans; }
    // Null for an index outside the groups, or before Init.
    const DrawGroup* GetGroup(int index) const;
    int GetQuadCacheCount() const { return noq; }
    int GetTriCacheCount() const { return notri; }
    int GetMaxQuadCaches() const { return max_quad_caches; }
    int GetMaxTriCaches() const { return max_tri_caches; }
    const QuadCache* GetQuadCaches() const { return quadCaches; }
    const TriCache* GetTriCaches() const { return triCaches; }
    // The texture the flush last set on the GPU.
    const SmartPtr<Texture2D>& GetBoundTexture() const { return boundTexture; }

    const Simple2DFlushStats& GetLastFlushStats() const { return stats; }

    // The default group's fixed transform: the 480 x 320 logical screen centred on the origin, y up,
    // z divided by 1001.
    static Matrix44 MakeDefaultGroupTransform();
    // The z of the near and far ends of range in the space that records are drawn in under the projection
    // and view matrices: the planes of normalised depth 0 and 1 taken back through their inverse.
    static void GetDepthPlanes(const Matrix44& projection, const Matrix44& view, const DepthRange& range,
                               float& nearZ, float& farZ);
    // The four corners of a quad in strip order (top-left, bottom-left, top-right, bottom-right) at depth,
    // turned counter-clockwise by its rotation with the engine's table sine, with its texture rectangle as it
    // stands (the flush insets it first).
    static void ComputeQuadVertices(const QuadCache& quad, float depth, Simple2DVertex vertices[4]);
    // The z of a record: the highest order of recordCount records lies at nearZ, order 0 would lie at farZ.
    static float OrderToDepth(u32 order, u32 recordCount, float nearZ, float farZ);

private:
    struct FlushState;
    struct MergedSequence;
    struct ForwardSequence;
    struct BackwardSequence;

    void FreeArrays();
    // The current group for a recording call, or null after the report when there is none.
    DrawGroup* RecordingGroup();
    // The next item of cache, or null after the report when the cache is full.
    DrawCacheItem* AppendItem(DrawGroup& group, Simple2DDrawCache& cache);
    DrawCacheItem* AppendTriItem(DrawGroup& group, Simple2DDrawCache& cache,
                                 const SmartPtr<Texture2D>& texture, bool alphaBlend,
                                 const ITextureAtlasRecord* record, const QUADCUSTOMVERTEX* vertices,
                                 int count, int primitiveType);

    struct PassDepth;
    struct PassRenderState;

    void FlushGroup(DrawGroup& group, bool opaqueFirst, const DepthRange* depthRange);
    // One pass over a sequence of records: begin the pass, upload its quads, draw every record.
    template <typename Sequence>
    void FlushCache(DrawGroup& group, Sequence items, FlushState& state, const DepthRange* depthRange);
    // Applies the matrix stacks, opens the pass and finds its depth planes.
    PassDepth BeginPass(const DrawGroup& group, const DepthRange& depthRange, FlushState& state);
    // Prepares the vertices of the pass's quad records (at most max_quad_caches) and of its copied triangle
    // lists and hands them to GL in one piece. Returns how many quads there are.
    template <typename Sequence> int UploadQuads(Sequence quads, const PassDepth& depth, FlushState& state);
    // Issues the records in sequence order, switching depth function and blend where a record asks.
    template <typename Sequence>
    void DrawItems(Sequence items, const PassDepth& depth, int quadCount, PassRenderState& renderState,
                   FlushState& state);
    // Whether a primitive record of this pass is drawn from the pass's buffer: a triangle list under no world
    // matrix that still fits behind the copied lists before it (listCursor indices, one per vertex recorded).
    bool IsCopiedList(const DrawCacheItem& item, int listCursor, bool listsCopied) const;
    // Sets the state of a copied list and adds its indices (from index number first of the pass's lists).
    void DrawListVertices(DrawCacheItem& item, int first, FlushState& state);
    // The texture a primitive record is drawn with: its atlas record's page where it has one.
    static SmartPtr<Texture2D> PrimitiveTexture(const DrawCacheItem& item);
    // The four vertices of a quad record as drawn: texture rectangle inset by half a texel, corners built
    // (or given by the record's callback).
    void PrepareQuad(DrawCacheItem& item, float depth, FlushState& state, Simple2DBatchVertex vertices[4]);
    void DrawUVCachedItem(DrawCacheItem& item, float depth, bool inOpaqueCache, FlushState& state);
    // Sets the state of a quad record and adds its prepared vertices (quad number quadSlot of the pass).
    // blendKeepsOpaque: the blend factors in force draw a fragment of alpha 1 as it is.
    void DrawQuadVertices(DrawCacheItem& item, int quadSlot, bool typeChanged, bool blendKeepsOpaque,
                          FlushState& state);
    // Whether every fragment of a quad record has alpha 1: colour alpha 255 on no texture, or on a texture
    // without alpha.
    static bool HasOpaqueFragments(const DrawCacheItem& item);
    void DrawUVCachedGeometry(DrawCacheItem& item, const TriClipperTree& tree, const TriClipperNode& node,
                              u32 first, u32 end, FlushState& state);
    void DrawTriCache(DrawCacheItem& item, float depth, FlushState& state);
    // Makes texture the one set on the GPU: unsets the bound texture (passing unsetArgument), sets texture.
    void BindTexture(const SmartPtr<Texture2D>& texture, bool unsetArgument, FlushState& state);

    bool inStartEndBlock = false;
    u32 blockCount = 0;
    DrawGroup* groups = nullptr;     // max_global_trans groups, owned
    QuadCache* quadCaches = nullptr; // max_quad_caches records, owned
    TriCache* triCaches = nullptr;   // max_tri_caches records, owned
    // Four vertices for each quad a flush pass can hold (max_quad_caches), owned; filled by the flush.
    Simple2DBatchVertex* quadVertices = nullptr;
    // The vertices of the triangle lists a pass copies behind its quads, and their indices
    // (kSimple2DListVertices each), owned.
    Simple2DBatchVertex* listVertices = nullptr;
    u16* listIndices = nullptr;
    int noq = 0;
    int notri = 0;
    int max_global_trans = 0;
    int max_quad_caches = 0;
    int max_tri_caches = 0;
    int curr_global_transform = 0;
    SmartPtr<Texture2D> boundTexture;
    Simple2DFlushStats stats;
};
} // namespace Vellum
