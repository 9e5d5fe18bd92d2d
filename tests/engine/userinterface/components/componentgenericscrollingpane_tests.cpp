// The scrolling pane: finding or making its content child, scroll position and visible range in both
// coordinate spaces, the move count and the scroll events; the type records of the pane family.
#include "engine/userinterface/components/componentcredits.h"
#include "engine/userinterface/components/componentgenericscrollingpane.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::Definition;
using VellumTest::ReportCapture;

namespace
{
// Builds scrolling panes under a loaded host and checks how each pane and its content child work
// together. A pane looks for a child of the right id and type when it is instantiated and makes
// one if there is none; scrolling then means moving that child, and the pane counts the moves.
// This listener records who raised a scroll event and writes its answer into handled, which
// becomes the return value of the pane's Fire calls. Tests that need an unfinished or bare pane
// skip Instantiate and create it themselves.
struct ScrollListener
{
    void OnScroll(Component* component, bool& handled)
    {
        seen = component;
        handled = answer;
    }
    Component* seen = nullptr;
    bool answer = true;
};

class ScrollingPaneTest : public VellumTest::UIComponentTest
{
protected:
    ScrollingPaneTest()
    {
        // Finished before any pane is added, because the panes rely on a loaded parent to be
        // completed at once.
        host = Add(nullptr, "host");
        host->FinishLoading();
    }
    ~ScrollingPaneTest() override { Delete(host); }

    // A pane built from its definition under the loaded host, so it is finished at once.
    ComponentGenericScrollingPane* Instantiate(ComponentInstantiationDefinition* definition)
    {
        // Takes in the reports raised while the pane is built; nothing here checks them.
        ReportCapture quiet;
        Component* made = ui->InstantiateComponent(host, definition);
        made->FinishLoading();
        return made->Cast<ComponentGenericScrollingPane>();
    }
    ComponentGenericScrollingPane* NewPane()
    {
        return Instantiate(Definition("ComponentGenericScrollingPane", "pane"));
    }

    Component* host = nullptr;
};
} // namespace

TEST_F(ScrollingPaneTest, MakesItsScrollableSpaceWhenItsDefinitionHasNone)
{
    ComponentGenericScrollingPane* pane = NewPane();
    ASSERT_NE(pane, nullptr);
    ComponentScrollableSpace* space = pane->GetScrollableSpace();
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetParent(), pane);
    EXPECT_STREQ(space->GetId().c_str(), "scrollableSpace");
    EXPECT_TRUE(space->IsInitialised());
    // The pane keeps a pointer to this child and finds it by id, so the child it adopts is guarded
    // against deletion and renaming.
    EXPECT_FALSE(space->GetCanDelete());
    EXPECT_FALSE(space->CanRename());
    pane->FindScrollableSpace(); // found once, never replaced
    EXPECT_EQ(pane->GetScrollableSpace(), space);
    // First child and no sibling after it: the second search added nothing.
    EXPECT_EQ(pane->GetFirstChild(), space);
    EXPECT_EQ(space->GetNextSibling(), nullptr);
}

TEST_F(ScrollingPaneTest, UsesADefinedScrollableSpaceAndIgnoresAChildOfThatIdOfAnotherType)
{
    ComponentGenericScrollingPane* pane =
        Instantiate(Definition("ComponentGenericScrollingPane", "pane",
                               {Definition("ComponentScrollableSpace", "scrollableSpace")}));
    ASSERT_NE(pane->GetScrollableSpace(), nullptr);
    // The child from the definition is taken as it is, and no second one is made beside it.
    EXPECT_EQ(pane->GetScrollableSpace(), pane->GetFirstChild());
    EXPECT_EQ(pane->GetFirstChild()->GetNextSibling(), nullptr);

    // The id alone is not enough. This child is called scrollableSpace but is a ComponentVisual,
    // so the pane must make a space of its own next to it.
    ComponentGenericScrollingPane* other = Instantiate(Definition(
        "ComponentGenericScrollingPane", "other", {Definition("ComponentVisual", "scrollableSpace")}));
    Component* visual = other->GetFirstChild();
    ASSERT_NE(other->GetScrollableSpace(), nullptr);
    EXPECT_NE(static_cast<Component*>(other->GetScrollableSpace()), visual);
    EXPECT_EQ(other->GetScrollableSpace()->GetParent(), other);
    EXPECT_TRUE(visual->GetCanDelete()) << "the visual is left alone";
}

