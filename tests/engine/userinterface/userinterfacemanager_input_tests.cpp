// The order in which the UI manager offers input to the scene: the focus holder first, then the components
// under the pointer or answering a key from the topmost down, with obscured presses, unfocused moves, keys
// for components that want handled ones, and components that keep input from the game.
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uiinputtesting.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::InputBox;
using VellumTest::UIInputTest;

namespace
{
using V2 = Vector2T<float>;
using Rect = VellumRectangleT<float>;

// A screen under the scene root with two overlapping buttons, "low" below "top", and a field apart.
class UIRoutingTest : public UIInputTest
{
protected:
    UIRoutingTest()
    {
        // The scene root passes input on by itself: only the screen below switches its own on.
        screen = Box(ui->GetRoot(), "screen", Rect(0, 0, 480, 320));
        low = Box(screen, "low", Rect(0, 0, 100, 100));
        top = Box(screen, "top", Rect(50, 50, 150, 150));
        field = Box(screen, "field", Rect(300, 0, 400, 100));
        for (InputBox* box : {screen, low, top, field})
        {
            recorder.Watch(box);
        }
    }

    InputBox* screen;
    InputBox* low;
    InputBox* top;
    InputBox* field;
};

// Deletes a component from inside its touch-down listener.
struct Deleter
{
    void OnTouchDown(Component* c, const Vector2& p, bool& handled)
    {
        (void)c, (void)p, (void)handled;
        UserInterfaceManager::GetInstance()->DeleteComponent(victim);
    }
    Component* victim = nullptr;
};
} // namespace

TEST_F(UIRoutingTest, APressGoesToTheTopmostAndObscuredPressesOnlyToThoseWhoAsk)
{
    recorder.handles = {top};
    EXPECT_TRUE(ui->RoutePointerPress(V2(60, 60)));
    EXPECT_EQ(recorder.log, "top.down(60,60) ");

    recorder.log.clear();
    low->SetReceivesObscuredTouchDown(true);
    EXPECT_TRUE(ui->RoutePointerPress(V2(60, 60)));
    EXPECT_EQ(recorder.log, "top.down(60,60) low.obscured(60,60) ");

    // Nobody handles: every component under the pointer hears the press, topmost first.
    recorder.log.clear();
    recorder.handles.clear();
    EXPECT_FALSE(ui->RoutePointerPress(V2(60, 60)));
    EXPECT_EQ(recorder.log, "top.down(60,60) low.down(60,60) screen.down(60,60) ");
}

TEST_F(UIRoutingTest, AComponentThatBlocksTheGameEndsThePressAndConsumesIt)
{
    top->m_blocks = true;
    EXPECT_TRUE(ui->RoutePointerPress(V2(60, 60)));
    EXPECT_EQ(recorder.log, "top.down(60,60) ");
    EXPECT_TRUE(ui->IsPointerOverBlockingComponent(V2(60, 60)));
    EXPECT_FALSE(ui->IsPointerOverBlockingComponent(V2(10, 10)));
    EXPECT_FALSE(ui->RoutePointerPress(V2(10, 10)));
}

TEST_F(UIRoutingTest, APressOutsideTheHolderGoesToItFirstAndUnhandledTakesItsFocus)
{
    field->SetFocus();
    recorder.log.clear();
    EXPECT_FALSE(ui->RoutePointerPress(V2(350, 50))); // inside the holder: no outside event
    EXPECT_FALSE(ui->RoutePointerPress(V2(10, 10)));
    EXPECT_EQ(recorder.log,
              "field.down(350,50) screen.down(350,50) field.downOutside(10,10) field.lost low.down(10,10) "
              "screen.down(10,10) ");
    EXPECT_FALSE(ui->HasFocusHolder());

    field->SetFocus();
    recorder.handles = {field};
    EXPECT_TRUE(ui->RoutePointerPress(V2(10, 10)));
    EXPECT_EQ(ui->GetFocusHolder(), field);
}

TEST_F(UIRoutingTest, MovesGoToTheHolderAndOnlyToOthersThatTakeUnfocusedMoves)
{
    field->SetFocus();
    recorder.log.clear();
    EXPECT_FALSE(ui->RoutePointerMove(V2(60, 60)));
    EXPECT_EQ(recorder.log, "field.movedOutside(60,60) ");

    recorder.log.clear();
    low->SetReceivesUnfocusedMoves(true);
    field->SetReceivesUnfocusedMoves(true);
    recorder.handles = {low};
    EXPECT_TRUE(ui->RoutePointerMove(V2(60, 60)));
    EXPECT_EQ(recorder.log, "field.movedOutside(60,60) low.moved(60,60) ");

    // The holder under the pointer is not offered the move twice.
    recorder.log.clear();
    EXPECT_FALSE(ui->RoutePointerMove(V2(350, 50)));
    EXPECT_EQ(recorder.log, "field.moved(350,50) ");
}

TEST_F(UIRoutingTest, AReleaseGoesToTheHolderOnlyAndUnhandledTakesItsFocus)
{
    EXPECT_FALSE(ui->RoutePointerRelease(V2(60, 60)));
    field->SetFocus();
    recorder.log.clear();
    EXPECT_FALSE(ui->RoutePointerRelease(V2(60, 60)));
    EXPECT_EQ(recorder.log, "field.upOutside(60,60) field.lost ");
    EXPECT_FALSE(ui->HasFocusHolder());
}

TEST_F(UIRoutingTest, KeysGoToTheHolderThenToTheRespondersTopmostFirst)
{
    for (InputBox* box : {low, top, field})
    {
        box->m_keys = {7};
    }
    top->SetEffectiveLayer(2);
    low->SetEffectiveLayer(5); // the higher layer is offered the key first, whatever the tree order

    EXPECT_FALSE(ui->RouteKeyPress(7));
    EXPECT_EQ(recorder.log, "low.key7 top.key7 field.key7 ");

    recorder.log.clear();
    recorder.handles = {low};
    field->SetReceivesHandledKeys(true);
    EXPECT_TRUE(ui->RouteKeyPress(7));
    EXPECT_EQ(recorder.log, "low.key7 field.key7 ");

    // A holder that handles the key keeps it from everyone else.
    recorder.log.clear();
    recorder.handles = {screen};
    screen->SetFocus();
    recorder.log.clear();
    EXPECT_TRUE(ui->RouteKeyPress(7));
    EXPECT_EQ(recorder.log, "screen.key7 ");
}

TEST_F(UIRoutingTest, AListenerThatDeletesAComponentStillToBeVisitedDoesNotBreakTheWalk)
{
    Deleter deleter;
    deleter.victim = low;
    top->m_onTouchDownEvent.Add(&deleter, &Deleter::OnTouchDown);
    EXPECT_FALSE(ui->RoutePointerPress(V2(60, 60)));
    EXPECT_EQ(recorder.log, "top.down(60,60) screen.down(60,60) ");
    EXPECT_EQ(screen->FindChild("low"), nullptr);
}
