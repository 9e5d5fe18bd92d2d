// The skinned core material's GL side: its vertex buffer, its batched draw and its part in a context loss.
#include "engine/renderer/scenegraph/zephrane/gamescenezephranecorematerialskinmodel.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/gles2/drawcalls.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/renderer/scenegraph/scenegraph.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace Vellum
{
// Draws skinned triangles from one static vertex buffer, in batches that each bring their own bone
// palette. UploadVertices keeps a copy of the vertices in memory and fills the buffer; DrawBatches
// sets the shared state once, then writes a palette and draws for each batch. m_uploaded tells
// whether the buffer name belongs to the present GL context, and only then is it deleted here. A
// context loss clears that flag, and the next DrawBatches fills a new buffer from the kept
// vertices.
GameScene_Zephrane_CoreMaterial_Skinmodel::~GameScene_Zephrane_CoreMaterial_Skinmodel()
{
    if (m_uploaded)
    {
        const GLuint buffer = m_vertexBuffer;
        glDeleteBuffers(1, &buffer);
    }
}

// The first set of vertices stays: while a buffer exists, a later call returns without looking at
// its argument.
void GameScene_Zephrane_CoreMaterial_Skinmodel::UploadVertices(const std::vector<VertexFormat>& vertices)
{
    if (m_uploaded)
    {
        return;
    }
    m_vertices = vertices;
    m_verticesGiven = true;
    CreateVertexBuffer();
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::CreateVertexBuffer()
{
    m_uploaded = true;
    m_vertexBuffer =
        CreateStaticBuffer(GL_ARRAY_BUFFER, m_vertices.data(), m_vertices.size() * sizeof(VertexFormat));
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::DrawBatches(SceneGraph& scene,
                                                            Renderer::DrawSurface_Ref& surface,
                                                            const Batch* batches, size_t count)
{
    if (!m_uploaded && m_verticesGiven)
    {
        // After a context loss the kept vertices go up again.
        CreateVertexBuffer();
    }
    if (!CheckProgram() || !m_uploaded)
    {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // The variables as the program has them now (it may have been rebuilt since they were taken).
    RefreshVariables();
    // Read before ApplyDrawState because the clean-up at the end needs both locations even when
    // that call returns false.
    const int position = GetLocation(VAR_BONE_POSITION);
    const int normal = GetLocation(VAR_BONE_NORMAL);
    if (ApplyDrawState(scene, surface))
    {
        const int stride = int(sizeof(VertexFormat));
        // GL ties the attribute to the array buffer bound at this moment, so m_vertexBuffer must
        // be bound by now and the offsets count bytes from its start.
        SetFloatAttribute(position, 3, stride, offsetof(VertexFormat, position));
        SetFloatAttribute(normal, 3, stride, offsetof(VertexFormat, normal));
        for (const int location : {position, normal})
        {
            if (location >= 0)
            {
                glEnableVertexAttribArray(GLuint(location));
            }
        }
        SetFloatAttribute(m_program->GetUVAttrib(), 2, stride, offsetof(VertexFormat, uv));
        SetFloatAttribute(m_program->GetVertexColourAttrib(), 4, stride, offsetof(VertexFormat, colour));
        SetFloatAttribute(m_program->GetBoneIndicesAttrib(), 3, stride, offsetof(VertexFormat, slots));
        SetFloatAttribute(m_program->GetBoneWeightsAttrib(), 3, stride, offsetof(VertexFormat, weights));

        const int palette = GetLocation(VAR_BONE_MATRICES);
        const s32 boneLimit = GLES2ShaderManager::GetInstance().GetMaxTotalBones();
        const s64 vertexCount = s64(m_vertices.size());
        // Without a palette or position variable no batch is drawn, but the clean-up below still
        // runs.
        for (size_t b = 0; palette >= 0 && position >= 0 && b < count; ++b)
        {
            const Batch& batch = batches[b];
            // The range is added in 64 bits so that two large values cannot wrap past the test.
            // With 300 vertices, a batch at 290 with 12 vertices ends at 302 and is skipped, while
            // one with 10 passes.
            if (batch.palette == nullptr || batch.paletteSize <= 0 || batch.paletteSize > boneLimit ||
                batch.firstVertex < 0 || batch.vertexCount < 0 ||
                s64(batch.firstVertex) + s64(batch.vertexCount) > vertexCount)
            {
                DEBUG_LOG(
                    "GameScene_Zephrane_CoreMaterial_Skinmodel::DrawBatches> Batch %d (vertices %d + %d of "
                    "%d, %d bones of at most %d) is left out.",
                    int(b), batch.firstVertex, batch.vertexCount, int(vertexCount), batch.paletteSize,
                    boneLimit);
                continue;
            }
            // The palette must be written before its draw, since each batch overwrites the same
            // uniform array. OpenGL ES 2 accepts only GL_FALSE for the transpose argument.
            glUniformMatrix4fv(palette, batch.paletteSize, GL_FALSE, batch.palette[0].m);
            DrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    UnbindTextures();
    for (const int location : {position, normal})
    {
        if (location >= 0)
        {
            glDisableVertexAttribArray(GLuint(location));
        }
    }
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::OnContextLost(DisplayManager*)
{
    SetDirty(true);
    // The buffer name died with the context. Clearing the flag keeps the destructor from deleting
    // a number the new context may have given to another buffer.
    m_uploaded = false;
    m_program = nullptr;
    m_locationsStale = true;
}

void GameScene_Zephrane_CoreMaterial_Skinmodel::OnContextRestored(DisplayManager*)
{
    // Only the program is rebuilt here; the vertex buffer waits for the next DrawBatches.
    BuildShader();
}
} // namespace Vellum