TEST_F(ScrollingPaneTest, ScrollPositionAndVisibleRangeAllowForTheOrigin)
{
    // The space's position is the scroll minus the origin, and minus half the pane's size as well
    // when the origin counts from the centre. The visible range starts at the negated scroll and
    // is one pane long. Fourth row: 10 - 50 = -40 and 20 - 20 = 0 for the position, -10 to 90
    // across for the range. Fifth row: 0 - 50 - 10 = -60.
    struct Case
    {
        Vector3 origin;
        bool fromCenter;
        Vector2 scroll;
        Vector3 spacePosition;
        Vector2 visibleMin, visibleMax;
    };
    // The pane is 100 x 40.
    const Case cases[] = {
        {{0, 0, 0}, false, {0, 0}, {0, 0, 0}, {0, 0}, {100, 40}},
        {{5, 5, 0}, false, {10, 20}, {5, 15, 0}, {-10, -20}, {90, 20}},
        {{5, 5, 0}, false, {-30, 7}, {-35, 2, 0}, {30, -7}, {130, 33}},
        {{0, 0, 0}, true, {10, 20}, {-40, 0, 0}, {-10, -20}, {90, 20}},
        {{10, 0, 0}, true, {0, 0}, {-60, -20, 0}, {0, 0}, {100, 40}},
    };
    for (const Case& c : cases)
    {
        ComponentGenericScrollingPane* pane = NewPane();
        pane->SetProperty<float>("width", 100.0f);
        pane->SetProperty<float>("height", 40.0f);
        pane->SetProperty<Vector3>("origin", c.origin);
        pane->SetProperty<bool>("originFromCenter", c.fromCenter);
        // Size and origin are set first, since the position of the space is worked out from them.
        pane->SetScrollPosition(c.scroll);
        const Vector2 scroll = c.scroll;
        EXPECT_EQ(pane->GetScrollableSpace()->GetPosition(), c.spacePosition) << scroll.x << "," << scroll.y;
        // Reading the scroll back has to undo the origin offset, so it returns what was set and
        // not the space's raw position.
        EXPECT_EQ(pane->GetScrollPosition(), c.scroll);
        EXPECT_EQ(pane->GetVisibleMin(), c.visibleMin) << scroll.x << "," << scroll.y;
        EXPECT_EQ(pane->GetVisibleMax(), c.visibleMax) << scroll.x << "," << scroll.y;
        const Vector3& space = c.spacePosition;
        // Converting a point subtracts the space's position: in the second row (1, 2) becomes (-4,
        // -13).
        EXPECT_EQ(pane->PaneToSpace(Vector2(1, 2)), Vector2(1 - space.x, 2 - space.y));
        Delete(pane);
    }
}

TEST_F(ScrollingPaneTest, WithoutContentThePaneDoesNotScroll)
{
    // Creating by type name skips the step that finds or makes the space, so the pointer stays
    // null and the scroll calls must cope with that.
    Component* made = ui->CreateComponent("ComponentGenericScrollingPane"); // never instantiated
    ComponentGenericScrollingPane* pane = made->Cast<ComponentGenericScrollingPane>();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetScrollableSpace(), nullptr);
    pane->SetScrollPosition(Vector2(10, 20));
    EXPECT_EQ(pane->GetScrollPosition(), Vector2(0, 0));
    // Trying to scroll does not create the missing content as a side effect.
    EXPECT_EQ(pane->GetFirstChild(), nullptr);
    Delete(made);
}

