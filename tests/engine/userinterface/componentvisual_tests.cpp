// The visual component: rectangles and the corner's world position, world rotation, the on-screen test,
// change notifications from ancestors, stretch compensation, world colour, clipping hulls and outlines, what
// marks the caches dirty, layout, cloning, the dump and the builder.
#include "engine/userinterface/componentvisual.h"

#include "engine/userinterface/uipropertytype.h"
#include "tests/engine/userinterface/componentvisualtesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::UIVisualTest;

namespace
{
using V2 = Vector2T<float>;
using V3 = Vector3T<float>;
using Rect = VellumRectangleT<float>;

// Each coordinate may be off by up to 1e-4, for world values that pass through rotations and
// products and can pick up rounding. A failure is reported at the lines in here and not at the
// call, so the text in what has to tell the caller's cases apart.
void ExpectNear(const V3& actual, const V3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The axis-aligned bounds of a hull's vertices.
Rect Bounds(const ClipHull& hull)
{
    // Starts inside out, so the first vertex replaces all four sides. An empty hull leaves it that
    // way (left 1e9, right -1e9), which equals no rectangle expected below, so a hull lost by
    // mistake fails the comparison.
    Rect r(1e9f, 1e9f, -1e9f, -1e9f);
    for (u32 i = 0; i < hull.Size(); ++i)
    {
        r.left = std::min(r.left, hull[i].x);
        r.top = std::min(r.top, hull[i].y);
        r.right = std::max(r.right, hull[i].x);
        r.bottom = std::max(r.bottom, hull[i].y);
    }
    return r;
}

// Records the names of the properties a component reports as changed.
struct ChangeLog
{
    // Each name is followed by a space and repeats are kept, so comparing with "position scale "
    // checks which properties were reported, in what order and how often. Tests clear it between
    // steps.
    std::string names;
    void Watch(Component* c) { c->m_onPropertyChangedEvent.Add(this, &ChangeLog::OnChanged); }
    void OnChanged(Component*, const UIPropertyMapEntryGeneric* entry, bool&)
    {
        names += std::string(entry->GetName().c_str()) + " ";
    }
};

// Counts its layouts.
class LayoutCounter : public ComponentVisual
{
public:
    // The base constructor has already run when this assignment is made, so the object ends up
    // carrying this type's info and not that of a plain visual.
    LayoutCounter() { m_typeInfo = &GetStaticType(); }
    static const ComponentType& GetStaticType()
    {
        // Built on the first call and shared from then on, so the address handed to m_typeInfo
        // stays valid. Naming the base type's info here places the class under ComponentVisual in
        // the type chain.
        static const ComponentType s_type("LayoutCounter", ComponentType::CustomTypeIdFor("LayoutCounter"),
                                          &ComponentVisual::GetStaticType());
        return s_type;
    }
    // Counts only; it does not call the base version, so the number is exactly how often the
    // update asked for a layout.
    void UpdateLayout() override { ++layouts; }
    int layouts = 0;
};
} // namespace

TEST_F(UIVisualTest, TheBuilderMakesAVisualWithItsPropertiesAndDefaults)
{
    // Made by name and given no parent, which is why the test deletes it by hand at the end.
    Component* c = ui->CreateComponent("ComponentVisual");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetTypeInfo()->GetTypeId(), u32(UICT_ComponentVisual));
    EXPECT_EQ(c->GetTypeInfo()->GetParent(), &Component::GetStaticType());
    ASSERT_NE(c->Cast<ComponentVisual>(), nullptr);
    // Each typed map keeps registration order after Component's own properties.
    std::vector<std::string> bools;
    // The whole list is compared, in order, so adding, renaming or moving a bool property of
    // Component or ComponentVisual has to be matched in the expected names.
    for (u32 i = 0; i < c->GetPropertyMap<bool>().GetSize(); ++i)
    {
        bools.push_back(c->GetPropertyMap<bool>().GetEntry(i)->GetName().c_str());
    }
    EXPECT_EQ(bools, (std::vector<std::string>{"enabled", "inputEnabled", "originFromCenter", "holdsInput",
                                               "blocksinputfromgame", "allowStretchX", "allowStretchY",
                                               "clipsChildren", "alphaBlendEnabled"}));
    EXPECT_EQ(c->GetProperty<V3>("position").GetValue(), V3(0, 0, 0));
    EXPECT_EQ(c->GetProperty<V3>("scale").GetValue(), V3(1, 1, 1));
    EXPECT_EQ(c->GetProperty<Colour>("colour").GetValue(), Colour(255, 255, 255, 255));
    EXPECT_EQ(c->GetProperty<float>("width").GetValue(), 100.0f);
    EXPECT_EQ(c->GetProperty<ComponentRotation>("rotation").GetValue(), ComponentRotation(0, 0, 0));
    EXPECT_TRUE(c->GetProperty<bool>("clipsChildren").GetValue());
    EXPECT_FALSE(c->BlocksInputFromGame());
    // The accessor has to follow the property: false by default, true as soon as the property is
    // set, with no update in between.
    c->SetProperty<bool>("blocksinputfromgame", true);
    EXPECT_TRUE(c->BlocksInputFromGame());
    Delete(c);
}

