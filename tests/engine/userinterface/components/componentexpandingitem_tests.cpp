// The expanding list item: its eased height, the drop arrow and the fading companion, the press sequences
// that toggle it and those that do not, its press animations, and its companions found, lost and changed.
#include "engine/userinterface/components/componentexpandingitem.h"

#include "engine/userinterface/uianimation.h"
#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;

namespace
{
constexpr float kExpandFrame = 1.0f / 60.0f;

// Counts "OnButtonPressed".
struct PressCounter
{
    void OnPressed(Component*, bool&) { ++count; }
    int count = 0;
};

class UIExpandingItemTest : public VellumTest::UIVisualTest
{
protected:
    // An item at (20, 20), 200 wide, with an arrow and a hidden child it names unless told otherwise.
    ComponentExpandingItem* Item(const char* arrowPath = "arrow", const char* hiddenPath = "hidden")
    {
        item = Add(screen, "item", "ComponentExpandingItem")->Cast<ComponentExpandingItem>();
        arrow = Visual(item, "arrow");
        hidden = Visual(item, "hidden");
        hidden->SetProperty<Colour>("colour", Colour(10, 20, 30, 255));
        item->SetPosition(Vector3(20.0f, 20.0f, 0.0f));
        item->SetProperty<float>("width", 200.0f);
        // Input reaches the item only when its whole chain takes it (as the data's templates have it).
        ui->GetRoot()->SetInputEnabled(true);
        screen->SetInputEnabled(true);
        item->SetInputEnabled(true);
        item->SetProperty<AsciiString>("dropArrowComp", AsciiString(arrowPath));
        item->SetProperty<AsciiString>("hiddenComponent", AsciiString(hiddenPath));
        item->m_onButtonPressed.Add(&presses, &PressCounter::OnPressed);
        item->FinishLoading();
        Frame();
        return item;
    }

    void Step(float dt = kExpandFrame) { ui->Update(dt); }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Step();
        }
    }
    float Height() const { return item->GetHeight(); }
    float ArrowAngle() const { return arrow->GetRotation().angles.z; }
    int HiddenAlpha() const { return hidden->GetProperty<Colour>("colour").GetValue().a; }

    // The listeners as the input routing calls them, whatever the item's state.
    void Raise(UIEvent3<Component*, const Vector2&, bool&>& event)
    {
        bool handled = false;
        event.Invoke(item, Vector2(0.0f, 0.0f), handled);
    }
    void Press()
    {
        Raise(item->m_onTouchDownEvent);
        Raise(item->m_onTouchUpEvent);
    }

    ComponentExpandingItem* item = nullptr;
    ComponentVisual* arrow = nullptr;
    ComponentVisual* hidden = nullptr;
    PressCounter presses;
};
} // namespace

TEST_F(UIExpandingItemTest, APressEasesTheHeightToTheExpandedStateAndBack)
{
    Item();
    EXPECT_EQ(Height(), 100.0f);
    EXPECT_EQ(HiddenAlpha(), 0);
    EXPECT_EQ(hidden->GetProperty<Colour>("colour").GetValue().g, 20); // only the alpha changes

    Press();
    EXPECT_EQ(presses.count, 1);
    EXPECT_TRUE(item->IsExpanded());
    const struct
    {
        int frames; // since the last row
        float height;
    } rows[] = {{1, 124.858f}, {2, 159.812f}, {3, 186.831f}, {3, 196.875f}, {3, 199.588f}, {5, 199.99995f}};
    for (const auto& row : rows)
    {
        Steps(row.frames);
        EXPECT_NEAR(Height(), row.height, 0.01f);
    }
    // The last step lands on the targets, and the height then stays.
    Steps(2);
    EXPECT_EQ(Height(), 200.0f);
    EXPECT_EQ(ArrowAngle(), -90.0f);
    EXPECT_EQ(HiddenAlpha(), 255);
    EXPECT_FALSE(item->IsAnimating());
    item->SetProperty<float>("height", 150.0f);
    Step();
    EXPECT_EQ(Height(), 150.0f);

    // Back: from the full expanded height, halfway (0.15 s) 31/32 of the way.
    Press();
    EXPECT_FALSE(item->IsExpanded());
    Steps(9);
    EXPECT_NEAR(Height(), 200.0f - 100.0f * 31.0f / 32.0f, 0.01f);
    EXPECT_NEAR(ArrowAngle(), -90.0f + 87.1875f, 0.01f);
    EXPECT_EQ(HiddenAlpha(), 7); // 255 / 32, toward zero
    // One long step past the end stops exactly at the end: no overshoot, alpha inside 0 to 255.
    Step(0.34f);
    EXPECT_EQ(Height(), 100.0f);
    EXPECT_EQ(ArrowAngle(), 0.0f);
    EXPECT_EQ(HiddenAlpha(), 0);
    EXPECT_EQ(presses.count, 2);
}

