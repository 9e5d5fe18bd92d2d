// The visual component's per-frame step: the world transform with stretch compensation and change
// notifications, the on-screen test, the world colour, the layout and the clipping rebuild.
#include "engine/userinterface/componentvisual.h"

#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
constexpr float kScaleEpsilon = 0.0001f;

// |a - b| is at least the epsilon in some component; a NaN difference counts as differing.
bool ScalesDiffer(const Vector3& a, const Vector3& b)
{
    return !(std::fabs(a.x - b.x) < kScaleEpsilon) || !(std::fabs(a.y - b.y) < kScaleEpsilon) ||
           !(std::fabs(a.z - b.z) < kScaleEpsilon);
}

// A viewport flag of the enclosing screen; false without a screen or without the property.
bool ScreenFlag(Component* screen, const char* name)
{
    if (screen == nullptr)
    {
        return false;
    }
    const UIPropertyRef<bool> flag = screen->GetPropertyIfPresent<bool>(name);
    return !flag.IsNull() && flag.GetValue();
}

u8 MultiplyChannel(u8 parent, u8 own)
{
    return u8(float(parent) * (float(own) / 255.0f));
}
} // namespace

void ComponentVisual::Update(float dt)
{
    Component::Update(dt);
    if (IsTransformDirty())
    {
        UpdateWorldTransform();
    }

    const VellumRectangleT<float> r = GetScreenRect();
    const Vector2T<float>& size = UserInterfaceManager::GetInstance()->GetScreenSize();
    const VellumRectangleT<float> display(0.0f, 0.0f, size.x, size.y);
    // Written as "not below 1", so a NaN extent passes this part of the test.
    m_bOnScreen = !(std::fabs(r.Width()) < 1.0f) && !(std::fabs(r.Height()) < 1.0f) &&
                  display.right > r.left && r.right > display.left && display.bottom > r.top &&
                  r.bottom > display.top;

    UpdateWorldColour();
    if (!m_bLayoutValid)
    {
        UpdateLayout();
        m_bLayoutValid = true;
    }
    if (IsGeometryDirty())
    {
        RebuildClipping();
    }
}

Vector3 ComponentVisual::StretchCompensatedScale(const Vector3& c, const Vector3& d)
{
    // f: the parent's uniform factor; g: the extra ratio an axis that may stretch takes on top of it.
    Component* screen = GetScreen();
    const bool keepHeight = ScreenFlag(screen, "maintainViewportHeight");
    const bool keepWidth = !keepHeight && ScreenFlag(screen, "maintainViewportWidth");
    float f = d.x < d.y ? d.x : d.y;
    if (keepHeight)
    {
        f = d.y;
    }
    else if (keepWidth)
    {
        f = d.x;
    }
    Vector2 g(1.0f, 1.0f);
    if (std::fabs(f) < kScaleEpsilon)
    {
        // A parent scaled to nothing: no ratio to take (and no division by zero).
        g = Vector2(0.0f, 0.0f);
    }
    else if (keepHeight || (!keepWidth && d.x > d.y))
    {
        g.x = d.x / f;
    }
    else
    {
        g.y = d.y / f;
    }
    const bool stretchX = m_allowStretchX.GetValue();
    const bool stretchY = m_allowStretchY.GetValue();
    if (stretchX)
    {
        return Vector3(c.x * f * g.x, c.y * f, c.z * f);
    }
    if (stretchY)
    {
        return Vector3(c.x * f, c.y * f * g.y, c.z * f);
    }
    return Vector3(c.x * f, c.y * f, c.z * f);
}

