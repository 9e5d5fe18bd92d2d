// The swipe container and its pages: the page array, layout by width, the worked flick, snapping, paging by
// code, taps against drags, the highlight, culling, dimming, removal, nested scrollers and the scrollbar,
// stepped at 1/60 s.
#include "engine/input/inputevent.h"
#include "engine/input/keycodes.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/components/componentswipie.h"
#include "engine/userinterface/components/componentswipiepage.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/engine/userinterface/uiinputtesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::Definition;
using VellumTest::ReportCapture;
using VellumTest::With;

namespace
{
// Drives a swipe container frame by frame and checks where it comes to rest. Make builds it from a
// definition, Touch raises its touch listeners directly, Pointer sets the manager's button state,
// and Step updates the subtree and returns the scroll offset. Offsets fall as the pages advance:
// page i is current when the offset equals its target, so with pages as wide as the container the
// targets are 0, -300, -600 and so on. EventLog keeps the order of events, and tests clear it just
// before the action they check.
constexpr float kSwipieFrame = 1.0f / 60.0f;

// Uses the id under which the container looks for its template. The pages it makes start with this
// size, so the width given here decides the layout and the target offsets.
ComponentInstantiationDefinition* SwipiePageTemplate(const char* type, float width, float height)
{
    ComponentInstantiationDefinition* page = Definition(type, "SwipiePageTemplate");
    With(page, "width", width);
    With(page, "height", height);
    return With(page, "inputEnabled", true);
}

// Records the container's events in order, one word each.
struct EventLog
{
    // Each entry ends with a space, and the tests compare the whole text, so an extra, missing or
    // reordered event fails them.
    void Current(Component*, bool&) { text += "current "; }
    void CurrentEx(Component*, int from, int to) { text += "currentEx(" + Pair(from, to) + ") "; }
    // Also reads the targetPage property from inside the callback. It holds the requested page
    // only while the event runs and is -1 again afterwards, so this is the one place to see it.
    // The cast is valid because Listen adds this handler to swipe containers only.
    void Target(Component* c, int from, int to)
    {
        text += "target(" + Pair(from, to) + "," +
                std::to_string(static_cast<ComponentSwipie*>(c)->GetProperty<int>("targetPage").GetValue()) +
                ") ";
    }
    void Tapped(Component*, int& page, bool&) { text += "tapped(" + std::to_string(page) + ") "; }
    void HighlightTapped(Component*, bool&) { text += "highlightTapped "; }
    void ArrayChanged(Component*) { text += "array "; }
    void Started(Component*, bool&) { text += "started "; }
    void Stopped(Component*, bool&) { text += "stopped "; }
    static std::string Pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    std::string text;
};

class SwipieTest : public VellumTest::UIComponentTest
{
protected:
    SwipieTest()
    {
        host = Add(nullptr, "host");
        host->SetInputEnabled(true);
        host->FinishLoading();
    }
    ~SwipieTest() override
    {
        // A test that stops at a failed ASSERT in the middle of a drag leaves the button down.
        // Releasing it here does nothing if it is already up.
        Pointer(false);
        Delete(host);
    }

    // A width x 100 container of pages pageWidth x 100 under the loaded host, with the properties queued in
    // ints, floats, bools and strings; extra children replace the page template.
    ComponentSwipie* Make(int pages, float width = 300.0f, float pageWidth = 300.0f,
                          std::initializer_list<ComponentInstantiationDefinition*> children = {},
                          Component* parent = nullptr)
    {
        ComponentInstantiationDefinition* definition = Definition("ComponentSwipie", "swipie", children);
        // Callers that pass children must include a page template among them if they want one,
        // because the default is added only to an empty list.
        if (children.size() == 0)
        {
            definition->AddChild(SwipiePageTemplate("ComponentSwipiePage", pageWidth, 100.0f));
        }
        With(definition, "width", width);
        With(definition, "height", 100.0f);
        With(definition, "numPages", pages);
        With(definition, "inputEnabled", true);
        for (const auto& [name, value] : ints)
            With(definition, name.c_str(), value);
        for (const auto& [name, value] : floats)
            With(definition, name.c_str(), value);
        for (const auto& [name, value] : bools)
            With(definition, name.c_str(), value);
        for (const auto& [name, value] : strings)
            With(definition, name.c_str(), AsciiString(value.c_str()));
        ReportCapture quiet;
        Component* made = ui->InstantiateComponent(parent != nullptr ? parent : host, definition);
        made->FinishLoading();
        ComponentSwipie* swipie = made->Cast<ComponentSwipie>();
        // Only a container made under the default host becomes the fixture's swipie and gets the
        // log attached. With an explicit parent the caller does both, or leaves them out to keep
        // the first container as the one that Touch and Step act on.
        if (parent == nullptr)
        {
            // The local variable hides the member of the same name, hence the explicit this.
            this->swipie = swipie;
            Listen(swipie);
        }
        return swipie;
    }
    void Listen(ComponentSwipie* s)
    {
        s->m_onCurrentPageChangedEvent.Add(&log, &EventLog::Current);
        s->m_onCurrentPageChangedEventEx.Add(&log, &EventLog::CurrentEx);
        s->m_onTargetPageChangedEvent.Add(&log, &EventLog::Target);
        s->m_onPageTappedEvent.Add(&log, &EventLog::Tapped);
        s->m_onHighlightedPageTappedEvent.Add(&log, &EventLog::HighlightTapped);
        s->m_onPageArrayChangedEvent.Add(&log, &EventLog::ArrayChanged);
        s->m_onScrollStartedEvent.Add(&log, &EventLog::Started);
        s->m_onScrollStoppedEvent.Add(&log, &EventLog::Stopped);
    }
    void Pointer(bool down)
    {
        // Asking for the state the button already has sends nothing, so the manager never sees two
        // presses or two releases in a row.
        if (ui->IsPointerDown() == down)
        {
            return;
        }
        InputEvent press;
        press.eventType = InputEvent::BUTTON | (down ? InputEvent::PRESSED : InputEvent::RELEASED);
        press.button = {0, KC_MOUSEBUTTON1, 1.0f};
        ui->BeginHandleInput();
        ui->HandleInput(&press);
        ui->EndHandleInput();
    }
    // Finds the event by name and calls its listeners without any hit test, so the point may lie
    // anywhere. The cast is unchecked: the name must be that of an event with this signature. The
    // manager's pointer state does not change here, which is why the tests pair these calls with
    // Pointer.
    static void Touch(ComponentSwipie* target, const char* event, float x, float y = 50.0f)
    {
        bool handled = false;
        const Vector2 point(x, y);
        static_cast<UIEvent3<Component*, const Vector2&, bool&>*>(target->GetEvent(event))
            ->Invoke(target, point, handled);
    }
    void Touch(const char* event, float x, float y = 50.0f) { Touch(swipie, event, x, y); }
    // One frame of the UI manager's walk over the container's subtree (the host is not on a screen).
    static void UpdateTree(Component* component, float dt = kSwipieFrame)
    {
        // The parent goes first, so the children are updated with the layout and the enabled flags
        // it has just set for this frame.
        component->Update(dt);
        for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            UpdateTree(child, dt);
        }
    }
    float Step(float dt = kSwipieFrame)
    {
        UpdateTree(swipie, dt);
        return swipie->GetScrollOffset();
    }
    void StepUntilIdle(int limit = 600)
    {
        // Runs one frame even when the state is already Idle, so a jump still gets its layout and
        // events. The limit of 600 frames is 10 seconds at 1/60 s. Reaching it is not reported, so
        // callers check the state or the offset afterwards.
        for (int frame = 0; frame < limit && (frame == 0 || swipie->GetState() != SwipieState::Idle); ++frame)
        {
            Step();
        }
    }
    std::string PageIds()
    {
        std::string ids;
        // Lists the children in tree order and not by page index. Pages waiting for deletion still
        // show up, under the names they have been given.
        Component* root = swipie->GetComponent("scrollableSpace.SwipiePagesRoot");
        for (Component* page = root->GetFirstChild(); page != nullptr; page = page->GetNextSibling())
        {
            ids += std::string(page->GetId().c_str()) + " ";
        }
        return ids;
    }
    int Property(const char* name) { return swipie->GetProperty<int>(name).GetValue(); }

