// The component with a place on screen: position, pivot ("origin"), scale, rotation and size in its parent's
// space, a tint that multiplies down the tree, and a convex clipping hull. Every drawable UI component
// derives from it. It draws nothing itself; once per update it caches its world values (transform, position,
// rotation, scale, the world position of its rectangle's top-left corner, colour, on-screen flag, clipped
// hull) for derived components, hit tests, the editor and game code to read.
//
// The update recomputes the world transform only when the transform is dirty (it or an ancestor moved), and
// rebuilds the clipped hull only when the geometry is dirty, only while on screen, and only when something
// needs it ("clipsChildren", m_bAlwaysBuildClipping or the editor's edit mode). Change notifications of
// "position", "scale", "rotation" and "colour" fire when the cached world value really changed, so listeners
// also hear when only an ancestor moved.
//
// A visual without a parent, or outside any screen, takes the identity as its parent's transform and reads
// no viewport flags. Main thread only.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/containers/bool32.h"
#include "engine/containers/colour.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentrotation.h"
#include "engine/userinterface/uicomponenttransform.h"
#include "engine/userinterface/uipropertyref.h"

#include <vector>

namespace Vellum
{
class ComponentVisual : public Component
{
public:
    ComponentVisual();
    ~ComponentVisual() override;

    static const ComponentType& GetStaticType();

    // ---- properties ----
    const Vector3& GetPosition() const { return m_position.GetValue(); }
    // Through the property, so the change notification runs.
    void SetPosition(const Vector3& position) { m_position.SetValue(position); }
    float GetWidth() const { return m_width.GetValue(); }
    float GetHeight() const { return m_height.GetValue(); }
    Vector2 GetSize() const { return Vector2(GetWidth(), GetHeight()); }
    const Vector3& GetScale() const { return m_scale.GetValue(); }
    const ComponentRotation& GetRotation() const { return m_rotation.GetValue(); }
    bool ClipsChildren() const { return m_clipsChildren.GetValue(); }
    // "origin", plus half the size when "originFromCenter" is set: the local point placed at "position".
    Vector3 GetEffectiveOrigin() const;

    // ---- cached world values, as of the last UpdateWorldTransform ----
    const Vector3& GetWorldPosition() const { return m_worldPosition; }
    // Degrees, with the sign of the transform (minus the accumulated "rotation" z).
    float GetWorldRotation() const { return m_worldRotation; }
    const Vector3& GetWorldScale() const { return m_worldScale; }
    // The world position of the rectangle's top-left corner.
    const Vector3& GetAbsolutePosition() const { return m_absolutePosition; }
    // Sets "position" so that the origin lands on the world point (converted through the parent's last world
    // transform; used unchanged without a parent). z is kept as given.
    void SetWorldPosition(const Vector3& world);
    // Whether the last update found the screen rectangle at least a pixel wide and high, overlapping the
    // display.
    bool IsOnScreen() const { return bool(m_bOnScreen); }
    // The next update runs UpdateLayout once.
    void InvalidateLayout() { m_bLayoutValid = false; }

    // ---- the steps of Update ----
    // Local transform times the parent's world transform, with stretch compensation; notifies "position",
    // "scale" and "rotation" for the world values that changed; marks the geometry dirty.
    void UpdateWorldTransform();
    // Parent's world colour times "colour", channel by channel; notifies "colour" when it changed.
    void UpdateWorldColour();
    // The own quad in world space clipped by the parent's clipping hull, and its closed outline.
    void RebuildClipping();