TEST_F(UIVisualTest, TheLocalRectangleIsMeasuredFromTheOrigin)
{
    struct Case
    {
        V3 origin;
        bool fromCenter;
        float width, height;
        Rect expected;
    };
    // The left side is -origin.x, less half the width when measured from the centre, and the top
    // works the same way with the height. In the last row left is -10 - 20 = -30 and top is -20 -
    // 30 = -50; adding 40 and 60 gives 10 and 10 for the far sides.
    const Case cases[] = {
        {V3(0, 0, 0), false, 100, 100, Rect(0, 0, 100, 100)},
        {V3(0, 0, 0), true, 100, 100, Rect(-50, -50, 50, 50)},
        {V3(10, 20, 0), false, 100, 100, Rect(-10, -20, 90, 80)},
        {V3(10, 20, 0), true, 40, 60, Rect(-30, -50, 10, 10)},
    };
    ComponentVisual* v = Visual(screen, "v");
    for (const Case& c : cases)
    {
        v->SetProperty<V3>("origin", c.origin);
        v->SetProperty<bool>("originFromCenter", c.fromCenter);
        v->SetProperty<float>("width", c.width);
        v->SetProperty<float>("height", c.height);
        // Read straight after the setters with no Frame(), so the local rectangle must reflect the
        // current properties without waiting for an update.
        EXPECT_EQ(v->GetLocalRect(), c.expected) << c.origin.x << " " << c.fromCenter << " " << c.width;
    }
}

TEST_F(UIVisualTest, TheCornerLandsAtPositionMinusOrigin)
{
    ComponentVisual* v = Visual(screen, "v");
    v->SetProperty<V3>("origin", V3(10, 20, 0));
    v->SetPosition(V3(100, 100, 0));
    Frame();
    // The absolute position is the top left corner, 100 - 10 and 100 - 20, while the world
    // position is where the origin point lands, which is the position itself.
    EXPECT_EQ(v->GetAbsolutePosition(), V3(90, 80, 0));
    EXPECT_EQ(v->GetWorldPosition(), V3(100, 100, 0));
    EXPECT_EQ(v->GetScreenRect(), Rect(90, 80, 190, 180));

    // Measured from the centre, a new size moves the corner.
    v->SetProperty<bool>("originFromCenter", true);
    Frame();
    // Half of the 100 x 100 size now comes off as well: 90 - 50 = 40 and 80 - 50 = 30.
    EXPECT_EQ(v->GetAbsolutePosition(), V3(40, 30, 0));
    v->SetProperty<float>("width", 200.0f);
    Frame();
    // Half the width is now 100, so the corner's x is 100 - 10 - 100 = -10. The height is
    // unchanged, so y stays at 30.
    EXPECT_EQ(v->GetAbsolutePosition(), V3(-10, 30, 0));
}

