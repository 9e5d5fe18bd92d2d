// The credits roll: pages cloned from the template and laid end to end, the orientation property, dragging
// with the pull-back at the ends, drifting, automatic scrolling and the looping wrap, stepped at 1/60 s.
#include "engine/input/inputevent.h"
#include "engine/input/keycodes.h"
#include "engine/userinterface/components/componentcredits.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Vellum;
using VellumTest::Definition;
using VellumTest::ReportCapture;
using VellumTest::With;

namespace
{
// The drag, drift and easing factors expected in these tests, such as 0.95 and 0.65, hold for one
// step of this length.
constexpr float kCreditsFrame = 1.0f / 60.0f;
using State = ComponentCredits::CreditsState;

// A page template of the given size.
ComponentInstantiationDefinition* CreditsPageTemplate(float width, float height)
{
    // The id matters: the roll looks for a child of this name and clones its pages from it.
    return With(With(Definition("ComponentVisual", "SwipiePageTemplate"), "width", width), "height", height);
}

// Counts the starts and stops of scrolling and leaves the bool argument alone. All rolls made by
// one test share the counter.
struct ScrollCounter
{
    void OnStarted(Component*, bool&) { ++started; }
    void OnStopped(Component*, bool&) { ++stopped; }
    int started = 0;
    int stopped = 0;
};

class CreditsTest : public VellumTest::UIComponentTest
{
protected:
    CreditsTest()
    {
        host = Add(nullptr, "host");
        host->SetInputEnabled(true);
        host->FinishLoading();
    }
    // Lets the pointer go while the roll still exists, as a failed assertion may have ended the
    // test in the middle of a drag.
    ~CreditsTest() override
    {
        Pointer(false);
        Delete(host);
    }

