// The scrolling menu stepped at 60 updates a second: the drag's easing towards the finger, a fling that comes
// to rest on an item boundary, the springs at both ends, taps that scroll or call back, which touches are
// picked up, the HUD's touch cancelling, and entries removed with and without the shrinking placeholder.
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include "game/controls/scrollingmenu.h"
#include "game/controls/scrollingmenuitem.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/bladesettings.h"
#include "game/entities/slashentity.h"
#include "game/gametask/inputactions.h"
#include "game/hud/hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using Pulpstrike::gameWork;
using Pulpstrike::ScrollingMenu;
using Pulpstrike::ScrollingMenuItem;

namespace
{
constexpr float kMenuStep = 1.0f / 60.0f;

// An item that counts its callbacks and notes its deletion.
class CountingItem : public ScrollingMenuItem
{
public:
    CountingItem(std::vector<int>& deleted, int id, float height = 25.0f) : m_deleted(deleted), m_id(id)
    {
        m_height = height;
        SetCallback(Vellum::MakeCallee(this, &CountingItem::OnClicked));
    }
    ~CountingItem() override { m_deleted.push_back(m_id); }
    void OnClicked(ScrollingMenuItem* item)
    {
        EXPECT_EQ(item, this);
        ++clicks;
    }
    int clicks = 0;

private:
    std::vector<int>& m_deleted;
    int m_id;
};

class ScrollingMenuTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        ClearTouches();
        Pulpstrike::SlashEntity::s_slashModFlags = 0;
        menu.Init();
    }
    void TearDown() override
    {
        ClearTouches();
        Pulpstrike::SlashEntity::s_slashModFlags = 0;
        GameWorkTest::TearDown();
    }
    static void ClearTouches()
    {
        for (Vector3& touch : gameWork.touches)
        {
            touch = Vector3(0.0f, 0.0f, Pulpstrike::kTouchUp);
        }
    }
    void Fill(int count, float height = 25.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            items.push_back(static_cast<CountingItem*>(menu.AddItem(new CountingItem(deleted, i, height))));
        }
    }
    // The touch table as the game task leaves it for one update.
    static void Touch(int slot, float y, float state, float x = 0.0f)
    {
        gameWork.touches[slot] = Vector3(x, y, state);
    }
    void Step(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
        {
            menu.Update(kMenuStep);
            for (Vector3& touch : gameWork.touches)
            {
                if (touch.z == Pulpstrike::kTouchPressed)
                {
                    touch.z = Pulpstrike::kTouchHeld;
                }
            }
        }
    }
    // Press at y, move to each of ys (one update each), then lift.
    void Stroke(float from, const std::vector<float>& ys)
    {
        Touch(0, from, Pulpstrike::kTouchPressed);
        Step();
        for (float y : ys)
        {
            Touch(0, y, Pulpstrike::kTouchHeld);
            Step();
        }
        Touch(0, ys.empty() ? from : ys.back(), Pulpstrike::kTouchUp);
    }
    bool StepUntilSettled(int limit = 600)
    {
        for (int i = 0; i < limit; ++i)
        {
            Step();
            if (menu.IsSettled() && std::fabs(menu.GetVelocity().y) < 0.01f)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<int> deleted; // before the menu, whose items write into it when it goes
    ScrollingMenu menu;
    std::vector<CountingItem*> items;
};

TEST_F(ScrollingMenuTest, DragCoversFortyFivePerCentOfTheWayToTheFingerEachUpdateAndStopsTheBlade)
{
    Fill(40);
    Touch(0, 0.0f, Pulpstrike::kTouchPressed);
    Step();
    EXPECT_EQ(menu.GetTouchIndex(), 0);
    EXPECT_NE(Pulpstrike::SlashEntity::s_slashModFlags & Pulpstrike::kSlashNoSlicing, 0u);

    // The finger 20 up: the content follows it (the scroll goes towards -20).
    const float expected[] = {-9.0f, -13.95f, -16.6725f};
    for (float scroll : expected)
    {
        Touch(0, 20.0f, Pulpstrike::kTouchHeld);
        Step();
        EXPECT_NEAR(menu.GetScroll().y, scroll, 1e-4f);
    }
    EXPECT_TRUE(menu.HasMoved());
    EXPECT_FLOAT_EQ(menu.GetSpeedScale(), 1.0f);
    // The items hang from the origin minus the scroll, each centred half its height below its top edge.
    EXPECT_NEAR(items[0]->GetPosition().y, 16.6725f - 12.5f, 1e-4f);
    EXPECT_NEAR(items[2]->GetPosition().y, 16.6725f - 62.5f, 1e-4f);
    EXPECT_TRUE(items[0]->IsVisible());
    EXPECT_FALSE(items[39]->IsVisible());

    Touch(0, 20.0f, Pulpstrike::kTouchUp);
    Step();
    EXPECT_EQ(menu.GetTouchIndex(), -1);
    EXPECT_EQ(Pulpstrike::SlashEntity::s_slashModFlags & Pulpstrike::kSlashNoSlicing, 0u);
}

TEST_F(ScrollingMenuTest, FlingComesToRestWithAnItemTopEdgeOnTheZeroLine)
{
    Fill(40);
    struct Case
    {
        std::vector<float> moves;
    };
    const Case cases[] = {{{10.0f, 30.0f, 55.0f}}, {{-0.0f, 40.0f, 100.0f}}, {{5.0f, 15.0f, 35.0f}}};
    for (const Case& c : cases)
    {
        menu.Reset();
        menu.m_scroll.y = -250.0f;
        Stroke(0.0f, c.moves);
        Step();
        EXPECT_NE(menu.GetSpeedScale(), 1.0f) << "the release scaled the fling";
        const float released = menu.GetScroll().y;
        ASSERT_TRUE(StepUntilSettled());
        const float rest = menu.GetScroll().y;
        EXPECT_LT(rest, released - 10.0f) << "the fling carried on past the release";
        EXPECT_NEAR(rest, 25.0f * std::round(rest / 25.0f), 0.5f);
        EXPECT_EQ(int(std::lround(-rest / 25.0f)), menu.GetItemClosestToZeroIndex()) << rest;
    }
}

TEST_F(ScrollingMenuTest, FlingPastTheEndKeepsItsSpeedAndTheSpringBringsItBack)
{
    Fill(40); // 1000 high: the bottom bound is 320 - 1000
    Stroke(0.0f, {200.0f, 500.0f, 900.0f});
    Step();
    EXPECT_FLOAT_EQ(menu.GetSpeedScale(), 1.0f);
    float deepest = 0.0f;
    for (int i = 0; i < 600; ++i)
    {
        Step();
        deepest = std::min(deepest, menu.GetScroll().y);
    }
    EXPECT_LT(deepest, -700.0f) << "the fling overshot the end";
    EXPECT_NEAR(menu.GetScroll().y, -680.0f, 5.0f);
}

TEST_F(ScrollingMenuTest, SpringsPullAScrollPastEitherEndBackPerUpdate)
{
    struct Case
    {
        int items;
        float scroll;
        float after;
    };
    const Case cases[] = {
        {40, 40.0f, 30.0f},     // above the top: times 0.75
        {40, -700.0f, -695.0f}, // below the bottom bound -680: a quarter of the way back
        {4, 0.0f, 55.0f},       // content shorter than the view: the bound 220 lies above zero
        {4, 55.0f, 41.25f},     // and once above zero the top spring shrinks it again
    };
    for (const Case& c : cases)
    {
        ScrollingMenu shortMenu;
        shortMenu.Init();
        for (int i = 0; i < c.items; ++i)
        {
            shortMenu.AddItem(new ScrollingMenuItem());
        }
        shortMenu.m_scroll.y = c.scroll;
        shortMenu.Update(kMenuStep);
        EXPECT_FLOAT_EQ(shortMenu.GetScroll().y, c.after)
            << c.items << " items from " << c.scroll;
    }
}

TEST_F(ScrollingMenuTest, ShortListOvershootsOnceAndRestsJustAboveZero)
{
    Fill(4);
    for (int i = 0; i < 2000; ++i)
    {
        Step();
    }
    EXPECT_GT(menu.GetScroll().y, 0.0f);
    EXPECT_LT(menu.GetScroll().y, 1e-30f);
}

TEST_F(ScrollingMenuTest, TapOnTheItemInPlaceCallsItOnceAndTapElsewhereOnlyScrolls)
{
    Fill(40);
    // The view is 320 high: an item is chosen by the point half a view below its top edge brought to zero.
    Stroke(-160.0f, {});
    Step();
    EXPECT_EQ(menu.GetTargetIndex(), 0);
    EXPECT_EQ(items[0]->clicks, 1);
    Step(60);
    EXPECT_EQ(items[0]->clicks, 1) << "resting on the target fires nothing more";

    Stroke(-210.0f, {});
    Step();
    EXPECT_EQ(menu.GetTargetIndex(), 2);
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_NEAR(menu.GetScroll().y, -50.0f, 2.0f);
    EXPECT_EQ(menu.GetItemClosestToZeroIndex(), 2);
    for (const CountingItem* item : items)
    {
        EXPECT_EQ(item->clicks, item == items[0] ? 1 : 0);
    }
}

TEST_F(ScrollingMenuTest, TapNearTheEndChoosesNothingThatCannotFillTheView)
{
    Fill(14); // 350 high: only items 0 and 1 have 320 below their top edges
    Stroke(-160.0f - 25.0f * 10.0f, {});
    Step();
    EXPECT_EQ(menu.GetTargetIndex(), -1);
}

TEST_F(ScrollingMenuTest, ATapWhileTheListSpringsBackChoosesTheItemThatWasUnderThePress)
{
    // The stash's shape: a one-row view of 80-high rows. Pulled 60 past the top, row 0 spans -60 to -140 when
    // the press comes at -130, near its lower edge; the spring moves the list on under the held touch.
    Fill(9, 80.0f);
    menu.SetHeight(80.0f);
    menu.m_scroll.y = 60.0f;
    Touch(0, -130.0f, Pulpstrike::kTouchPressed);
    Step(6);
    ASSERT_LT(menu.GetScroll().y, 50.0f) << "the list moved while the touch was held";
    Touch(0, -130.0f, Pulpstrike::kTouchUp);
    Step();
    EXPECT_EQ(menu.GetTargetIndex(), 0);
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(menu.GetItemClosestToZeroIndex(), 0);
}

TEST_F(ScrollingMenuTest, OnlyAPressOfThisFrameIsPickedUp)
{
    Fill(40);
    Touch(0, 0.0f, Pulpstrike::kTouchHeld); // already down when it came in
    Step();
    EXPECT_EQ(menu.GetTouchIndex(), -1);
    // An earlier slot held inside the rectangle hides a new press in a later slot for that frame.
    Touch(1, 10.0f, Pulpstrike::kTouchPressed);
    Step();
    EXPECT_EQ(menu.GetTouchIndex(), -1);
    // Outside the pickup rectangle (a quarter of the screen width either side) nothing is picked up either.
    const float edge = Pulpstrike::GetScreenWidth() / 4.0f;
    Touch(0, 0.0f, Pulpstrike::kTouchUp);
    Touch(1, 0.0f, Pulpstrike::kTouchPressed, edge + 1.0f);
    Step();
    EXPECT_EQ(menu.GetTouchIndex(), -1);
    Touch(1, 0.0f, Pulpstrike::kTouchPressed, edge - 1.0f);
    Step();
    EXPECT_EQ(menu.GetTouchIndex(), 1);
}

TEST_F(ScrollingMenuTest, HoldRectangleIsWiderThanThePickupAndLeavingItEndsTheDrag)
{
    Fill(40);
    menu.SetWidth(200.0f); // pickup 100 either side, hold 125
    Touch(0, 0.0f, Pulpstrike::kTouchPressed);
    Step();
    Touch(0, 10.0f, Pulpstrike::kTouchHeld, 120.0f);
    Step();
    EXPECT_EQ(menu.GetTouchIndex(), 0);
    Touch(0, 20.0f, Pulpstrike::kTouchHeld, 130.0f);
    Step();
    EXPECT_EQ(menu.GetTouchIndex(), -1);
    Touch(0, 20.0f, Pulpstrike::kTouchHeld, 0.0f);
    Step();
    EXPECT_EQ(menu.GetTouchIndex(), -1) << "a touch still down is not picked up again";
}

TEST_F(ScrollingMenuTest, TheHudCancelsTheTrackedTouchOfItsMenus)
{
    Fill(40);
    Pulpstrike::HUD hud;
    hud.AddControl(&menu, false);
    Touch(0, 0.0f, Pulpstrike::kTouchPressed);
    Step();
    Touch(0, 10.0f, Pulpstrike::kTouchHeld);
    Step();
    ASSERT_TRUE(menu.HasMoved());
    hud.CancelMenuTouches();
    EXPECT_EQ(menu.GetTouchIndex(), -1);
    EXPECT_FALSE(menu.HasMoved());
    hud.Clear();
    EXPECT_TRUE(deleted.empty()) << "the HUD does not own the menu";
}

TEST_F(ScrollingMenuTest, RemovingEntriesDeletesTheRightOnesAndKeepsTheTotal)
{
    Fill(6);
    menu.RemoveItem(1, true);
    EXPECT_EQ(deleted, std::vector<int>({1}));
    EXPECT_EQ(menu.GetItemCount(), 5);
    EXPECT_FLOAT_EQ(menu.GetTotalHeight(), 125.0f);

    // Two placeholders at once: the later one must still take out its own entry after the first has gone.
    menu.RemoveItemAnimated(1);
    menu.RemoveItemAnimated(3);
    EXPECT_EQ(deleted, std::vector<int>({1, 2, 4}));
    EXPECT_FLOAT_EQ(menu.GetTotalHeight(), 125.0f) << "the placeholders keep the heights";
    menu.Update(0.0f);
    const float span = items[0]->GetPosition().y - items[5]->GetPosition().y;
    EXPECT_FLOAT_EQ(span, 100.0f);
    Step(3);
    EXPECT_LT(items[0]->GetPosition().y - items[5]->GetPosition().y, span - 20.0f)
        << "the entries below slide up as the placeholders shrink";
    Step(60);
    ASSERT_EQ(menu.GetItemCount(), 3);
    EXPECT_EQ(menu.GetItem(0), items[0]);
    EXPECT_EQ(menu.GetItem(1), items[3]);
    EXPECT_EQ(menu.GetItem(2), items[5]);
    EXPECT_FLOAT_EQ(menu.GetTotalHeight(), 75.0f);

    // An entry emptied without erasing is dropped by the next update, not visited.
    menu.RemoveItem(0, false);
    Step();
    ASSERT_EQ(menu.GetItemCount(), 2);
    EXPECT_EQ(menu.GetItem(0), items[3]);
}

TEST_F(ScrollingMenuTest, RemovingTheLastItemAtZeroMovesTheScrollAViewUp)
{
    Fill(3);
    menu.Update(0.0f);
    menu.RemoveItem(0, true);
    menu.RemoveItem(0, true);
    ASSERT_EQ(menu.GetItemClosestToZeroIndex(), 0);
    menu.RemoveItem(0, true);
    EXPECT_FLOAT_EQ(menu.GetScroll().y, -320.0f);
    EXPECT_FLOAT_EQ(menu.GetVelocity().y, 0.1f);
}

TEST_F(ScrollingMenuTest, OutOfRangeIndicesAreReportedAndChangeNothing)
{
    Fill(2);
    VellumTest::ReportCapture capture;
    menu.RemoveItem(2, true);
    menu.RemoveItemAnimated(-1);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(deleted.empty());
    ScrollingMenu empty;
    EXPECT_EQ(empty.GetItemClosestToZero(), nullptr);
    EXPECT_TRUE(capture.HasCondition("m_itemClosestToZero >= 0 && m_itemClosestToZero < (int)m_list.size()") ||
                capture.MessageContains("m_itemClosestToZero"));
}

TEST_F(ScrollingMenuTest, ItemsStartWithTheLoggingCallbackAndCopyTheirLabel)
{
    char text[] = "shop";
    ScrollingMenuItem item(40.0f, 10.0f, text, ScrollingMenuItem::Callback(&Pulpstrike::LogItemClicked));
    text[0] = 'X';
    EXPECT_STREQ(item.GetLabel(), "shop");
    item.SetLabel(nullptr);
    EXPECT_EQ(item.GetLabel(), nullptr);
    ScrollingMenuItem plain;
    VellumTest::ReportCapture capture;
    plain.InvokeCallback();
    EXPECT_NE(capture.Interleaved().find("clicked\n"), std::string::npos);
    plain.SetLabel("drawn without a font");
    plain.Draw(); // no HUD font loaded: nothing, and no crash
}
} // namespace
