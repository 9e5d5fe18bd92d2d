// The static core material's GL side: its buffers, its draw and its part in a context loss.
#include "engine/renderer/scenegraph/zephrane/zephranecorematerialstatic.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/gles2/drawcalls.h"
#include "engine/display/gles2shadermanager.h"
#include "engine/renderer/binmodel/binmodelfile.h"
#include "engine/renderer/scenegraph/drawsurfaceref.h"
#include "engine/renderer/scenegraph/gamebinmodel.h"
#include "engine/renderer/scenegraph/scenegraph.h"
#include "engine/renderer/scenegraph/zephrane/staticindexlayout.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace Vellum
{
// Draws an unskinned mesh from a vertex buffer and an index buffer that holds its triangles sorted
// for eight view octants. Draw passes the first pass on to DrawSurface, which fills the buffers on
// first use, applies the shared state and draws just the list of the surface's octant.
// UploadBuffers reads the mesh through m_surface, again after each context loss, so the surface
// and its owner must still be there then. m_uploaded guards both buffer names, for deletion here
// and for refilling.
Zephrane_CoreMaterial_Static::~Zephrane_CoreMaterial_Static()
{
    if (m_uploaded)
    {
        const GLuint buffers[2] = {m_vertexBuffer, m_indexBuffer};
        glDeleteBuffers(2, buffers);
    }
}

void Zephrane_CoreMaterial_Static::UploadBuffers()
{
    if (m_uploaded)
    {
        return;
    }
    // Set before the mesh is looked up, so a surface without one is logged once and not on every
    // draw.
    m_uploaded = true;
    const BinModelFileMesh* mesh = nullptr;
    if (m_surface != nullptr && m_surface->m_owner != nullptr)
    {
        mesh = m_surface->m_owner->GetFile().GetMesh(u32(m_surface->m_index));
    }
    // A refill after a context loss comes through here again; without clearing, the vertices would
    // be appended to the old ones.
    m_vertices.clear();
    if (mesh == nullptr)
    {
        DEBUG_LOG("Zephrane_CoreMaterial_Static::UploadBuffers> The surface has no mesh; it draws nothing.");
    }
    else
    {
        m_vertices.reserve(mesh->m_vertices.size());
        for (const BinModelVertex& vertex : mesh->m_vertices)
        {
            m_vertices.push_back(MakeVertex(vertex));
        }
    }

    m_vertexBuffer =
        CreateStaticBuffer(GL_ARRAY_BUFFER, m_vertices.data(), m_vertices.size() * sizeof(VertexFormat));

    // Each octant's list with its own length: a mesh's lists hold whole triangles only.
    const StaticIndexLayout layout =
        mesh != nullptr ? StaticIndexLayout(*mesh) : StaticIndexLayout(BinModelFileMesh());
    for (int octant = 0; octant < StaticIndexLayout::kOctants; ++octant)
    {
        // The layout lives only in this method, so the offsets and counts are kept for later
        // draws.
        m_listOffset[octant] = layout.GetByteOffset(octant);
        m_listCount[octant] = layout.GetIndexCount(octant);
    }
    m_indexBuffer =
        CreateStaticBuffer(GL_ELEMENT_ARRAY_BUFFER, layout.GetIndices().data(), layout.GetByteSize());
}

void Zephrane_CoreMaterial_Static::Draw(int pass, SceneGraph& scene, Renderer::DrawSurface_Ref& surface)
{
    if (pass == 0 && scene.m_drawStatic)
    {
        DrawSurface(scene, surface);
    }
}

void Zephrane_CoreMaterial_Static::DrawSurface(SceneGraph& scene, Renderer::DrawSurface_Ref& surface)
{
    if (!CheckProgram())
    {
        return;
    }
    // Must come before the binds, because creating the buffers leaves both targets unbound.
    UploadBuffers();
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    if (ApplyDrawState(scene, surface))
    {
        const int stride = int(sizeof(VertexFormat));
        SetFloatAttribute(m_program->GetPositionAttrib(), 3, stride, offsetof(VertexFormat, position));
        SetFloatAttribute(m_program->GetUVAttrib(), 2, stride, offsetof(VertexFormat, uv));
        SetFloatAttribute(m_program->GetVertexColourAttrib(), 4, stride, offsetof(VertexFormat, colour));
        SetFloatAttribute(m_program->GetNormalAttrib(), 3, stride, offsetof(VertexFormat, normal));
        const int octant = surface.m_viewOctant;
        const u32 count = GetIndexCount(octant);
        if (m_program->GetPositionAttrib() >= 0 && count > 0)
        {
            // The type matches the layout's 16-bit indices, and the last argument is a byte offset
            // into the bound index buffer: a list that starts at index 300 begins at byte 600.
            DrawElements(GL_TRIANGLES, s32(count), GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>(size_t(GetIndexByteOffset(octant))));
        }
    }
    // Reached also when ApplyDrawState refuses, so neither buffer stays bound for the next
    // material.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    UnbindTextures();
}

void Zephrane_CoreMaterial_Static::OnContextLost(DisplayManager*)
{
    SetDirty(true);
    // Makes the next draw create both buffers again. m_program is left as it is; CheckProgram
    // compares it with the manager's before it is used.
    m_uploaded = false;
    m_locationsStale = true;
}

void Zephrane_CoreMaterial_Static::OnContextRestored(DisplayManager*)
{
    BuildShader();
}
} // namespace Vellum