    Component* host = nullptr;
    ComponentSwipie* swipie = nullptr;
    EventLog log;
    // These four lists are not emptied by Make, so a second Make in the same test applies them
    // again. Fill them after the first call if only the second container should have the values.
    std::vector<std::pair<std::string, int>> ints;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, bool>> bools;
    std::vector<std::pair<std::string, std::string>> strings;
};
} // namespace

TEST_F(SwipieTest, ANewContainerHasItsStructureAndDefaults)
{
    Make(2);
    EXPECT_EQ(swipie->GetState(), SwipieState::Idle);
    EXPECT_TRUE(swipie->IsHorizontal());
    EXPECT_EQ(swipie->GetPageCount(), 2);
    EXPECT_EQ(PageIds(), "SwipiePage_0 SwipiePage_1 ");
    ComponentSwipiePage* page = swipie->GetPage(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetIndex(), 1);
    EXPECT_EQ(page->GetOwner(), swipie);
    // Pages are found by name and index, so neither deleting nor renaming them from outside is
    // allowed while they are guarded.
    EXPECT_FALSE(page->GetCanDelete());
    EXPECT_FALSE(page->CanRename());
    Component* pageTemplate = swipie->GetComponent("SwipiePageTemplate");
    ASSERT_NE(pageTemplate, nullptr);
    EXPECT_TRUE(pageTemplate->IsA<ComponentSwipiePage>());
    // The template remains a child of the container but is disabled, so it takes no part as a page
    // itself.
    EXPECT_FALSE(pageTemplate->IsEnabled());
    EXPECT_TRUE(pageTemplate->HasAnimation("pageHighlight_In"));
    EXPECT_TRUE(pageTemplate->HasAnimation("pageHighlight_Out"));
    EXPECT_EQ(swipie->GetProperty<Colour>("minDimmedColour").GetValue(), Colour(63, 63, 63, 255));
    EXPECT_EQ(swipie->GetProperty<Colour>("maxDimmedColour").GetValue(), Colour(191, 191, 191, 255));
    EXPECT_EQ(page->GetProperty<int>("dataSourceIndex").GetValue(), -1);
}

TEST_F(SwipieTest, ThePageArrayFollowsNumPagesThroughDeferredDeletes)
{
    Make(2);
    ComponentSwipiePage* first = swipie->GetPage(0);
    log.text.clear();
    swipie->SetNumPages(4);
    // Two pages were added, yet the change is announced once.
    EXPECT_EQ(log.text, "array ");
    EXPECT_EQ(swipie->GetPage(0), first) << "kept";
    EXPECT_EQ(PageIds(), "SwipiePage_0 SwipiePage_1 SwipiePage_2 SwipiePage_3 ");
    // Taken before the array shrinks. The pointer stays usable below because the page is only
    // marked and remains in memory until the manager's next update.
    ComponentSwipiePage* third = swipie->GetPage(2);
    swipie->SetNumPages(2);
    EXPECT_EQ(swipie->GetPageCount(), 2);
    EXPECT_TRUE(third->IsMarkedForDeletion()) << "handed to the manager, not deleted mid-dispatch";
    EXPECT_EQ(third->GetOwner(), nullptr);
    // The name is given up at once so that a new page 2 could take it before the old one is really
    // gone.
    EXPECT_EQ(PageIds().find("SwipiePage_2 "), std::string::npos) << "renamed at once";
    // The deferred deletes are carried out here.
    ui->Update(kSwipieFrame);
    EXPECT_EQ(PageIds(), "SwipiePage_0 SwipiePage_1 ");

    // A stray child under the pages root goes at the next rebuild.
    Component* stray = Add(swipie->GetComponent("scrollableSpace.SwipiePagesRoot"), "stray");
    swipie->SetNumPages(3);
    EXPECT_TRUE(stray->IsMarkedForDeletion());

    // Pages made by code are left out of the saved screen, and put back when that changes.
    EXPECT_TRUE(swipie->GetPage(2)->IsSerializable());
    swipie->SetProperty<bool>("childrenCodeGenerated", true);
    EXPECT_FALSE(swipie->GetPage(0)->IsSerializable());
    EXPECT_FALSE(swipie->GetPage(2)->IsSerializable());
    swipie->SetProperty<bool>("childrenCodeGenerated", false);
    EXPECT_TRUE(swipie->GetPage(0)->IsSerializable());

    // A negative count is treated as zero.
    swipie->SetNumPages(-2);
    EXPECT_EQ(swipie->GetPageCount(), 0);
}

