// A vector image shown on screen as one textured quad, rasterised at exactly the pixel size, rotation and
// shear the quad has on screen, so that it stays sharp at any scale.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/mesh/gles2/immediatevertex.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/vectorimageview.h"

namespace Vellum
{
// Position, size in world units (the quad is a unit square scaled by it) and rotation about Z in radians.
struct QuadTransform
{
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
    float rotation = 0.0f;

    bool operator==(const QuadTransform&) const = default;
};

// The camera the quad is seen through, owned by the UI texture component and read by the quad.
struct QuadCameraMatrices
{
    u32 reserved = 0;
    Matrix43 view = Matrix43::Identity;
    Matrix44 projection = Matrix44::Identity;
};

// Init rasterises once, for the transform it is given: the picture is placed with its sub-pixel offset inside
// a texture whose texels fall exactly on screen pixels, and drawn as a pixel-aligned rectangle. Later changes
// of position, scale or rotation move, stretch or turn that texture (no new rasterisation). A quad that covers
// no pixel (a zero or non-finite size or position, a singular camera) draws nothing. The display's viewport
// defines the pixels. Main thread only, with the GL context current for Init and Draw.
class VectorImageQuad
{
public:
    VectorImageQuad() = default;
    ~VectorImageQuad();
    VectorImageQuad(const VectorImageQuad&) = delete;
    VectorImageQuad& operator=(const VectorImageQuad&) = delete;

    void SetPosition(Vector3 position) { m_current.position = position; }
    void SetScale(Vector2 scale) { m_current.scale = scale; }
    // Stores the angle brought into about -pi..pi (WrapAngle).
    void SetRotation(float radians) { m_current.rotation = WrapAngle(radians); }
    const QuadTransform& GetTransform() const { return m_current; }

    // renderer holds the parsed image; camera must outlive the quad. Rasterises for the given transform.
    void Init(SmartPtr<VectorImageRenderer> renderer, Vector3 position, Vector2 scale, float rotation,
              const QuadCameraMatrices* camera);
    // Draws with the world stack set to the change since Init. False (and nothing drawn) before Init or for a
    // quad that covers no pixel.
    bool Draw();

    const SmartPtr<VectorImageView>& GetView() const { return m_view; }
    const SmartPtr<Texture2D>& GetTexture() const { return m_texture; }
    // The vertices of the pixel-aligned rectangle, triangle-strip order, in world space.
    const ImmediateVertex* GetVertices() const { return m_vertices; }

    // While above 3.14159 subtract 6.28318, then while below -3.14159 add 6.28318.
    static float WrapAngle(float radians);

private:
    // Rasterises for the current transform: sets the view's parameters and the vertices.
    void Update();

    QuadTransform m_current;
    QuadTransform m_rasterised;
    SmartPtr<VectorImageView> m_view;
    SmartPtr<Texture2D> m_texture;
    const QuadCameraMatrices* m_camera = nullptr;
    ImmediateVertex m_vertices[4] = {};
    bool m_empty = true;
};
} // namespace Vellum
