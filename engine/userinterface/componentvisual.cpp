// The visual component's properties, rectangles, hull accessors, cloning, dump and property-change handling.
#include "engine/userinterface/componentvisual.h"

#include "engine/userinterface/uipropertytype.h"

#include <algorithm>

namespace Vellum
{
// Holds the property side of a visual component: the constructor binds each property to its name
// and default, and the getters derive the pivot, local rectangle and local transform from the
// current values. A property change lands in OnPropertyChanged, which only sets dirty flags; the
// next Update turns those into a new world transform and clipped hull. GetScreenRect and
// GetClippingHull read what that update cached, so they lag behind a property set since then.
const ComponentType& ComponentVisual::GetStaticType()
{
    static const ComponentType s_type("ComponentVisual", UICT_ComponentVisual, &Component::GetStaticType());
    return s_type;
}

ComponentVisual::ComponentVisual()
{
    // Replaces the type the base constructor left. UpdateWorldTransform asks a parent's type info
    // before casting it to ComponentVisual, so this must name the real class.
    m_typeInfo = &GetStaticType();
    m_hull.Resize(4);
    m_clippedHull.Resize(4);
    m_scratchHull.Resize(4);
    m_markerVertices = new QUADCUSTOMVERTEX[m_markerVertexCount];
    // DrawOriginMarker later writes only x, y and the colour, so the remaining vertex fields keep
    // these defaults for good.
    std::fill(m_markerVertices, m_markerVertices + m_markerVertexCount, kDefaultQuadCustomVertex);

    m_position.Register(this, "position", Vector3(0.0f, 0.0f, 0.0f));
    m_origin.Register(this, "origin", Vector3(0.0f, 0.0f, 0.0f));
    m_originFromCenter.Register(this, "originFromCenter", false);
    m_scale.Register(this, "scale", Vector3(1.0f, 1.0f, 1.0f));
    m_colour.Register(this, "colour", Colour(255, 255, 255, 255));
    m_width.Register(this, "width", 100.0f);
    m_height.Register(this, "height", 100.0f);
    m_holdsInput.Register(this, "holdsInput", false);
    m_blocksInputFromGame.Register(this, "blocksinputfromgame", false);
    m_allowStretchX.Register(this, "allowStretchX", true);
    m_allowStretchY.Register(this, "allowStretchY", true);
    m_rotation.Register(this, "rotation", ComponentRotation(0.0f, 0.0f, 0.0f));
    m_clipsChildren.Register(this, "clipsChildren", true);
    m_alphaBlendEnabled.Register(this, "alphaBlendEnabled", true);
}

ComponentVisual::~ComponentVisual()
{
    delete[] m_markerVertices;
    m_markerVertices = nullptr;
}

Vector3 ComponentVisual::GetEffectiveOrigin() const
{
    Vector3 origin = m_origin.GetValue();
    if (m_originFromCenter.GetValue())
    {
        // With width 100 and origin.x 10 this gives 60, so GetLocalRect spans x from -60 to 40.
        origin.x += GetWidth() * 0.5f;
        origin.y += GetHeight() * 0.5f;
    }
    return origin;
}

VellumRectangleT<float> ComponentVisual::GetLocalRect()
{
    const Vector3 origin = GetEffectiveOrigin();
    const float left = -origin.x;
    const float top = -origin.y;
    return VellumRectangleT<float>(left, top, left + GetWidth(), top + GetHeight());
}

VellumRectangleT<float> ComponentVisual::GetScreenRect()
{
    const VellumRectangleT<float> local = GetLocalRect();
    const Vector2 corners[4] = {Vector2(local.left, local.top), Vector2(local.right, local.top),
                                Vector2(local.right, local.bottom), Vector2(local.left, local.bottom)};
    VellumRectangleT<float> bounds(0.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i)
    {
        const Vector2 p = UIComponentTransform::TransformPoint2(m_worldTransform, corners[i]);
        // The first corner seeds the bounds. Starting from the zero rectangle would pull the point
        // (0, 0) into every result. A 100 by 50 rectangle pivoted at its centre, unscaled, turned
        // 90 degrees and placed at (200, 100) gives (175, 50, 225, 150).
        if (i == 0)
        {
            bounds = VellumRectangleT<float>(p.x, p.y, p.x, p.y);
            continue;
        }
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    return bounds;
}

// Children clip against this hull in RebuildClipping. When it was emptied because this component
// is off screen, they find at most two vertices and clear their own.
const ClipHull& ComponentVisual::GetClippingHull() const
{
    return m_clipsChildren.GetValue() ? m_clippedHull : Component::GetClippingHull();
}

void ComponentVisual::BuildQuad(ClipHull& hull)
{
    MakeRectHull(GetLocalRect(), hull);
}

const UIComponentTransform& ComponentVisual::GetLocalTransform() const
{
    // Two-stage cache: the flag skips even the comparison, and the stored inputs skip the rebuild
    // when the flag was dropped but the values are the same.
    if (!m_bLocalTransformValid)
    {
        const Vector3& position = GetPosition();
        const Vector3 scale(GetScale().x, GetScale().y, 1.0f);
        // The property's sign is turned round here: a "rotation" z of 30 builds the transform with
        // -30. Scale z is fixed at 1 above.
        const float angle = -GetRotation().angles.z;
        // Exact comparison: a NaN input never matches, so it always rebuilds.
        if (position != m_localTransformPosition || scale != m_localTransformScale ||
            !(angle == m_localTransformAngle))
        {
            m_localTransform = UIComponentTransform(position, angle, scale);
            m_localTransformPosition = position;
            m_localTransformScale = scale;
            m_localTransformAngle = angle;
        }
        m_bLocalTransformValid = true;
    }
    return m_localTransform;
}

void ComponentVisual::SetWorldPosition(const Vector3& world)
{
    const Component* parent = GetParent();
    if (parent == nullptr)
    {
        SetPosition(world);
        return;
    }
    const Vector2 local = parent->InverseTransformPoint(Vector2(world.x, world.y));
    SetPosition(Vector3(local.x, local.y, world.z));
}

Component* ComponentVisual::Clone()
{
    Component* copy = Component::Clone();
    if (ComponentVisual* visual = copy != nullptr ? copy->Cast<ComponentVisual>() : nullptr)
    {
        // Gives the copy a usable world transform and colour before its own first Update.
        visual->m_worldTransform = m_worldTransform;
        visual->m_worldColour = m_worldColour;
    }
    return copy;
}

AsciiString ComponentVisual::DumpTree()
{
    AsciiString extra("  AbsolutePosition: ");
    extra += UIPropertyType::ValueToString<Vector3>(m_absolutePosition);
    extra += ",\n";
    AsciiString out;
    AppendDumpTree(out, extra.c_str());
    return out;
}

void ComponentVisual::OnFinishedLoading()
{
    Component::OnFinishedLoading();
    SetGeometryDirty();
}

void ComponentVisual::OnPropertyChanged(const UIPropertyMapEntryGeneric* entry)
{
    Component::OnPropertyChanged(entry);
    // Also reached from UpdateWorldTransform, which notifies for changed world values. It clears
    // the transform flag after those calls; clearing it earlier would leave the component dirty
    // after every move.
    const bool localTransform = m_position == entry || m_rotation == entry || m_scale == entry;
    // The origin and stretch flags leave the local transform alone, but the world step uses them
    // for the absolute position and the compensated scale, so it must run again.
    if (localTransform || m_origin == entry || m_originFromCenter == entry || m_allowStretchX == entry ||
        m_allowStretchY == entry)
    {
        SetGeometryDirty();
        SetTransformDirty();
    }
    if (localTransform)
    {
        m_bLocalTransformValid = false;
    }
    // With a plain origin the top-left corner stays put when the size changes, so a new hull is
    // enough.
    if (m_width == entry || m_height == entry)
    {
        SetGeometryDirty();
        // Measured from the centre, the origin moves with the size, and the corner's world position with it.
        if (m_originFromCenter.GetValue())
        {
            SetTransformDirty();
        }
    }
}
} // namespace Vellum