TEST_F(SwipieTest, PagesArePlacedByWidthAndTheContentFitsThem)
{
    Make(3, 300.0f, 100.0f);
    // The widths become 100, 150 and 100, which puts the pages at 0, 100 and 250 and makes the
    // content 250 + 100 = 350 wide. Its height follows the tallest page, 180.
    swipie->GetPage(1)->SetProperty<float>("width", 150.0f);
    swipie->GetPage(2)->SetProperty<float>("height", 180.0f);
    Step();
    EXPECT_EQ(swipie->GetPage(0)->GetPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(swipie->GetPage(1)->GetPosition(), Vector3(100, 0, 0));
    EXPECT_EQ(swipie->GetPage(2)->GetPosition(), Vector3(250, 0, 0));
    EXPECT_EQ(swipie->GetScrollableSpace()->GetSize(), Vector2(350.0f, 180.0f));
    // Targets put each page's middle on the container's middle.
    EXPECT_FLOAT_EQ(swipie->GetPageTargetOffset(0), 100.0f);
    // The container's middle is 150 and this page's middle is 100 + 75 = 175, so the offset is 150
    // - 175 = -25. For the last page it is 150 - 300 = -150.
    EXPECT_FLOAT_EQ(swipie->GetPageTargetOffset(1), -25.0f);
    EXPECT_FLOAT_EQ(swipie->GetPageTargetOffset(2), -150.0f);
    // The limits are the targets of the first and the last page. The largest offset therefore
    // belongs to page 0.
    EXPECT_FLOAT_EQ(swipie->GetMaxOffset(), 100.0f);
    EXPECT_FLOAT_EQ(swipie->GetMinOffset(), -150.0f);
    EXPECT_NEAR(swipie->GetScrollOffset(), 100.0f, 1e-3f) << "the first frame shows the current page";

    // "Vertical" in any case lays them out down the column.
    swipie->SetProperty<AsciiString>("orientation", AsciiString("VERTICAL"));
    // The property is stored in one fixed spelling whatever was written to it.
    EXPECT_STREQ(swipie->GetProperty<AsciiString>("orientation").GetValue().c_str(), "Vertical");
    Step();
    EXPECT_EQ(swipie->GetPage(1)->GetPosition(), Vector3(0, 100, 0));
    // Along the column the heights add up: 100 + 100 + 180 = 380. Across it the content is as wide
    // as the container, although the widest page has only 150.
    EXPECT_EQ(swipie->GetScrollableSpace()->GetSize(), Vector2(300.0f, 380.0f));
}

TEST_F(SwipieTest, TheWorkedFlickComesToRestOnTheNextPage)
{
    // Pages 300 wide in a 300 wide container: targets 0, -300 and -600.
    floats = {{"draggedMovementDelta", 1.0f}}; // the drag follows the finger exactly
    Make(3);
    Step();
    ASSERT_FLOAT_EQ(swipie->GetScrollOffset(), 0.0f);
    log.text.clear();
    Pointer(true);
    // The drag is measured from this point: 170 - 250 = -80, then 150 - 250 = -100.
    Touch("OnTouchDownEvent", 250.0f);
    EXPECT_EQ(swipie->GetState(), SwipieState::Dragged);
    Touch("OnTouchMovedEvent", 170.0f);
    EXPECT_TRUE(swipie->IsMoving());
    EXPECT_FLOAT_EQ(Step(), -80.0f);
    Touch("OnTouchMovedEvent", 150.0f);
    EXPECT_FLOAT_EQ(Step(), -100.0f);
    // The velocity is the distance covered in the last frame, -100 - (-80) = -20, and not an
    // average over the drag.
    EXPECT_FLOAT_EQ(swipie->GetVelocity(), -20.0f);

    // Projected rest -137.14 is still nearest page 0, whose target lies behind the motion: page 1 it is,
    // and the velocity is scaled so that the drift ends there.
    Touch("OnTouchUpEvent", 150.0f);
    Pointer(false);
    // Each frame multiplies the velocity by 0.65 and then adds it, so a drift covers v x 0.65 /
    // 0.35 in all. From -20 that is -37.14, the projected rest above. To cover the 200 left to
    // page 1 the velocity has to be -200 x 0.35 / 0.65 = -107.69.
    EXPECT_NEAR(swipie->GetVelocity(), -107.69f, 0.01f);
    EXPECT_FALSE(swipie->IsMoving());
    float v = swipie->GetVelocity();
    // Repeats the drift by hand: -100 - 70 = -170, then -215.5, then -245.08.
    float t = -100.0f;
    for (int frame = 0; frame < 3; ++frame)
    {
        v *= 0.65f;
        t += v;
        EXPECT_NEAR(Step(), t, 1e-3f) << "drift frame " << frame;
        EXPECT_EQ(swipie->GetState(), SwipieState::Drifting);
    }
    StepUntilIdle();
    EXPECT_EQ(swipie->GetState(), SwipieState::Idle);
    EXPECT_NEAR(swipie->GetScrollOffset(), -300.0f, 0.01f);
    EXPECT_EQ(swipie->GetCurrentPage(), 1);
    // One start at the touch, one page change and one stop at rest: the passage from drag to drift
    // raises no second start.
    EXPECT_EQ(log.text, "started current currentEx(0,1) stopped ");
}

TEST_F(SwipieTest, TheSameFlickRestsOnTheSamePageAtAnyFrameRate)
{
    floats = {{"draggedMovementDelta", 1.0f}};
    Make(3);
    for (float dt : {1.0f / 30.0f, 1.0f / 120.0f, 1.0f / 60.0f})
    {
        // Brings the container back to the same starting point, since one container serves all
        // three rates.
        swipie->GoToPage(0, true);
        StepUntilIdle();
        Pointer(true);
        Touch("OnTouchDownEvent", 250.0f);
        Touch("OnTouchMovedEvent", 170.0f);
        Step(dt);
        Touch("OnTouchMovedEvent", 150.0f);
        Step(dt);
        Touch("OnTouchUpEvent", 150.0f);
        Pointer(false);
        // StepUntilIdle updates with its default frame time, so the loop is written out here to
        // keep stepping with dt.
        for (int frame = 0; frame < 2000 && swipie->GetState() != SwipieState::Idle; ++frame)
        {
            Step(dt);
        }
        EXPECT_EQ(swipie->GetState(), SwipieState::Idle) << dt;
        EXPECT_NEAR(swipie->GetScrollOffset(), -300.0f, 0.01f) << dt;
    }
}

TEST_F(SwipieTest, AFlickChoosesItsRestingPage)
{
    // With the finger going down at 0 and followed exactly, releaseAt is both the finger's
    // position and the offset at release. The velocity is the movement of the last frame before
    // it.
    struct Case
    {
        float releaseAt;
        float velocity;
        float restsAt;
    };
    // Five pages 300 wide: targets 0 to -1200.
    const Case cases[] = {
        {-100.0f, -20.0f, -300.0f},  // rest nearest the page behind the motion: moves on one page
        {-200.0f, -20.0f, -300.0f},  // rest nearest the next page already
        {-100.0f, -1.0f, -300.0f},   // a small flick still goes with the motion
        {-50.0f, 2.0f, 0.0f},        // back towards the first page
        {-1150.0f, -20.0f, -1200.0f} // at the last page it stays
    };
    floats = {{"draggedMovementDelta", 1.0f}};
    Make(5);
    for (const Case& c : cases)
    {
        swipie->GoToPage(0, true);
        StepUntilIdle();
        Pointer(true);
        Touch("OnTouchDownEvent", 0.0f);
        // Stops short by one frame's movement, so the second move covers exactly the wanted
        // velocity. In the first row that is -80 and then -100.
        Touch("OnTouchMovedEvent", c.releaseAt - c.velocity);
        Step();
        Touch("OnTouchMovedEvent", c.releaseAt);
        Step();
        ASSERT_NEAR(swipie->GetVelocity(), c.velocity, 1e-3f);
        Touch("OnTouchUpEvent", c.releaseAt);
        Pointer(false);
        StepUntilIdle();
        // The projected rests are -137.14, -237.14, -101.86, -46.29 and -1187.14. The first and
        // third are nearest page 0, which lies behind the motion, so they go on to page 1. The
        // fourth moves towards page 0 and may stay with it, and the last has no page beyond to go
        // to.
        EXPECT_NEAR(swipie->GetScrollOffset(), c.restsAt, 0.01f) << c.releaseAt << " " << c.velocity;
    }
}

TEST_F(SwipieTest, DraggingPastAnEndIsPulledBackHarderThanDrifting)
{
    Make(2);
    Step();
    Pointer(true);
    Touch("OnTouchDownEvent", 10.0f);
    Touch("OnTouchMovedEvent", 60.0f); // 50 to the right, past the first page's target 0
    const float d = 50.0f * 0.95f;
    // By default the drag takes 0.95 of the finger's movement, so d is 47.5. Past the end 0.8 of
    // the excess is taken away in the same frame, which leaves 9.5.
    EXPECT_NEAR(Step(), d - d * 0.8f, 1e-4f);
    Touch("OnTouchUpEvent", 60.0f);
    Pointer(false);
    // Drifting takes back 0.4 of the excess per frame, half as much as dragging: from 9.5 to 5.7
    // in the next step.
    const float t = swipie->GetScrollOffset();
    // Released outside the bounds: the drift starts from rest and only the pull-back moves it.
    EXPECT_NEAR(Step(), t - t * 0.4f, 1e-4f);
    StepUntilIdle();
    EXPECT_NEAR(swipie->GetScrollOffset(), 0.0f, 0.01f);
}

TEST_F(SwipieTest, PagingByCodeSnapsJumpsAndScrolls)
{
    Make(4);
    // The first update lays out the pages and puts the offset on the current page. Clearing the
    // log afterwards keeps the start-up out of the comparison.
    Step();
    log.text.clear();
    swipie->GoToPage(2, true);
    EXPECT_FLOAT_EQ(swipie->GetScrollOffset(), -600.0f) << "a jump moves at once";
    StepUntilIdle();
    EXPECT_EQ(swipie->GetCurrentPage(), 2);

    swipie->GoToPage(1, false);
    EXPECT_EQ(swipie->GetState(), SwipieState::SnapToPage);
    // A snap covers 0.4 of the remaining way in each frame: 300 x 0.4 = 120, so the first step
    // ends at -480.
    EXPECT_NEAR(Step(), -600.0f + 300.0f * 0.4f, 1e-3f);
    StepUntilIdle();
    EXPECT_NEAR(swipie->GetScrollOffset(), -300.0f, 0.01f);

    // The target page is reported with the page asked for, then reads -1 again.
    log.text.clear();
    swipie->SetTargetPage(3);
    // The log shows the change from -1 to 3 with the property reading 3 at that moment. The
    // movement starts only after the target has been announced.
    EXPECT_EQ(log.text, "target(-1,3,3) started ");
    EXPECT_EQ(Property("targetPage"), -1);
    StepUntilIdle();
    EXPECT_NEAR(swipie->GetScrollOffset(), -900.0f, 0.01f);
    swipie->SetTargetPage(99); // past the end: the last page
    EXPECT_FLOAT_EQ(swipie->GetSnapTarget(), -900.0f);

    // ScrollTo eases towards the offset, then snaps to the nearest page.
    swipie->ScrollTo(-420.0f);
    EXPECT_EQ(swipie->GetState(), SwipieState::ScrollingTo);
    // The free scroll covers a quarter of the way per frame: 480 x 0.25 = 120, which gives -780.
    EXPECT_NEAR(Step(), -900.0f + 480.0f * 0.25f, 1e-3f);
    StepUntilIdle();
    // -420 lies 120 from page 1 and 180 from page 2, so the snap that follows goes back to page 1.
    EXPECT_NEAR(swipie->GetScrollOffset(), -300.0f, 0.01f);
    const std::string dump = swipie->DumpMembers().c_str();
    // The newline in front ties the match to the start of a line, so a longer member name ending
    // the same way cannot satisfy it.
    EXPECT_NE(dump.find("\nswipieState = Idle"), std::string::npos) << dump;
    swipie->ScrollTo(-100.0f);
    EXPECT_NE(std::string(swipie->DumpMembers().c_str()).find("swipieState = ScrollingTo"),
              std::string::npos);

    // Not while dragged; a scroll that would cross an end stops at once.
    StepUntilIdle();
    Pointer(true);
    Touch("OnTouchDownEvent", 10.0f);
    // The finger has priority: the request is dropped and the drag goes on.
    swipie->ScrollTo(-50.0f);
    EXPECT_EQ(swipie->GetState(), SwipieState::Dragged);
    Touch("OnTouchUpEvent", 10.0f);
    Pointer(false);
    StepUntilIdle();
    const float before = swipie->GetScrollOffset();
    ASSERT_NEAR(before, 0.0f, 0.01f);
    swipie->ScrollTo(5000.0f);
    Step();
    EXPECT_EQ(swipie->GetState(), SwipieState::Idle);
    // The step to before + 1250 would cross the end at 0: only its pull-back applies.
    const float step = (5000.0f - before) * 0.25f;
    EXPECT_NEAR(swipie->GetScrollOffset(), before + (0.0f - (before + step)) * 0.4f, 0.01f);
}

TEST_F(SwipieTest, ATapIsReportedAndADragIsNot)
{
    struct Case
    {
        const char* name;
        bool scrollToTapped;
        float downAt;
        float upAt;
        const char* events;
        float restsAt;
    };
    // Three pages 100 wide in a 300 wide container; page 0 is current and lies in the middle (100 to 200).
    const Case cases[] = {
        {"tap on the current page", false, 150.0f, 152.0f, "highlightTapped ", 100.0f},
        {"tap on the next page", false, 250.0f, 250.0f, "tapped(1) ", 100.0f},
        {"tap that goes to the next page", true, 250.0f, 250.0f, "tapped(1) target(-1,1,1) ", 0.0f},
        {"drag", false, 150.0f, 146.0f, "", 100.0f},
        {"outside the pages", false, 50.0f, 50.0f, "", 100.0f},
    };
    for (const Case& c : cases)
    {
        // Assigned anew for each case, so the setting of one case does not carry over into the
        // next.
        bools = {{"scrollToTappedPage", c.scrollToTapped}};
        // Hit tests need a clipping hull above the pages, as a screen gives them; the display matches the
        // workspace so that the visuals' world space is the box's.
        SetDisplaySize(480.0f, 320.0f);
        auto* screen = new VellumTest::InputBox(VellumRectangleT<float>(0.0f, 0.0f, 480.0f, 320.0f));
        screen->SetId("screen");
        host->AddChild(screen);
        // Made under the screen and not the host, so Make leaves the member and the listeners to
        // be set here.
        swipie = Make(3, 300.0f, 100.0f, {}, screen);
        Listen(swipie);
        Step();
        Step();
        ASSERT_FLOAT_EQ(swipie->GetScrollOffset(), 100.0f);
        log.text.clear();
        Pointer(true);
        Touch("OnTouchDownEvent", c.downAt);
        // A release 2 from the press still counts as a tap, and one 4 away is a drag. Both are on
        // the current page, so the distance alone makes the difference.
        Touch("OnTouchMovedEvent", c.upAt);
        Touch("OnTouchUpEvent", c.upAt);
        Pointer(false);
        // Touching down starts the movement in every case, so the table lists only what comes
        // after it.
        EXPECT_EQ(log.text, std::string("started ") + c.events) << c.name;
        StepUntilIdle();
        // Going to page 1 rests at 150 - 150 = 0. In the other cases no new page is chosen and the
        // container settles at 100 again.
        EXPECT_NEAR(swipie->GetScrollOffset(), c.restsAt, 0.01f) << c.name;
        Component* made = screen;
        Delete(made);
    }
}

TEST_F(SwipieTest, TheHighlightFollowsTheNotchAndPagesOutOfViewAreDisabled)
{
    // Ten pages 100 wide in a 300 wide container: page 0 at rest shows content 0 to 200 from 100 on.
    Make(10, 300.0f, 100.0f);
    Step();
    EXPECT_EQ(swipie->GetHighlightedPage(), 0);
    std::string enabled;
    for (int i = 0; i < 10; ++i)
    {
        enabled += swipie->GetPage(i)->IsEnabled() ? "1" : "0";
    }
    EXPECT_EQ(enabled, "1110000000") << "pages whose leading edge is within the view";

    // Page 5 has its middle at 550, so the offset is -400 and the view covers content 400 to 700.
    // Page 3 ends at 400 and page 7 begins at 700; both just touch the view and stay enabled.
    swipie->GoToPage(5, true);
    Step();
    EXPECT_EQ(swipie->GetHighlightedPage(), 5);
    EXPECT_EQ(swipie->GetCurrentPage(), 5);
    enabled.clear();
    for (int i = 0; i < 10; ++i)
    {
        enabled += swipie->GetPage(i)->IsEnabled() ? "1" : "0";
    }
    EXPECT_EQ(enabled, "0001111100") << "edges on the view's edges count as inside";
    // The order of the children is looked at only after the manager has run an update.
    ui->Update(kSwipieFrame);
    Component* last = swipie->GetComponent("scrollableSpace.SwipiePagesRoot")->GetFirstChild();
    while (last->GetNextSibling() != nullptr)
    {
        last = last->GetNextSibling();
    }
    EXPECT_EQ(last, swipie->GetPage(5)) << "the highlighted page is drawn above its neighbours";
}

TEST_F(SwipieTest, PagesDimByTheirDistanceFromTheCurrentPageAndReachTheirTargets)
{
    bools = {{"pageDimmingEnabled", true}};
    // Starts on a page in the middle, so there are pages within the dimming range on both sides
    // and page 0 lies beyond it at distance 3.
    ints = {{"pageDimmingRange", 2}, {"currentPage", 3}};
    Make(6, 300.0f, 100.0f);
    Step();
    ASSERT_EQ(swipie->GetCurrentPage(), 3);
    // One frame from white: page 3 stays, the rest move 0.15 of the way.
    EXPECT_EQ(swipie->GetPage(3)->GetColour(), Colour(255, 255, 255, 255));
    EXPECT_EQ(swipie->GetPage(0)->GetColour().r, 226); // 63 x 0.15 + 255 x 0.85 = 226.2
    // With 0.15 of the way covered per frame, 200 frames leave a vanishing remainder. Because
    // channels are whole numbers, the test also shows that the fade does not stall just short of
    // its target.
    for (int frame = 0; frame < 200; ++frame)
    {
        Step();
    }
    // 191 x 2/3 + 63 x 1/3 = 127 + 21; 191 x 1/3 + 63 x 2/3 = 63 + 42.
    const u8 expected[6] = {63, 105, 148, 255, 148, 105};
    // Distance 1 gives 148, distance 2 gives 105 and anything further the minimum, 63. Each
    // weighted part is cut to a whole number before the sum: 63.67 counts as 63, and 63 + 42 is
    // 105, where rounding the sum would give 106.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(swipie->GetPage(i)->GetColour(), Colour(expected[i], expected[i], expected[i], 255)) << i;
    }
    // The highlight climbs back to a full 255 after being dimmed.
    swipie->GetPage(3)->SetColour(Colour(250, 250, 250, 255));
    // From 250, 0.15 of the 5 missing is 0.75, less than one colour step. Cutting that off in each
    // frame would hold the page at 250 for good, so the climb has to make progress even then.
    swipie->SetProperty<float>("pageHighlightingRate", 0.15f);
    for (int frame = 0; frame < 60; ++frame)
    {
        Step();
    }
    EXPECT_EQ(swipie->GetPage(3)->GetColour(), Colour(255, 255, 255, 255));

    // The current page is at distance 0, which is already outside a range of -1, so it gets the
    // minimum colour like the rest.
    swipie->SetProperty<int>("pageDimmingRange", -1);
    Step();
    EXPECT_EQ(swipie->GetPage(3)->GetColour(), Colour(63, 63, 63, 255)) << "a negative range dims every page";
}

