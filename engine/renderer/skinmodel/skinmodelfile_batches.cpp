// Splitting skinned meshes into draw batches whose bones fit the vertex shader's matrix palette: triangles
// go first-fit into batches in creation order, each batch's triangles are moved together and their weights
// renamed to palette slots.
#include "engine/renderer/skinmodel/skinmodelfile.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
namespace
{
// Three vertex copies with all their attributes and weights.
struct SkinModelFatTri
{
    SkinModelVertex vertex[3];
};

// A batch being filled: its triangles and the model bones they use, in the order first used.
class SkinModelTemporaryDrawMesh
{
public:
    bool HasBone(s32 bone) const
    {
        for (s32 known : m_palette)
        {
            if (known == bone)
            {
                return true;
            }
        }
        return false;
    }

    // The first slot holding the bone; 0, with a report, when the bone is not in the palette.
    u32 GetPaletteSlot(s32 bone) const
    {
        for (size_t slot = 0; slot < m_palette.size(); ++slot)
        {
            if (m_palette[slot] == bone)
            {
                return u32(slot);
            }
        }
        DEBUG_PANIC("The bonelist should have had this bone index added, how did this happen?");
        return 0;
    }

    // Takes the triangle, its weights renamed to palette slots, when its bones fit within limit. A triangle
    // that does not fit may leave some of its bones in the palette.
    bool TryAddTriangle(SkinModelFatTri triangle, s32 limit)
    {
        for (const SkinModelVertex& vertex : triangle.vertex)
        {
            for (const SkinModelBoneIndex& weight : vertex.weights)
            {
                const s32 bone = s32(weight.boneIndex);
                if (HasBone(bone))
                {
                    continue;
                }
                if (s32(m_palette.size()) >= limit)
                {
                    return false;
                }
                m_palette.push_back(bone);
            }
        }
        for (SkinModelVertex& vertex : triangle.vertex)
        {
            for (SkinModelBoneIndex& weight : vertex.weights)
            {
                weight.boneIndex = GetPaletteSlot(s32(weight.boneIndex));
            }
        }
        m_triangles.push_back(std::move(triangle));
        return true;
    }

    const std::vector<SkinModelFatTri>& GetTriangles() const { return m_triangles; }
    const std::vector<s32>& GetPalette() const { return m_palette; }

private:
    std::vector<SkinModelFatTri> m_triangles;
    std::vector<s32> m_palette;
};
} // namespace

void SkinModelFile::BuildDrawBatches(s32 boneLimit)
{
    for (const std::unique_ptr<SkinModelFileMesh>& mesh : m_meshes)
    {
        DEBUG_LOG("Batching mesh start");
        DEBUG_ASSERT(m_bones.size() > 0);
        const u32 triangleCount = mesh->GetTriangleCount();
        std::vector<std::unique_ptr<SkinModelTemporaryDrawMesh>> working;
        for (u32 t = 0; t < triangleCount; ++t)
        {
            SkinModelFatTri triangle;
            for (u32 corner = 0; corner < 3; ++corner)
            {
                triangle.vertex[corner] = mesh->m_vertices[t * 3 + corner];
            }
            bool taken = false;
            for (const std::unique_ptr<SkinModelTemporaryDrawMesh>& batch : working)
            {
                if (batch->TryAddTriangle(triangle, boneLimit))
                {
                    taken = true;
                    break;
                }
            }
            if (!taken)
            {
                working.push_back(std::make_unique<SkinModelTemporaryDrawMesh>());
                taken = working.back()->TryAddTriangle(triangle, boneLimit);
                DEBUG_ASSERT_MSG(taken, "A triangle of mesh '%s' uses more bones than a batch may hold (%d)",
                                 mesh->m_name.c_str(), boneLimit);
            }
        }

        u32 firstVertex = 0;
        for (const std::unique_ptr<SkinModelTemporaryDrawMesh>& batch : working)
        {
            std::unique_ptr<SkinModelDrawBatch> drawBatch = std::make_unique<SkinModelDrawBatch>();
            drawBatch->vertexCount = u32(batch->GetTriangles().size()) * 3;
            drawBatch->firstVertex = firstVertex;
            drawBatch->palette = batch->GetPalette();
            u32 at = firstVertex;
            for (const SkinModelFatTri& triangle : batch->GetTriangles())
            {
                for (const SkinModelVertex& vertex : triangle.vertex)
                {
                    mesh->m_vertices[at++] = vertex;
                }
            }
            firstVertex += drawBatch->vertexCount;
            mesh->m_drawBatches.push_back(std::move(drawBatch));
        }
    }
}
} // namespace Vellum
