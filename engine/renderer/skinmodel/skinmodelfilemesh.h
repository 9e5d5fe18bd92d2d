// One mesh of a skinned model: a plain triangle list of vertices, each weighted to up to three bones, its
// material and box, and the draw batches that split it into runs whose bones fit the shader's palette.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/renderer/binmodel/binmodelbounds.h"
#include "engine/renderer/scenegraph/scenematerial.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <memory>
#include <vector>

namespace Vellum
{
// One bone's share of a vertex. boneIndex names a bone of the model's bone list until the mesh is batched,
// and a slot of its draw batch's palette afterwards.
struct SkinModelBoneIndex
{
    float weight = 0.0f;
    u32 boneIndex = 0;
};

struct SkinModelVertex
{
    Vector3T<float> position = Vector3T<float>(0.0f, 0.0f, 0.0f);
    Vector3T<float> normal = Vector3T<float>(0.0f, 0.0f, 0.0f);
    // v is already flipped (1 - v of the file).
    Vector2T<float> uv = Vector2T<float>(0.0f, 0.0f);
    // Red, green, blue, alpha as stored; an alpha below 1 makes the mesh's material blend.
    Vector4T<float> colour = Vector4T<float>(1.0f, 1.0f, 1.0f, 1.0f);
    std::vector<SkinModelBoneIndex> weights;

    // Keeps at most limit weights (a limit below 1 counts as 1): the smallest goes first (the last of equal
    // ones), its value shared evenly among those left, so the sum is kept. A vertex without weights gets
    // one of 1.0 to bone 0. Logs "Weights don't add up to 1" when the sum is more than 0.01 away from 1
    // (nothing is rescaled). True when a weight was removed.
    bool LimitBoneWeights(s32 limit);
};

// A contiguous run of a mesh's vertices drawn with one bone palette.
struct SkinModelDrawBatch
{
    // Three times the batch's triangle count.
    u32 vertexCount = 0;
    // Index of the batch's first vertex; batches follow one another from 0 without gaps.
    u32 firstVertex = 0;
    // Model bone indices; palette slot i is the bone a batched weight with boneIndex i refers to.
    std::vector<s32> palette;
};

class SkinModelFileMesh
{
public:
    using SkinModelVertex = Vellum::SkinModelVertex;
    using SkinModelBoneIndex = Vellum::SkinModelBoneIndex;
    using DrawBatch = SkinModelDrawBatch;

    SkinModelFileMesh() = default;
    virtual ~SkinModelFileMesh() = default;
    SkinModelFileMesh(const SkinModelFileMesh&) = delete;
    SkinModelFileMesh& operator=(const SkinModelFileMesh&) = delete;

    // Vertices 3t, 3t + 1 and 3t + 2 make triangle t; a last one or two vertices belong to no triangle.
    u32 GetTriangleCount() const { return u32(m_vertices.size() / 3); }

    std::vector<SkinModelVertex> m_vertices;
    // In creation order; owned.
    std::vector<std::unique_ptr<DrawBatch>> m_drawBatches;
    AsciiString m_name;
    SceneMaterial m_material;
    // The vertices' box in the mesh's own (bind-pose) space; empty until the mesh's "verts" chunk.
    BinModelBounds m_bounds;
    // The largest weight count of the mesh's vertices; 0 until counted.
    s32 m_weightsPerVertex = 0;
};
} // namespace Vellum