TEST_F(SwipieTest, RemovePageRenamesThePagesAfterIt)
{
    Make(4, 300.0f, 100.0f);
    // Pointers kept from before the removal show that the later pages are the same objects under
    // new names, and not new pages.
    ComponentSwipiePage* pages[4] = {swipie->GetPage(0), swipie->GetPage(1), swipie->GetPage(2),
                                     swipie->GetPage(3)};
    log.text.clear();
    EXPECT_TRUE(swipie->RemovePage(1));
    EXPECT_EQ(log.text, "array ");
    EXPECT_EQ(Property("numPages"), 3);
    // The removed page is only marked, so reading it here is still valid.
    EXPECT_TRUE(pages[1]->IsMarkedForDeletion());
    EXPECT_STREQ(pages[2]->GetId().c_str(), "SwipiePage_1");
    EXPECT_STREQ(pages[3]->GetId().c_str(), "SwipiePage_2");
    EXPECT_EQ(pages[3]->GetIndex(), 2);
    // The guard against renaming is back in place after the container has renamed the page itself.
    EXPECT_FALSE(pages[3]->CanRename());
    EXPECT_EQ(swipie->GetPage(2), pages[3]);

    ReportCapture reports;
    EXPECT_FALSE(swipie->RemovePage(3));
    EXPECT_FALSE(swipie->RemovePage(-1));
    EXPECT_EQ(swipie->GetPage(3), nullptr);
    // One panic for each of the two failed removals and one for the failed GetPage, which returns
    // null. The upper number in the messages is the page count, so with 3 pages the valid indices
    // end at 2.
    EXPECT_EQ(reports.Panics(), 3u);
    EXPECT_EQ(reports.Reports()[0].message, "The index 3 is out of bounds 0 - 3");
    EXPECT_EQ(reports.Reports()[2].message, "Page index 3 is out of range. 0 - 3");
    EXPECT_EQ(swipie->GetPageCount(), 3);
}