TEST_F(UIVisualTest, WorldValuesFollowRotationScaleAndAncestors)
{
    ComponentVisual* parent = Visual(screen, "parent");
    ComponentVisual* child = Visual(parent, "child");
    ComponentVisual* still = Visual(child, "still"); // identity local transform
    parent->SetPosition(V3(200, 100, 0));
    parent->SetProperty<V3>("scale", V3(2, 2, 1));
    child->SetProperty<ComponentRotation>("rotation", ComponentRotation(0, 0, 90));
    child->SetPosition(V3(10, 0, 0));
    Frame();
    // A positive rotation turns the x axis onto the parent's negative y axis.
    EXPECT_NEAR(child->GetWorldRotation(), -90.0f, 1e-3f);
    // The child's offset of 10 is doubled by the parent's scale before the parent's position is
    // added: 200 + 10 * 2 = 220.
    ExpectNear(child->GetWorldPosition(), V3(220, 100, 0), "position");
    ExpectNear(child->GetWorldScale(), V3(2, 2, 1), "scale");
    // Taking the difference of two transformed points removes the translation and leaves only the
    // child's x axis in world space: two units long from the parent's scale, and pointing along
    // negative y.
    const V2 origin = child->TransformPoint(V2(0, 0));
    const V2 xAxis = child->TransformPoint(V2(1, 0));
    EXPECT_NEAR(xAxis.x - origin.x, 0.0f, 1e-4f);
    EXPECT_NEAR(xAxis.y - origin.y, -2.0f, 1e-4f);
    // A child at its parent's origin takes the parent's world values as they are.
    EXPECT_EQ(still->GetWorldRotation(), child->GetWorldRotation());
    EXPECT_EQ(still->GetWorldPosition(), child->GetWorldPosition());
    EXPECT_EQ(still->GetWorldScale(), child->GetWorldScale());
}

// The display is 480 x 320. The rows at -50 and -49 mark the limit: a 50 wide visual at -50 ends
// at x = 0 and shows nothing, while at -49 it ends at 1 and shows exactly one pixel, which is
// enough. The overlap is needed on both axes, so 0.5 on either one fails.
TEST_F(UIVisualTest, OnScreenNeedsAPixelOfOverlap)
{
    struct Case
    {
        float x, y, width, height;
        bool onScreen;
    };
    const Case cases[] = {
        {10, 10, 100, 100, true},
        {10, 10, 0.5f, 100, false}, // overlaps, but thinner than a pixel
        {10, 10, 100, 0.5f, false},
        {10, 10, -100, 100, true}, // a negative width spans (-90, 10): still overlaps
        {480, 10, 50, 50, false},  // touches the right edge
        {-50, 10, 50, 50, false},  // touches the left edge
        {-49, 10, 50, 50, true},
        {10, 320, 50, 50, false}, // touches the bottom edge
        {10, -50, 50, 50, false}, // touches the top edge
        {-1000, -1000, 3000, 3000, true},
    };
    ComponentVisual* v = Visual(screen, "v");
    for (const Case& c : cases)
    {
        v->SetPosition(V3(c.x, c.y, 0));
        v->SetProperty<float>("width", c.width);
        v->SetProperty<float>("height", c.height);
        Frame();
        EXPECT_EQ(v->IsOnScreen(), c.onScreen) << c.x << "," << c.y << " " << c.width << "x" << c.height;
    }
}