TEST_F(UIExpandingItemTest, AToggleDuringTheChangeStartsFromTheFullHeightOfTheStateLeft)
{
    Item();
    item->SetProperty<float>("expandMult", 3.0f);
    item->SetProperty<float>("regularHeight", 50.0f);
    Press();
    Steps(3);
    ASSERT_GT(Height(), 50.0f);
    ASSERT_LT(Height(), 150.0f);
    Press();
    Step(0.0f);
    EXPECT_EQ(Height(), 150.0f);
    Step(0.3f);
    EXPECT_EQ(Height(), 50.0f);

    // A multiplier of 1 re-runs a change from 50 to 50, with the arrow and fade acting as a collapse.
    item->SetProperty<float>("expandMult", 1.0f);
    Press();
    EXPECT_FALSE(item->IsExpanded());
    arrow->SetProperty<ComponentRotation>("rotation", ComponentRotation(0.0f, 0.0f, -90.0f));
    Steps(9);
    EXPECT_EQ(Height(), 50.0f);
    EXPECT_NEAR(ArrowAngle(), -2.8125f, 0.01f);
    EXPECT_EQ(HiddenAlpha(), 7);
}

TEST_F(UIExpandingItemTest, OnlyAPressReleasedOverTheItemToggles)
{
    Item();
    const Vector2 inside(100.0f, 60.0f);
    const Vector2 outside(400.0f, 60.0f);
    // Off and back before the release: still a press.
    item->TouchDown(inside, false);
    item->TouchMoved(outside);
    item->TouchMoved(inside);
    item->TouchUp(inside);
    EXPECT_EQ(presses.count, 1);
    EXPECT_TRUE(item->IsExpanded());
    // Released off the item: nothing.
    item->TouchDown(inside, false);
    item->TouchMoved(outside);
    item->TouchUp(outside);
    EXPECT_EQ(presses.count, 1);
    EXPECT_FALSE(item->IsPressed());
    // A release without a press before it: nothing.
    item->TouchUp(inside);
    EXPECT_EQ(presses.count, 1);
    EXPECT_TRUE(item->IsExpanded());

    // Disabled: the press is noted but the release neither fires nor toggles.
    item->SetInputEnabled(false);
    Raise(item->m_onTouchDownEvent);
    EXPECT_TRUE(item->IsPressed());
    Raise(item->m_onTouchUpEvent);
    EXPECT_EQ(presses.count, 1);
    EXPECT_TRUE(item->IsExpanded());

    // With "holdsInput" a press takes the focus and the release gives it back.
    item->SetInputEnabled(true);
    item->SetProperty<bool>("holdsInput", true);
    Raise(item->m_onTouchDownEvent);
    EXPECT_TRUE(item->HasFocus());
    Raise(item->m_onTouchUpEvent);
    EXPECT_FALSE(item->HasFocus());
    EXPECT_EQ(presses.count, 2);
}

