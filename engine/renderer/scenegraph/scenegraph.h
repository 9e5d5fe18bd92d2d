// The per-frame surface collector of the 3D scene: the scene's models add their surfaces between Begin and
// Render; Render draws the opaque surfaces in the order they arrived, then the transparent ones back to
// front, each through its material. The scene graph keeps the frame's camera state and the switches that
// the drawing materials read; it never touches the GPU itself except through the debug wire boxes of its
// surfaces' bounds (BinModelBounds::DebugDraw).
//
// Frame: Begin(camera), any number of AddSurface, Render. Main (render) thread only.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/vector3.h"
#include "engine/renderer/scenegraph/drawsurfacelist.h"
#include "engine/renderer/scenegraph/scenecamerainfo.h"

#include <vector>

namespace Vellum
{
class SceneGraph
{
public:
    // The eight sign patterns of a direction, in octant order: index = 4 when x is negative, + 2 when y is,
    // + 1 when z is (a zero counts as positive). Mesh triangle lists are sorted in the same order.
    static const Vector3T<float> kOctantSigns[8];

    SceneGraph() = default;
    virtual ~SceneGraph() = default;
    SceneGraph(const SceneGraph&) = delete;
    SceneGraph& operator=(const SceneGraph&) = delete;

    // Starts a frame: forgets the last frame's surfaces and takes the camera. Begin twice without Render is
    // reported (the frame then starts again).
    void Begin(const SceneCameraInfo& camera);
    // Copies the surface into the transparent list when its m_transparent is set, else the opaque list. A
    // surface without a material is reported and left out.
    void AddSurface(const Renderer::DrawSurface_Ref& surface);
    // Computes the world boxes, hides transparent surfaces of opacity below 0.01, sorts the transparent list
    // back to front, sets every surface's view octant and draws the lists (pass 0) as the switches say; with
    // m_drawBounds, then the world boxes of the opaque surfaces and of the transparent ones back to front,
    // the transparent ones in blue but for the highlighted one (see m_debugSortColours).
    void Render();

    // Per component +1 when 0 or more, -1 when less than 0, 0 when not a number.
    static Vector3T<float> SignVector(const Vector3T<float>& v);
    // The signed unit axis of the largest absolute component; ties go to z, and a component of exactly 0
    // gives the sign -1.
    static Vector3T<float> DominantAxis(const Vector3T<float>& v);
    // The index of v's sign pattern in kOctantSigns; 0 when a component is not a number.
    static int OctantOf(const Vector3T<float>& v);
    // The octant of d multiplied as a row vector by the upper-left 3x3 of m.
    static int ComputeViewOctant(const Vector3T<float>& d, const Matrix44T<float>& m);

    // Switches, kept across frames. Bounds and sort colours are debug views; the skinned and static switches
    // are read by the drawing materials. While m_debugSortColours is set, the highlighted position of the
    // transparent list moves on every third frame, through every position and then none.
    bool m_drawBounds = false;
    bool m_debugSortColours = false;
    bool m_drawSorted = true;
    bool m_drawOpaque = true;
    bool m_drawSkinned = true;
    bool m_drawStatic = true;

    const Vector3T<float>& GetEyePosition() const { return m_eyePosition; }
    // Normalised.
    const Vector3T<float>& GetViewDirection() const { return m_viewDirection; }
    const Vector3T<float>& GetDominantAxis() const { return m_dominantAxis; }
    const Vector3T<float>& GetDirectionSigns() const { return m_directionSigns; }
    int GetViewOctant() const { return m_viewOctant; }
    // The position of the transparent list whose box is not drawn in blue; the list's count for none.
    int GetSortHighlight() const { return m_sortHighlight; }
    const Matrix44T<float>& GetView() const { return m_view; }
    const Matrix44T<float>& GetProjection() const { return m_projection; }
    float GetNear() const { return m_near; }
    float GetFar() const { return m_far; }
    const DrawSurfaceList& GetOpaqueList() const { return m_opaque; }
    const DrawSurfaceList& GetSortedList() const { return m_sorted; }

private:
    // Recolours the materials by sort position (farthest red, nearest green) and moves the highlight on.
    void ApplyDebugSortColours();
    // The world boxes of every surface, as wire boxes.
    void DrawBounds();

    Vector3T<float> m_eyePosition = Vector3T<float>(0.0f, 0.0f, 0.0f);
    Vector3T<float> m_viewDirection = Vector3T<float>(0.0f, 0.0f, -1.0f);
    Vector3T<float> m_dominantAxis = Vector3T<float>(0.0f, 0.0f, -1.0f);
    Vector3T<float> m_directionSigns = Vector3T<float>(1.0f, 1.0f, -1.0f);
    int m_viewOctant = 1;
    Matrix44T<float> m_view = Matrix44T<float>::Identity;
    Matrix44T<float> m_projection = Matrix44T<float>::Identity;
    float m_near = 1.0f;
    float m_far = 1000.0f;
    DrawSurfaceList m_opaque;
    DrawSurfaceList m_sorted;
    // Every surface of the frame, opaque ones first; rebuilt by Render after all additions.
    std::vector<Renderer::DrawSurface_Ref*> m_drawList;
    bool m_begun = false;
    bool m_rendering = false;
    int m_sortHighlightFrames = 0; // frames since the highlight last moved, 0 to 2
    int m_sortHighlight = 0;
};
} // namespace Vellum