TEST_F(UIVisualTest, MovingAnAncestorNotifiesPositionOnlyWhenTheWorldChanged)
{
    ComponentVisual* parent = Visual(screen, "parent");
    // A plain component stands between the two visuals, so the parent's changes have to reach the
    // child through a node that is not a visual.
    Component* group = Add(parent, "group");
    ComponentVisual* child = Visual(group, "child");
    child->SetPosition(V3(5, 5, 0));
    // Settles the tree before the log is attached and the stamps are read, so the first
    // computation of the world values is not taken for a change.
    Frame();
    ChangeLog log;
    log.Watch(child);

    const u32 transformStamp = child->GetTransformStamp();
    const u32 geometryStamp = child->GetGeometryStamp();
    Frame();
    EXPECT_EQ(log.names, "") << "an unchanged subtree stays quiet";
    EXPECT_EQ(child->GetTransformStamp(), transformStamp) << "and is not recomputed";
    EXPECT_EQ(child->GetGeometryStamp(), geometryStamp);

    parent->SetPosition(V3(50, 0, 0));
    Frame();
    // The child's own position is still (5, 5); the notification comes from its world position,
    // which went from (5, 5) to (55, 5).
    EXPECT_EQ(log.names, "position ");
    EXPECT_EQ(child->GetPosition(), V3(5, 5, 0));
    EXPECT_EQ(child->GetWorldPosition(), V3(55, 5, 0));

    log.names.clear();
    parent->SetProperty<V3>("scale", V3(2, 2, 1));
    Frame();
    EXPECT_EQ(log.names, "position scale ") << "the child's origin moved and it grew";

    log.names.clear();
    parent->SetProperty<ComponentRotation>("rotation", ComponentRotation(0, 0, 90));
    Frame();
    // The child's offset of (10, 10) turns to (10, -10), so its world position changes along with
    // its rotation. Its world scale is still 2, so "scale" must not appear.
    EXPECT_EQ(log.names, "position rotation ");
}

// An axis that may stretch takes the parent's scale on that axis; one that may not takes a single
// uniform factor. In these rows the factor is the smaller of the parent's x and y, or its y with
// KeepHeight, or its x with KeepWidth, and z takes the factor too. For example, KeepWidth with
// parent (2, 1, 1) and only y allowed gives x = 2, y = 1 and z = 2. The own scale is multiplied in
// afterwards: 2 * 3 = 6.
TEST_F(UIVisualTest, AxesThatMayNotStretchTakeTheParentsUniformFactor)
{
    enum Flag
    {
        None,
        KeepHeight,
        KeepWidth
    };
    struct Case
    {
        Flag flag;
        V3 parentScale;
        bool allowX, allowY;
        V3 ownScale;
        V3 expected;
    };
    const Case cases[] = {
        {None, V3(2, 1, 1), false, false, V3(1, 1, 1), V3(1, 1, 1)},
        {None, V3(2, 1, 1), true, false, V3(1, 1, 1), V3(2, 1, 1)},
        {None, V3(2, 1, 1), false, true, V3(1, 1, 1), V3(1, 1, 1)},
        {None, V3(2, 1, 1), false, false, V3(3, 0.5f, 1), V3(3, 0.5f, 1)},
        {None, V3(2, 1, 1), true, false, V3(3, 0.5f, 1), V3(6, 0.5f, 1)},
        {None, V3(1, 2, 1), false, true, V3(1, 1, 1), V3(1, 2, 1)},
        {None, V3(3, 3, 1), false, false, V3(1, 1, 1), V3(3, 3, 3)},
        {KeepHeight, V3(2, 1, 1), false, false, V3(1, 1, 1), V3(1, 1, 1)},
        {KeepHeight, V3(2, 1, 1), true, false, V3(1, 1, 1), V3(2, 1, 1)},
        {KeepWidth, V3(2, 1, 1), false, false, V3(1, 1, 1), V3(2, 2, 2)},
        {KeepWidth, V3(2, 1, 1), false, true, V3(1, 1, 1), V3(2, 1, 2)},
        {None, V3(0, 1, 1), true, false, V3(1, 1, 1), V3(0, 0, 0)}, // a parent scaled to nothing
    };
    for (const Case& c : cases)
    {
        // Both flags are written in each round, so the one set by an earlier row cannot carry over
        // into the next.
        screen->SetProperty<bool>("maintainViewportHeight", c.flag == KeepHeight);
        screen->SetProperty<bool>("maintainViewportWidth", c.flag == KeepWidth);
        ComponentVisual* parent = Visual(screen, "parent");
        ComponentVisual* child = Visual(parent, "child");
        parent->SetProperty<V3>("scale", c.parentScale);
        child->SetProperty<V3>("scale", c.ownScale);
        child->SetProperty<bool>("allowStretchX", c.allowX);
        child->SetProperty<bool>("allowStretchY", c.allowY);
        Frame();
        const std::string what = "flag " + std::to_string(c.flag) + " parent " +
                                 std::to_string(c.parentScale.x) + "," + std::to_string(c.parentScale.y) +
                                 " allow " + std::to_string(c.allowX) + std::to_string(c.allowY) + " own " +
                                 std::to_string(c.ownScale.x);
        ExpectNear(child->GetWorldScale(), c.expected, what.c_str());
        // The scale is kept as a value and is also part of the world matrix. Both are checked,
        // since correcting only one of them would draw the child at a different size from the one
        // it reports.
        ExpectNear(child->GetWorldTransform().GetScale(), c.expected, what.c_str());
        Delete(parent);
        Frame();
    }
}

