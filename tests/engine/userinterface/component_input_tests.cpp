// The component's side of input: hit tests against the rectangle and the clipping hull, candidates ordered by
// layer, the gate that keeps disabled components out, the handlers' events, and the focus rules.
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/userinterface/uiinputtesting.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::InputBox;
using VellumTest::ReportCapture;
using VellumTest::UIInputTest;

namespace
{
using V2 = Vector2T<float>;
using V3 = Vector3T<float>;
using Rect = VellumRectangleT<float>;

// Builds a placement in the plane: z stays 0 and the z scale stays 1. The angle is in degrees,
// since the tests pass 90 for a quarter turn.
UIComponentTransform At(float x, float y, float angle = 0.0f, float scale = 1.0f)
{
    return UIComponentTransform(V3(x, y, 0), angle, V3(scale, scale, 1));
}

// Joins the ids with single spaces and no trailing one, so a list's content and order can be
// checked as one string. An empty list gives an empty string.
std::string Ids(const std::vector<Component*>& list)
{
    std::string out;
    for (const Component* c : list)
    {
        out += std::string(out.empty() ? "" : " ") + c->GetId().c_str();
    }
    return out;
}
} // namespace

// ---- hit testing
// --------------------------------------------------------------------------------------------

TEST_F(UIInputTest, HitTestIncludesTheEdgesAndFollowsTheTransform)
{
    // The box covers x 100 to 120 and y 50 to 60 in world space. The first two cases sit exactly
    // on opposite corners, and three of the misses lie half a unit past an edge.
    InputBox* box = Box(nullptr, "box", Rect(0, 0, 20, 10), At(100, 50));
    // After the quarter turn a local (x, y) lands at (100 - y, 50 + x), so the box covers x 90 to
    // 100 and y 50 to 70. World (95, 60) is local (10, 5), a hit, while (110, 55) is local (5,
    // -10), a miss.
    InputBox* turned = Box(nullptr, "turned", Rect(0, 0, 20, 10), At(100, 50, 90)); // x along +y
    const struct
    {
        InputBox* box;
        V2 point;
        bool hit;
    } cases[] = {
        {box, V2(100, 50), true},     {box, V2(120, 60), true},    {box, V2(110, 55), true},
        {box, V2(120.5f, 55), false}, {box, V2(99.5f, 55), false}, {box, V2(110, 60.5f), false},
        {box, V2(5, 5), false},       {turned, V2(95, 60), true},  {turned, V2(110, 55), false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.box->HitTest(c.point), c.hit)
            << c.box->GetId().c_str() << " " << c.point.x << "," << c.point.y;
    }
}

TEST_F(UIInputTest, PointsClippedAwayByTheParentMissAndAPlainRootIsNeverHit)
{
    InputBox* clip = Box(nullptr, "clip", Rect(0, 0, 50, 50));
    // The child reaches twice as far as its parent in both directions, so a point can lie inside
    // its rectangle and still be cut off by the parent.
    InputBox* wide = Box(clip, "wide", Rect(0, 0, 100, 100));
    EXPECT_TRUE(wide->HitTest(V2(25, 10)));
    EXPECT_FALSE(wide->HitTest(V2(75, 10))); // inside its rectangle, outside the parent's hull

    Component* plain = Add(nullptr, "plain");
    // Input is switched on so that the misses below come from the empty rectangle and not from the
    // gate for disabled components.
    plain->SetInputEnabled(true);
    EXPECT_FALSE(plain->HitTest(V2(0, 0)));
    std::vector<Component*> list;
    EXPECT_FALSE(plain->GetComponentsUnderPoint(V2(0, 0), list));
    // A root made with Add is deleted by the test itself, whereas Box notes its roots in m_owned
    // for the fixture to delete.
    Delete(plain);
}

