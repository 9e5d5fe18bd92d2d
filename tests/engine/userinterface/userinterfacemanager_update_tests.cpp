// The UI manager's frame: the walk's order with update masks, animations before updates, the vertical
// sign, layers and draw lists, first-update events, enabled state travelling down, the post-update pass,
// queued events, bring-to-front, and deletions and moves that wait for the end of the update.
#include "engine/font/fontinterface.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/uianimation.h"
#include "engine/userinterface/uimessagelistener.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::TracingComponent;
using VellumTest::UIComponentTest;

namespace
{
// The tests build small trees under `ui`, run an update and compare what happened as plain
// strings. Traced components write to one shared log, so the order across different components can
// be read from a single string.
class UIUpdateTest : public UIComponentTest
{
protected:
    Component* Traced(Component* parent, const char* id) { return Add(parent, id, "TracingComponent"); }
    // The log is shared and keeps growing, so it is cleared first; the result then covers this one
    // frame. An entry reads "id.step " with a trailing space, which the expected strings must
    // carry too.
    std::string Frame()
    {
        TracingComponent::Log().clear();
        ui->Update(0.016f);
        return TracingComponent::Log();
    }
    // Puts a space after each id, the last one included: "v1 v2 " for two components and "" for an
    // empty list.
    std::string Ids(const std::vector<Component*>& list)
    {
        std::string ids;
        for (const Component* c : list)
        {
            ids += std::string(c->GetId().c_str()) + " ";
        }
        return ids;
    }
};

// Counts the enabled changes a component reports through its property-changed event.
struct EnabledWatch
{
    std::string log;
    void Watch(Component* c) { c->m_onPropertyChangedEvent.Add(this, &EnabledWatch::OnChanged); }
    void OnChanged(Component* c, const UIPropertyMapEntryGeneric* entry, bool&)
    {
        // The event is raised for other properties as well, so the name is checked first. The sign
        // is read from the component itself and therefore shows the state already in force when
        // the event arrives.
        if (entry->GetName().Equals("enabled"))
        {
            log += std::string(c->GetId().c_str()) + (c->IsEnabled() ? "+ " : "- ");
        }
    }
};
} // namespace

TEST_F(UIUpdateTest, TheWalkIsDepthFirstAndMasksDecideWhoUpdates)
{
    Component* screen = Traced(ui->GetRoot(), "s");
    Component* a = Traced(screen, "a");
    Traced(a, "a1");
    Component* b = Traced(screen, "b");
    Component* b1 = Traced(b, "b1");
    Traced(b, "b2");
    // A parent comes before its children, and the whole subtree of a before b. The post pass
    // starts after the walk has finished and repeats the same order.
    EXPECT_EQ(Frame(),
              "s.first s.enabledFirst s.update a.first a.enabledFirst a.update a1.first a1.enabledFirst "
              "a1.update b.first b.enabledFirst b.update b1.first b1.enabledFirst b1.update b2.first "
              "b2.enabledFirst b2.update s.post a.post a1.post b.post b1.post b2.post ");
    EXPECT_TRUE(screen->IsInitialised());

    // "updateMask" 2 under the manager's mask 1: b and its inheriting child b2 are skipped, b1 (mask 1) runs.
    b->SetProperty<int>("updateMask", 2);
    b1->SetProperty<int>("updateMask", 1);
    // Masks are tested bit by bit: b has 2 and shares no bit with 1, b1 has 1 and does, and the
    // inherited -1 has all bits set. Being skipped does not stop the walk from going on to a
    // component's children.
    ui->SetUpdateMask(1);
    EXPECT_EQ(Frame(), "s.update a.update a1.update b1.update s.post a.post a1.post b.post b1.post b2.post ");
    EXPECT_EQ(b->GetEffectiveUpdateMask(), 2);
    EXPECT_EQ(screen->GetEffectiveUpdateMask(), -1); // the root's never-updated mask
    // No mask shares a bit with 0, not even -1, so nobody updates. The post-update pass pays no
    // heed to masks and still reaches the whole tree.
    ui->SetUpdateMask(0);
    EXPECT_EQ(Frame(), "s.post a.post a1.post b.post b1.post b2.post ");
}