TEST_F(ScrollingPaneTest, CountsEachReportedMoveOfItsContentOnceInitialised)
{
    ComponentInstantiationDefinition* definition = Definition("ComponentGenericScrollingPane", "pane");
    Component* made = ui->InstantiateComponent(nullptr, definition); // not finished yet
    ComponentGenericScrollingPane* pane = made->Cast<ComponentGenericScrollingPane>();
    // Moves the content but is not counted, because the pane is not initialised until
    // FinishLoading below.
    pane->SetScrollPosition(Vector2(1, 1));
    EXPECT_EQ(pane->GetMoveCount(), 0u) << "before initialisation";
    pane->FinishLoading();

    pane->SetScrollPosition(Vector2(2, 1));
    pane->SetScrollPosition(Vector2(3, 1));
    EXPECT_EQ(pane->GetMoveCount(), 2u);
    pane->SetProperty<Vector3>("position", Vector3(50, 50, 0)); // the pane's own
    pane->SetProperty<float>("width", 10.0f);
    // Only a change of the content's position counts, so its width leaves the total at 2.
    pane->GetScrollableSpace()->SetProperty<float>("width", 10.0f); // the content's other properties
    EXPECT_EQ(pane->GetMoveCount(), 2u);
    Delete(made);
}

TEST_F(ScrollingPaneTest, ScrollEventsAreNamedAndAnswerWhatTheirHandlersLeave)
{
    ComponentGenericScrollingPane* pane = NewPane();
    EXPECT_EQ(pane->GetEvent("OnScrollStartedEvent"), &pane->m_onScrollStartedEvent);
    // Spelled in lower case to show that events are found whatever the case of the name.
    EXPECT_EQ(pane->GetEvent("onscrollstoppedevent"), &pane->m_onScrollStoppedEvent);
    // With no listener nothing sets handled, so the answer is false.
    EXPECT_FALSE(pane->FireScrollStarted());
    EXPECT_FALSE(pane->FireScrollStopped());

    ScrollListener started;
    ScrollListener stopped;
    // A listener that runs but declines. The result is again false, so the seen pointer is what
    // tells this from having no listener at all.
    stopped.answer = false;
    pane->m_onScrollStartedEvent.Add(&started, &ScrollListener::OnScroll);
    pane->m_onScrollStoppedEvent.Add(&stopped, &ScrollListener::OnScroll);
    EXPECT_TRUE(pane->FireScrollStarted());
    EXPECT_EQ(started.seen, pane);
    EXPECT_EQ(stopped.seen, nullptr);
    EXPECT_FALSE(pane->FireScrollStopped());
    EXPECT_EQ(stopped.seen, pane);
}

TEST_F(ScrollingPaneTest, TypeNamesBuildTheirClassesAndTheSpaceIsNoVisualByType)
{
    struct Row
    {
        const char* name;
        u32 typeId;
        u32 parentId;
    };
    const Row rows[] = {
        {"ComponentGenericScrollingPane", UICT_ComponentGenericScrollingPane, UICT_ComponentVisual},
        {"ComponentScrollableSpace", UICT_ComponentScrollableSpace, UICT_Component},
        {"ComponentCredits", UICT_ComponentCredits, UICT_ComponentGenericScrollingPane},
    };
    for (const Row& row : rows)
    {
        Component* made = ui->CreateComponent(row.name);
        ASSERT_NE(made, nullptr) << row.name;
        const ComponentType* type = made->GetTypeInfo();
        EXPECT_STREQ(type->GetName().c_str(), row.name);
        EXPECT_EQ(type->GetTypeId(), row.typeId);
        EXPECT_EQ(type->GetParent()->GetTypeId(), row.parentId) << row.name;
        Delete(made);
    }
    Component* space = ui->CreateComponent("ComponentScrollableSpace");
    // The C++ class and the type record are checked apart. IsA and Cast must refuse
    // ComponentVisual for the space, even though its C++ class can be reached by dynamic_cast.
    EXPECT_NE(dynamic_cast<ComponentScrollableSpace*>(space), nullptr);
    EXPECT_FALSE(space->IsA<ComponentVisual>());
    EXPECT_EQ(space->Cast<ComponentVisual>(), nullptr);
    Delete(space);
    Component* credits = ui->CreateComponent("ComponentCredits");
    EXPECT_NE(dynamic_cast<ComponentCredits*>(credits), nullptr);
    EXPECT_TRUE(credits->IsA<ComponentGenericScrollingPane>());
    Delete(credits);
}