TEST_F(UIInputTest, InsertByLayerGoesAfterEveryLowerOrEqualLayer)
{
    const struct
    {
        // Each row gives the layers already in the list, the layer to insert and the index
        // expected. Layer 2 into 1, 2, 2, 3 goes to index 3, behind both equal entries; layer 0
        // goes to the front and layer 9 to the end.
        std::vector<int> layers;
        int layer;
        size_t index;
    } cases[] = {
        {{}, 4, 0},           {{1, 2, 2, 3}, 2, 3}, {{1, 2, 2, 3}, 0, 0}, {{1, 2, 2, 3}, 3, 4},
        {{1, 2, 2, 3}, 9, 4}, {{5, 5}, 5, 2},       {{5, 5}, 4, 0},
    };
    for (const auto& c : cases)
    {
        std::vector<Component*> owned;
        std::vector<Component*> list;
        for (int layer : c.layers)
        {
            owned.push_back(Add(nullptr, "x"));
            owned.back()->SetEffectiveLayer(layer);
            list.push_back(owned.back());
        }
        Component* inserted = Add(nullptr, "new");
        inserted->SetEffectiveLayer(c.layer);
        Component::InsertByLayer(list, inserted);
        ASSERT_EQ(list.size(), c.layers.size() + 1);
        // Comparing the pointer rather than the layer tells the new component apart from
        // neighbours on the same layer, which is what proves that equal layers keep their order of
        // arrival.
        EXPECT_EQ(list[c.index], inserted) << "layer " << c.layer << " into " << c.layers.size();
        // The inserted component joins the owned ones so that the loop below deletes it too; the
        // sorted list is just a view of the same pointers.
        owned.push_back(inserted);
        for (Component* c2 : owned)
        {
            Delete(c2);
        }
    }
}

TEST_F(UIInputTest, ComponentsUnderThePointComeLowestLayerFirstAndTreeOrderWithinALayer)
{
    InputBox* root = Box(nullptr, "root", Rect(0, 0, 100, 100));
    InputBox* a = Box(root, "a", Rect(0, 0, 50, 50));
    InputBox* b = Box(root, "b", Rect(0, 0, 50, 50));
    InputBox* c = Box(b, "c", Rect(0, 0, 50, 50));
    InputBox* d = Box(root, "d", Rect(0, 0, 50, 50));
    Box(root, "far", Rect(60, 60, 90, 90));
    // The layers are chosen to disagree with the tree order root, a, b, c, d. Child a is visited
    // early but goes last with layer 3, while c and d share layer 2 and keep the order of the
    // walk, although c sits one level deeper.
    root->SetEffectiveLayer(0);
    a->SetEffectiveLayer(3);
    b->SetEffectiveLayer(1);
    c->SetEffectiveLayer(2);
    d->SetEffectiveLayer(2);

    std::vector<Component*> list;
    EXPECT_TRUE(root->GetComponentsUnderPoint(V2(10, 10), list));
    EXPECT_EQ(Ids(list), "root b c d a");

    // A child is visited even when its parent is not hit (a plain group has an empty rectangle).
    list.clear();
    Component* group = Add(root, "group");
    // Without input enabled the gate would shut out the whole group, and its child would not be
    // reached.
    group->SetInputEnabled(true);
    Box(group, "inner", Rect(10, 10, 20, 20));
    EXPECT_FALSE(group->HitTest(V2(15, 15)));
    EXPECT_TRUE(group->GetComponentsUnderPoint(V2(15, 15), list));
    EXPECT_EQ(Ids(list), "inner");
}