TEST_F(UIVisualTest, AVisualWithoutAScreenOrParentTakesTheIdentity)
{
    // Outside any screen: no viewport flags, the plain root's identity above.
    Component* group = Add(nullptr, "group");
    ComponentVisual* parent = Visual(group, "parent");
    ComponentVisual* child = Visual(parent, "child");
    parent->SetProperty<V3>("scale", V3(2, 1, 1));
    child->SetProperty<bool>("allowStretchX", false);
    child->SetProperty<bool>("allowStretchY", false);
    // These components are not under the scene root, so ui->Update() does not reach them and they
    // are updated by hand. The parent goes first because the child works from its world values.
    parent->Update(0.0f);
    child->Update(0.0f);
    // With no viewport flags the uniform factor is the smaller of the parent's 2 and 1, so the
    // child stays at 1 on both axes.
    ExpectNear(child->GetWorldScale(), V3(1, 1, 1), "no screen");

    ComponentVisual* lone = Visual(nullptr, "lone");
    lone->SetPosition(V3(7, 8, 0));
    lone->Update(0.0f);
    EXPECT_EQ(lone->GetWorldPosition(), V3(7, 8, 0));
    EXPECT_EQ(lone->GetWorldColour(), Colour(255, 255, 255, 255));
    // With nothing above it there is no hull to clip against, and the result is empty and not the
    // visual's own rectangle.
    EXPECT_TRUE(lone->GetClippingHull().IsEmpty());
    Delete(lone);
    Delete(group);
}

TEST_F(UIVisualTest, ColoursMultiplyDownTheTree)
{
    ComponentVisual* parent = Visual(screen, "parent");
    Component* group = Add(parent, "group");
    ComponentVisual* child = Visual(group, "child");
    parent->SetProperty<Colour>("colour", Colour(128, 128, 128, 255));
    child->SetProperty<Colour>("colour", Colour(255, 0, 0, 128));
    Frame();
    EXPECT_EQ(parent->GetWorldColour(), Colour(128, 128, 128, 255));
    // The group has no colour of its own here and hands on its parent's world colour, so the tint
    // reaches the visual below it.
    EXPECT_EQ(group->GetWorldColour(), Colour(128, 128, 128, 255));
    // Channels multiply as fractions of 255: red is 128 * 255 / 255 = 128, green and blue are 0,
    // and alpha is 255 * 128 / 255 = 128.
    EXPECT_EQ(child->GetWorldColour(), Colour(128, 0, 0, 128));

    ChangeLog log;
    log.Watch(child);
    parent->SetProperty<Colour>("colour", Colour(255, 255, 255, 255));
    Frame();
    // The child's own colour property was not touched; the report comes from the change in its
    // world colour.
    EXPECT_EQ(log.names, "colour ");
    EXPECT_EQ(child->GetWorldColour(), Colour(255, 0, 0, 128));
}