    // ---- component virtuals ----
    // The axis-aligned bounds of the four transformed corners of the local rectangle.
    VellumRectangleT<float> GetScreenRect() override;
    // (-origin.x, -origin.y) to that plus the size: the origin point is the local (0, 0).
    VellumRectangleT<float> GetLocalRect() override;
    // The clipped hull with "clipsChildren", else the parent's hull.
    const ClipHull& GetClippingHull() const override;
    // The clipped hull as one closed line strip in colour; nothing while the outline is empty.
    void DrawOutline(const Colour& colour) override;
    // A cross of 10 pixels at the world position of the origin point.
    void DrawOriginMarker(const Colour& colour) override;
    // Component's step, then the world transform when dirty, the on-screen test, the world colour, the layout
    // when invalid and the clipping when the geometry is dirty.
    void Update(float dt) override;
    Component* Clone() override;
    const UIComponentTransform& GetLocalTransform() const override;
    const UIComponentTransform& GetWorldTransform() const override { return m_worldTransform; }
    Colour GetWorldColour() const override { return m_worldColour; }
    bool BlocksInputFromGame() override { return m_blocksInputFromGame.GetValue(); }
    void OnInstantiated() override { Component::OnInstantiated(); }
    // Component's dump with the line "  AbsolutePosition: <vector3>," after the id.
    AsciiString DumpTree() override;
    void OnFinishedLoading() override;
    void OnPropertyChanged(const UIPropertyMapEntryGeneric* entry) override;

    // Lays out derived content; Update calls it once after construction and after each InvalidateLayout.
    virtual void UpdateLayout() {}
    // Fills hull with the quad to clip: the local rectangle's corners, clockwise from the top left.
    virtual void BuildQuad(ClipHull& hull);

    // The closed outline of the clipped hull (its first vertex repeated at the end); empty when clipped away.
    const std::vector<QUADCUSTOMVERTEX>& GetOutlineVertices() const { return m_outlineVertices; }

protected:
    // Fills drawList with the clipped hull as a triangle fan in draw order (the hull reversed), every vertex
    // in the world colour; empty when less than a triangle is left.
    void BuildDrawList(std::vector<QUADCUSTOMVERTEX>& drawList) const;

    UIPropertyRef<Vector3> m_position;
    UIPropertyRef<Vector3> m_origin;
    UIPropertyRef<Vector3> m_scale;
    UIPropertyRef<Colour> m_colour;
    UIPropertyRef<float> m_width;
    UIPropertyRef<float> m_height;
    UIPropertyRef<bool> m_holdsInput; // for derived components
    UIPropertyRef<bool> m_blocksInputFromGame;
    UIPropertyRef<bool> m_allowStretchX;
    UIPropertyRef<bool> m_allowStretchY;
    UIPropertyRef<bool> m_originFromCenter;
    UIPropertyRef<bool> m_clipsChildren;
    UIPropertyRef<ComponentRotation> m_rotation;
    UIPropertyRef<bool> m_alphaBlendEnabled; // for derived components

    UIComponentTransform m_worldTransform;
    Vector3 m_worldPosition{0.0f, 0.0f, 0.0f};
    float m_worldRotation = 0.0f; // degrees
    Vector3 m_worldScale{1.0f, 1.0f, 1.0f};
    Vector3 m_absolutePosition{0.0f, 0.0f, 0.0f};
    Colour m_worldColour{255, 255, 255, 255};
    ClipHull m_hull;        // the own quad in world space after a rebuild
    ClipHull m_clippedHull; // the own quad clipped by the parent's hull
    std::vector<QUADCUSTOMVERTEX> m_outlineVertices;
    u32 m_markerVertexCount = 4;
    QUADCUSTOMVERTEX* m_markerVertices = nullptr; // owned, m_markerVertexCount vertices
    ClipHull m_scratchHull;
    // Set by derived components that draw clipped geometry, so the hull is built even without
    // "clipsChildren".
    Bool32 m_bAlwaysBuildClipping;
    Bool32 m_bLayoutValid;
    Bool32 m_bOnScreen;
    mutable Bool32 m_bLocalTransformValid;
    mutable UIComponentTransform m_localTransform;
    // What m_localTransform was built from: the world-change notifications invalidate the cache without
    // changing these, and a rebuild from the same values would only repeat the sine and cosine.
    mutable Vector3 m_localTransformPosition{0.0f, 0.0f, 0.0f};
    mutable Vector3 m_localTransformScale{1.0f, 1.0f, 1.0f};
    mutable float m_localTransformAngle = 0.0f;

private:
    // The scale after stretch compensation for local scale c under a parent of scale d.
    Vector3 StretchCompensatedScale(const Vector3& c, const Vector3& d);
    // The clipped hull and the outline emptied.
    void ClearClipping();
};
} // namespace Vellum
