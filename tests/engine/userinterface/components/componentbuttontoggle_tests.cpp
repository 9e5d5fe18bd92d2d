// Toggle and radio buttons driven through the UI manager's pointer routing: flipping "checked", the state
// children, the held look, the order of their events, the start state from a registered variable, and the
// radio groups with the manager's selected-button query.
#include "engine/types/registeredvar/registeredvarhandle.h"
#include "engine/userinterface/components/componentbuttonradio.h"
#include "engine/userinterface/components/componentbuttontoggle.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

using VellumTest::Definition;
using VellumTest::With;

namespace
{
using V2 = Vector2T<float>;
// The expected tints of a toggle that was given no colours of its own: white at rest, grey while
// held. The defaults test checks them against the two state colour properties, and the click tests
// against "colour".
const Colour kToggleWhite(255, 255, 255, 255);
const Colour kToggleGrey(127, 127, 127, 255);

// Writes "<id>.on ", "<id>.off " and "<id>.check(<value>) " for the toggles it watches.
struct ToggleLog
{
    // Hooks up only the on and off events. The check-changed event has to be attached by the
    // caller to the checker pushed last, as Make does; a toggle that is merely watched logs no
    // "check" entries.
    void Watch(ComponentButtonToggle* toggle)
    {
        toggle->m_onToggleOn.Add(this, &ToggleLog::OnOn);
        toggle->m_onToggleOff.Add(this, &ToggleLog::OnOff);
        // The check-changed event names no sender: one listener object per toggle tells them apart.
        checkers.push_back(Checker{this, toggle->GetId().c_str()});
    }
    void OnOn(ComponentButtonToggle* t) { text += std::string(t->GetId().c_str()) + ".on "; }
    void OnOff(ComponentButtonToggle* t) { text += std::string(t->GetId().c_str()) + ".off "; }

    struct Checker
    {
        // The value is a reference to the proposed state, so writing to it changes what the toggle
        // ends up with. It is logged before the override, so a refused check still reads
        // "check(true)".
        void OnCheck(bool& value)
        {
            log->text += id + ".check(" + (value ? "true" : "false") + ") ";
            if (overrideTo >= 0)
            {
                value = overrideTo == 1;
            }
        }
        ToggleLog* log;
        std::string id;
        // The -1 leaves the proposal as it came.
        int overrideTo = -1; // 0 or 1: the listener changes the proposed value
    };
    // Adding to the end of a deque leaves the existing elements where they are. A vector could
    // move them when it grows, and the listeners already registered would point at freed memory.
    std::deque<Checker> checkers; // listeners hold their addresses
    std::string text;
};

class ToggleTest : public VellumTest::UIVisualTest
{
protected:
    ToggleTest()
    {
        // The root and the host screen both take input before any toggle is made, as the presses
        // in these tests are routed from the UI manager down to components below them.
        ui->GetRoot()->SetInputEnabled(true);
        host = screen;
        host->SetInputEnabled(true);
        host->FinishLoading();
    }
    // Runs before the base fixture is torn down, so the UI manager still exists and lets go of a
    // focus holder that a test left behind.
    ~ToggleTest() override { ui->SetFocus(nullptr); }

    // A 100 x 40 toggle (or radio) at x, y under parent with both state children unless told otherwise,
    // loaded, updated once so that it can be hit, and watched by the log.
    template <typename T = ComponentButtonToggle>
    T* Make(const char* id, float x = 0.0f, float y = 0.0f, Component* parent = nullptr, bool children = true,
            int groupId = 0, bool checked = false)
    {
        // The type name comes from T's own type record, so one helper builds toggles and radio
        // buttons alike and the cast at the end matches what was instantiated.
        ComponentInstantiationDefinition* d = Definition(T::GetStaticType().GetName().c_str(), id);
        With(d, "width", 100.0f);
        With(d, "height", 40.0f);
        With(d, "position", Vector3(x, y, 0.0f));
        With(d, "inputEnabled", true);
        With(d, "checked", checked);
        // Zero means "not given": the property is left out and a radio button keeps its default
        // group 0.
        if (groupId != 0)
        {
            With(d, "groupId", groupId);
        }
        if (children)
        {
            d->AddChild(
                With(Definition("ComponentVisual", "enabledTexture"), "colour", Colour(0, 255, 0, 255)));
            d->AddChild(
                With(Definition("ComponentVisual", "disabledTexture"), "colour", Colour(255, 0, 0, 255)));
        }
        Component* made = nullptr;
        {
            ReportCapture quiet; // the built-in templates are not mounted here
            made = ui->InstantiateComponent(parent != nullptr ? parent : host, d);
        }
        // Loading ends before the log starts watching, so whatever a toggle does while loading,
        // such as taking over "checked" from its definition, leaves no entry of its own in the
        // text.
        made->FinishLoading();
        Frame();
        T* toggle = made->Cast<T>();
        log.Watch(toggle);
        // Takes the checker that Watch has just pushed, so these two lines belong together.
        // Another Watch in between would tie this toggle's events to the wrong id.
        toggle->m_onCheckChanged.Add(&log.checkers.back(), &ToggleLog::Checker::OnCheck);
        return toggle;
    }

