// The core material of an animated model's mesh: copies the mesh's file material, loads its diffuse texture
// and builds the shared core program with the skinning defines for the mesh's bone weights and the driver's
// bone limit. The per-batch skinned draw comes with the skin model files, whose meshes, draw batches and
// poses it reads; until then a skinned surface draws nothing.
#pragma once

#include "engine/renderer/scenegraph/zephrane/zephranecorematerial.h"
#include "engine/resources/gles2contextlistener.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
struct GameSkinModel_DrawSurf;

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
    void Draw(int pass, SceneGraph& scene, Renderer::DrawSurface_Ref& surface) override;
    // When dirty: "USE_SKINNING" and "BONEWEIGHTS_USED_<n>" (with n bone weights above 0),
    // "USE_DIFFUSE_TEXTURE" (with a texture), "MAX_BONES_TOTAL <the shader manager's bone limit>",
    // "USE_IMAGE_BASED_LIGHTING" (self-illumination below 0.01) and "USE_SPECULAR" (specular level above
    // 0.01), then the program.
    bool BuildShader() override;

    // The program and buffer are forgotten and the material marked dirty.
    void OnContextLost(DisplayManager* displayManager) override;
    // Builds the program again.
    void OnContextRestored(DisplayManager* displayManager) override;

    bool IsUploaded() const { return m_uploaded; }

private:
    GameSkinModel_DrawSurf* m_surface = nullptr;
    s32 m_boneWeightsUsed = 0;
    u32 m_vertexBuffer = 0;
    bool m_uploaded = false;
};
} // namespace Vellum