namespace
{
// Keeps the font manager's vertical sign as its update sees it.
class SignRecorder : public Component
{
public:
    // The base constructor knows nothing of the derived type, so the type is set here; the
    // Cast<SignRecorder>() in the test needs it.
    SignRecorder() { m_typeInfo = &GetStaticType(); }
    static const ComponentType& GetStaticType()
    {
        // A function-local static is built once, on first use, so each call returns the same type
        // object. The parent type passed last ties it to Component.
        static const ComponentType s_type("SignRecorder", ComponentType::CustomTypeIdFor("SignRecorder"),
                                          &Component::GetStaticType());
        return s_type;
    }
    void Update(float dt) override
    {
        // The base update runs first, and the sign is then read while the manager's walk is still
        // going on.
        Component::Update(dt);
        seen = FontInterface::GetInstance().GetVerticalSign();
    }
    // Zero is neither of the two signs, so a recorder that was never updated cannot pass the test
    // by chance.
    float seen = 0.0f;
};
} // namespace

TEST_F(UIUpdateTest, AnimationsAdvanceBeforeTheUpdateSoTheWorldTransformIsThisFrames)
{
    Component* screen = Add(ui->GetRoot(), "s");
    ComponentVisual* v = Add(screen, "v", "ComponentVisual")->Cast<ComponentVisual>();
    UIAnimation* move = v->AddAnimation("move", 0, AsciiString());
    move->AddKeyframe<Vector3>("position", 0, Vector3(0.0f, 0.0f, 0.0f), UIAnimationLerp::Linear);
    // Key times are in milliseconds and Update takes seconds: a step of 0.1 is 100 of 400, a
    // quarter of the way, so x grows by 25 each time.
    move->AddKeyframe<Vector3>("position", 400, Vector3(100.0f, 0.0f, 0.0f), UIAnimationLerp::Linear);
    // Gets the first update out of the way before the animation starts.
    ui->Update(0.0f);
    v->PlayAnimation("move", 0, false);
    for (float x : {25.0f, 50.0f, 75.0f, 100.0f})
    {
        ui->Update(0.1f);
        EXPECT_NEAR(v->GetPosition().x, x, 1e-3f);
        // The world position has to match within the same frame. If animations ran after the
        // update, it would trail one step behind and read 0 where 25 is expected.
        EXPECT_NEAR(v->GetWorldPosition().x, x, 1e-3f);
    }

    // Animations advance only inside the update mask, and only with their own mask inside it too.
    const struct
    {
        // Under the manager's mask 1, the pair 1 and 1 moves. An animation mask of 2 freezes the
        // animation, and a component mask of 2 does so even though the animation's own mask would
        // fit.
        int updateMask, animationMask;
        bool moves;
    } cases[] = {{1, 1, true}, {1, 2, false}, {2, 1, false}};
    ui->SetUpdateMask(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.updateMask * 10 + c.animationMask);
        v->SetProperty<int>("updateMask", c.updateMask);
        v->SetProperty<int>("animationUpdateMask", c.animationMask);
        // Playing starts again at the first keyframe and puts the component there at once: the
        // frozen case expects 0 although the case before it ended at 25.
        v->PlayAnimation("move", 0, false);
        ui->Update(0.1f);
        EXPECT_NEAR(v->GetPosition().x, c.moves ? 25.0f : 0.0f, 1e-3f);
    }
}

TEST_F(UIUpdateTest, ComponentsUpdateWithTheVerticalSignOfTheUIAndTheCallersComesBack)
{
    // The builder has to be registered before Add can create the component from the name
    // "SignRecorder".
    RegisterComponentBuilder<SignRecorder>();
    auto* recorder = Add(Add(ui->GetRoot(), "s"), "r", "SignRecorder")->Cast<SignRecorder>();
    FontInterface& fonts = FontInterface::GetInstance();
    // The caller's sign is set to the opposite of the UI's, so the test sees both the switch to -1
    // during the walk and the return to 1 afterwards.
    fonts.SetVerticalSign(1.0f);
    ui->Update(0.0f);
    EXPECT_EQ(recorder->seen, -1.0f);
    EXPECT_EQ(fonts.GetVerticalSign(), 1.0f);
}