    // The child must exist, as the result of FindChild is used unchecked. Tests with missing
    // children look at GetStateComponent instead.
    static bool Enabled(Component* c, const char* child) { return c->FindChild(child)->IsEnabled(); }
    static Colour ColourOf(Component* c) { return c->GetPropertyIfPresent<Colour>("colour").GetValue(); }

    // One press and release at p (the pointer does not move in between).
    void Click(const V2& p)
    {
        ui->RoutePointerPress(p);
        ui->RoutePointerRelease(p);
    }

    Component* host = nullptr;
    ToggleLog log;
};

// The centre of a 100 x 40 toggle at the origin, and a point beyond both its width and its height.
// Toggles placed elsewhere need points of their own, such as (50, 120) for one at y = 100.
const V2 kInsideToggle(50.0f, 20.0f);
const V2 kOutsideToggle(300.0f, 200.0f);
} // namespace

// Pins the type records and the defaults of components that have been created but never loaded. A
// radio button must also pass as a toggle, but not the other way round.
TEST_F(ToggleTest, BuildersMakeBothTypesWithTheirRecordsAndDefaults)
{
    ReportCapture quiet;
    Component* toggle = ui->CreateComponent("ComponentButtonToggle");
    Component* radio = ui->CreateComponent("ComponentButtonRadio");
    ASSERT_TRUE(toggle->IsA<ComponentButtonToggle>() && !toggle->IsA<ComponentButtonRadio>());
    ASSERT_TRUE(radio->IsA<ComponentButtonRadio>() && radio->IsA<ComponentButtonToggle>());
    EXPECT_STREQ(toggle->GetTypeInfo()->GetName().c_str(), "ComponentButtonToggle");
    EXPECT_EQ(toggle->GetTypeInfo()->GetTypeId(), 14u);
    EXPECT_EQ(toggle->GetTypeInfo()->GetParent(), &ComponentVisual::GetStaticType());
    EXPECT_EQ(radio->GetTypeInfo()->GetTypeId(), 13u);

    auto* t = toggle->Cast<ComponentButtonToggle>();
    EXPECT_FALSE(t->IsChecked());
    EXPECT_FALSE(t->IsPressed());
    EXPECT_EQ(t->GetPropertyIfPresent<Colour>("PressedStateColour").GetValue(), kToggleGrey);
    EXPECT_EQ(t->GetPropertyIfPresent<Colour>("NormalStateColour").GetValue(), kToggleWhite);
    EXPECT_EQ(radio->Cast<ComponentButtonRadio>()->GetGroupId(), 0);
    // The group id and the list joined are separate things: the id is already 0 here, yet -1 says
    // that the button stands in no group list so far.
    EXPECT_EQ(radio->Cast<ComponentButtonRadio>()->GetRegisteredGroup(), -1);
    for (const char* name : {"OnCheckChangedEvent", "OnToggleOn", "OnToggleOff"})
    {
        EXPECT_NE(toggle->GetEvent(name), nullptr) << name;
    }
    // Neither component was given a parent, so the test deletes them itself.
    Delete(toggle);
    Delete(radio);
}

