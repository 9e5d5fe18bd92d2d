// The engine's camera: view and projection building with a cache.
#include "engine/display/vellumcamera.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/math/enginemath_common.h"

#include <limits>

namespace Vellum
{
namespace
{
// Turns a position, target, up vector and projection settings into the view and projection tops of
// MatrixStack. Setters store values and mark the camera dirty; Apply picks the path for the
// current mode, which either rebuilds both matrices and caches them or loads the cached pair. Both
// paths hand the tops to the shader manager and then reset the world stack. Setting a projection
// also resets zoom and offset, so SetZoom and SetOffset belong after it.
constexpr float kParallelUpLimit = 0.9999f;
const Vector3 kReplacementUp(1.0f, 1.0f, 0.0f);

// Sizes compared so that a NaN on either side counts as a difference.
bool SameSize(const VellumRectangleT<float>& a, const VellumRectangleT<float>& b)
{
    // NaN never equals itself, so the NaN rectangle m_lastRect starts with matches no size.
    return a.Height() == b.Height() && a.Width() == b.Width();
}
} // namespace

VellumCamera::VellumCamera()
    : m_view(Matrix43::Identity), m_projection(Matrix44::Identity), m_inverseViewRotation(Matrix44::Identity),
      m_position(0.0f, 0.0f, 1.0f), m_target(0.0f, 0.0f, 0.0f), m_up(0.0f, 1.0f, 0.0f),
      m_offset(0.0f, 0.0f, 0.0f), m_dirty(true),
      m_lastRect(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                 std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()),
      m_fovX(0.0f), m_fovY(0.0f), m_orthoRect(0.0f, 0.0f, 0.0f, 0.0f), m_near(1.0f), m_far(1000.0f),
      m_zoom(1.0f), m_mode(-1)
{
}

VellumCamera::~VellumCamera() = default;

// A mode that is neither of the two changes nothing, and the previous projection stays in force.
void VellumCamera::SetProjection(float nearPlane, float farPlane, float fovX, float fovY, int mode)
{
    if (mode == MODE_PERSPECTIVE)
    {
        SetPerspective(nearPlane, farPlane, fovX, fovY);
    }
    else if (mode == MODE_ORTHOGRAPHIC)
    {
        m_fovX = fovX;
        m_fovY = fovY;
        // The viewport is read once, here; a later change of its size reaches the camera only
        // through another call.
        const VellumRectangleT<s32> viewport = DisplayManager::GetInstance()->GetViewport();
        const VellumRectangleT<float> rect(float(viewport.left), float(viewport.top), float(viewport.right),
                                           float(viewport.bottom));
        SetOrthographic(nearPlane, farPlane, rect);
    }
}

void VellumCamera::SetPerspective(float nearPlane, float farPlane, float fovX, float fovY)
{
    m_near = nearPlane;
    m_far = farPlane;
    m_fovX = fovX;
    m_fovY = fovY;
    m_dirty = true;
    m_orthoRect = VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f);
    m_zoom = 1.0f;
    m_offset = Vector3(0.0f, 0.0f, 0.0f);
    m_mode = MODE_PERSPECTIVE;
}

void VellumCamera::SetOrthographic(float nearPlane, float farPlane, const VellumRectangleT<float>& rect)
{
    m_offset = Vector3(0.0f, 0.0f, 0.0f);
    m_dirty = true;
    m_mode = MODE_ORTHOGRAPHIC;
    m_zoom = 1.0f;
    m_orthoRect = rect;
    m_near = nearPlane;
    m_far = farPlane;
}

void VellumCamera::Update(float dt)
{
    (void)dt;
}

void VellumCamera::Apply()
{
    switch (m_mode)
    {
    case MODE_PERSPECTIVE:
        ApplyPerspective();
        break;
    case MODE_ORTHOGRAPHIC:
        ApplyOrthographic();
        break;
    default:
        // Reached when m_mode holds neither mode; this switch then leaves the matrix stacks
        // untouched.
        DEBUG_PANIC("Unknown Projection");
        break;
    }
}