void ComponentVisual::UpdateWorldTransform()
{
    const Vector3 oldPosition = m_worldPosition;
    const float oldRotation = m_worldRotation;
    const Vector3 oldScale = m_worldScale;
    const Vector3 oldAbsolute = m_absolutePosition;

    // Without a parent the identity stands in for the parent's transform.
    const Component* parent = GetParent();
    const UIComponentTransform& p =
        parent != nullptr ? parent->GetWorldTransform() : UIComponentTransform::SharedIdentity();
    const UIComponentTransform l = GetLocalTransform();
    UIComponentTransform w = UIComponentTransform::Multiply(l, p);

    const ComponentVisual* visualParent =
        parent != nullptr && parent->GetTypeInfo()->IsA(UICT_ComponentVisual)
            ? static_cast<const ComponentVisual*>(parent)
            : nullptr;
    if (l.IsIdentity() && visualParent != nullptr)
    {
        m_worldPosition = visualParent->m_worldPosition;
        m_worldRotation = visualParent->m_worldRotation;
        m_worldScale = visualParent->m_worldScale;
    }
    else
    {
        m_worldPosition = w.GetTranslation();
        m_worldRotation = w.GetAngle();
        m_worldScale = w.GetScale();
    }

    // An axis that may not stretch takes the parent's uniform factor instead of its own axis scale, so an
    // unevenly scaled parent (a screen fitted to another aspect ratio) does not distort the component.
    if (!m_allowStretchX.GetValue() || !m_allowStretchY.GetValue())
    {
        const Vector3 e = StretchCompensatedScale(l.GetScale(), p.GetScale());
        if (ScalesDiffer(m_worldScale, e))
        {
            w.SetScale(e);
            m_worldScale = e;
        }
    }

    const Vector3 origin = GetEffectiveOrigin();
    m_absolutePosition = UIComponentTransform::TransformPoint3(w, Vector3(-origin.x, -origin.y, -origin.z));
    m_worldTransform = w;

    if (m_absolutePosition != oldAbsolute || m_worldPosition != oldPosition)
    {
        OnPropertyChanged(m_position.GetEntry());
        AdvanceTransformStamp();
    }
    if (m_worldScale != oldScale)
    {
        OnPropertyChanged(m_scale.GetEntry());
        AdvanceTransformStamp();
    }
    if (m_worldRotation != oldRotation)
    {
        OnPropertyChanged(m_rotation.GetEntry());
        AdvanceTransformStamp();
    }

    ClearTransformDirty();
    SetGeometryDirty();
    AdvanceGeometryStamp();
}

void ComponentVisual::UpdateWorldColour()
{
    const Component* parent = GetParent();
    const Colour p = parent != nullptr ? parent->GetWorldColour() : Colour(255, 255, 255, 255);
    const Colour& own = m_colour.GetValue();
    const Colour colour(MultiplyChannel(p.r, own.r), MultiplyChannel(p.g, own.g), MultiplyChannel(p.b, own.b),
                        MultiplyChannel(p.a, own.a));
    if (colour != m_worldColour)
    {
        m_worldColour = colour;
        OnPropertyChanged(m_colour.GetEntry());
    }
}

void ComponentVisual::ClearClipping()
{
    m_clippedHull.Clear();
    m_outlineVertices.clear();
}

void ComponentVisual::RebuildClipping()
{
    const bool needed = m_clipsChildren.GetValue() || m_bAlwaysBuildClipping ||
                        UserInterfaceManager::GetInstance()->IsEditMode();
    if (!needed || !m_bOnScreen)
    {
        // The geometry stays dirty: the hull is built once it is needed and on screen.
        ClearClipping();
        return;
    }
    const Component* parent = GetParent();
    const ClipHull& clip = parent != nullptr ? parent->GetClippingHull() : ClipHull::Empty();
    if (clip.Size() <= 2)
    {
        ClearClipping();
        ClearGeometryDirty();
        return;
    }
    BuildQuad(m_hull);
    TransformHull(m_hull, m_worldTransform, m_hull);
    // Clipping a convex polygon by a convex hull adds at most one vertex per clipping edge. Room for the most
    // the parent's hull can ever hold (its capacity) means the hulls grow once, not whenever a moving parent
    // happens to cut a new corner.
    const u32 bound = std::max(clip.Size(), clip.Capacity()) + m_hull.Size();
    m_clippedHull.Reserve(bound);
    m_scratchHull.Reserve(bound);
    m_outlineVertices.reserve(bound + 1);
    IntersectHulls(clip, m_hull, m_clippedHull, m_scratchHull);
    m_outlineVertices.clear();
    if (!m_clippedHull.IsEmpty())
    {
        m_outlineVertices.insert(m_outlineVertices.end(), m_clippedHull.Data(),
                                 m_clippedHull.Data() + m_clippedHull.Size());
        m_outlineVertices.push_back(m_clippedHull[0]);
    }
    ClearGeometryDirty();
    AdvanceGeometryStamp();
}
} // namespace Vellum
