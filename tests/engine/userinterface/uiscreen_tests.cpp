// The screen binder: binding to a screen already loaded or loaded later (names ignore case), unbinding on
// removal and on deletion, the shortcuts to its screen, and leaving nothing behind when destroyed.
#include "engine/userinterface/uiscreen.h"

#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/componenttrigger.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UIComponentTest;

namespace
{
// Records its hooks as "bound ", "unbound ", "update ".
class RecordingBinder : public UIScreen
{
public:
    explicit RecordingBinder(const char* name) : UIScreen(name) {}
    void OnUpdate(float) override { log += "update "; }
    void OnBound() override { log += "bound "; }
    void OnUnbound() override { log += "unbound "; }
    // The hooks append in the order they are called, each word with a trailing space, so one
    // string comparison checks which hooks ran, how often and in what order.
    std::string log;
};

class BinderTest : public UIComponentTest
{
protected:
    // The size given here is taken back to 0 by 0 in the destructor, which runs before the base
    // fixture's own.
    BinderTest() { ui->SetScreenSize(480.0f, 320.0f); }
    ~BinderTest() override { ui->SetScreenSize(0.0f, 0.0f); }

    // A screen built and loaded under the scene root, as the manager shows one.
    ComponentScreen* Load(const char* id)
    {
        // Without a parent the new screen stands alone at first. It goes under the root before
        // FinishLoading, so whatever listens for the end of loading finds it in its place.
        ComponentScreen* screen = Add(nullptr, id, "ComponentScreen")->Cast<ComponentScreen>();
        ui->GetRoot()->AddChild(screen);
        screen->FinishLoading();
        return screen;
    }
    // These counts cover the whole manager, not one binder, so the numbers a test expects depend
    // on how many binders it has alive.
    size_t LoadedListeners() const { return ui->m_onScreenLoaded.GetEntryCount(); }
    size_t RemovedListeners() const { return ui->m_onScreenRemoved.GetEntryCount(); }

