// The skinned core material's set-up, defines, and the draw that feeds its mesh and the pose's palettes to
// the GL side.
#include "engine/renderer/scenegraph/zephrane/gamescenezephranecorematerialskinmodel.h"

#include "engine/debug/debugreport.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/renderer/scenegraph/gameskinmodel.h"
#include "engine/renderer/scenegraph/scenegraph.h"
#include "engine/renderer/skinmodel/skinmodelfile.h"

#include <string>

namespace Vellum
{
// Turns one mesh of an animated model into skinned draw batches. The constructor copies the file
// material and leaves this one dirty, so that Prepare builds a program whose defines follow the
// bone weights, texture and light levels. At draw time the mesh's vertices are converted and
// handed over once, while the bone palettes are gathered anew from the owner's pose for every
// draw. The surface must be set before drawing and the bone weight count before Prepare.
GameScene_Zephrane_CoreMaterial_Skinmodel::GameScene_Zephrane_CoreMaterial_Skinmodel(
    const SceneMaterial& fileMaterial)
{
    fileMaterial.CopyPropertiesTo(*this);
    SetName(AsciiString(kMaterialName));
    // A name other than the default's: the program must be built.
    SetDirty(true);
}

GameScene_Zephrane_CoreMaterial_Skinmodel::VertexFormat GameScene_Zephrane_CoreMaterial_Skinmodel::MakeVertex(
    const Vector3T<float>& position, const Vector3T<float>& normal, const float* weights, const s32* slots,
    s32 count, const Vector4T<float>& colour, const Vector2T<float>& uv)
{
    VertexFormat vertex = {{position.x, position.y, position.z},
                           {normal.x, normal.y, normal.z},
                           {0.0f, 0.0f, 0.0f},
                           {0.0f, 0.0f, 0.0f},
                           {colour.x, colour.y, colour.z, colour.w},
                           {uv.x, uv.y}};
    // Weights past the third are dropped and the rest are not rescaled. Two weights 0.7 and 0.3
    // become 0.7, 0.3, 0, with the unused slot left at 0.
    for (s32 i = 0; i < count && i < 3; ++i)
    {
        vertex.weights[i] = weights[i];
        vertex.slots[i] = float(slots[i]);
    }
    return vertex;
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::Prepare()
{
    // The texture has to be loaded before the program is built, since BuildShader tests for it
    // when choosing USE_DIFFUSE_TEXTURE.
    PrepareTextureAndShader();
}

bool GameScene_Zephrane_CoreMaterial_Skinmodel::BuildShader()
{
    if (!IsDirty())
    {
        return false;
    }
    SetDirty(false);
    // Defines from an earlier build would otherwise pile up, and one that no longer applies would
    // stay in force.
    m_defines.clear();
    if (m_boneWeightsUsed > 0)
    {
        AddDefine(AsciiString("USE_SKINNING"));
        AddDefine(AsciiString(("BONEWEIGHTS_USED_" + std::to_string(m_boneWeightsUsed)).c_str()));
    }
    if (GetDiffuseTexture())
    {
        AddDefine(AsciiString("USE_DIFFUSE_TEXTURE"));
    }
    const int bones = GLES2ShaderManager::GetInstance().GetMaxTotalBones();
    AddDefine(AsciiString(("MAX_BONES_TOTAL " + std::to_string(bones)).c_str()));
    // Compared as double: a level stored as 0.01f is about 0.0099999998, so it still counts as
    // below 0.01 here and does not count as above it in the specular test.
    if (double(GetSelfIlluminationLevel()) < 0.01)
    {
        AddDefine(AsciiString("USE_IMAGE_BASED_LIGHTING"));
    }
    if (double(GetSpecularLevel()) > 0.01)
    {
        AddDefine(AsciiString("USE_SPECULAR"));
    }
    return Zephrane_CoreMaterial::BuildShader();
}

const SkinModelFileMesh* GameScene_Zephrane_CoreMaterial_Skinmodel::GetMesh() const
{
    // Negative indices are turned away before the cast to size_t. The pointer returned is borrowed
    // from the model file's mesh list.
    if (m_surface == nullptr || m_surface->owner == nullptr || m_surface->meshIndex < 0)
    {
        return nullptr;
    }
    const auto& meshes = m_surface->owner->GetSkinModelFile().GetMeshes();
    return size_t(m_surface->meshIndex) < meshes.size() ? meshes[size_t(m_surface->meshIndex)].get()
                                                        : nullptr;
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::Draw(int pass, SceneGraph& scene,
                                                     Renderer::DrawSurface_Ref& surface)
{
    if (pass == 0 && scene.m_drawSkinned)
    {
        DrawSurface(scene, surface);
    }
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::DrawSurface(SceneGraph& scene,
                                                            Renderer::DrawSurface_Ref& surface)
{
    const SkinModelFileMesh* mesh = GetMesh();
    if (mesh == nullptr)
    {
        return;
    }
    if (!m_verticesGiven)
    {
        std::vector<VertexFormat> vertices;
        vertices.reserve(mesh->m_vertices.size());
        for (const SkinModelVertex& vertex : mesh->m_vertices)
        {
            float weights[3] = {};
            s32 slots[3] = {};
            const s32 count = s32(vertex.weights.size() < 3 ? vertex.weights.size() : 3);
            for (s32 i = 0; i < count; ++i)
            {
                weights[i] = vertex.weights[size_t(i)].weight;
                slots[i] = s32(vertex.weights[size_t(i)].boneIndex);
            }
            vertices.push_back(
                MakeVertex(vertex.position, vertex.normal, weights, slots, count, vertex.colour, vertex.uv));
        }
        UploadVertices(vertices);
    }

    // GetMesh returned a mesh, so the surface and its owner are known to be set.
    const SmartPtr<AnimationPose>& pose = m_surface->owner->GetPose();
    if (!pose)
    {
        return;
    }
    // Every palette is gathered before the draw, as the pose keeps only the last subset.
    m_palettes.clear();
    m_batches.clear();
    for (const std::unique_ptr<SkinModelDrawBatch>& drawBatch : mesh->m_drawBatches)
    {
        Batch batch;
        batch.firstVertex = s32(drawBatch->firstVertex);
        batch.vertexCount = s32(drawBatch->vertexCount);
        // GenerateSubset has to return the number of matrices it leaves in m_subset, because the
        // offsets below are summed from these sizes.
        batch.paletteSize = s32(pose->GenerateSubset(drawBatch->palette));
        m_palettes.insert(m_palettes.end(), pose->m_subset.begin(), pose->m_subset.end());
        m_batches.push_back(batch);
    }
    // The palettes lie end to end in batch order; point each batch at its own once the list is complete.
    size_t offset = 0;
    // Pointers taken while m_palettes was still growing could dangle after a reallocation. Palette
    // sizes 20, 0 and 12 give the first batch offset 0, the second a null palette and the third
    // offset 20.
    for (Batch& batch : m_batches)
    {
        batch.palette = batch.paletteSize > 0 ? m_palettes.data() + offset : nullptr;
        offset += size_t(batch.paletteSize);
    }
    // The batches point into m_palettes, so they hold only until the next draw clears it.
    DrawBatches(scene, surface, m_batches.data(), m_batches.size());
}
} // namespace Vellum
