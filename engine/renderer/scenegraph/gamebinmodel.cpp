// The static model's surfaces and their hand-over to the scene graph.
#include "engine/renderer/scenegraph/gamebinmodel.h"

#include "engine/renderer/scenegraph/scenegraph.h"

namespace Vellum
{
GameBinModel::GameBinModel(const BinModelFile& file) : m_file(&file)
{
    // The list gets its full length before it is filled, and entry i stands for mesh i, so m_index
    // and list position agree.
    m_surfaces.resize(file.GetMeshCount());
    for (u32 i = 0; i < file.GetMeshCount(); ++i)
    {
        const BinModelFileMesh& mesh = *file.GetMesh(i);
        GameBinModel_DrawSurf& surface = m_surfaces[i];
        surface.m_owner = this;
        surface.m_index = int(i);
        surface.m_name = mesh.m_name;
        surface.m_sourceMaterial = &mesh.m_material;
        surface.m_bounds = mesh.m_bounds;
    }
}

void GameBinModel::AddToScene(SceneGraph& scene)
{
    for (GameBinModel_DrawSurf& surface : m_surfaces)
    {
        // The box is passed in mesh space and the scene graph transforms its own copy, so
        // surface.m_bounds stays unchanged between frames. Make reads the material's switches
        // afresh on every call.
        scene.AddSurface(
            Renderer::DrawSurface_Ref::Make(surface.m_renderMaterial.get(), surface.m_bounds, m_world));
    }
    ++m_addCount;
}

GameBinModel_DrawSurf* GameBinModel::FindSurface(const AsciiString& name)
{
    for (GameBinModel_DrawSurf& surface : m_surfaces)
    {
        // Where meshes share a name, only the first can be found this way.
        if (surface.m_name.Equals(name))
        {
            return &surface;
        }
    }
    return nullptr;
}
} // namespace Vellum