TEST_F(UIUpdateTest, DisabledSubtreesFreezeAndComeBackWithAnEnabledFirstUpdate)
{
    Component* screen = Traced(ui->GetRoot(), "s");
    Component* a = Traced(screen, "a");
    Component* a1 = Traced(a, "a1");
    Component* off = Traced(a, "off");
    // This child is switched off by its own setting, which must survive whatever happens to its
    // parent.
    off->SetEnabled(false);
    // Uses up the first-update steps, so the strings below show what enabling alone brings about.
    Frame();
    EnabledWatch watch;
    for (Component* c : {a, a1, off})
    {
        watch.Watch(c);
    }
    // `off` is watched too but stays silent: it was disabled already, so nothing changes for it.
    a->SetEnabled(false);
    // a's own notification runs its children's first, then its event.
    EXPECT_EQ(watch.log, "a1- a- ");
    // The frozen subtree is left out of the post-update pass as well as the walk.
    EXPECT_EQ(Frame(), "s.update s.post ");
    watch.log.clear();
    a->SetEnabled(true);
    EXPECT_EQ(watch.log, "a1+ a+ ");
    // "enabledFirst" comes again after each enabling, while "first" does not, since that belongs
    // to the first update of a component's life.
    EXPECT_EQ(Frame(), "s.update a.enabledFirst a.update a1.enabledFirst a1.update s.post a.post a1.post ");
    // Enabling the parent does not override the child's own disabled state.
    EXPECT_FALSE(off->IsEnabled());
}

TEST_F(UIUpdateTest, LayersAreInheritedAndVisualsQueuedInTreeOrder)
{
    Component* screen = Add(ui->GetRoot(), "s");
    screen->SetLayer(2);
    Component* v1 = Add(screen, "v1", "ComponentVisual");
    Component* v2 = Add(v1, "v2", "ComponentVisual");
    v2->SetLayer(5);
    Component* v3 = Add(v2, "v3", "ComponentVisual");
    // This one has the layer of its screen but is no visual, so it must not turn up in a draw
    // list.
    Add(screen, "plain");
    ui->SetUpdateMask(0); // still queued for drawing
    ui->Update(0.0f);
    // v1 has no layer of its own and takes 2 from the screen. v2 sets 5, and v3 below it inherits
    // 5 and not 2.
    EXPECT_EQ(Ids(ui->GetDrawList(2)), "v1 ");
    EXPECT_EQ(Ids(ui->GetDrawList(5)), "v2 v3 ");
    EXPECT_EQ(v3->GetEffectiveLayer(), 5);
    EXPECT_TRUE(ui->IsLayerInUse(5));
    // -1 means no layer of its own: v2 falls back to the 2 that v1 inherits, and v3 follows along.
    v2->SetLayer(-1);
    ui->Update(0.0f);
    EXPECT_EQ(Ids(ui->GetDrawList(2)), "v1 v2 v3 ");
    EXPECT_EQ(Ids(ui->GetDrawList(5)), ""); // the list stays, empty
    EXPECT_FALSE(ui->IsLayerInUse(5));

    // A screen without a layer and no default: reported, drawn on -1.
    ui->SetDefaultScreenDrawLayer(-1);
    // With the manager's default gone as well, nothing is left to fall back on. The visuals are
    // still queued, under -1, and not dropped.
    screen->SetLayer(-1);
    ReportCapture reports;
    ui->Update(0.0f);
    EXPECT_TRUE(reports.MessageContains("The screen draw layer is -1, and no default layer is set."));
    EXPECT_EQ(Ids(ui->GetDrawList(-1)), "v1 v2 v3 ");
    // A deleted visual leaves the draw list it stood in.
    Delete(v2);
    // v3 was a child of v2 and leaves the list together with it.
    EXPECT_EQ(Ids(ui->GetDrawList(-1)), "v1 ");
}