TEST_F(SwipieTest, APageThatCannotTakeItsNewNameLeavesTheArrayAtOnce)
{
    Make(4, 300.0f, 100.0f);
    ComponentSwipiePage* last = swipie->GetPage(3);
    // Something else already holds the name the last page would move to.
    Add(swipie->GetComponent("scrollableSpace.SwipiePagesRoot"), "SwipiePage_2");
    ReportCapture reports;
    // The removal itself succeeds and returns true. Page 2 becomes SwipiePage_1, but page 3 finds
    // SwipiePage_2 taken and is dropped as well, so 4 pages become 2.
    EXPECT_TRUE(swipie->RemovePage(1));
    EXPECT_EQ(reports.Panics(), 1u);
    EXPECT_EQ(reports.Reports()[0].message, "Page 'SwipiePage_2' already exists.");
    EXPECT_EQ(swipie->GetPageCount(), 2);
    EXPECT_EQ(Property("numPages"), 2);
    EXPECT_TRUE(last->IsMarkedForDeletion());
    // Without an owner the dropped page no longer belongs to the container during the time until
    // it is deleted.
    EXPECT_EQ(last->GetOwner(), nullptr);
}

TEST_F(SwipieTest, APageDeletedByOtherCodeLeavesTheArrayAtOnce)
{
    Make(3, 300.0f, 100.0f);
    ComponentSwipiePage* last = swipie->GetPage(2);
    Component* middle = swipie->GetPage(1);
    // Pages refuse deletion by default, so the guard is lifted first to play the part of other
    // code that removes one.
    middle->SetCanDelete(true);
    Delete(middle);
    // No update runs in between: the deletion itself takes the page out of the array and moves the
    // page after it down to index 1.
    EXPECT_EQ(swipie->GetPageCount(), 2);
    EXPECT_EQ(Property("numPages"), 2);
    EXPECT_STREQ(last->GetId().c_str(), "SwipiePage_1");
    EXPECT_EQ(swipie->GetPage(1), last);

    // Handed to the manager for later: out of the array at the next update, before anything reads it.
    last->SetCanDelete(true);
    ui->DeleteComponentDeferred(last);
    // Updates the container alone, which drops the marked page from its array. The component
    // itself goes only at the manager's update below.
    Step();
    EXPECT_EQ(swipie->GetPageCount(), 1);
    ui->Update(kSwipieFrame);
    EXPECT_EQ(PageIds(), "SwipiePage_0 ");
}