TEST_F(UIInputTest, FindHitComponentAnswersOnlyBlockersButSearchesTheirChildren)
{
    InputBox* root = Box(nullptr, "root", Rect(0, 0, 100, 100));
    InputBox* panel = Box(root, "panel", Rect(0, 0, 100, 100));
    InputBox* first = Box(panel, "first", Rect(0, 0, 50, 50));
    InputBox* second = Box(panel, "second", Rect(0, 0, 50, 50));
    // With second as the sole blocker, the search has to pass through root, panel and first, which
    // are hit as well but do not block.
    second->m_blocks = true;

    Component* found = nullptr;
    EXPECT_TRUE(root->FindHitComponent(V2(10, 10), &found));
    EXPECT_EQ(found, second);
    EXPECT_TRUE(root->FindHitComponent(V2(10, 10)));          // no out pointer
    EXPECT_FALSE(root->FindHitComponent(V2(80, 80), &found)); // a non-blocker alone is no answer

    first->m_blocks = true; // the first in sibling order wins
    EXPECT_TRUE(root->FindHitComponent(V2(10, 10), &found));
    EXPECT_EQ(found, first);
    panel->m_blocks = true; // a blocker answers before its children
    EXPECT_TRUE(root->FindHitComponent(V2(10, 10), &found));
    EXPECT_EQ(found, panel);
}

TEST_F(UIInputTest, FindLastHitChildAnswersTheLaterOfOverlappingChildren)
{
    InputBox* root = Box(nullptr, "root", Rect(0, 0, 100, 100));
    Box(root, "early", Rect(0, 0, 50, 50));
    InputBox* late = Box(root, "late", Rect(20, 20, 60, 60));
    Component* found = nullptr;
    // The point lies in both children, as early covers 0 to 50 and late covers 20 to 60. The later
    // sibling wins here, the reverse of FindHitComponent, which takes the first blocker.
    EXPECT_TRUE(root->FindLastHitChild(V2(30, 30), &found));
    EXPECT_EQ(found, late);
    EXPECT_FALSE(root->FindLastHitChild(V2(90, 90), &found));
    // The pointer still held late from the call before, so this shows that a miss writes null
    // through it. The root contains (90, 90) but does not count, because the search answers with
    // children.
    EXPECT_EQ(found, nullptr);
}

TEST_F(UIInputTest, CollectKeyRespondersOrdersByLayerAndSkipsGatedSubtrees)
{
    InputBox* root = Box(nullptr, "root", Rect(0, 0, 100, 100));
    InputBox* top = Box(root, "top", Rect(0, 0, 1, 1));
    InputBox* low = Box(root, "low", Rect(0, 0, 1, 1));
    InputBox* off = Box(root, "off", Rect(0, 0, 1, 1));
    InputBox* under = Box(off, "under", Rect(0, 0, 1, 1));
    for (InputBox* box : {top, low, off, under})
    {
        // The four boxes all respond to key 28, so whatever is absent from the result was left out
        // by the gate and not for lack of interest.
        box->m_keys = {28};
    }
    // Although top comes first among the siblings, its layer 5 puts it behind low with layer 1.
    top->SetEffectiveLayer(5);
    low->SetEffectiveLayer(1);
    // Switching off one box also removes under, whose own input is still enabled.
    off->SetInputEnabled(false);

    std::vector<Component*> list;
    EXPECT_TRUE(root->CollectKeyResponders(28, list));
    EXPECT_EQ(Ids(list), "low top");
    list.clear();
    EXPECT_FALSE(root->CollectKeyResponders(1, list));
    EXPECT_TRUE(list.empty());
}

