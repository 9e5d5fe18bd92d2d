// The animated model's surfaces, its per-frame update and its hand-over to the scene graph.
#include "engine/renderer/scenegraph/gameskinmodel.h"

#include "engine/renderer/scenegraph/drawsurfaceref.h"
#include "engine/renderer/scenegraph/scenegraph.h"

namespace Vellum
{
GameSkinModel::GameSkinModel(const AsciiString& fileName, const std::vector<MeshDescription>& meshes)
    : m_fileName(fileName)
{
    m_drawSurfaces.resize(meshes.size());
    m_boneWeightsUsed.reserve(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i)
    {
        GameSkinModel_DrawSurf& surface = m_drawSurfaces[i];
        surface.owner = this;
        surface.meshIndex = s32(i);
        surface.fileMaterial = meshes[i].material;
        surface.name = meshes[i].name;
        surface.bounds = meshes[i].bounds;
        m_boneWeightsUsed.push_back(meshes[i].boneWeightsUsed);
    }
}

void GameSkinModel::Update(float dt)
{
    if (m_animating)
    {
        m_animationTime += double(dt * m_timeScale);
    }
}

void GameSkinModel::AddToSceneGraph(SceneGraph& scene)
{
    for (GameSkinModel_DrawSurf& surface : m_drawSurfaces)
    {
        Renderer::DrawSurface_Ref drawSurface;
        SceneMaterial* material = surface.coreMaterial.get();
        drawSurface.m_transparent = material != nullptr && material->IsTransparent();
        drawSurface.m_reverseViewOctant = material != nullptr && material->ReverseViewOctant();
        drawSurface.m_material = material;
        drawSurface.m_bounds = surface.bounds;
        drawSurface.m_world = m_worldMatrix;
        scene.AddSurface(drawSurface);
    }
    ++m_frameCounter;
}

s32 GameSkinModel::GetBoneWeightsUsed(s32 meshIndex) const
{
    return meshIndex >= 0 && size_t(meshIndex) < m_boneWeightsUsed.size()
               ? m_boneWeightsUsed[size_t(meshIndex)]
               : 0;
}
} // namespace Vellum