    // A 100 x 50 roll with pages of 60 x 20 under the loaded host; more properties come with extra.
    ComponentCredits* Make(int pages, std::initializer_list<ComponentInstantiationDefinition*> children = {})
    {
        // The default page template is added only when no children are passed. A test that passes
        // its own has to include a template among them.
        ComponentInstantiationDefinition* definition = Definition("ComponentCredits", "credits", children);
        if (children.size() == 0)
        {
            definition->AddChild(CreditsPageTemplate(60.0f, 20.0f));
        }
        With(definition, "width", 100.0f);
        With(definition, "height", 50.0f);
        With(definition, "numPages", pages);
        // Tests fill these two lists before calling Make. The values go into the definition and
        // are therefore in force while the roll loads, which a property set afterwards would not
        // be.
        for (const auto& [name, value] : bools)
        {
            With(definition, name.c_str(), value);
        }
        for (const auto& [name, value] : floats)
        {
            With(definition, name.c_str(), value);
        }
        ReportCapture quiet;
        Component* made = ui->InstantiateComponent(host, definition);
        made->FinishLoading();
        // From here on Touch, Step and PagePosition work on this roll. A second Make redirects
        // them, and tests with several rolls set the member by hand.
        credits = made->Cast<ComponentCredits>();
        credits->SetInputEnabled(true);
        credits->m_onScrollStartedEvent.Add(&counter, &ScrollCounter::OnStarted);
        credits->m_onScrollStoppedEvent.Add(&counter, &ScrollCounter::OnStopped);
        return credits;
    }
    // The UI manager's pointer goes down or up (it routes the press at a point where nothing is).
    void Pointer(bool down)
    {
        // Sends an event only on a change, so the destructor can ask for "up" whether or not a
        // test has already released.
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
    void Touch(const char* event, float x, float y = 0.0f)
    {
        bool handled = false;
        const Vector2 point(x, y);
        // Raises the roll's touch event directly, without hit testing, which is why tests set the
        // pointer state separately. The name must belong to an event with exactly this signature,
        // as the cast is not checked.
        static_cast<UIEvent3<Component*, const Vector2&, bool&>*>(credits->GetEvent(event))
            ->Invoke(credits, point, handled);
    }
    // The roll's step for one frame; the scroll position along x afterwards.
    float Step()
    {
        credits->Update(kCreditsFrame);
        return credits->GetScrollPosition().x;
    }
    Vector3 PagePosition(int index)
    {
        // The page must exist: GetPage returns null for an index without a page.
        return credits->GetPage(index)->Cast<ComponentVisual>()->GetPosition();
    }

    Component* host = nullptr;
    ComponentCredits* credits = nullptr;
    ScrollCounter counter;
    std::vector<std::pair<std::string, bool>> bools;
    std::vector<std::pair<std::string, float>> floats;
};
} // namespace

// An empty roll still builds its inner structure, and looping is on unless a definition turns it
// off.
TEST_F(CreditsTest, ANewRollIsIdleHorizontalAndStartsLoopedBeyondTheViewsFarEnd)
{
    Make(0);
    EXPECT_EQ(credits->GetPageCount(), 0);
    EXPECT_EQ(credits->GetState(), State::Idle);
    EXPECT_EQ(credits->GetOrientation(), ComponentCredits::kOrientationHorizontal);
    EXPECT_STREQ(credits->GetProperty<AsciiString>("orientation").GetValue().c_str(), "Horizontal");
    // The view is 100 wide, so the content's near edge starts at its far end and the first page
    // has to scroll into view.
    EXPECT_EQ(credits->GetScrollPosition(), Vector2(100.0f, 0.0f));
    Component* root = credits->GetComponent("scrollableSpace.SwipiePagesRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->GetCanDelete());
    Component* pageTemplate = credits->GetComponent("SwipiePageTemplate");
    ASSERT_NE(pageTemplate, nullptr);
    // The template itself is never shown; the clones made from it are enabled one by one.
    EXPECT_FALSE(pageTemplate->IsEnabled());
    EXPECT_FALSE(pageTemplate->CanRename());
    EXPECT_EQ(credits->GetPage(0), nullptr);
}

// Follows the page count up and down, both outside and inside an event dispatch, where deletion
// has to wait.
TEST_F(CreditsTest, PagesAreClonedFromTheTemplateLaidEndToEndAndDeletedFromTheEnd)
{
    Make(3);
    Component* root = credits->GetComponent("scrollableSpace.SwipiePagesRoot");
    std::string ids;
    for (Component* page = root->GetFirstChild(); page != nullptr; page = page->GetNextSibling())
    {
        ids += std::string(page->GetId().c_str()) + " ";
        EXPECT_TRUE(page->IsEnabled());
        EXPECT_TRUE(page->IsSerializable());
    }
    EXPECT_EQ(ids, "SwipiePage_0 SwipiePage_1 SwipiePage_2 ");
    // Positions are assigned by the layout pass: three pages of 60 lie at 0, 60 and 120 and make a
    // length of 180. Across the scrolling direction the 20 of the pages is raised to the roll's
    // 50.
    credits->UpdateLayout();
    EXPECT_EQ(PagePosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(PagePosition(1), Vector3(60, 0, 0));
    EXPECT_EQ(PagePosition(2), Vector3(120, 0, 0));
    EXPECT_EQ(credits->GetScrollableSpace()->GetSize(), Vector2(180.0f, 50.0f))
        << "at least the roll's height";

    credits->SetNumPages(1);
    EXPECT_EQ(credits->GetPageCount(), 1);
    EXPECT_EQ(root->GetFirstChild()->GetNextSibling(), nullptr) << "deleted at once";

    // Inside an event dispatch the pages go at the end of the update.
    credits->SetNumPages(3);
    // While deletion is buffered the dropped page remains a child of the root, but under another
    // name. The count and the lookup by id must already behave as if it were gone.
    ui->BeginComponentDeleteBuffering();
    credits->SetNumPages(2);
    ui->EndComponentDeleteBuffering();
    EXPECT_EQ(credits->GetPageCount(), 2);
    EXPECT_TRUE(root->GetComponent("SwipiePage_2") == nullptr);
    EXPECT_NE(root->GetFirstChild()->GetNextSibling()->GetNextSibling(), nullptr) << "still there, renamed";
    // The manager's update carries out the buffered deletion.
    ui->Update(kCreditsFrame);
    EXPECT_EQ(root->GetFirstChild()->GetNextSibling()->GetNextSibling(), nullptr);

    // A negative count is treated as zero.
    credits->SetNumPages(-4);
    EXPECT_EQ(credits->GetPageCount(), 0);
    EXPECT_EQ(root->GetFirstChild(), nullptr);
}

// The definition already brings page 1, so only pages 0 and 2 are cloned around it.
TEST_F(CreditsTest, APageAlreadyInTheScreenIsKeptWithItsSaveMark)
{
    bools = {{"childrenCodeGenerated", true}};
    ComponentInstantiationDefinition* page1 =
        With(Definition("ComponentVisual", "SwipiePage_1"), "width", 25.0f);
    Make(3, {CreditsPageTemplate(60.0f, 20.0f),
             Definition("ComponentScrollableSpace", "scrollableSpace",
                        {Definition("Component", "SwipiePagesRoot", {page1})})});
    ASSERT_EQ(credits->GetPageCount(), 3);
    // The same definition pointer proves that the existing page was adopted and not replaced by a
    // clone.
    EXPECT_EQ(credits->GetPage(1)->GetLoadedData(), page1);
    EXPECT_TRUE(credits->GetPage(1)->IsSerializable());
    EXPECT_FALSE(credits->GetPage(0)->IsSerializable()) << "made by code";
    EXPECT_FALSE(credits->GetPage(2)->IsSerializable());
    credits->UpdateLayout();
    // Each page counts with its own size: 60 for page 0 plus 25 for the page from the definition
    // puts page 2 at 85.
    EXPECT_EQ(PagePosition(2), Vector3(85, 0, 0));
}

// Reading the property back gives the name that belongs to the stored code, not the text that was
// written, so any unrecognised word comes back as "unknown".
TEST_F(CreditsTest, OrientationIsReadInAnyCaseAndWrittenBackByItsName)
{
    Make(2);
    struct Case
    {
        const char* written;
        int code;
        const char* readBack;
    };
    const Case cases[] = {
        {"VERTICAL", ComponentCredits::kOrientationVertical, "Vertical"},
        {"diagonal", ComponentCredits::kOrientationUnknown, "unknown"},
        {"horizontal", ComponentCredits::kOrientationHorizontal, "Horizontal"},
    };
    for (const Case& c : cases)
    {
        credits->SetProperty<AsciiString>("orientation", AsciiString(c.written));
        EXPECT_EQ(credits->GetOrientation(), c.code) << c.written;
        EXPECT_STREQ(credits->GetProperty<AsciiString>("orientation").GetValue().c_str(), c.readBack);
    }
    // An unknown orientation lays the pages out vertically.
    credits->SetProperty<AsciiString>("orientation", AsciiString("diagonal"));
    // Two pages of 20 give a length of 40, which is not raised to the view's 50, as only the cross
    // direction is stretched: there the width goes from 60 to 100.
    credits->UpdateLayout();
    EXPECT_EQ(PagePosition(1), Vector3(0, 20, 0));
    EXPECT_EQ(credits->GetScrollableSpace()->GetSize(), Vector2(100.0f, 40.0f));
}

// Without looping the limits are 0 and view minus content, 100 - 180 = -80. Beyond them the
// content follows the finger with growing resistance and returns once let go.
TEST_F(CreditsTest, DraggedPastAnEndTheContentIsPulledBackAndDriftsBack)
{
    bools = {{"contentIsLooped", false}};
    Make(3); // view 100, content 180: the scroll position stays within -80 to 0
    credits->Update(kCreditsFrame);
    EXPECT_EQ(credits->GetMinScrollOffset(), -80.0f);
    EXPECT_EQ(credits->GetMaxScrollOffset(), 0.0f);
    EXPECT_EQ(credits->GetScrollPosition().x, 0.0f);

    Pointer(true);
    Touch("OnTouchDownEvent", 10.0f);
    EXPECT_EQ(credits->GetState(), State::Dragged);
    EXPECT_EQ(counter.started, 1);
    Touch("OnTouchMovedEvent", 60.0f); // 50 to the right: past the left end
    EXPECT_TRUE(credits->IsMoving());
    float t = 0.0f;
    float d = 0.0f;
    for (int frame = 0; frame < 3; ++frame)
    {
        // Each frame covers 95 % of the way left to the finger's target of 50, then 80 % of the
        // overshoot is taken back. From 0 that is 47.5, pulled back to 9.5; the next frame reaches
        // 47.975 and ends at 9.595.
        d = (50.0f - t) * 0.95f;
        const float expected = t + d + (0.0f - (t + d)) * 0.8f;
        t = Step();
        EXPECT_NEAR(t, expected, 1e-4f) << "dragged frame " << frame;
    }

    Touch("OnTouchUpEvent", 60.0f);
    Pointer(false);
    EXPECT_FALSE(credits->IsMoving());
    // The drift starts from the last drag step as it was before the pull-back, about 38.4, and not
    // from the small distance the content really moved.
    float v = d;
    for (int frame = 0; frame < 3; ++frame)
    {
        // The speed drops to 65 % per frame and 40 % of the overshoot is taken back, so the
        // content first moves further out, from about 9.6 to 20.7, before it returns.
        v *= 0.65f;
        const float expected = t + v + (0.0f - (t + v)) * 0.4f;
        t = Step();
        EXPECT_EQ(credits->GetState(), State::Drifting);
        EXPECT_NEAR(t, expected, 1e-4f) << "drifting frame " << frame;
    }
    // The limit makes a roll that never settles fail the check below instead of hanging the test.
    for (int frame = 0; frame < 400 && credits->GetState() != State::Idle; ++frame)
    {
        Step();
    }
    EXPECT_EQ(credits->GetState(), State::Idle);
    EXPECT_NEAR(credits->GetScrollPosition().x, 0.0f, 0.01f);
    EXPECT_EQ(counter.stopped, 1);
}

// Covers the change from rest to automatic scrolling and the way back to it after a touch, a drag
// against the speed and a drag along with it.
TEST_F(CreditsTest, AutoScrollEasesTowardsItsSpeedAndResumesAfterADrag)
{
    bools = {{"autoScrollEnabled", true}};
    floats = {{"autoScrollSpeed", -30.0f}};
    Make(3);
    float t = Step(); // idle: starts scrolling this frame without moving
    EXPECT_EQ(credits->GetState(), State::AutoScrolling);
    for (int frame = 1; frame <= 20; ++frame)
    {
        const float before = t;
        t = Step();
        // A speed of -30 a second is -0.5 per frame, approached by 5 % of the difference each
        // time: the first moving frame covers -0.025, the twentieth about -0.32.
        EXPECT_NEAR(t - before, -0.5f * (1.0f - std::pow(0.95f, float(frame))), 1e-4f) << frame;
    }

    // A touch stops it; a release that did not move it comes to rest at once and scrolls on.
    Pointer(true);
    Touch("OnTouchDownEvent", 50.0f);
    EXPECT_EQ(credits->GetState(), State::Dragged);
    Step();
    Touch("OnTouchUpEvent", 50.0f);
    Pointer(false);
    Step();
    EXPECT_EQ(credits->GetState(), State::AutoScrolling);
    EXPECT_EQ(counter.stopped, 1);

    // A drift against the speed runs out first; one with it hands over at once.
    for (float move : {30.0f, -30.0f})
    {
        counter.stopped = 0;
        Pointer(true);
        Touch("OnTouchDownEvent", 50.0f);
        Touch("OnTouchMovedEvent", 50.0f + move);
        Step();
        Touch("OnTouchUpEvent", 50.0f + move);
        Pointer(false);
        Step();
        if (move > 0.0f)
        {
            EXPECT_EQ(credits->GetState(), State::Drifting);
            for (int frame = 0; frame < 100 && credits->GetState() == State::Drifting; ++frame)
            {
                Step();
            }
            EXPECT_EQ(counter.stopped, 1);
        }
        EXPECT_EQ(credits->GetState(), State::AutoScrolling) << move;
    }
}

// The slack of a tenth of the view on either side keeps the content from jumping while its edge is
// still at the border.
TEST_F(CreditsTest, LoopedContentComesRoundOnceATenthOfTheViewBeyondIt)
{
    Make(3); // view 100, content 180: one period is 1.1 x 100 + 180 = 290
    struct Case
    {
        float scroll;
        float firstPageX;
    };
    // The limit itself does not wrap: at -480, one period on, the far edge lies at -480 + 290 +
    // 180 = -10, exactly a tenth outside. At -481 it lies at -11 and the second period is added.
    const Case cases[] = {
        {-189.0f, 0.0f},                      // the far edge 9 before the view: not yet
        {-190.5f, 290.0f},                    // 10.5 before: one period on, coming in at the far side
        {-480.0f, 290.0f}, {-481.0f, 580.0f}, // two periods
        {100.0f, 0.0f},                       // the start: touching the far edge
        {110.5f, -290.0f},                    // past the far edge by a tenth: a period back
    };
    for (const Case& c : cases)
    {
        credits->SetScrollPosition(Vector2(c.scroll, 0.0f));
        credits->UpdateLayout();
        // The wrap shows in the positions of the pages, which move together, so their spacing
        // stays the same.
        EXPECT_EQ(PagePosition(0).x, c.firstPageX) << c.scroll;
        EXPECT_EQ(PagePosition(2).x - PagePosition(0).x, 120.0f);
    }
}

// With view and content both at zero the period is 1.1 x 0 + 0 = 0, and no number of periods could
// bring the content back into view. Layout and update must both leave the position alone.
TEST_F(CreditsTest, AnEmptyLoopedRollHasNothingToWrap)
{
    Make(2, {CreditsPageTemplate(0.0f, 0.0f)});
    credits->SetProperty<float>("width", 0.0f);
    credits->SetScrollPosition(Vector2(-5.0f, 0.0f));
    credits->UpdateLayout();
    EXPECT_EQ(PagePosition(1), Vector3(0, 0, 0));
    credits->Update(kCreditsFrame);
    EXPECT_EQ(credits->GetScrollPosition(), Vector2(-5.0f, 0.0f));
}

TEST_F(CreditsTest, AnInactiveRollIgnoresTouches)
{
    Make(1);
    // Make has switched input on, so it is switched off again here. As Touch skips the routing, it
    // is the roll itself that has to refuse the press.
    credits->SetInputEnabled(false);
    Touch("OnTouchDownEvent", 10.0f);
    EXPECT_EQ(credits->GetState(), State::Idle);
    EXPECT_EQ(counter.started, 0);
}

// The factors have to be scaled with the length of the step. With a fixed 95 % per call, the 40
// units dragged here would leave the slow roll 2 short of the target and the fast one only 0.1.
TEST_F(CreditsTest, MovementDoesNotDependOnTheFrameRate)
{
    // Two rolls dragged to the same point and let go: one stepped at 60 frames a second, one at 30.
    ComponentCredits* fast = Make(3);
    ComponentCredits* slow = Make(3);
    Pointer(true);
    // The second Make left the member on the slow roll, so it is set for each in turn to give both
    // the same drag.
    for (ComponentCredits* roll : {fast, slow})
    {
        credits = roll;
        Touch("OnTouchDownEvent", 10.0f);
        Touch("OnTouchMovedEvent", 50.0f);
    }
    const auto Frame = [&](const char* phase, int frame)
    {
        fast->Update(kCreditsFrame);
        fast->Update(kCreditsFrame);
        slow->Update(2.0f * kCreditsFrame);
        EXPECT_NEAR(slow->GetScrollPosition().x, fast->GetScrollPosition().x, 1e-3f) << phase << " " << frame;
    };
    Frame("dragged", 0);
    Pointer(false);
    for (int frame = 0; frame < 4; ++frame)
    {
        Frame("drifting", frame);
    }
    // Makes sure that the frames compared above were all drifting and that neither a stop nor
    // automatic scrolling got mixed in.
    EXPECT_EQ(slow->GetState(), State::Drifting);

    // Scrolling by itself eases to the same speed in units per second.
    for (ComponentCredits* roll : {fast, slow})
    {
        roll->SetProperty<bool>("autoScrollEnabled", true);
        roll->SetProperty<float>("autoScrollSpeed", -30.0f);
    }
    // (The hand-over from the drift falls on a step boundary, so the two only agree once settled.)
    for (int frame = 0; frame < 300; ++frame)
    {
        fast->Update(kCreditsFrame);
        fast->Update(kCreditsFrame);
        slow->Update(2.0f * kCreditsFrame);
    }
    const float fastBefore = fast->GetScrollPosition().x;
    const float slowBefore = slow->GetScrollPosition().x;
    for (int frame = 0; frame < 300; ++frame)
    {
        fast->Update(kCreditsFrame);
        fast->Update(kCreditsFrame);
        slow->Update(2.0f * kCreditsFrame);
    }
    EXPECT_NEAR(fast->GetScrollPosition().x - fastBefore, -300.0f, 0.5f) << "10 s at 30 units a second";
    EXPECT_NEAR(slow->GetScrollPosition().x - slowBefore, -300.0f, 0.5f);
}

TEST_F(CreditsTest, NestedRollsShareADragByTheAxisItFirstMovesAlong)
{
    // A horizontal roll inside a vertical one; the press lands on both (the outer one sees it obscured).
    bools = {{"contentIsLooped", false}};
    ComponentInstantiationDefinition* inner =
        Definition("ComponentCredits", "inner", {CreditsPageTemplate(60.0f, 20.0f)});
    // The extra properties kept by the fixture go to the outer roll only, so the inner one gets
    // its own here.
    With(inner, "numPages", 3);
    With(inner, "contentIsLooped", false);
    ComponentCredits* outer = Make(3, {CreditsPageTemplate(60.0f, 20.0f), inner});
    outer->SetProperty<AsciiString>("orientation", AsciiString("vertical"));
    ComponentCredits* nested = outer->FindChild("inner")->Cast<ComponentCredits>();
    ASSERT_NE(nested, nullptr);
    nested->SetInputEnabled(true);
    const auto Send = [this](ComponentCredits* roll, const char* event, float x, float y)
    {
        credits = roll;
        Touch(event, x, y);
    };
    // Imitates what both rolls receive for one press: the inner one is hit directly and takes the
    // focus, while the outer one below it gets the obscured event.
    const auto Press = [&]()
    {
        Pointer(true);
        Send(nested, "OnTouchDownEvent", 10.0f, 10.0f);
        Send(outer, "OnTouchDownObscuredEvent", 10.0f, 10.0f);
        EXPECT_TRUE(nested->HasFocus());
    };
    // The inner roll is told first, so it has the first chance to claim the drag in each move.
    const auto Move = [&](float x, float y)
    {
        Send(nested, "OnTouchMovedEvent", x, y);
        Send(outer, "OnTouchMovedEvent", x, y);
    };
    const auto Release = [&]()
    {
        Send(nested, "OnTouchUpEvent", 0.0f, 0.0f);
        Send(outer, "OnTouchUpHeldOutsideEvent", 0.0f, 0.0f);
        Pointer(false);
    };

    // Mainly vertical: 3.5 along y comes first, and the outer roll takes the drag from the inner one.
    Press();
    // From the press at (10, 10) this is 1 along x and 10 along y: too little for the horizontal
    // roll, enough for the vertical one, which takes over the focus.
    Move(11.0f, 20.0f);
    EXPECT_TRUE(outer->HasFocus());
    EXPECT_TRUE(outer->IsMoving());
    EXPECT_FALSE(nested->IsMoving());
    Move(12.0f, 40.0f);
    outer->Update(kCreditsFrame);
    nested->Update(kCreditsFrame);
    // The finger is 30 below the press: 28.5 after following, beyond the end at 0, so it is pulled
    // back to 5.7.
    EXPECT_NEAR(outer->GetScrollPosition().y, 30.0f * 0.95f + (0.0f - 30.0f * 0.95f) * 0.8f, 1e-4f);
    // The inner roll saw only the first move (1 along x, pulled back at its end), not the second.
    EXPECT_NEAR(nested->GetScrollPosition().x, 1.0f * 0.95f * (1.0f - 0.8f), 1e-4f);
    Release();
    EXPECT_FALSE(outer->HasFocus());

    // Mainly horizontal: the inner roll moves first and keeps the drag; the outer one does not follow.
    for (int frame = 0; frame < 200; ++frame)
    {
        outer->Update(kCreditsFrame);
        nested->Update(kCreditsFrame);
    }
    const float outerBefore = outer->GetScrollPosition().y;
    Press();
    Move(20.0f, 11.0f);
    EXPECT_TRUE(nested->IsMoving());
    // By now the pointer is 6 along y from the press, enough for the outer roll on its own, but it
    // must not take a drag that the inner one is already following.
    Move(-30.0f, 16.0f);
    EXPECT_TRUE(nested->HasFocus());
    outer->Update(kCreditsFrame);
    nested->Update(kCreditsFrame);
    EXPECT_NEAR(outer->GetScrollPosition().y, outerBefore, 1e-4f);
    // 40 to the left gives -38 after one frame. That lies between -80 and 0, so nothing is pulled
    // back.
    EXPECT_NEAR(nested->GetScrollPosition().x, -40.0f * 0.95f, 1e-4f);
    Release();
}

// Each page holds its own copy of the inner roll. A copy has to find its parts among its own
// children and must not keep pointers into the template it was cloned from.
TEST_F(CreditsTest, ARollClonedWithAPageWorksLikeAnInstantiatedOne)
{
    ComponentInstantiationDefinition* inner =
        Definition("ComponentCredits", "inner", {CreditsPageTemplate(30.0f, 10.0f)});
    With(inner, "numPages", 2);
    ComponentInstantiationDefinition* pageTemplate = CreditsPageTemplate(60.0f, 20.0f);
    pageTemplate->AddChild(inner);
    Make(2, {pageTemplate});
    for (int index = 0; index < 2; ++index)
    {
        ComponentCredits* cloned = credits->GetPage(index)->GetComponent<ComponentCredits>("inner");
        ASSERT_NE(cloned, nullptr) << index;
        ASSERT_NE(cloned->GetScrollableSpace(), nullptr);
        EXPECT_EQ(cloned->GetScrollableSpace()->GetParent(), cloned);
        EXPECT_EQ(cloned->GetPageCount(), 2);
        EXPECT_EQ(cloned->GetOrientation(), ComponentCredits::kOrientationHorizontal);
        cloned->UpdateLayout();
        // Two pages of 30, so the copy lays out its own content.
        EXPECT_EQ(cloned->GetScrollableSpace()->GetWidth(), 60.0f);
        // A page added after cloning must end up below the copy's own page root, which would fail
        // if the copy still referred to the template's.
        cloned->SetNumPages(3);
        EXPECT_EQ(cloned->GetPage(2)->GetParent(), cloned->GetComponent("scrollableSpace.SwipiePagesRoot"));
    }
}