// Every way a component can be kept out of input: nothing is collected, found or raised.
TEST_F(UIInputTest, TheGateKeepsDisabledAndMaskedComponentsOutOfEverything)
{
    enum Way
    {
        Disabled,
        ParentDisabled,
        InputDisabled,
        ParentInputDisabled,
        MaskedOut
    };
    for (Way way : {Disabled, ParentDisabled, InputDisabled, ParentInputDisabled, MaskedOut})
    {
        InputBox* parent = Box(nullptr, "parent", Rect(0, 0, 100, 100));
        InputBox* box = Box(parent, "box", Rect(0, 0, 100, 100));
        // The box blocks, responds to key 5 and has its events marked as handled, so each call
        // below would answer true if the gate let it through.
        box->m_blocks = true;
        box->m_keys = {5};
        recorder.Watch(box);
        recorder.handles.insert(box);
        switch (way)
        {
        case Disabled:
            box->SetEnabled(false);
            break;
        case ParentDisabled:
            parent->SetEnabled(false);
            break;
        case InputDisabled:
            box->SetInputEnabled(false);
            break;
        case ParentInputDisabled:
            parent->SetInputEnabled(false);
            break;
        case MaskedOut:
            // The box's mask 2 and the manager's mask 1 have no bit in common (2 & 1 is 0), which
            // masks the box out. The effective mask is recomputed after the property changes.
            box->SetProperty<int>("updateMask", 2);
            box->ComputeEffectiveMasks();
            ui->SetUpdateMask(1);
            break;
        }
        std::vector<Component*> list;
        u32 key = 5;
        // The enum value is streamed into each failure message, so a failing check names the way
        // that let the box through.
        EXPECT_FALSE(box->GetComponentsUnderPoint(V2(5, 5), list)) << way;
        EXPECT_FALSE(box->CollectKeyResponders(5, list)) << way;
        EXPECT_TRUE(list.empty()) << way;
        EXPECT_FALSE(box->FindHitComponent(V2(5, 5))) << way;
        EXPECT_FALSE(box->TouchDown(V2(5, 5), false)) << way;
        EXPECT_FALSE(box->TouchMoved(V2(5, 5))) << way;
        EXPECT_FALSE(box->HandleKey(key)) << way;
        EXPECT_EQ(recorder.log, "") << way;
        // All bits are set again because the manager outlives this round, and a narrow mask would
        // keep gating whatever is made next.
        ui->SetUpdateMask(0xFFFFFFFFu);
        // Box noted the parent for the fixture to delete. It is deleted right here instead, so the
        // note has to go first or it would be deleted twice.
        m_owned.pop_back();
        Delete(parent);
    }
}

TEST_F(UIInputTest, WorldToLocalUndoesTheWholeChainAndKeepsThePointWhenThereIsNoInverse)
{
    InputBox* parent = Box(nullptr, "parent", Rect(0, 0, 1, 1), At(100, 100));
    InputBox* child = Box(parent, "child", Rect(0, 0, 1, 1), At(10, 20, 0, 2));
    // The chain is undone from the outside in: 130 - 100 - 10 leaves 20 and 140 - 100 - 20 leaves
    // 20, and the child's scale of 2 halves both to 10.
    const V3 local = child->WorldToLocal(V3(130, 140, 0));
    EXPECT_NEAR(local.x, 10.0f, 1e-4f);
    EXPECT_NEAR(local.y, 10.0f, 1e-4f);

    // A scale of 0 in x and y flattens the box to a point, so its matrix has no inverse. The call
    // then reports this and hands the world point back unchanged, which allows an exact
    // comparison.
    InputBox* flat = Box(parent, "flat", Rect(0, 0, 1, 1), At(10, 20, 0, 0));
    ReportCapture capture;
    EXPECT_EQ(flat->WorldToLocal(V3(1, 2, 3)), V3(1, 2, 3));
    EXPECT_TRUE(capture.MessageContains("we can't invert its transform"));
}

// ---- handlers
// -----------------------------------------------------------------------------------------------

TEST_F(UIInputTest, TouchHandlersRaiseTheirEventWithTheLocalPointAndAnswerHandled)
{
    InputBox* box = Box(nullptr, "box", Rect(0, 0, 20, 20), At(100, 100));
    recorder.Watch(box);
    // Local points are the world points less (100, 100), so this one arrives as (5, 6). The answer
    // is false because no listener has marked the event as handled yet.
    EXPECT_FALSE(box->TouchDown(V2(105, 106), false));
    EXPECT_FALSE(box->TouchDown(V2(150, 150), true)); // no hit test: the caller collected it
    EXPECT_FALSE(box->TouchMoved(V2(101, 102)));
    // The local point (30, 0) is past the width of 20, so the move is raised as movedOutside.
    // Unlike an obscured press, a move chooses its event by a hit test.
    EXPECT_FALSE(box->TouchMoved(V2(130, 100)));
    EXPECT_EQ(recorder.log, "box.down(5,6) box.obscured(50,50) box.moved(1,2) box.movedOutside(30,0) ");

    recorder.log.clear();
    // From here on the recorder marks this box's events as handled, and the same calls answer
    // true.
    recorder.handles.insert(box);
    u32 key = 42;
    EXPECT_TRUE(box->TouchDown(V2(100, 100), false));
    EXPECT_TRUE(box->HandleKey(key));
    EXPECT_EQ(recorder.log, "box.down(0,0) box.key42 ");
}

