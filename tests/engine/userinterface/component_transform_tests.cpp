// The plain component's transforms and colour: it hands its parent's on, so a group between two placed
// components changes nothing, and local and world points convert both ways.
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uicomponenttesting.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::UIComponentTest;

namespace
{
using V2 = Vector2T<float>;
using V3 = Vector3T<float>;

// A stand-in for a visual: its own transform and colour on top of its parent's.
class Placed : public Component
{
public:
    Placed(const UIComponentTransform& local, Colour colour) : m_local(local), m_colour(colour) {}

    const UIComponentTransform& GetLocalTransform() const override { return m_local; }
    // The world transform is worked out afresh on each call, with the local transform applied
    // first and the parent's after it. The result sits in a mutable member because the method is
    // const and returns a reference, so a later call on the same object overwrites what an earlier
    // reference shows.
    const UIComponentTransform& GetWorldTransform() const override
    {
        const Component* parent = GetParent();
        m_world = parent != nullptr ? UIComponentTransform::Multiply(m_local, parent->GetWorldTransform())
                                    : m_local;
        return m_world;
    }
    Colour GetWorldColour() const override
    {
        const Component* parent = GetParent();
        const Colour p = parent != nullptr ? parent->GetWorldColour() : Colour(255, 255, 255, 255);
        // Each channel is the parent's value scaled by this one's share of 255. The cast to u8
        // drops the fraction instead of rounding, so a product just under a whole number would
        // come out one lower.
        return Colour(u8(p.r * (m_colour.r / 255.0f)), u8(p.g * (m_colour.g / 255.0f)),
                      u8(p.b * (m_colour.b / 255.0f)), u8(p.a * (m_colour.a / 255.0f)));
    }

private:
    UIComponentTransform m_local;
    Colour m_colour;
    mutable UIComponentTransform m_world;
};
} // namespace

TEST_F(UIComponentTest, APlainComponentAloneIsTheIdentityAndWhite)
{
    // With no parent there is nothing to hand on, so the component has to answer with neutral
    // values of its own.
    Component* c = Add(nullptr, "c");
    EXPECT_TRUE(c->GetWorldTransform().IsIdentity());
    EXPECT_TRUE(c->ComputeWorldTransform().IsIdentity());
    EXPECT_EQ(c->GetWorldColour(), Colour(255, 255, 255, 255));
    EXPECT_EQ(c->TransformPoint(V2(3, 4)), V2(3, 4));
    EXPECT_EQ(c->InverseTransformPoint(V2(3, 4)), V2(3, 4));
    Delete(c);
}

TEST_F(UIComponentTest, AGroupBetweenPlacedComponentsChangesNothing)
{
    // The quarter turn and the uneven colour make an order mistake or a dropped parent show up in
    // the results below.
    Placed* parent = new Placed(UIComponentTransform(V3(100, 100, 0), 90, V3::One), Colour(255, 128, 0, 200));
    Component* group = Add(parent, "group");
    // The two children have the same local transform and colour. One hangs under the group and the
    // other directly under the parent, so any difference between them can only come from the
    // group.
    Placed* throughGroup =
        new Placed(UIComponentTransform(V3(10, 0, 0), 0, V3(2, 2, 1)), Colour(100, 255, 255, 255));
    group->AddChild(throughGroup);
    Placed* direct =
        new Placed(UIComponentTransform(V3(10, 0, 0), 0, V3(2, 2, 1)), Colour(100, 255, 255, 255));
    parent->AddChild(direct);

    EXPECT_EQ(group->GetWorldTransform(), parent->GetWorldTransform());
    EXPECT_EQ(group->GetWorldColour(), parent->GetWorldColour());
    EXPECT_EQ(throughGroup->GetWorldTransform(), direct->GetWorldTransform());
    EXPECT_EQ(throughGroup->GetWorldColour(), direct->GetWorldColour());
    // Red is 255 * 100 / 255 = 100, green 128 * 255 / 255 = 128, blue stays 0 and alpha stays 200.
    EXPECT_EQ(throughGroup->GetWorldColour(), Colour(100, 128, 0, 200));
    EXPECT_EQ(throughGroup->ComputeWorldTransform(), direct->GetWorldTransform());

    // (1, 0) scaled to (2, 0), moved to (12, 0), turned to (0, 12) about the parent's origin, moved to
    // (100, 112).
    const V2 world = throughGroup->TransformPoint(V2(1, 0));
    // A tolerance is used because the sine and cosine of a quarter turn are not exact in floats.
    EXPECT_NEAR(world.x, 100.0f, 1e-4f);
    EXPECT_NEAR(world.y, 112.0f, 1e-4f);
    const V2 local = throughGroup->InverseTransformPoint(world);
    EXPECT_NEAR(local.x, 1.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);
    Delete(parent);
}

TEST_F(UIComponentTest, AFlattenedComponentAnswersAPointFarOutside)
{
    // A scale of 0 in x maps every local x to the same world x, so the transform has no inverse.
    Placed* flat = new Placed(UIComponentTransform(V3::Zero, 0, V3(0, 1, 1)), Colour(255, 255, 255, 255));
    Component* child = Add(flat, "child");
    // Both coordinates come back as the far value, even y, whose scale is 1. The child has no
    // scale of its own, so the flattening reaches it through its parent.
    EXPECT_EQ(child->InverseTransformPoint(V2(5, 5)), V2(4294967296.0f, 4294967296.0f));
    Delete(flat);
}