TEST_F(SwipieTest, FindPageOfWalksUpFromTheParent)
{
    Make(3, 300.0f, 100.0f);
    Component* button = Add(swipie->GetPage(2), "button");
    Component* icon = Add(button, "icon");
    EXPECT_EQ(swipie->GetPageIndexOf(button), 2);
    EXPECT_EQ(swipie->GetPageIndexOf(icon), 2);
    EXPECT_EQ(swipie->GetPageIndexOf(swipie->GetPage(2)), -1) << "a page is not inside itself";
    // A null container accepts a page of whichever container is met first on the way up.
    EXPECT_EQ(ComponentSwipie::FindPageOf(nullptr, icon), swipie->GetPage(2));
    EXPECT_EQ(swipie->GetPageIndexOf(nullptr), -1);

    // A page of another container is not one of ours.
    ComponentSwipie* other = Make(2, 300.0f, 100.0f, {}, host);
    Component* inner = Add(other->GetPage(1), "inner");
    // The component does sit on a swipe page, but one owned by the other container. The index
    // would be misleading here, so the answer is -1.
    EXPECT_EQ(swipie->GetPageIndexOf(inner), -1);
    EXPECT_EQ(other->GetPageIndexOf(inner), 1);
}

TEST_F(SwipieTest, AnOldTypePageIsConvertedWithItsContentAndStaysGuarded)
{
    // A page stored as a plain visual, with a child and a width of its own, so that the test can
    // tell conversion from replacement by a fresh copy of the template.
    ComponentInstantiationDefinition* old =
        Definition("ComponentVisual", "SwipiePage_0", {Definition("Component", "label")});
    With(old, "width", 120.0f);
    Make(2, 300.0f, 100.0f,
         {SwipiePageTemplate("ComponentVisual", 100.0f, 100.0f),
          Definition("ComponentScrollableSpace", "scrollableSpace",
                     {Definition("Component", "SwipiePagesRoot", {old})})});
    ComponentSwipiePage* page = swipie->GetPage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->GetId().c_str(), "SwipiePage_0");
    // The template is 100 wide, so 120 proves that the old page's own properties were carried
    // over.
    EXPECT_EQ(page->GetWidth(), 120.0f);
    ASSERT_NE(page->GetComponent("label"), nullptr);
    EXPECT_FALSE(page->GetCanDelete());
    EXPECT_EQ(swipie->GetComponent("scrollableSpace.SwipiePagesRoot")->GetFirstChild(), page)
        << "in the old page's place";
    EXPECT_TRUE(swipie->GetComponent("SwipiePageTemplate")->IsA<ComponentSwipiePage>())
        << "an old-type template is converted too";
    // This page was not in the definition. It is made from the template and gets the right type
    // only because that was converted first.
    EXPECT_TRUE(swipie->GetPage(1)->IsA<ComponentSwipiePage>());
    // The definition kept with the page has to name the new type too, and not just the live
    // object.
    EXPECT_STREQ(page->GetLoadedData()->GetType().c_str(), "ComponentSwipiePage");
}