TEST_F(UIVisualTest, OnlyGeometryPropertiesMarkTheCachesDirty)
{
    struct Case
    {
        const char* property;
        bool transform, geometry;
    };
    // Width and height change the rectangle but not the matrix, so they mark only the geometry.
    // Position, origin and the stretch flags alter the matrix, and the geometry built from it has
    // to follow.
    const Case cases[] = {
        {"colour", false, false},     {"position", true, true}, {"origin", true, true},
        {"width", false, true},       {"height", false, true},  {"allowStretchX", true, true},
        {"holdsInput", false, false},
    };
    ComponentVisual* v = Visual(screen, "v");
    for (const Case& c : cases)
    {
        Frame();
        // Both flags must be clean before each row, or a mark left by the previous property would
        // be mistaken for this one's. The values set below differ from the current ones, so each
        // setter makes a real change, and they keep the visual on the display, where Frame() can
        // clear the geometry flag.
        ASSERT_FALSE(v->IsTransformDirty());
        ASSERT_FALSE(v->IsGeometryDirty());
        if (std::string(c.property) == "colour")
            v->SetProperty<Colour>("colour", Colour(1, 2, 3, 4));
        else if (std::string(c.property) == "position" || std::string(c.property) == "origin")
            v->SetProperty<V3>(c.property, V3(3, 4, 0));
        else if (std::string(c.property) == "width" || std::string(c.property) == "height")
            v->SetProperty<float>(c.property, 50.0f);
        else
            v->SetProperty<bool>(c.property, !v->GetProperty<bool>(c.property).GetValue());
        EXPECT_EQ(v->IsTransformDirty(), c.transform) << c.property;
        EXPECT_EQ(v->IsGeometryDirty(), c.geometry) << c.property;
    }
}

TEST_F(UIVisualTest, HullsClipToTheParentAndPassThroughWithoutClipsChildren)
{
    ComponentVisual* corner = Visual(screen, "corner");
    corner->SetPosition(V3(400, 300, 0));
    ComponentVisual* passing = Visual(screen, "passing");
    passing->SetProperty<bool>("clipsChildren", false);
    ComponentVisual* inner = Visual(corner, "inner");
    inner->SetPosition(V3(-50, -50, 0));
    ComponentVisual* mirrored = Visual(screen, "mirrored");
    mirrored->SetPosition(V3(100, 0, 0));
    mirrored->SetProperty<V3>("scale", V3(-1, 1, 1));
    Frame();

    // The rectangle runs from (400, 300) to (500, 400) and is cut at the display's 480 and 320.
    EXPECT_EQ(Bounds(corner->GetClippingHull()), Rect(400, 300, 480, 320));
    // Compares addresses: a visual that does not clip its children returns its parent's hull
    // itself, not an equal copy.
    EXPECT_EQ(&passing->GetClippingHull(), &screen->GetClippingHull());
    // The inner visual covers (350, 250) to (450, 350) and is cut by the corner's hull, which is
    // already clipped. Its left and top therefore come from the corner, its bottom from the
    // display, and only the right side is its own.
    EXPECT_EQ(Bounds(inner->GetClippingHull()), Rect(400, 300, 450, 320));
    // A mirrored visual still clips: its hull keeps the clockwise winding.
    EXPECT_EQ(Bounds(mirrored->GetClippingHull()), Rect(0, 0, 100, 100));
    EXPECT_GT(mirrored->GetClippingHull().SignedArea(), 0.0f);
    // The outline closes the clipped hull.
    const std::vector<QUADCUSTOMVERTEX>& outline = corner->GetOutlineVertices();
    // The first vertex is repeated at the end so that the line strip closes, hence one more vertex
    // than the hull has.
    ASSERT_EQ(outline.size(), corner->GetClippingHull().Size() + 1);
    EXPECT_EQ(outline.front(), outline.back());
}