void VellumCamera::ApplyPerspective()
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    if (m_dirty)
    {
        const Vector3 eye = m_position + m_offset;
        // The offset moves eye and target alike, so the camera shifts sideways without turning.
        const Vector3 target = m_target + m_offset;
        Vector3 up = m_up;
        Vector3 direction = eye - target;
        direction.Normalise();
        const float alignment = m_up.Dot(direction);
        // With m_up of unit length the dot product is the cosine of the angle between the two, so
        // the limit catches an up within about 0.8 degrees of the viewing line, where it no longer
        // fixes the camera's roll. The replacement serves this build only; m_up is kept.
        if (alignment < -kParallelUpLimit || alignment > kParallelUpLimit)
        {
            DEBUG_LOG("Your camera's up is not orthangonal to your direction. Not even close.");
            up = kReplacementUp;
        }
        stacks.LookAt(eye, up, target);

        const float zoomScale = 1.0f / m_zoom;
        const float fovX = m_fovX * zoomScale;
        const float fovY = m_fovY * zoomScale;
        // Zoom narrows the angle and leaves the aspect alone: 90 by 60 degrees at zoom 2 becomes
        // 45 by 30, still 1.5, and 30 degrees is angle 5460.
        const u16 angle = DegreesToAngle16(fovY);
        stacks.Perspective(SinIdx(angle), CosIdx(angle), fovX / fovY, m_near, m_far);
        CacheBuiltMatrices();
    }
    else
    {
        ApplyCachedMatrices();
    }
    // Comes after the hand-over, so the identity world matrix reaches the shader manager with the
    // next MatrixStack::Apply. Stack::Reset asserts that nothing is pushed, so Apply belongs
    // outside any Push and Pop pair on the world stack.
    stacks.Reset(MatrixStack::STACK_WORLD);
}

void VellumCamera::ApplyOrthographic()
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    // Compared and remembered in its zoomed form, so that an unchanged zoomed camera is not rebuilt.
    VellumRectangleT<float> rect = m_orthoRect;
    rect.Scale(1.0f / m_zoom);
    if (m_dirty || !SameSize(rect, m_lastRect))
    {
        stacks.LookAt(m_position + m_offset, m_up, m_target + m_offset);
        const float width = rect.Width();
        const float height = rect.Height();
        // Only the size of the rectangle counts, as the volume is centred on the view axis: width
        // 800 and height 600 give 300, -300, -400 and 400.
        stacks.Ortho(height / 2.0f, -height / 2.0f, -width / 2.0f, width / 2.0f, -m_near, -m_far);
        CacheBuiltMatrices();
    }
    else
    {
        ApplyCachedMatrices();
    }
    m_lastRect = rect;
    stacks.Reset(MatrixStack::STACK_WORLD);
}

// Reads the matrices back from the stack tops, so it has to run straight after LookAt and
// Perspective or Ortho, before other code changes those tops.
void VellumCamera::CacheBuiltMatrices()
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    m_view = stacks.GetTopMatrix(MatrixStack::STACK_VIEW).ToMatrix43();
    m_projection = stacks.GetTopMatrix(MatrixStack::STACK_PROJECTION);
    Matrix44 rotation = m_view.ToMatrix44();
    // Clearing the translation row leaves only the rotation to invert, so the camera's position
    // does not enter m_inverseViewRotation.
    rotation.m[12] = 0.0f;
    rotation.m[13] = 0.0f;
    rotation.m[14] = 0.0f;
    m_inverseViewRotation = rotation.Inverse();
    m_dirty = false;
    ++m_rebuildCount;
}

void VellumCamera::ApplyCachedMatrices()
{
    MatrixStack& stacks = MatrixStack::GetInstance();
    // Both tops are loaded again because other drawing code may have replaced them since the last
    // build.
    stacks.SetTopMatrix(m_view.ToMatrix44(), MatrixStack::STACK_VIEW);
    stacks.SetTopMatrix(m_projection, MatrixStack::STACK_PROJECTION);
    stacks.Apply(false);
}

// Uses the angles as set, without zoom. SetOrthographic called directly leaves them alone, so the
// ratio is then that of the earlier angles.
float VellumCamera::GetAspect() const
{
    return m_fovX / m_fovY;
}

float VellumCamera::GetFovX() const
{
    return m_fovX;
}

float VellumCamera::GetFovY() const
{
    return m_fovY;
}

void VellumCamera::SetTarget(Vector3 target)
{
    m_target = target;
    m_dirty = true;
}

const Vector3& VellumCamera::GetTarget() const
{
    return m_target;
}

void VellumCamera::SetPosition(Vector3 position)
{
    m_position = position;
    m_dirty = true;
}

const Vector3& VellumCamera::GetPosition() const
{
    return m_position;
}

void VellumCamera::SetUp(Vector3 up)
{
    m_up = up;
    m_dirty = true;
}

const Vector3& VellumCamera::GetUp() const
{
    return m_up;
}

void VellumCamera::SetZoom(float zoom)
{
    m_zoom = zoom;
    m_dirty = true;
}

void VellumCamera::SetOffset(const Vector3& offset)
{
    m_offset = offset;
    m_dirty = true;
}
} // namespace Vellum
