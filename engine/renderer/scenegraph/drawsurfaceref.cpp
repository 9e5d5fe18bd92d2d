// A surface's view octant in its own frame.
#include "engine/renderer/scenegraph/drawsurfaceref.h"

#include "engine/renderer/scenegraph/scenegraph.h"
#include "engine/renderer/scenegraph/scenematerial.h"

namespace Vellum::Renderer
{
DrawSurface_Ref DrawSurface_Ref::Make(SceneMaterial* material, const BinModelBounds& bounds,
                                      const Matrix44T<float>& world)
{
    DrawSurface_Ref surface;
    surface.m_transparent = material != nullptr && material->IsTransparent();
    surface.m_reverseViewOctant = material != nullptr && material->ReverseViewOctant();
    surface.m_material = material;
    surface.m_bounds = bounds;
    surface.m_world = world;
    return surface;
}

void DrawSurface_Ref::PrepareForRender(const SceneGraph& scene)
{
    const Vector3T<float>& direction = scene.GetViewDirection();
    const Vector3T<float> d = m_reverseViewOctant ? -direction : direction;
    // The transpose's upper-left 3x3 takes a world direction into the surface's own frame (for a rotation).
    m_viewOctant = SceneGraph::ComputeViewOctant(d, m_world.Transposed());
}
} // namespace Vellum::Renderer