TEST_F(UIVisualTest, LeavingTheScreenClearsTheHullAndOutline)
{
    ComponentVisual* v = Visual(screen, "v");
    Frame();
    // Makes sure there is an outline to lose; otherwise the emptiness checked below would prove
    // nothing.
    ASSERT_FALSE(v->GetOutlineVertices().empty());
    v->SetPosition(V3(1000, 0, 0));
    Frame();
    EXPECT_FALSE(v->IsOnScreen());
    EXPECT_TRUE(v->GetClippingHull().IsEmpty());
    EXPECT_TRUE(v->GetOutlineVertices().empty());
    EXPECT_TRUE(v->IsGeometryDirty()) << "rebuilt once it is back";
    v->SetPosition(V3(0, 0, 0));
    Frame();
    EXPECT_EQ(Bounds(v->GetClippingHull()), Rect(0, 0, 100, 100));

    // Under the root's empty hull nothing survives.
    Component* group = Add(nullptr, "group");
    ComponentVisual* lone = Visual(group, "lone");
    lone->Update(0.0f);
    EXPECT_TRUE(lone->GetClippingHull().IsEmpty());
    // Unlike the visual that left the display, this one counts as rebuilt: an empty hull is the
    // finished result here, so the flag is cleared.
    EXPECT_FALSE(lone->IsGeometryDirty());
    Delete(group);
}

TEST_F(UIVisualTest, SetWorldPositionPlacesTheOriginThroughTheParent)
{
    ComponentVisual* parent = Visual(screen, "parent");
    parent->SetPosition(V3(100, 50, 0));
    parent->SetProperty<V3>("scale", V3(2, 2, 1));
    parent->SetProperty<ComponentRotation>("rotation", ComponentRotation(0, 0, 90));
    ComponentVisual* child = Visual(parent, "child");
    // The parent's world transform has to be up to date before the next call, which converts the
    // point through it.
    Frame();
    // Relative to the parent the point is (40, -20). Undoing the scale of 2 and the quarter turn
    // gives a local position of (10, 20), which the next frame has to carry back to (140, 30).
    child->SetWorldPosition(V3(140, 30, 0));
    Frame();
    ExpectNear(child->GetWorldPosition(), V3(140, 30, 0), "world position");
}

TEST_F(UIVisualTest, LayoutRunsOncePerInvalidation)
{
    // The type has to be registered before Add() can make it by name; the cast on the next line
    // relies on that builder creating a LayoutCounter.
    RegisterComponentBuilder<LayoutCounter>();
    auto* v = static_cast<LayoutCounter*>(Add(screen, "v", "LayoutCounter"));
    Frame();
    Frame();
    // A new visual starts with a layout due. The first frame runs it and the second must not run
    // it again.
    EXPECT_EQ(v->layouts, 1);
    v->InvalidateLayout();
    Frame();
    Frame();
    EXPECT_EQ(v->layouts, 2);
}

TEST_F(UIVisualTest, ClonesKeepTheWorldValuesAndDumpsShowTheCorner)
{
    ComponentVisual* v = Visual(screen, "v");
    v->SetProperty<V3>("origin", V3(10, 20, 0));
    v->SetPosition(V3(100, 100, 0));
    v->SetProperty<Colour>("colour", Colour(10, 20, 30, 40));
    Frame();
    Component* copy = v->Clone();
    ASSERT_NE(copy, nullptr);
    // Read with no Frame() after cloning, so the copy has to hold the world values already.
    EXPECT_EQ(copy->GetWorldTransform(), v->GetWorldTransform());
    EXPECT_EQ(copy->GetWorldColour(), Colour(10, 20, 30, 40));
    Delete(copy);

    const std::string dump = v->DumpTree().c_str();
    // The dump shows the corner, (100 - 10, 100 - 20), and not the position property. The expected
    // text goes through the same value formatter, so the number format is not fixed here, and only
    // the beginning of the dump is compared.
    const std::string expected = std::string("ComponentVisual\n{\n  id: \"v\",\n  AbsolutePosition: ") +
                                 UIPropertyType::ValueToString<V3>(V3(90, 80, 0)).c_str() +
                                 ",\n  Properties:\n";
    EXPECT_EQ(dump.substr(0, expected.size()), expected);
    // Children dump through their own override.
    Visual(v, "kid");
    EXPECT_NE(std::string(v->DumpTree().c_str()).find("id: \"kid\",\n      AbsolutePosition: "),
              std::string::npos);
}

