// The scene graph's frame: camera state, surface collection, the sort and the two drawing passes.
#include "engine/renderer/scenegraph/scenegraph.h"

#include "engine/debug/debugreport.h"
#include "engine/renderer/scenegraph/scenematerial.h"

#include <cmath>

namespace Vellum
{
// The index works as three bits: 4 for negative x, 2 for negative y and 1 for negative z. Signs
// (-1, 1, -1) therefore sit at 4 + 1 = 5. OctantOf returns these indices, so reordering the rows
// would renumber every octant.
const Vector3T<float> SceneGraph::kOctantSigns[8] = {
    Vector3T<float>(1.0f, 1.0f, 1.0f),   Vector3T<float>(1.0f, 1.0f, -1.0f),  Vector3T<float>(1.0f, -1.0f, 1.0f),
    Vector3T<float>(1.0f, -1.0f, -1.0f), Vector3T<float>(-1.0f, 1.0f, 1.0f),  Vector3T<float>(-1.0f, 1.0f, -1.0f),
    Vector3T<float>(-1.0f, -1.0f, 1.0f), Vector3T<float>(-1.0f, -1.0f, -1.0f)};

namespace
{
// Zero counts as positive, so a direction lying along an axis still matches a row of kOctantSigns.
// Only a value that is not a number gives 0.
float Sign(float value)
{
    if (value >= 0.0f)
    {
        return 1.0f;
    }
    return value < 0.0f ? -1.0f : 0.0f;
}
} // namespace

Vector3T<float> SceneGraph::SignVector(const Vector3T<float>& v)
{
    return Vector3T<float>(Sign(v.x), Sign(v.y), Sign(v.z));
}

Vector3T<float> SceneGraph::DominantAxis(const Vector3T<float>& v)
{
    const float a = std::fabs(v.x);
    const float b = std::fabs(v.y);
    const float c = std::fabs(v.z);
    // The comparisons are strict, so a tie for the largest component falls through to z: (2, -5,
    // 1) gives (0, -1, 0), but (3, 3, 1) gives (0, 0, 1).
    if (a > b && a > c)
    {
        return Vector3T<float>(v.x > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
    }
    if (b > a && b > c)
    {
        return Vector3T<float>(0.0f, v.y > 0.0f ? 1.0f : -1.0f, 0.0f);
    }
    return Vector3T<float>(0.0f, 0.0f, v.z > 0.0f ? 1.0f : -1.0f);
}

int SceneGraph::OctantOf(const Vector3T<float>& v)
{
    const Vector3T<float> signs = SignVector(v);
    for (int i = 0; i < 8; ++i)
    {
        if (kOctantSigns[i] == signs)
        {
            return i;
        }
    }
    // Reached only when a component is not a number, since its sign of 0 matches no row.
    return 0;
}

int SceneGraph::ComputeViewOctant(const Vector3T<float>& d, const Matrix44T<float>& m)
{
    Vector3T<float> w;
    // Row vector times the upper-left 3x3; the fourth row and column are left out because a
    // direction must not be translated. Only the signs of w are used, so d may have any length.
    w.x = d.x * m.m[0] + d.y * m.m[4] + d.z * m.m[8];
    w.y = d.x * m.m[1] + d.y * m.m[5] + d.z * m.m[9];
    w.z = d.x * m.m[2] + d.y * m.m[6] + d.z * m.m[10];
    return OctantOf(w);
}

void SceneGraph::Begin(const SceneCameraInfo& camera)
{
    // Render clears the flag, so each Begin must be followed by a Render before the next one.
    if (m_begun)
    {
        DEBUG_PANIC("SceneGraph::Begin> Begin called twice without Render.");
    }
    m_begun = true;
    m_sorted.Clear();
    m_opaque.Clear();
    m_eyePosition = camera.eyePosition;
    // The unit vector serves the depth sort and the surfaces. Signs, axis and octant do not depend
    // on length and are taken from the camera's direction as given.
    m_viewDirection = Normalised(camera.viewDirection);
    m_directionSigns = SignVector(camera.viewDirection);
    m_dominantAxis = DominantAxis(camera.viewDirection);
    m_viewOctant = OctantOf(camera.viewDirection);
    m_view = camera.view;
    m_projection = camera.projection;
    m_near = camera.nearValue;
    m_far = camera.farValue;
}

void SceneGraph::AddSurface(const Renderer::DrawSurface_Ref& surface)
{
    if (surface.m_material == nullptr)
    {
        DEBUG_ASSERT_MSG(surface.m_material != nullptr, "SceneGraph::AddSurface> A surface without a material "
                                                        "was left out.");
        return;
    }
    if (surface.m_transparent)
    {
        m_sorted.Add(surface);
    }
    else
    {
        m_opaque.Add(surface);
    }
}

void SceneGraph::Render()
{
    if (m_rendering)
    {
        DEBUG_PANIC("SceneGraph::Render> Render called while rendering.");
    }
    m_rendering = true;
    m_begun = false;

    // These pointers lead into the lists' storage, so they are collected after the last Add, which
    // may reallocate it. Sort reorders only the index, so they stay valid through it.
    m_drawList.clear();
    for (int i = 0; i < m_opaque.GetCount(); ++i)
    {
        m_drawList.push_back(&m_opaque.Get(i));
    }
    for (int i = 0; i < m_sorted.GetCount(); ++i)
    {
        m_drawList.push_back(&m_sorted.Get(i));
    }
    for (Renderer::DrawSurface_Ref* surface : m_drawList)
    {
        // World boxes must exist before Sort, which takes its depths from them.
        surface->m_bounds.Transform(surface->m_world);
    }
    for (int i = m_sorted.GetCount() - 1; i >= 0; --i)
    {
        // Nearly invisible surfaces are hidden, not removed, so they still take a place in the
        // sorted order. Only the back-to-front list is tested.
        if (m_sorted.Get(i).m_material->GetOpacity() < 0.01f)
        {
            m_sorted.Hide(i);
        }
    }
    m_sorted.Sort(m_eyePosition, m_viewDirection);
    for (Renderer::DrawSurface_Ref* surface : m_drawList)
    {
        surface->PrepareForRender(*this);
    }
    if (m_debugSortColours)
    {
        ApplyDebugSortColours();
    }

    // Opaque surfaces are drawn first, so the transparent ones blend over them. A switched-off
    // pass is a null entry, which the loop condition skips.
    DrawSurfaceList* passes[2] = {m_drawOpaque ? &m_opaque : nullptr, m_drawSorted ? &m_sorted : nullptr};
    for (DrawSurfaceList* list : passes)
    {
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i)
        {
            Renderer::DrawSurface_Ref& surface = list->Get(i);
            if (!surface.m_hidden)
            {
                surface.m_material->Draw(0, *this, surface);
            }
        }
    }
    if (m_drawBounds)
    {
        DrawBounds();
    }
    m_rendering = false;
}

void SceneGraph::DrawBounds()
{
    for (int i = 0; i < m_opaque.GetCount(); ++i)
    {
        m_opaque.Get(i).m_bounds.DebugDraw();
    }
    for (int i = 0; i < m_sorted.GetCount(); ++i)
    {
        BinModelBounds& bounds = m_sorted.Get(i).m_bounds;
        // The highlighted position keeps its box's own blue value; all other sorted boxes get full
        // blue. Hidden surfaces have their boxes drawn too.
        if (i != m_sortHighlight)
        {
            bounds.debugColour.b = 255;
        }
        bounds.DebugDraw();
    }
}

void SceneGraph::ApplyDebugSortColours()
{
    for (Renderer::DrawSurface_Ref* surface : m_drawList)
    {
        surface->m_material->SetDiffuseColour(Vector3T<float>(1.0f, 1.0f, 1.0f));
    }
    const int count = m_sorted.GetCount();
    for (int n = 0; n < count; ++n)
    {
        // A single surface counts as the farthest.
        const float x = count > 1 ? float(n) / float(count - 1) : 0.0f;
        m_sorted.Get(n).m_material->SetDiffuseColour(Vector3T<float>(1.0f - x, x, 0.0f));
    }
    if (++m_sortHighlightFrames == 3)
    {
        m_sortHighlightFrames = 0;
        ++m_sortHighlight;
    }
    // The extra step past the last position highlights nothing: four surfaces cycle through 0 to
    // 4, and 4 matches no box. It also keeps the divisor above zero for an empty list.
    m_sortHighlight %= count + 1;
}
} // namespace Vellum