// The press only changes the look and takes the focus. The release restores the colour, gives up
// the focus and flips the state, which in turn swaps the two state children.
TEST_F(ToggleTest, AClickFlipsCheckedShowsTheMatchingChildAndFiresToggleBeforeCheckChanged)
{
    ComponentButtonToggle* t = Make("t");
    EXPECT_FALSE(Enabled(t, "enabledTexture"));
    EXPECT_TRUE(Enabled(t, "disabledTexture"));

    EXPECT_TRUE(ui->RoutePointerPress(kInsideToggle));
    EXPECT_TRUE(t->IsPressed());
    EXPECT_EQ(ColourOf(t), kToggleGrey);
    EXPECT_EQ(ui->GetFocusHolder(), t);
    EXPECT_TRUE(ui->RoutePointerRelease(kInsideToggle));
    EXPECT_EQ(ColourOf(t), kToggleWhite);
    EXPECT_FALSE(ui->HasFocusHolder());
    EXPECT_TRUE(t->IsChecked());
    EXPECT_EQ(t->GetStateComponent(), t->FindChild("enabledTexture"));
    EXPECT_TRUE(Enabled(t, "enabledTexture"));
    EXPECT_FALSE(Enabled(t, "disabledTexture"));

    Click(kInsideToggle);
    EXPECT_FALSE(t->IsChecked());
    EXPECT_TRUE(Enabled(t, "disabledTexture"));
    // Each click adds a pair, the toggle event first and the check-changed event second. Comparing
    // the whole string also rules out extra events and a different order.
    EXPECT_EQ(log.text, "t.on t.check(true) t.off t.check(false) ");
}