TEST_F(UIUpdateTest, AChildAddedLaterSeesAChangedParentAtItsFirstUpdate)
{
    Component* screen = Add(ui->GetRoot(), "s");
    ui->Update(0.0f);
    Component* b = Add(screen, "b");
    // The flags are cleared by hand, so if they are set after the next update, that update must
    // have set them. The parent itself did not change in between; the child's first update is what
    // makes it count as changed.
    b->ClearTransformDirty();
    b->ClearGeometryDirty();
    const u32 before = b->GetTransformStamp();
    ui->Update(0.0f);
    EXPECT_TRUE(b->IsTransformDirty());
    EXPECT_TRUE(b->IsGeometryDirty());
    // The stamp must differ as well, because code that compares stamps would miss a change shown
    // by the flags alone.
    EXPECT_NE(b->GetTransformStamp(), before);
}

TEST_F(UIUpdateTest, AStoppedUpdateMessageCancelsTheWholeFrame)
{
    // Answers whatever message reaches it with Stop, and so the update message too.
    UIMessageListener stopper("stopper", [](const UIMessage&, UIMessageResponse& response, bool&)
                              { response = kUIMessageResponseStop; });
    Component* screen = Traced(ui->GetRoot(), "s");
    Component* doomed = Traced(screen, "doomed");
    ui->DeleteComponentDeferred(doomed);
    ui->AddMessageListener(&stopper);
    EXPECT_EQ(Frame(), "");
    // The pending deletion waits along with the rest: the component is still there under its
    // marked id, and the next frame that runs takes it away.
    EXPECT_EQ(screen->FindChild("doomed_(to be deleted no:0)"), doomed);
    ui->RemoveMessageListener(&stopper);
    // A marked component is skipped by the walk, not by the post-update pass.
    EXPECT_EQ(Frame(), "s.first s.enabledFirst s.update s.post doomed_(to be deleted no:0).post ");
    // The stopped frame did not count as a first update either, which is why "s.first" appears in
    // the frame above.
    EXPECT_EQ(screen->GetFirstChild(), nullptr);
}

TEST_F(UIUpdateTest, DeferredDeletionsRenameOnceAndRunAtTheEnd)
{
    Component* screen = Add(ui->GetRoot(), "s");
    Component* parent = Add(screen, "okButton");
    Component* child = Add(parent, "child");
    Add(screen, "x");
    // The number in the new id counts the deferred deletions: y takes 0, z takes 1 and okButton
    // takes 2. The second call for okButton neither uses up a number nor adds another suffix.
    ui->DeleteComponentDeferred(Add(screen, "y"));
    ui->DeleteComponentDeferred(Add(screen, "z"));
    ui->DeleteComponentDeferred(parent);
    ui->DeleteComponentDeferred(parent);
    EXPECT_STREQ(parent->GetId().c_str(), "okButton_(to be deleted no:2)");
    EXPECT_TRUE(parent->IsMarkedForDeletion());
    ui->DeleteComponentDeferred(child); // queued after its parent: its slot empties when the parent goes
    Add(screen, "okButton");            // the old id is free at once
    ReportCapture reports;
    Component* locked = Add(screen, "locked");
    // A component that may not be deleted is reported and never queued, so it is still in the list
    // at the end with its id unchanged.
    locked->SetCanDelete(false);
    ui->DeleteComponentDeferred(locked);
    EXPECT_TRUE(
        reports.HasMessage("Component \"locked\"is marked as delete-disallowed. Please check. If sure, "
                           "call Component::SetCanDelete(true) first."));
    ui->Update(0.0f);
    std::string ids;
    for (Component* c = screen->GetFirstChild(); c != nullptr; c = c->GetNextSibling())
    {
        ids += std::string(c->GetId().c_str()) + " ";
    }
    // The new okButton survives while the marked one with the same original id goes: the queue
    // holds on to the component and not to its name.
    EXPECT_EQ(ids, "x okButton locked ");
}

