// The skinned core material's GL side: its vertex buffer and its part in a context loss.
#include "engine/renderer/scenegraph/zephrane/gamescenezephranecorematerialskinmodel.h"

#include "engine/renderer/scenegraph/scenegraph.h"

#include <GLES2/gl2.h>

namespace Vellum
{
GameScene_Zephrane_CoreMaterial_Skinmodel::~GameScene_Zephrane_CoreMaterial_Skinmodel()
{
    if (m_uploaded)
    {
        const GLuint buffer = m_vertexBuffer;
        glDeleteBuffers(1, &buffer);
    }
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::Draw(int, SceneGraph&, Renderer::DrawSurface_Ref&)
{
    // The per-batch draw needs the skin model file's mesh, draw batches and pose.
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::OnContextLost(DisplayManager*)
{
    SetDirty(true);
    m_uploaded = false;
    m_program = nullptr;
    m_locationsStale = true;
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::OnContextRestored(DisplayManager*)
{
    BuildShader();
}
} // namespace Vellum