TEST_F(UIInputTest, TouchUpAndTouchDownOutsideReleaseTheFocusUnlessHandled)
{
    InputBox* box = Box(nullptr, "box", Rect(0, 0, 20, 20));
    recorder.Watch(box);

    // Without the focus, a press outside is not this component's business.
    EXPECT_FALSE(box->TouchDownOutside(V2(50, 50)));

    box->SetFocus();
    // A handled event keeps the focus where it is, for a press outside as well as for a release
    // outside.
    recorder.handles.insert(box);
    EXPECT_TRUE(box->TouchDownOutside(V2(50, 50)));
    EXPECT_TRUE(box->TouchUp(V2(50, 50)));
    EXPECT_TRUE(box->HasFocus());

    recorder.handles.clear();
    EXPECT_FALSE(box->TouchUp(V2(5, 5)));
    EXPECT_FALSE(box->HasFocus());
    box->SetFocus();
    EXPECT_FALSE(box->TouchDownOutside(V2(50, 50)));
    EXPECT_FALSE(box->HasFocus());
    // The touch event comes before the loss in each case, because the component must first hear
    // the touch and answer whether it handled it. The first press outside left no trace, as the
    // box did not have the focus.
    EXPECT_EQ(recorder.log, "box.gained box.downOutside(50,50) box.upOutside(50,50) box.up(5,5) box.lost "
                            "box.gained box.downOutside(50,50) box.lost ");

    // A holder that can no longer take input gives the focus up on release without any touch event.
    box->SetFocus();
    box->SetEnabled(false);
    // Disabling the box does not take the focus away by itself. The log is cleared after that
    // step, and the loss still shows up later, during the release.
    recorder.log.clear();
    EXPECT_FALSE(box->TouchUp(V2(5, 5)));
    EXPECT_EQ(ui->GetFocusHolder(), nullptr);
    EXPECT_EQ(recorder.log, "box.lost ");
}

// ---- focus
// ----------------------------------------------------------------------------------------------------

TEST_F(UIInputTest, FocusMovesFromHolderToHolderLosingBeforeGaining)
{
    InputBox* root = Box(nullptr, "root", Rect(0, 0, 1, 1));
    InputBox* a = Box(root, "a", Rect(0, 0, 1, 1));
    InputBox* b = Box(root, "b", Rect(0, 0, 1, 1));
    InputBox* inner = Box(b, "inner", Rect(0, 0, 1, 1));
    for (Component* c :
         {static_cast<Component*>(a), static_cast<Component*>(b), static_cast<Component*>(inner)})
    {
        recorder.Watch(c);
    }

    a->SetFocus();
    a->SetFocus(); // already the holder: nothing happens
    inner->SetFocus();
    // The old holder hears of its loss before the new one hears of its gain. The ancestor b is
    // watched too, but it gets no event when the focus moves to its child.
    EXPECT_EQ(recorder.log, "a.gained a.lost inner.gained ");
    EXPECT_EQ(ui->GetFocusHolder(), inner);
    EXPECT_TRUE(inner->HasFocus());
    EXPECT_FALSE(a->HasFocus());
    // IsFocusWithin is true for the ancestors of the holder and false for its parent's sibling a.
    EXPECT_TRUE(b->IsFocusWithin());
    EXPECT_TRUE(root->IsFocusWithin());
    EXPECT_FALSE(a->IsFocusWithin());
    EXPECT_FALSE(inner->HasExclusiveFocus());

    EXPECT_FALSE(a->ReleaseFocus()); // not the holder
    EXPECT_TRUE(inner->ReleaseFocus());
    EXPECT_FALSE(ui->HasFocusHolder());
    EXPECT_FALSE(root->IsFocusWithin());
}