    // As a member of the fixture it is listening before the test body builds its first binder, so
    // reports made during binding are caught too.
    ReportCapture reports;
};

TEST_F(BinderTest, BindsAtOnceToAScreenAlreadyLoadedAndHearsItOnceConstructed)
{
    ComponentScreen* screen = Load("menu");
    std::unique_ptr<RecordingBinder> binder = MakeScreenBinder<RecordingBinder>("menu");
    EXPECT_EQ(binder->GetScreen(), screen);
    EXPECT_EQ(screen->GetBinder(), binder.get());
    EXPECT_TRUE(binder->IsActive());
    EXPECT_TRUE(reports.HasMessage("UIScreen::CallbackScreenLoaded> Screen already loaded, bound. \"menu\""));
    // A binder listens to one event at a time: to loading while it waits, to removal while it is
    // bound. Having found its screen at once, it leaves 0 loaded and 1 removed listener.
    EXPECT_EQ(LoadedListeners(), 0u);
    EXPECT_EQ(RemovedListeners(), 1u);
    // A virtual call made inside the UIScreen constructor would not reach RecordingBinder's
    // override. The logged "bound " therefore shows that the hook ran on the finished object.
    EXPECT_EQ(binder->log, "bound ");
    ui->Update(0.125f);
    EXPECT_TRUE(binder->Remove());
    EXPECT_EQ(binder->log, "bound update unbound ");
}

TEST_F(BinderTest, BindsWhenAScreenOfItsNameLoadsIgnoringCase)
{
    RecordingBinder binder("Menu");
    EXPECT_FALSE(binder.IsBound());
    EXPECT_EQ(LoadedListeners(), 1u);
    // A screen of another name must leave the binder waiting, still unbound.
    Load("other");
    EXPECT_FALSE(binder.IsBound());
    ComponentScreen* screen = Load("MENU");
    EXPECT_EQ(binder.GetScreen(), screen);
    EXPECT_EQ(binder.log, "bound ");
    EXPECT_TRUE(reports.HasMessage("UIScreen::CallbackScreenLoaded> Screen loaded. \"Menu\""));
    EXPECT_EQ(LoadedListeners(), 0u);
    EXPECT_EQ(RemovedListeners(), 1u);

    ui->Update(0.125f);
    EXPECT_EQ(binder.log, "bound update "); // the screen's update ends with the binder's
}

TEST_F(BinderTest, RemovalUnbindsBeforeDeletionAndALaterLoadBindsAgain)
{
    RecordingBinder binder("menu");
    Load("menu");
    EXPECT_TRUE(binder.Remove());
    EXPECT_FALSE(binder.IsBound());
    EXPECT_EQ(binder.log, "bound unbound ");
    EXPECT_TRUE(reports.HasMessage("UIScreen::CallbackScreenRemoved> Screen unloaded. \"menu\""));
    // Only the removal event may do the unbinding here. A report from OnScreenDeleted would mean
    // that the screen was destroyed while the binder still pointed to it.
    EXPECT_FALSE(reports.MessageContains("UIScreen::OnScreenDeleted"));
    EXPECT_EQ(ui->FindLoadedScreen("menu"), nullptr);
    // With nothing bound, a second Remove has no screen to act on and returns false.
    EXPECT_FALSE(binder.Remove());

    ComponentScreen* again = Load("menu");
    EXPECT_EQ(binder.GetScreen(), again);
    EXPECT_EQ(binder.log, "bound unbound bound ");
}

TEST_F(BinderTest, AScreenDeletedWithoutItsRemovalUnbindsThroughItsDestructor)
{
    RecordingBinder binder("menu");
    Component* screen = Load("menu");
    screen->Detach(); // no longer a screen of the root: deleted as any component
    ui->DeleteComponent(screen);
    EXPECT_FALSE(binder.IsBound());
    EXPECT_EQ(binder.log, "bound unbound ");
    EXPECT_TRUE(reports.HasMessage("UIScreen::OnScreenDeleted> Screen unloaded. \"menu\""));
    // After the deletion the binder is back to waiting, with 1 loaded and 0 removed listeners, so
    // a later screen of that name can bind again.
    EXPECT_EQ(LoadedListeners(), 1u);
    EXPECT_EQ(RemovedListeners(), 0u);
}

TEST_F(BinderTest, ShortcutsActOnTheBoundScreen)
{
    RecordingBinder binder("menu");
    EXPECT_FALSE(binder.Display()); // nothing loaded of that name
    binder.Enable();
    // Display and Enable have both run by now, so this check does not tell which of them made the
    // report.
    EXPECT_TRUE(reports.MessageContains("UIManager::DisplayScreen. File not found. ui/screens/menu.uiscreen"));
    EXPECT_FALSE(binder.InvokeTrigger("go"));
    ComponentScreen* screen = Load("menu");
    EXPECT_TRUE(binder.Display());

    binder.Disable();
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_FALSE(binder.IsActive());
    binder.Enable();
    EXPECT_TRUE(screen->IsEnabled());
    EXPECT_TRUE(screen->IsTransitioningIn());

    ComponentTrigger* trigger = Add(screen, "go", "ComponentTrigger")->Cast<ComponentTrigger>();
    // This child exists but is no trigger. InvokeTrigger must fail for it just as it does for a
    // name that is not there.
    Add(screen, "plain");
    int fired = 0;
    struct Counter
    {
        int* count;
        void Count(ComponentTrigger*) { ++*count; }
    } counter{&fired};
    trigger->m_onTrigger.Add(&counter, &Counter::Count);
    EXPECT_TRUE(binder.InvokeTrigger("go"));
    EXPECT_FALSE(binder.InvokeTrigger("plain"));
    EXPECT_FALSE(binder.InvokeTrigger("missing"));
    // Of the three calls just "go" reached a trigger, so the count is 1.
    EXPECT_EQ(fired, 1);
}

TEST_F(BinderTest, EventsOutOfStepOnlyWarn)
{
    RecordingBinder binder("menu");
    ComponentScreen* screen = Load("menu");
    // Called by hand while the screen is already bound, the callback must warn and not run OnBound
    // a second time.
    binder.CallbackScreenLoaded(screen);
    EXPECT_TRUE(reports.HasMessage(
        "UIScreen::CallbackScreenLoaded> Screen is alread loaded. The callback is out of sync."));
    binder.Remove();
    // No screen is bound any more, so both calls must stop at their warning. The null argument
    // would show up any use of the screen before that.
    binder.CallbackScreenRemoved(nullptr);
    binder.OnScreenDeleted(nullptr);
    EXPECT_TRUE(reports.HasMessage(
        "UIScreen::CallbackScreenRemoved> Screen is alread removed. The callback is out of sync."));
    EXPECT_TRUE(reports.HasMessage(
        "UIScreen::OnScreenDeleted> Screen is alread removed. The pointers are out of sync."));
    // Three calls out of step have added nothing to the one bound and unbound pair.
    EXPECT_EQ(binder.log, "bound unbound ");
}

TEST_F(BinderTest, ADestroyedBinderLeavesNoListenerAndNoBackPointer)
{
    ComponentScreen* screen = Load("menu");
    // One binder is bound and the other still waits for "title", so destroying them covers both
    // kinds of listener.
    auto bound = std::make_unique<RecordingBinder>("menu");
    auto waiting = std::make_unique<RecordingBinder>("title");
    bound.reset();
    waiting.reset();
    EXPECT_EQ(screen->GetBinder(), nullptr);
    EXPECT_EQ(LoadedListeners(), 0u);
    EXPECT_EQ(RemovedListeners(), 0u);
    // A listener left behind by the waiting binder would be called here on a destroyed object.
    Load("title");
    EXPECT_TRUE(ui->RemoveActiveScreen("menu"));
    EXPECT_TRUE(ui->RemoveActiveScreen("title"));
    EXPECT_FALSE(ui->RemoveActiveScreen("title"));
}
} // namespace

namespace
{
// Removes its screen from its own OnUpdate, in the middle of the manager's walk.
class SelfRemovingBinder : public RecordingBinder
{
public:
    using RecordingBinder::RecordingBinder;
    // This replaces the recording override, so "update " never appears in this binder's log.
    void OnUpdate(float) override { removed = Remove(); }
    bool removed = false;
};

TEST_F(BinderTest, AScreenRemovedDuringTheUpdateGoesAtItsEnd)
{
    SelfRemovingBinder binder("menu");
    Load("menu");
    // A second screen gives the update's walk a neighbour of the removed one, which must survive
    // and end as the root's sole child.
    ComponentScreen* other = Load("other");
    ui->Update(0.125f);
    EXPECT_TRUE(binder.removed);
    EXPECT_EQ(binder.log, "bound unbound ");
    EXPECT_EQ(ui->FindLoadedScreen("menu"), nullptr);
    EXPECT_EQ(ui->GetRoot()->GetFirstChild(), other); // deleted at the end of the update
    EXPECT_EQ(other->GetNextSibling(), nullptr);
    EXPECT_EQ(reports.Assertions(), 0u);
    ComponentScreen* again = Load("menu"); // the name is free at once
    EXPECT_EQ(binder.GetScreen(), again);
}
} // namespace