// Each case breaks one condition for a flip and must end unchecked, released, white and without
// events. Only the focus afterwards differs between the cases, so the table carries it.
TEST_F(ToggleTest, OnlyAPressReleasedOverTheActiveFocusedToggleFlipsIt)
{
    enum Step
    {
        Down,
        Off,
        Back,
        Up,
        UpOutside,
        Disable,
        FocusTaken,
        InputOff,
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        bool focusAfter; // the toggle still holds the focus
    };
    // In the first case leaving the toggle ends the press for good, so the release over it flips
    // nothing and does not give up the focus either. In the others the toggle has lost the focus
    // by the end or never had it.
    const Case cases[] = {
        {"down, move off, move back, up: handled, focus kept", {Down, Off, Back, Up}, true},
        {"down, up off the toggle", {Down, UpOutside}, false},
        {"down, disabled while held, up", {Down, Disable, Up}, false},
        {"down on an input-disabled toggle, up", {InputOff, Down, Up}, false},
        {"down, another component takes the focus, up", {Down, FocusTaken, Up}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ComponentButtonToggle* t = Make("t");
        for (Step step : c.steps)
        {
            switch (step)
            {
            case Down:
                // Comparing with IsInputEnabled lets the same step serve the input-disabled case,
                // where the press must be refused and the toggle must not look held.
                EXPECT_EQ(ui->RoutePointerPress(kInsideToggle), t->IsInputEnabled());
                EXPECT_EQ(t->IsPressed(), t->IsInputEnabled());
                break;
            case Off:
                ui->RoutePointerMove(kOutsideToggle);
                EXPECT_FALSE(t->IsPressed());
                break;
            case Back:
                ui->RoutePointerMove(kInsideToggle);
                EXPECT_FALSE(t->IsPressed()); // a press that left the toggle stays released
                break;
            case Up:
                ui->RoutePointerRelease(kInsideToggle);
                break;
            case UpOutside:
                // The release counts as handled although it lands off the toggle.
                EXPECT_TRUE(ui->RoutePointerRelease(kOutsideToggle));
                break;
            case Disable:
                t->SetEnabled(false);
                break;
            case FocusTaken:
                ui->SetFocus(host);
                break;
            case InputOff:
                t->SetInputEnabled(false);
                break;
            }
        }
        // Brings back the toggle that one case disabled, so the checks below also show that
        // enabling it does not complete the old press.
        t->SetEnabled(true);
        EXPECT_FALSE(t->IsChecked());
        EXPECT_FALSE(t->IsPressed());
        EXPECT_EQ(ColourOf(t), kToggleWhite);
        EXPECT_EQ(ui->GetFocusHolder() == t, c.focusAfter);
        EXPECT_EQ(log.text, "");
        // Each case starts with no focus holder and with a single toggle at the clicked spot; a
        // leftover would take the next press or upset the focus check.
        ui->SetFocus(nullptr);
        Delete(t);
    }
}

// With both animations present the held look comes from them and the colour is left alone.
TEST_F(ToggleTest, TheHeldLookPlaysBothAnimationsWithoutStoppingTheOther)
{
    ComponentButtonToggle* t = Make("t");
    const AsciiString pressed("ButtonPressed");
    const AsciiString released("ButtonReleased");
    t->AddAnimation(pressed, -1, AsciiString());
    t->AddAnimation(released, -1, AsciiString());
    // A colour that is neither the grey nor the white tint, so that any tinting during the press
    // would show up in the check further down.
    t->SetProperty<Colour>("colour", Colour(9, 9, 9, 255));

    ui->RoutePointerPress(kInsideToggle);
    EXPECT_TRUE(t->IsAnimationPlaying(pressed, false));
    ui->RoutePointerRelease(kInsideToggle);
    // Unlike the push button, the release leaves "ButtonPressed" running and the press "ButtonReleased".
    EXPECT_TRUE(t->IsAnimationPlaying(released, false));
    EXPECT_TRUE(t->IsAnimationPlaying(pressed, false));
    ui->RoutePointerPress(kInsideToggle);
    EXPECT_TRUE(t->IsAnimationPlaying(released, false));
    EXPECT_EQ(ColourOf(t), Colour(9, 9, 9, 255));
    ui->RoutePointerRelease(kInsideToggle);
}

// The click proposes true, the listener writes false into it, and the toggle goes back with an off
// event. That second change raises no further check-changed event, so the listener is not asked
// again about its own answer.
TEST_F(ToggleTest, ACheckChangedListenerThatRefusesTheValueFlipsItBack)
{
    ComponentButtonToggle* t = Make("t");
    log.checkers.back().overrideTo = 0;
    Click(kInsideToggle);
    EXPECT_FALSE(t->IsChecked());
    EXPECT_EQ(log.text, "t.on t.check(true) t.off ");
    EXPECT_FALSE(Enabled(t, "enabledTexture"));
}

TEST_F(ToggleTest, CheckedFromCodeFiresToggleEventsOnlyOnceLoaded)
{
    ComponentButtonToggle* t = Make("t");
    t->SetChecked(true);
    t->SetChecked(true); // no change, no event
    EXPECT_EQ(log.text, "t.on ");
    EXPECT_TRUE(Enabled(t, "enabledTexture"));

    // Before loading ends, nothing fires and the children wait for the binding.
    ReportCapture quiet;
    ComponentInstantiationDefinition* d = Definition("ComponentButtonToggle", "early");
    d->AddChild(Definition("ComponentVisual", "enabledTexture"));
    d->AddChild(Definition("ComponentVisual", "disabledTexture"));
    auto* early = ui->InstantiateComponent(host, d)->Cast<ComponentButtonToggle>();
    // Watched before loading ends, unlike the toggles from Make, so an event fired too early would
    // add "early.on " to the text.
    log.Watch(early);
    early->SetChecked(true);
    EXPECT_EQ(log.text, "t.on ");
    // Here the children are bound and brought in line with the state set earlier, still without an
    // event.
    early->FinishLoading();
    EXPECT_TRUE(Enabled(early, "enabledTexture"));
    EXPECT_FALSE(Enabled(early, "disabledTexture"));
    EXPECT_EQ(log.text, "t.on ");
}

// Changing the toggle's size or origin must reach both state children, including the one that is
// not shown. Only the width is changed, so the height has to stay at 40.
TEST_F(ToggleTest, StateChildrenFollowTheToggleAndMissingOnesAreSkipped)
{
    ComponentButtonToggle* t = Make("t");
    t->SetProperty<float>("width", 64.0f);
    t->SetProperty<bool>("originFromCenter", true);
    for (const char* child : {"enabledTexture", "disabledTexture"})
    {
        auto* c = t->FindChild(child)->Cast<ComponentVisual>();
        EXPECT_EQ(c->GetWidth(), 64.0f) << child;
        EXPECT_EQ(c->GetHeight(), 40.0f) << child;
        EXPECT_TRUE(c->GetPropertyIfPresent<bool>("originFromCenter").GetValue()) << child;
    }

    ReportCapture reports;
    // Placed at y = 100, clear of the first toggle, so the click at (50, 120) hits its centre and
    // nothing else.
    ComponentButtonToggle* bare = Make("bare", 0.0f, 100.0f, nullptr, false);
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
    EXPECT_EQ(bare->GetStateComponent(), nullptr);
    Click(V2(50.0f, 120.0f));
    EXPECT_TRUE(bare->IsChecked());

    // A state child deleted after binding is forgotten, not touched.
    Delete(t->FindChild("enabledTexture"));
    // Checking would now show the deleted child. There is no state component to show, but the
    // other child must still be switched off.
    t->SetChecked(true);
    EXPECT_EQ(t->GetStateComponent(), nullptr);
    EXPECT_FALSE(Enabled(t, "disabledTexture"));
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
}

// A bool variable is taken as it is, while a string counts as checked only when it reads "true" in
// lower case. An unregistered name leaves the toggle unchecked.
TEST_F(ToggleTest, StartsFromItsRegisteredVariableAndReReadsItWhenEnabledAgain)
{
    RegisteredVarHandle<bool> sound("Test.SoundOn", true);
    RegisteredVarHandle<AsciiString> music("Test.MusicOn", AsciiString("True"));

    struct Case
    {
        const char* variable;
        bool checked;
    };
    const Case cases[] = {{"Test.SoundOn", true}, {"Test.MusicOn", false}, {"Test.Unknown", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.variable);
        ReportCapture quiet;
        ComponentInstantiationDefinition* d = Definition("ComponentButtonToggle", "v");
        d->AddChild(Definition("ComponentVisual", "enabledTexture"));
        d->AddChild(Definition("ComponentVisual", "disabledTexture"));
        auto* t = ui->InstantiateComponent(host, d)->Cast<ComponentButtonToggle>();
        // The property has to be there before FinishLoading, as the start state is read when
        // loading ends.
        t->AddProperty<AsciiString>("initStateVar", AsciiString(c.variable));
        t->FinishLoading();
        EXPECT_EQ(t->IsChecked(), c.checked);
        EXPECT_EQ(Enabled(t, "enabledTexture"), c.checked);
        Delete(t);
    }

    // This toggle was loaded before it got the property, so it starts unchecked. Changing the
    // variable has no effect by itself; only going from disabled to enabled reads it again, which
    // raises one on event.
    ComponentButtonToggle* t = Make("t");
    t->AddProperty<AsciiString>("initStateVar", AsciiString("Test.MusicOn"));
    music = AsciiString("true");
    t->SetEnabled(false);
    EXPECT_FALSE(t->IsChecked());
    t->SetEnabled(true);
    EXPECT_TRUE(t->IsChecked());
    EXPECT_EQ(log.text, "t.on ");
}

// ---- radio buttons
// ------------------------------------------------------------------------------------------

TEST_F(ToggleTest, CheckingARadioButtonUnchecksTheOthersOfItsGroupAcrossScreensInOrder)
{
    // A second screen next to the host, to show that a group is kept by the manager and is not
    // tied to one parent.
    Component* other = Add(ui->GetRoot(), "other", "ComponentScreen");
    other->SetInputEnabled(true);
    other->FinishLoading();
    auto* a = Make<ComponentButtonRadio>("a", 0.0f, 0.0f, nullptr, true, 3);
    auto* b = Make<ComponentButtonRadio>("b", 200.0f, 0.0f, other, true, 3, true);
    auto* c = Make<ComponentButtonRadio>("c", 0.0f, 100.0f, nullptr, true, 4, true);
    // A marker colour on the child that is hidden while b is checked. Being unchecked by the group
    // has to set it to white.
    b->FindChild("disabledTexture")->SetProperty<Colour>("colour", Colour(1, 2, 3, 4));
    EXPECT_EQ(ui->GetSelectedRadioButton(3), b);

    Click(kInsideToggle);
    EXPECT_TRUE(a->IsChecked());
    EXPECT_FALSE(b->IsChecked());
    EXPECT_TRUE(c->IsChecked()); // another group
    // The old member is unchecked completely, both of its events included, before the new one
    // reports anything. A listener on "a.on" therefore finds the rest of the group already
    // cleared.
    EXPECT_EQ(log.text, "b.off b.check(false) a.on a.check(true) ");
    EXPECT_EQ(ColourOf(b->FindChild("disabledTexture")), kToggleWhite);
    EXPECT_TRUE(Enabled(b, "disabledTexture"));
    EXPECT_EQ(ui->GetSelectedRadioButton(3), a);

    // Pressing the checked member unchecks it; nobody takes its place.
    log.text.clear();
    Click(kInsideToggle);
    EXPECT_FALSE(a->IsChecked());
    EXPECT_FALSE(b->IsChecked());
    EXPECT_EQ(log.text, "a.off a.check(false) ");
    EXPECT_EQ(ui->GetSelectedRadioButton(3), nullptr);
    EXPECT_EQ(ui->GetSelectedRadioButton(99), nullptr);
}

// Several members of one group start out checked, which is possible because loading does not apply
// the group rule.
TEST_F(ToggleTest, TheGroupRuleFromCodeSparesInactiveMembersAndUncheckingTouchesNobody)
{
    auto* a = Make<ComponentButtonRadio>("a", 0.0f, 0.0f, nullptr, true, 5);
    auto* b = Make<ComponentButtonRadio>("b", 0.0f, 50.0f, nullptr, true, 5, true);
    auto* c = Make<ComponentButtonRadio>("c", 0.0f, 100.0f, nullptr, true, 5, true);
    auto* bare = Make<ComponentButtonRadio>("bare", 0.0f, 150.0f, nullptr, false, 5, true);
    c->SetEnabled(false);
    EXPECT_EQ(ui->GetSelectedRadioButton(5), b); // the first checked member in joining order

    ReportCapture reports;
    a->SetChecked(true);
    EXPECT_FALSE(b->IsChecked());
    EXPECT_TRUE(c->IsChecked());     // disabled: keeps its state
    EXPECT_FALSE(bare->IsChecked()); // no "disabledTexture" child: the rest of the rule still ran
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();

    log.text.clear();
    // Unchecking does not run the rule, so the group is left with c alone. The query does not skip
    // disabled members and returns it.
    a->SetChecked(false);
    EXPECT_EQ(log.text, "a.off ");
    EXPECT_EQ(ui->GetSelectedRadioButton(5), c);
}

TEST_F(ToggleTest, RadioButtonsMoveBetweenGroupListsAndLeaveThemWhenDestroyed)
{
    auto* r = Make<ComponentButtonRadio>("r", 0.0f, 0.0f, nullptr, true, 1);
    // Counts the entries instead of just looking for one, so a button that was added twice to a
    // list would fail too.
    const auto count = [this](u32 group, ComponentButtonRadio* radio)
    { return std::count(ui->GetRadioGroup(group).begin(), ui->GetRadioGroup(group).end(), radio); };
    EXPECT_EQ(count(1, r), 1);
    // The move takes place as the property is set: out of the old list, into the new one, with no
    // update in between. A value of -1 only takes it out.
    r->SetProperty<int>("groupId", 2);
    EXPECT_EQ(count(1, r), 0);
    EXPECT_EQ(count(2, r), 1);
    EXPECT_EQ(r->GetRegisteredGroup(), 2);
    r->SetProperty<int>("groupId", -1);
    EXPECT_EQ(count(2, r), 0);
    EXPECT_EQ(r->GetRegisteredGroup(), -1);
    // Joins a list again, so that the deletion has an entry to remove; otherwise the list would
    // keep a pointer to a destroyed button.
    r->SetProperty<int>("groupId", 2);
    Delete(r);
    EXPECT_TRUE(ui->GetRadioGroup(2).empty());
}

// By the time b loads, a is already being watched, so "a.off" would be in the log if b had applied
// the group rule.
TEST_F(ToggleTest, ARadioCheckedInItsDefinitionUnchecksNobodyWhileLoading)
{
    auto* a = Make<ComponentButtonRadio>("a", 0.0f, 0.0f, nullptr, true, 6, true);
    auto* b = Make<ComponentButtonRadio>("b", 0.0f, 50.0f, nullptr, true, 6, true);
    EXPECT_TRUE(a->IsChecked());
    EXPECT_TRUE(b->IsChecked());
    EXPECT_EQ(log.text, "");
}
