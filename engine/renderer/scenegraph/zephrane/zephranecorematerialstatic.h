// The core material of a static model's mesh: copies the mesh's file material, loads its diffuse texture,
// builds the shared core program with the static defines, uploads the mesh once into a vertex buffer and an
// index buffer holding the eight view-sorted triangle lists, and draws the list of the surface's view octant.
#pragma once

#include "engine/renderer/scenegraph/zephrane/zephranecorematerial.h"
#include "engine/resources/gles2contextlistener.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
struct GameBinModel_DrawSurf;

class Zephrane_CoreMaterial_Static : public Zephrane_CoreMaterial, public GLES2ContextListener
{
public:
    static constexpr const char* kMaterialName = "Zephrane_CoreMaterial_STATIC";

    // The GPU vertex: position, normal, colour (red, green, blue, alpha), u, v; 48 bytes.
    struct VertexFormat
    {
        float position[3];
        float normal[3];
        float colour[4];
        float uv[2];
    };
    static_assert(sizeof(VertexFormat) == 48, "static core vertices are twelve floats");

    // The file material's properties under the name above (so the material starts dirty); no buffers yet.
    explicit Zephrane_CoreMaterial_Static(const BinModelMaterial& fileMaterial);
    // Deletes the buffers when they exist.
    ~Zephrane_CoreMaterial_Static() override;

    // The surface it draws: not owned, set by the scene right after construction.
    void SetSurface(GameBinModel_DrawSurf* surface) { m_surface = surface; }
    GameBinModel_DrawSurf* GetSurface() const { return m_surface; }

    // Loads the diffuse texture, then builds the program.
    void Prepare() override;
    bool SupportsPass(int pass) const override { return pass == 0; }
    // The static draw, for pass 0 while the scene graph's static switch is on.
    void Draw(int pass, SceneGraph& scene, Renderer::DrawSurface_Ref& surface) override;
    // When dirty: the defines "USE_STATIC", "USE_DIFFUSE_TEXTURE" (with a texture),
    // "USE_IMAGE_BASED_LIGHTING" (self-illumination below 0.01) and "USE_SPECULAR" (specular level above
    // 0.01), then the program.
    bool BuildShader() override;

    // Creates both buffers from the surface's mesh, once.
    void UploadBuffers();
    void DrawSurface(SceneGraph& scene, Renderer::DrawSurface_Ref& surface);

    // The lost buffers are forgotten (not deleted) and the material is marked dirty; the next draw uploads.
    void OnContextLost(DisplayManager* displayManager) override;
    // Builds the program again.
    void OnContextRestored(DisplayManager* displayManager) override;

    bool IsUploaded() const { return m_uploaded; }
    u32 GetVertexBuffer() const { return m_vertexBuffer; }
    u32 GetIndexBuffer() const { return m_indexBuffer; }
    const std::vector<VertexFormat>& GetVertices() const { return m_vertices; }
    // Where the octant's triangle list starts in the index buffer and how many indices it holds.
    u32 GetIndexByteOffset(int octant) const;
    u32 GetIndexCount(int octant) const;

    // The GPU vertex of a bin model vertex.
    static VertexFormat MakeVertex(const struct BinModelVertex& vertex);

private:
    GameBinModel_DrawSurf* m_surface = nullptr;
    std::vector<VertexFormat> m_vertices;
    u32 m_vertexBuffer = 0;
    u32 m_indexBuffer = 0;
    bool m_uploaded = false;
    // The byte offset and index count of each octant's list, as uploaded.
    u32 m_listOffset[8] = {};
    u32 m_listCount[8] = {};
};
} // namespace Vellum