TEST_F(UIUpdateTest, DeletionsAndMovesAskedForInsideCallbacksWaitForTheUpdatesEnd)
{
    Component* screen = Add(ui->GetRoot(), "s");
    Component* victim = Add(screen, "victim");
    Component* mover = Add(screen, "mover");
    Component* target = Add(screen, "target");
    // The first-update event fires in the middle of the walk, where changing the tree would pull
    // it away from under the manager. Requests made there are put off to the end of the update.
    struct Actions
    {
        UserInterfaceManager* ui;
        Component* victim;
        Component* mover;
        Component* target;
        bool stillThere = false;
        void OnFirst(Component* self)
        {
            // DeleteComponent sets the pointer it is given to null, so a copy is passed and
            // `victim` can still be looked at on the next line.
            Component* doomed = victim;
            ui->DeleteComponent(doomed); // reported and deferred
            // This has to be recorded inside the callback, because by the time Update returns the
            // component is gone.
            stillThere = victim->GetParent() == self && doomed == nullptr;
            // Three requests pile up for one component: move, detach, move again. They take effect
            // in the order asked, so the last one decides and mover ends under target.
            target->AddChild(mover); // deferred move
            mover->Detach();         // then a deferred detach... after which the add below moves it back
            target->AddChild(mover);
        }
    } actions{ui, victim, mover, target};
    screen->m_onFirstUpdate.Add(&actions, &Actions::OnFirst);
    ReportCapture reports;
    ui->Update(0.0f);
    EXPECT_TRUE(reports.HasMessage("you can't delete a component from inside an event callback!"));
    EXPECT_TRUE(actions.stillThere);
    EXPECT_EQ(screen->GetComponent("victim"), nullptr);
    // victim and mover stood in front of target, so target being first shows that both have left.
    EXPECT_EQ(screen->GetFirstChild(), target);
    EXPECT_EQ(mover->GetParent(), target);

    // Deleting a screen from inside a callback is refused.
    Component* other = Add(ui->GetRoot(), "other");
    struct ScreenDelete
    {
        UserInterfaceManager* ui;
        Component* screen;
        void OnFirst(Component*)
        {
            Component* doomed = screen;
            ui->DeleteComponent(doomed);
        }
    } screenDelete{ui, other};
    other->m_onFirstUpdate.Add(&screenDelete, &ScreenDelete::OnFirst);
    ui->Update(0.0f);
    EXPECT_TRUE(reports.HasMessage(
        "please don't delete screens using DeleteComponent, please use RemoveActiveScreen"));
    // Unlike the deletion of a child, this one is not put off but turned down, so the screen
    // outlives the update.
    EXPECT_EQ(ui->GetComponent("other"), other);
}

TEST_F(UIUpdateTest, QueuedEventsFireAfterTheWalkAndTheirOwnersPurgeThem)
{
    // Notes its name when it fires and can queue a follow-up. It holds the log by reference, so
    // the string must live longer than the events.
    struct RecordingEvent : UIEventBase
    {
        RecordingEvent(std::string& log, const char* name, UIEventBase* next = nullptr)
            : m_log(log), m_name(name), m_next(next)
        {
        }
        bool Fire() override
        {
            m_log += m_name + " ";
            if (m_next != nullptr)
            {
                // Queued while the queue is being worked through, so it must wait for the
                // following update; otherwise an event that requeues itself would keep the frame
                // from ending.
                UserInterfaceManager::GetInstance()->QueueEvent(m_next); // fires in the next update
            }
            return true;
        }
        std::string& m_log;
        std::string m_name;
        UIEventBase* m_next;
    };
    Component* screen = Traced(ui->GetRoot(), "s");
    Component* owner = Add(screen, "owner");
    std::string log;
    // Events on the stack go through QueueEvent, which leaves them to the test, and those made
    // with new go through QueueOwnedEvent. `later` is declared first because `first` takes its
    // address.
    RecordingEvent later(log, "later");
    RecordingEvent first(log, "first", &later);
    first.SetOwner(screen);
    later.SetOwner(screen);
    RecordingEvent purged(log, "purged");
    purged.SetOwner(owner);
    auto* owned = new RecordingEvent(log, "owned"); // the manager deletes it (leak check)
    owned->SetOwner(owner);
    ui->QueueEvent(&first);
    ui->QueueOwnedEvent(owned);
    ui->QueueEvent(&purged);
    Component* doomed = owner;
    ui->DeleteComponent(doomed); // purges the events it owns
    // Queued after the purge and owned by the screen, which lives on. That it fires shows that the
    // purge took the deleted owner's events and left the queue working.
    auto* kept = new RecordingEvent(log, "kept");
    kept->SetOwner(screen);
    ui->QueueOwnedEvent(kept);
    TracingComponent::Log() = "";
    ui->Update(0.0f);
    EXPECT_EQ(log, "first kept ");
    ui->Update(0.0f);
    EXPECT_EQ(log, "first kept later ");

    // Bring-to-front twice still ends last.
    Component* a = Add(screen, "a");
    Add(screen, "b");
    // Front means the end of the sibling list. a was added before b, so b standing first
    // afterwards shows that a has moved behind it.
    ui->QueueBringToFront(a);
    ui->QueueBringToFront(a);
    ui->Update(0.0f);
    EXPECT_STREQ(screen->GetFirstChild()->GetId().c_str(), "b");
}