// Hit tests of real visuals: the rectangle and the clipped hull decide, mirrored visuals take hits, the
// components under a point come topmost last, and only a blocker answers for the game.
TEST_F(UIVisualTest, VisualsTakeHitsInsideTheirClippedRectangleInLayerOrder)
{
    ComponentVisual* back = Visual(screen, "back");
    back->SetPosition(V3(400, 250, 0)); // half of it lies off the 480 x 320 display
    ComponentVisual* front = Visual(screen, "front");
    front->SetPosition(V3(420, 260, 0));
    front->SetProperty<V3>("scale", V3(0.5f, 0.5f, 1));
    front->SetLayer(3);
    // The layers put front above back, so back has to come first wherever both are under the
    // point.
    back->SetLayer(1);
    ComponentVisual* mirrored = Visual(screen, "mirrored");
    mirrored->SetPosition(V3(100, 0, 0));
    mirrored->SetProperty<V3>("scale", V3(-1, 1, 1));
    mirrored->SetProperty<bool>("blocksinputfromgame", true);
    for (Component* c : {ui->GetRoot(), static_cast<Component*>(screen), static_cast<Component*>(back),
                         static_cast<Component*>(front), static_cast<Component*>(mirrored)})
    {
        // Input is switched on along the whole path, the root and screen included, because the
        // searches below start at the root and work down.
        c->SetInputEnabled(true);
    }
    Frame();

    struct Case
    {
        V2 point;
        std::vector<Component*> under;
    };
    // With its scale of 0.5 the front visual covers (420, 260) to (470, 310). The point (470, 310)
    // is exactly its far corner and still counts as inside, while (410, 255) is left of it and
    // finds only back. The mirrored visual extends left from x = 100, so 50 hits it and 150 does
    // not.
    const Case cases[] = {
        {V2(430, 270), {screen, back, front}}, // the screen has no rectangle of its own: never hit
        {V2(410, 255), {back}},
        {V2(470, 310), {back, front}},
        {V2(470, 330), {}},                    // inside back's rectangle, but clipped off the display
        {V2(50, 50), {mirrored}},
        {V2(150, 50), {}},
    };
    for (const Case& c : cases)
    {
        std::vector<Component*> under;
        ui->GetRoot()->GetComponentsUnderPoint(c.point, under);
        // The screen is taken out of both the found and the expected list, so the comparison
        // covers only the visuals on it and their order.
        under.erase(std::remove(under.begin(), under.end(), screen), under.end());
        std::vector<Component*> expected = c.under;
        expected.erase(std::remove(expected.begin(), expected.end(), screen), expected.end());
        EXPECT_EQ(under, expected) << c.point.x << ", " << c.point.y;
    }

    Component* hit = nullptr;
    EXPECT_TRUE(ui->GetRoot()->FindHitComponent(V2(50, 50), &hit));
    EXPECT_EQ(hit, mirrored);
    // Both back and front lie under this point, but neither has blocksinputfromgame set, so the
    // search reports no hit even though the list above contains them.
    EXPECT_FALSE(ui->GetRoot()->FindHitComponent(V2(470, 310), &hit)) << "visuals that do not block";
}