namespace
{
// Hands the focus on to next whenever the component it listens to loses it.
struct HandOver
{
    void OnLost(Component* c, bool& handled)
    {
        (void)c, (void)handled;
        // This runs in the middle of a focus change, so the request nests inside the one that took
        // the focus away. The next component must be set before that can happen.
        next->SetFocus();
    }
    Component* next = nullptr;
};
} // namespace

TEST_F(UIInputTest, AHandOverFromALostFocusListenerGivesWayToTheRequest)
{
    InputBox* a = Box(nullptr, "a", Rect(0, 0, 1, 1));
    InputBox* b = Box(nullptr, "b", Rect(0, 0, 1, 1));
    InputBox* c = Box(nullptr, "c", Rect(0, 0, 1, 1));
    for (InputBox* box : {a, b, c})
    {
        recorder.Watch(box);
    }
    HandOver handOver;
    a->m_onFocusLostEvent.Add(&handOver, &HandOver::OnLost);

    handOver.next = c;
    a->SetFocus();
    ReportCapture capture;
    // When a loses the focus, its listener gives it to c before b has received it. The manager
    // then takes it from c again, so c gains and loses in turn and the outer request for b still
    // wins.
    b->SetFocus();
    EXPECT_EQ(recorder.log, "a.gained a.lost c.gained c.lost b.gained ");
    EXPECT_EQ(ui->GetFocusHolder(), b);
    EXPECT_FALSE(c->HasFocus());
    EXPECT_EQ(capture.Warnings(), 0u); // every flag agrees with the manager

    // Handed to the requester itself: it gains the focus once.
    recorder.log.clear();
    b->ReleaseFocus();
    // The listener still points at c here but does not run, since a is gaining the focus and not
    // losing it.
    a->SetFocus();
    handOver.next = b;
    b->SetExclusiveFocus();
    EXPECT_EQ(recorder.log, "b.lost a.gained a.lost b.gained ");
    // The listener's nested request was a plain one and already made b the holder. The outer
    // request still adds the exclusive flag, without a second gained event.
    EXPECT_TRUE(b->HasExclusiveFocus());
}

TEST_F(UIInputTest, AnExclusiveHolderRefusesOthersUntilItReleases)
{
    InputBox* a = Box(nullptr, "a", Rect(0, 0, 1, 1));
    InputBox* b = Box(nullptr, "b", Rect(0, 0, 1, 1));
    recorder.Watch(a);
    recorder.Watch(b);

    a->SetExclusiveFocus();
    EXPECT_TRUE(a->HasExclusiveFocus());
    {
        ReportCapture capture;
        // Both kinds of request are refused while a is exclusive, and neither leaves an event in
        // the log that is checked at the end.
        b->SetFocus();
        b->SetExclusiveFocus();
        EXPECT_TRUE(capture.HasMessage("Current focus holder has exclusive access."));
    }
    a->SetFocus(); // asking again keeps the exclusive flag
    EXPECT_TRUE(a->HasExclusiveFocus());
    EXPECT_EQ(ui->GetFocusHolder(), a);

    EXPECT_TRUE(a->ReleaseFocus());
    EXPECT_FALSE(ui->IsFocusExclusive());
    b->SetFocus();
    EXPECT_EQ(ui->GetFocusHolder(), b);
    // Exclusivity belonged to a's hold and ended with its release, so a plain request afterwards
    // gives a plain hold.
    EXPECT_FALSE(b->HasExclusiveFocus());
    EXPECT_EQ(recorder.log, "a.gained a.lost b.gained ");
}