TEST_F(UIUpdateTest, DumpsReadByteForByte)
{
    // Added without a parent, this tree does not belong to the manager's root, so the test deletes
    // it itself at the end.
    Component* p = Add(nullptr, "p");
    Component* c = Add(p, "c");
    Add(c, "g");
    Add(p, "d");
    // In the dump this property stands after the string and before the ints, not at the end. The
    // expected text is therefore kept in two halves, `props` and `tail`, with room for it between
    // them.
    p->SetOrAddProperty<float>("f", 1.5f);
    const std::string props = "    \"enabled\"<bool> = True,\n"
                              "    \"inputEnabled\"<bool> = False,\n"
                              "    \"layerName\"<string> = ,\n";
    const std::string tail = "    \"layer\"<int> = -1,\n"
                             "    \"layerOffset\"<int> = 0,\n"
                             "    \"updateMask\"<int> = -1,\n"
                             "    \"animationUpdateMask\"<int> = -1,\n";
    // Builds the dump of a childless component and indents each line except the first, because the
    // first continues the line that begins with "c[0] = ".
    auto leaf = [&](const char* id, const std::string& indent)
    {
        std::string text = std::string("Component\n{\n  id: \"") + id + "\",\n  Properties:\n  {\n" + props +
                           tail + "  },\n  Children:\n  {\n  },\n}";
        std::string out;
        for (char ch : text)
        {
            out += ch;
            if (ch == '\n')
            {
                out += indent;
            }
        }
        return out;
    };
    const std::string cDump = std::string("Component\n{\n  id: \"c\",\n  Properties:\n  {\n") + props + tail +
                              "  },\n  Children:\n  {\n    c[0] = " + leaf("g", "    ") +
                              ", // c[0]\n  },\n}";
    // c's dump is nested one level deeper inside p, so its lines after the first move four spaces
    // to the right. Those of g, already indented by four, end up at eight.
    std::string cIndented;
    for (char ch : cDump)
    {
        cIndented += ch;
        if (ch == '\n')
        {
            cIndented += "    ";
        }
    }
    const std::string expected = std::string("Component\n{\n  id: \"p\",\n  Properties:\n  {\n") + props +
                                 "    \"f\"<float> = 1.5,\n" + tail +
                                 "  },\n  Children:\n  {\n    p[0] = " + cIndented +
                                 ", // p[0]\n    p[1] = " + leaf("d", "    ") + ", // p[1]\n  },\n}";
    EXPECT_EQ(std::string(p->DumpTree().c_str()), expected);
    EXPECT_STREQ(p->DumpMembers().c_str(), "\nm_id = p\nm_bHasFocus = false");
    // The two spaces after the opening brace belong to the expected text; the comparison is exact,
    // so tidying them away would break it.
    EXPECT_STREQ(p->DescribeMembers().c_str(), "Component\n{  \n  m_id = p\n  m_bHasFocus = false\n}");
    Delete(p);
}