TEST_F(SwipieTest, NestedScrollersShareADragByAxis)
{
    // A vertical container inside a horizontal one: each takes the drag along its own axis.
    Make(3);
    Step();
    // Set after the outer container was made, so only the inner one becomes vertical.
    strings = {{"orientation", "vertical"}};
    // The explicit parent leaves the member pointing at the outer container, so Step and the
    // offset checks still mean that one.
    ComponentSwipie* inner = Make(3, 300.0f, 100.0f, {}, swipie);
    inner->SetInputEnabled(true);
    UpdateTree(inner);
    const float outerStart = swipie->GetScrollOffset();

    Pointer(true);
    Touch(inner, "OnTouchDownEvent", 150.0f, 50.0f);
    // The outer container lies beneath the touched one and hears of the press through the obscured
    // event. It has to note the press there to be able to take over the drag later.
    Touch(swipie, "OnTouchDownObscuredEvent", 150.0f, 50.0f);
    EXPECT_TRUE(inner->HasFocus());
    // Up the column: the inner container moves and keeps the drag; the outer one does not follow.
    Touch(inner, "OnTouchMovedEvent", 150.0f, 30.0f);
    Touch(swipie, "OnTouchMovedEvent", 150.0f, 30.0f);
    EXPECT_TRUE(inner->IsMoving());
    EXPECT_TRUE(inner->HasFocus());
    // Two units sideways, along the outer container's axis. Once the inner one is moving and holds
    // the focus, such a drift must not start the outer one.
    Touch(inner, "OnTouchMovedEvent", 148.0f, 10.0f);
    Touch(swipie, "OnTouchMovedEvent", 148.0f, 10.0f);
    // The inner container is a child of the outer one, so this single step updates both.
    Step();
    EXPECT_FLOAT_EQ(swipie->GetScrollOffset(), outerStart);
    EXPECT_LT(inner->GetScrollOffset(), 0.0f);
    Touch(inner, "OnTouchUpEvent", 148.0f, 10.0f);
    Pointer(false);

    // Across: the inner one never starts moving, so the outer one takes the focus and the drag.
    Pointer(true);
    Touch(inner, "OnTouchDownEvent", 150.0f, 50.0f);
    Touch(swipie, "OnTouchDownObscuredEvent", 150.0f, 50.0f);
    // Purely sideways, so the inner container sees no movement along its own axis and leaves the
    // focus free to be taken.
    Touch(inner, "OnTouchMovedEvent", 100.0f, 50.0f);
    Touch(swipie, "OnTouchMovedEvent", 100.0f, 50.0f);
    EXPECT_FALSE(inner->IsMoving());
    EXPECT_TRUE(swipie->HasFocus());
    Step();
    EXPECT_LT(swipie->GetScrollOffset(), outerStart);
    // The release goes to the container that now holds the focus.
    Touch(swipie, "OnTouchUpEvent", 100.0f, 50.0f);
    Pointer(false);
}