TEST_F(UIInputTest, DeletingTheHolderOrItsAncestorClearsTheFocusWithoutAnEvent)
{
    // The first round deletes the holder itself and the second its parent, where the holder goes
    // as part of the subtree.
    for (bool deleteParent : {false, true})
    {
        InputBox* root = Box(nullptr, "root", Rect(0, 0, 1, 1));
        InputBox* parent = Box(root, "parent", Rect(0, 0, 1, 1));
        InputBox* holder = Box(parent, "holder", Rect(0, 0, 1, 1));
        InputBox* other = Box(root, "other", Rect(0, 0, 1, 1));
        recorder.Watch(holder);
        // An exclusive hold makes the deletion clear two things, the holder and the flag. A flag
        // left behind would refuse the request of other further down.
        holder->SetExclusiveFocus();
        recorder.log.clear();

        Delete(deleteParent ? static_cast<Component*>(parent) : static_cast<Component*>(holder));
        EXPECT_EQ(ui->GetFocusHolder(), nullptr);
        EXPECT_FALSE(ui->IsFocusExclusive());
        EXPECT_FALSE(root->IsFocusWithin());
        EXPECT_EQ(recorder.log, "");
        other->SetFocus(); // the dead holder's exclusivity is gone with it
        EXPECT_TRUE(other->HasFocus());
        // The focus is given back so that the second round starts without a holder.
        other->ReleaseFocus();
    }
}

TEST_F(UIInputTest, AHolderMarkedForDeletionIsReplacedWithoutHearingAboutIt)
{
    InputBox* root = Box(nullptr, "root", Rect(0, 0, 1, 1));
    InputBox* dying = Box(root, "dying", Rect(0, 0, 1, 1));
    InputBox* next = Box(root, "next", Rect(0, 0, 1, 1));
    recorder.Watch(dying);
    recorder.Watch(next);
    dying->SetExclusiveFocus();
    // The component is just marked for now and exists until the manager's next Update. Its
    // exclusive hold no longer refuses others from this point.
    ui->DeleteComponentDeferred(dying);
    next->SetFocus();
    EXPECT_EQ(ui->GetFocusHolder(), next);
    EXPECT_EQ(recorder.log, "dying.gained next.gained ");
    {
        ReportCapture capture; // it never heard that it lost the focus
        // The component's own flag still says that it has the focus. HasFocus compares the flag
        // with the manager, warns about the difference and goes by the manager.
        EXPECT_FALSE(dying->HasFocus());
        EXPECT_TRUE(capture.HasMessage("Warning. m_bHasFocus flag is out of date."));
    }
    ui->Update(0.0f); // the deferred deletion runs; the focus stays where it is
    EXPECT_EQ(ui->GetFocusHolder(), next);
}

TEST_F(UIInputTest, DetachingASubtreeReleasesAFocusHeldInside)
{
    InputBox* root = Box(nullptr, "root", Rect(0, 0, 1, 1));
    InputBox* panel = Box(root, "panel", Rect(0, 0, 1, 1));
    InputBox* field = Box(panel, "field", Rect(0, 0, 1, 1));
    InputBox* moved = Box(root, "moved", Rect(0, 0, 1, 1));
    recorder.Watch(field);
    recorder.Watch(moved);

    field->SetFocus();
    panel->Detach();
    // The detached panel has no parent left to delete it, so it is handed to the fixture's list of
    // roots.
    m_owned.push_back(panel);
    EXPECT_EQ(ui->GetFocusHolder(), nullptr);
    EXPECT_FALSE(field->HasFocus());

    // Moving a holder to another parent is no detachment: it keeps the focus.
    moved->SetFocus();
    panel->AddChild(moved);
    EXPECT_EQ(ui->GetFocusHolder(), moved);
    // The field hears of its loss although it was an ancestor that was detached. The moved box
    // shows a single gain, so changing its parent did not drop and retake the focus.
    EXPECT_EQ(recorder.log, "field.gained field.lost moved.gained ");
}
