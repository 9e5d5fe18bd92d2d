// One surface the scene graph draws in a frame: a mesh's box, its world matrix and the material that draws
// it. Models build one per mesh each frame and hand it to the scene graph, which keeps a copy.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/renderer/binmodel/binmodelbounds.h"

namespace Vellum
{
class SceneGraph;
class SceneMaterial;

namespace Renderer
{
// Plain record, copied by value.
struct DrawSurface_Ref
{
    // The material's IsTransparent when the surface was made: selects the back-to-front list.
    bool m_transparent = false;
    // The material's ReverseViewOctant when the surface was made.
    bool m_reverseViewOctant = false;
    // The mesh's box in its own space; the scene graph computes its world box each frame.
    BinModelBounds m_bounds;
    // Not owned; must outlive the frame's Render.
    SceneMaterial* m_material = nullptr;
    Matrix44T<float> m_world = Matrix44T<float>::Identity;
    // 0 to 7: the octant of the view direction in the surface's own frame, as of PrepareForRender.
    int m_viewOctant = 0;
    // Hidden surfaces are not drawn.
    bool m_hidden = false;

    // A surface drawn by material (may be null) over bounds placed by world, with the material's list and
    // octant switches as they are now.
    static DrawSurface_Ref Make(SceneMaterial* material, const BinModelBounds& bounds,
                                const Matrix44T<float>& world);

    // Sets m_viewOctant from the scene's view direction (reversed when m_reverseViewOctant is set) brought
    // into the surface's own frame by the rotation part of m_world.
    void PrepareForRender(const SceneGraph& scene);
};
} // namespace Renderer
} // namespace Vellum