TEST_F(SwipieTest, AReleaseWithoutDecayRestsOnAPageInsteadOfVanishing)
{
    // No decay: the projected rest is the release point, so the velocity has nothing to scale towards.
    floats = {{"driftDelta", 0.0f}, {"draggedMovementDelta", 1.0f}};
    Make(3);
    Step();
    Pointer(true);
    Touch("OnTouchDownEvent", 250.0f);
    // Drags the offset to 130 - 250 = -120.
    Touch("OnTouchMovedEvent", 130.0f);
    Step();
    Touch("OnTouchUpEvent", 130.0f);
    Pointer(false);
    // Scaling the velocity would divide by the decay factor, which is zero here. It is set to zero
    // instead, and the pull towards the page does the rest.
    EXPECT_EQ(swipie->GetVelocity(), 0.0f);
    StepUntilIdle();
    // A division by zero would show up as an infinite or undefined offset and then spread to every
    // position derived from it.
    EXPECT_TRUE(std::isfinite(swipie->GetScrollOffset()));
    EXPECT_NEAR(swipie->GetScrollOffset(), 0.0f, 0.01f) << "-120 is nearest page 0";
}

TEST_F(SwipieTest, WithoutPagesNothingSnaps)
{
    Make(0);
    Step();
    // Both requests would normally be clamped to an existing page. With none there is no index to
    // clamp to, so they must leave the state alone.
    swipie->SetTargetPage(2);
    swipie->GoToPage(1, false);
    EXPECT_EQ(swipie->GetState(), SwipieState::Idle);
    EXPECT_EQ(swipie->GetMinOffset(), 0.0f);
    EXPECT_EQ(swipie->GetMaxOffset(), 0.0f);
}

TEST_F(SwipieTest, TheScrollbarFollowsTheOffsetAndFadesWithMovement)
{
    ComponentInstantiationDefinition* bar = Definition("ComponentVisual", "scrollbar");
    With(bar, "height", 10.0f);
    With(bar, "width", 10.0f);
    // The children given here replace the default template, so one is passed along with the bar.
    Make(4, 300.0f, 300.0f, {SwipiePageTemplate("ComponentSwipiePage", 300.0f, 100.0f), bar});
    Step();
    ComponentVisual* scrollbar = swipie->GetComponent("scrollbar")->Cast<ComponentVisual>();
    // Four pages make 1200 of content, of which 300 show: 300 x 300 / 1200 = 75.
    EXPECT_FLOAT_EQ(scrollbar->GetWidth(), 75.0f) << "a quarter of the track: a quarter of the content shows";
    EXPECT_FLOAT_EQ(scrollbar->GetPosition().x, 0.0f);
    EXPECT_EQ(scrollbar->GetProperty<Colour>("colour").GetValue().a, 0) << "hidden at rest";

    swipie->GoToPage(3, false);
    for (int frame = 0; frame < 40; ++frame)
    {
        Step();
    }
    EXPECT_EQ(swipie->GetState(), SwipieState::Idle);
    // On the last page the bar reaches the end of its track: 300 - 75 = 225.
    EXPECT_NEAR(scrollbar->GetPosition().x, 225.0f, 0.01f);
    EXPECT_GT(swipie->GetScrollbarAlpha(), 0.5f) << "faded in while moving, waiting before it fades out";
    // 120 frames are two seconds, enough for the wait and the whole fade.
    for (int frame = 0; frame < 120; ++frame)
    {
        Step();
    }
    EXPECT_EQ(swipie->GetScrollbarAlpha(), 0.0f);

    // A fade-out rate of zero means that the bar does not hide at all. It is fully visible after
    // one step, although the container is at rest.
    swipie->SetProperty<float>("scrollbarFadeOutRate", 0.0f);
    Step();
    EXPECT_EQ(scrollbar->GetProperty<Colour>("colour").GetValue().a, 255);
}

TEST_F(SwipieTest, BothTypesAreBuiltByName)
{
    struct Row
    {
        const char* name;
        u32 typeId;
        u32 parentId;
    };
    // The page's id is written as a plain number, so changing the constant's value would fail
    // here.
    const Row rows[] = {
        {"ComponentSwipie", UICT_ComponentSwipie, UICT_ComponentGenericScrollingPane},
        {"ComponentSwipiePage", 36u, UICT_ComponentVisual},
    };
    for (const Row& row : rows)
    {
        Component* made = ui->CreateComponent(row.name);
        ASSERT_NE(made, nullptr) << row.name;
        EXPECT_STREQ(made->GetTypeInfo()->GetName().c_str(), row.name);
        EXPECT_EQ(made->GetTypeInfo()->GetTypeId(), row.typeId);
        EXPECT_EQ(made->GetTypeInfo()->GetParent()->GetTypeId(), row.parentId) << row.name;
        Delete(made);
    }
}
