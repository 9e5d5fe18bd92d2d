// The core material of an animated model's mesh: copies the mesh's file material, loads its diffuse texture,
// builds the shared core program with the skinning defines for the mesh's bone weights and the driver's bone
// limit, uploads the mesh's vertices once and draws them batch by batch, each batch with the palette of
// skinning matrices its bones take from the owner model's pose.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/renderer/scenegraph/zephrane/zephranecorematerial.h"
#include "engine/resources/gles2contextlistener.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
struct GameSkinModel_DrawSurf;
class SkinModelFileMesh;

class GameScene_Zephrane_CoreMaterial_Skinmodel : public Zephrane_CoreMaterial, public GLES2ContextListener
{
public:
    static constexpr const char* kMaterialName = "Zephrane_CoreMaterial_SKINNED";

    // The GPU vertex: position, normal, three bone weights, three palette slots (as floats), colour (red,
    // green, blue, alpha), u, v; 72 bytes.
    struct VertexFormat
    {
        float position[3];
        float normal[3];
        float weights[3];
        float slots[3];
        float colour[4];
        float uv[2];
    };
    static_assert(sizeof(VertexFormat) == 72, "skinned core vertices are eighteen floats");

    // One draw batch: a run of the mesh's vertices and the palette of world-space bone matrices their slots
    // index (not owned; at most the shader manager's bone limit).
    struct Batch
    {
        s32 firstVertex = 0;
        s32 vertexCount = 0;
        const Matrix44T<float>* palette = nullptr;
        s32 paletteSize = 0;
    };

    // The GPU vertex of a mesh vertex with count bone weights (weights[i] to palette slot slots[i]): the
    // first three are kept, missing ones are weight 0 to slot 0.
    static VertexFormat MakeVertex(const Vector3T<float>& position, const Vector3T<float>& normal,
                                   const float* weights, const s32* slots, s32 count,
                                   const Vector4T<float>& colour, const Vector2T<float>& uv);

    // The file material's properties under the name above (so the material starts dirty).
    explicit GameScene_Zephrane_CoreMaterial_Skinmodel(const SceneMaterial& fileMaterial);
    // Deletes the vertex buffer when it exists.
    ~GameScene_Zephrane_CoreMaterial_Skinmodel() override;

    // The surface it draws: not owned, set by the scene right after construction.
    void SetSurface(GameSkinModel_DrawSurf* surface) { m_surface = surface; }
    GameSkinModel_DrawSurf* GetSurface() const { return m_surface; }
    // The bone weights each vertex of the mesh carries (0 to 4). Takes effect at the next build.
    void SetBoneWeightsUsed(s32 count) { m_boneWeightsUsed = count; }
    s32 GetBoneWeightsUsed() const { return m_boneWeightsUsed; }

    // Loads the diffuse texture, then builds the program.
    void Prepare() override;
    bool SupportsPass(int pass) const override { return pass == 0; }
    // Pass 0, while the scene graph draws skinned surfaces: DrawSurface.
    void Draw(int pass, SceneGraph& scene, Renderer::DrawSurface_Ref& surface) override;
    // Uploads the surface's mesh (once), then draws its draw batches, each with the palette of its bones from
    // the owner's pose (finalised when the model was submitted). Nothing without a surface, a mesh or a pose.
    void DrawSurface(SceneGraph& scene, Renderer::DrawSurface_Ref& surface);
    // When dirty: "USE_SKINNING" and "BONEWEIGHTS_USED_<n>" (with n bone weights above 0),
    // "USE_DIFFUSE_TEXTURE" (with a texture), "MAX_BONES_TOTAL <the shader manager's bone limit>",
    // "USE_IMAGE_BASED_LIGHTING" (self-illumination below 0.01) and "USE_SPECULAR" (specular level above
    // 0.01), then the program.
    bool BuildShader() override;

    // The program and buffer are forgotten and the material marked dirty.
    void OnContextLost(DisplayManager* displayManager) override;
    // Builds the program again.
    void OnContextRestored(DisplayManager* displayManager) override;

    // Creates the vertex buffer from the vertices, once; the list is kept, and the draw after a context loss
    // uploads it again.
    void UploadVertices(const std::vector<VertexFormat>& vertices);
    // The skinned draw of the uploaded vertices: render state, matrices, textures and uniforms as every core
    // material, the vertex attributes, then per batch its palette and its triangles. Nothing without a
    // program, without uploaded vertices or when the program has no "IN_bone_mats"; a batch whose palette is
    // larger than the bone limit or whose vertices run past the upload is logged and left out.
    void DrawBatches(SceneGraph& scene, Renderer::DrawSurface_Ref& surface, const Batch* batches,
                     size_t count);

    bool IsUploaded() const { return m_uploaded; }
    u32 GetVertexBuffer() const { return m_vertexBuffer; }
    const std::vector<VertexFormat>& GetVertices() const { return m_vertices; }

private:
    void CreateVertexBuffer();
    // The surface's mesh in its owner's model file; null when the surface names none.
    const SkinModelFileMesh* GetMesh() const;

    GameSkinModel_DrawSurf* m_surface = nullptr;
    bool m_verticesGiven = false;
    std::vector<VertexFormat> m_vertices;
    s32 m_boneWeightsUsed = 0;
    u32 m_vertexBuffer = 0;
    bool m_uploaded = false;
    // Per-draw scratch, kept to spare the allocations: every batch's palette end to end, and the batches.
    std::vector<Matrix44T<float>> m_palettes;
    std::vector<Batch> m_batches;
};
} // namespace Vellum
