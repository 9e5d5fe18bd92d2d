// The engine's camera: turns an eye position, a target, an up vector and a perspective or orthographic
// projection into the view and projection matrices of the matrix stacks, rebuilding them only when it
// changed.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// Angles are in degrees; distances in world units. The game's camera derives from this class and animates it
// in Update. Main thread only.
//
// A camera needs a projection (SetProjection, SetPerspective or SetOrthographic) before its first Apply;
// until then Apply reports "Unknown Projection" and applies nothing.
class VellumCamera
{
public:
    enum ProjectionMode
    {
        MODE_PERSPECTIVE = 0,
        MODE_ORTHOGRAPHIC = 1,
    };

    // Eye (0, 0, 1) looking at the origin with up (0, 1, 0), near 1, far 1000, no projection chosen.
    VellumCamera();

    // Builds (when dirty) and applies a perspective view: fovY acts as half the vertical field of view and
    // the aspect is fovX / fovY. Leaves the view and projection in the matrix stacks and the shader manager
    // and resets the world stack.
    virtual void ApplyPerspective();
    // Builds (when dirty or when the rectangle's size changed) and applies an orthographic view of the
    // rectangle's size centred on the line of sight, depth 0 at the near plane and 1 at the far plane. Leaves
    // the view and projection in the stacks and the shader manager and resets the world stack.
    virtual void ApplyOrthographic();
    virtual ~VellumCamera();
    // mode 0: SetPerspective (nearPlane, farPlane, fovX, fovY). mode 1: keeps fovX and fovY and sets an
    // orthographic projection of the display manager's viewport. Any other mode does nothing.
    virtual void SetProjection(float nearPlane, float farPlane, float fovX, float fovY, int mode);
    // Zoom 1, offset zero, empty orthographic rectangle.
    virtual void SetPerspective(float nearPlane, float farPlane, float fovX, float fovY);
    // Zoom 1, offset zero; rect is in pixels (only its size matters).
    virtual void SetOrthographic(float nearPlane, float farPlane, const VellumRectangleT<float>& rect);
    // Does nothing here; a derived camera animates itself and marks itself dirty. dt in seconds.
    virtual void Update(float dt);
    // ApplyPerspective or ApplyOrthographic by the mode; any other mode reports "Unknown Projection".
    virtual void Apply();
    // fovX / fovY.
    virtual float GetAspect() const;
    virtual float GetFovX() const;
    virtual float GetFovY() const;
    virtual void SetTarget(Vector3 target);
    virtual const Vector3& GetTarget() const;
    virtual void SetPosition(Vector3 position);
    virtual const Vector3& GetPosition() const;
    virtual void SetUp(Vector3 up);
    virtual const Vector3& GetUp() const;

    // Divides both angles and the orthographic rectangle; 1 after SetPerspective or SetOrthographic.
    void SetZoom(float zoom);
    float GetZoom() const { return m_zoom; }
    // Added to both the position and the target when the view is built.
    void SetOffset(const Vector3& offset);
    const Vector3& GetOffset() const { return m_offset; }
    int GetMode() const { return m_mode; }
    bool IsDirty() const { return m_dirty; }
    float GetNear() const { return m_near; }
    float GetFar() const { return m_far; }
    const VellumRectangleT<float>& GetOrthographicRect() const { return m_orthoRect; }

    // The view last built: rows 0 to 2 the rotation, row 3 the translation.
    Matrix43& GetView() { return m_view; }
    const Matrix44& GetProjection() const { return m_projection; }
    // The inverse of the view without its translation: the camera's orientation in world space.
    Matrix44& GetInverseViewRotation() { return m_inverseViewRotation; }

    // How many times the matrices were rebuilt; an unchanged camera is applied from its cache.
    u32 GetRebuildCount() const { return m_rebuildCount; }

protected:
    // Stores the view and projection tops as the cached matrices and derives the inverse view rotation.
    void CacheBuiltMatrices();
    // Copies the cached matrices into the view and projection tops and applies all stacks.
    void ApplyCachedMatrices();

    Matrix43 m_view;
    Matrix44 m_projection;
    Matrix44 m_inverseViewRotation;
    Vector3 m_position;
    Vector3 m_target;
    Vector3 m_up;
    Vector3 m_offset;
    bool m_dirty;
    VellumRectangleT<float> m_lastRect; // the (zoomed) rectangle of the last orthographic application
    float m_fovX;
    float m_fovY;
    VellumRectangleT<float> m_orthoRect;
    float m_near;
    float m_far;
    float m_zoom;
    int m_mode;
    u32 m_rebuildCount = 0;
};
} // namespace Vellum