TEST_F(UIExpandingItemTest, CompanionsAreFoundAgainWhenTheirPathsChangeOrTheyGo)
{
    Item("nothing", "");
    EXPECT_EQ(item->GetDropArrow(), nullptr);
    EXPECT_EQ(item->GetHiddenComponent(), nullptr);
    EXPECT_EQ(HiddenAlpha(), 255);

    item->SetProperty<AsciiString>("dropArrowComp", AsciiString("arrow"));
    item->SetProperty<AsciiString>("hiddenComponent", AsciiString("hidden"));
    EXPECT_EQ(item->GetDropArrow(), arrow);
    EXPECT_EQ(item->GetHiddenComponent(), hidden);
    EXPECT_EQ(HiddenAlpha(), 0);
    item->SetProperty<AsciiString>("dropArrowComp", AsciiString(""));
    item->SetProperty<AsciiString>("hiddenComponent", AsciiString("nobody"));
    EXPECT_EQ(item->GetDropArrow(), nullptr);
    EXPECT_EQ(item->GetHiddenComponent(), nullptr);

    // A companion deleted while the item changes height is let go, not used.
    item->SetProperty<AsciiString>("dropArrowComp", AsciiString("arrow"));
    Press();
    Steps(2);
    Delete(arrow);
    Steps(2);
    EXPECT_EQ(item->GetDropArrow(), nullptr);
    Steps(20);
    EXPECT_EQ(Height(), 200.0f);
}

TEST_F(UIExpandingItemTest, TheBuilderMakesAnItemWithItsDefaults)
{
    Component* made = ui->CreateComponent("ComponentExpandingItem");
    ComponentExpandingItem* created = made->Cast<ComponentExpandingItem>();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsA<ComponentWindow>());
    EXPECT_EQ(created->GetTypeInfo()->GetTypeId(), u32(UICT_ComponentExpandingItem));
    EXPECT_EQ(ComponentExpandingItem::GetStaticType().GetParent(), &ComponentWindow::GetStaticType());
    EXPECT_EQ(created->GetProperty<float>("expandMult").GetValue(), 2.0f);
    EXPECT_EQ(created->GetProperty<float>("regularHeight").GetValue(), 100.0f);
    EXPECT_TRUE(created->GetProperty<AsciiString>("dropArrowComp").GetValue().IsEmpty());
    EXPECT_NE(created->GetEvent("OnButtonPressed"), nullptr);
    EXPECT_FALSE(created->IsExpanded());
    EXPECT_FALSE(created->IsAnimating());
    Delete(made);
}

TEST_F(UIExpandingItemTest, APressAndLeavingTheItemPlayTheirAnimationsWhenItHasThem)
{
    Item();
    // Without the animations nothing is reported.
    {
        VellumTest::ReportCapture capture;
        Raise(item->m_onTouchDownEvent);
        Raise(item->m_onTouchMovedOutsideEvent);
        EXPECT_EQ(capture.Panics() + capture.Assertions(), 0u) << capture.Interleaved();
    }
    for (const char* name : {"ButtonPressed", "ButtonReleased"})
    {
        item->SetOrAddProperty<float>("glow", 0.0f);
        UIAnimation* animation = item->AddAnimation(AsciiString(name), 0, AsciiString());
        animation->AddKeyframe<float>("glow", 0, 0.0f, UIAnimationLerp::Linear);
        animation->AddKeyframe<float>("glow", 500, 1.0f, UIAnimationLerp::Linear);
    }
    Raise(item->m_onTouchDownEvent);
    EXPECT_TRUE(item->IsAnimationPlaying("ButtonPressed", false));
    Raise(item->m_onTouchMovedOutsideEvent);
    EXPECT_TRUE(item->IsAnimationPlaying("ButtonReleased", false));
    EXPECT_TRUE(item->IsPressed()); // coming back over the item and releasing still counts

    // Leaving the item while it takes no input plays nothing; a press still does.
    item->StopAllAnimations(false);
    item->SetInputEnabled(false);
    Raise(item->m_onTouchMovedOutsideEvent);
    EXPECT_FALSE(item->IsAnimationPlaying("ButtonReleased", false));
    Raise(item->m_onTouchDownEvent);
    EXPECT_TRUE(item->IsAnimationPlaying("ButtonPressed", false));
}
