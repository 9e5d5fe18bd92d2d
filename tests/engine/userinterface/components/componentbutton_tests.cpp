// The push, toggle and radio buttons as the shipped templates build them, and the push button driven through
// the UI manager's pointer and key routing: press sequences, the held look by colour or animation, the bound
// key, the order of the manager's and the button's events, and the label child that follows the button.
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/input/inputmanager.h"
#include "engine/input/keycodes.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/components/componentbuttonradio.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/componenttext.h"
#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using V2 = Vector2T<float>;
// White and grey are the button's default colours for the normal and the pressed state, so
// comparing with them tells whether it looks held.
const Colour kWhite(255, 255, 255, 255);
const Colour kGrey(127, 127, 127, 255);
// The middle of the 100 x 40 button that Make puts at the origin.
const V2 kInside(50.0f, 20.0f);
// Beyond the button in both directions.
const V2 kOutside(300.0f, 200.0f);

// Writes "ui(<id>) " for the UI manager's button event and "<id> " for the button's own.
struct PressLog
{
    void OnAny(ComponentButton* b) { text += "ui(" + std::string(b->GetId().c_str()) + ") "; }
    // Leaves handled as it came, so that logging does not change how the press is dealt with.
    void OnPressed(Component* c, bool& handled)
    {
        (void)handled;
        text += std::string(c->GetId().c_str()) + " ";
    }
    // The text grows with each event, so it shows order and number at once: one press of "b" reads
    // "ui(b) b ". Tests clear it between presses they want to tell apart.
    std::string text;
};

class ButtonTest : public VellumTest::UIVisualTest
{
protected:
    // Input is switched on for the root and the host as well as for the button itself, so that a
    // routed pointer can get down to the button.
    ButtonTest()
    {
        ui->GetRoot()->SetInputEnabled(true);
        host = screen;
        host->SetInputEnabled(true);
        host->FinishLoading();
        ui->m_onButtonPressed.Add(&log, &PressLog::OnAny);
    }
    ~ButtonTest() override
    {
        // The log is a member of this class and is destroyed before the base class, so the manager
        // must drop its handler here or keep a pointer to a dead object.
        ui->m_onButtonPressed.Remove(&log, &PressLog::OnAny);
        // Teardown starts without a focus holder, even when a test ended with a button still in
        // focus.
        ui->SetFocus(nullptr);
    }

    // A 100 x 40 button at (0, 0) under the host, with a "btnText" label unless told otherwise; loaded,
    // updated once so that it can be hit, and logged.
    ComponentButton* Make(const char* id = "b", const char* keyName = nullptr, bool label = true)
    {
        // Builds a definition and instantiates it, rather than creating the component directly, so
        // that size, key and label arrive by the same loading path as for a real screen.
        ComponentInstantiationDefinition* d = ComponentInstantiationDefinition::Create();
        d->SetType("ComponentButton");
        d->SetId(id);
        auto& values = d->GetPropertyValues();
        values.Get<float>("width").SetSkuValue(100.0f, "~default");
        values.Get<float>("height").SetSkuValue(40.0f, "~default");
        values.Get<bool>("inputEnabled").SetSkuValue(true, "~default");
        if (keyName != nullptr)
        {
            // Left out when there is no key, which leaves the button's KeyName at its empty
            // default.
            values.Get<AsciiString>("KeyName").SetSkuValue(AsciiString(keyName), "~default");
        }
        if (label)
        {
            ComponentInstantiationDefinition* text = ComponentInstantiationDefinition::Create();
            text->SetType("ComponentVisual");
            // The button finds its label by this id; with label set to false it is built without
            // one.
            text->SetId("btnText");
            d->AddChild(text);
        }
        Component* made = nullptr;
        {
            // Limited to this block, so that reports from the loading and the frame below reach a
            // capture the test itself has set up.
            ReportCapture quiet; // the built-in templates are not mounted here
            made = ui->InstantiateComponent(host, d);
        }
        made->FinishLoading();
        Frame();
        ComponentButton* button = made->Cast<ComponentButton>();
        // Added after the manager's handler, but the order in the log is not due to that: these
        // are two separate events.
        button->m_onButtonPressed.Add(&log, &PressLog::OnPressed);
        return button;
    }
    static Colour ColourOf(Component* c) { return c->GetPropertyIfPresent<Colour>("colour").GetValue(); }

    Component* host = nullptr;
    PressLog log;
};
} // namespace

// Looks at the button as created, before loading and without a definition, so the values are the
// defaults of its own properties.
TEST_F(ButtonTest, ANewButtonHasItsRecordDefaultsEventAndSpecialAnimations)
{
    ReportCapture quiet;
    Component* c = ui->CreateComponent("ComponentButton");
    ASSERT_TRUE(c->IsA<ComponentButton>());
    EXPECT_EQ(c->GetTypeInfo()->GetTypeId(), 12u);
    EXPECT_EQ(c->GetTypeInfo()->GetParent()->GetTypeId(), 11u);
    auto* b = c->Cast<ComponentButton>();
    EXPECT_EQ(b->GetPropertyIfPresent<Colour>("PressedStateColour").GetValue(), kGrey);
    EXPECT_EQ(b->GetPropertyIfPresent<Colour>("NormalStateColour").GetValue(), kWhite);
    EXPECT_EQ(b->GetPropertyIfPresent<Colour>("textColour").GetValue(), kWhite);
    EXPECT_EQ(b->GetPropertyIfPresent<float>("fontSize").GetValue(), 0.0f);
    EXPECT_TRUE(b->GetPropertyIfPresent<AsciiString>("KeyName").GetValue().IsEmpty());
    EXPECT_TRUE(b->GetText().IsEmpty());
    EXPECT_EQ(b->GetKeyCode(), 0u);
    // An unbound button has key code 0 and must still not answer to key 0, or a press without a
    // valid code would fire it.
    EXPECT_FALSE(b->RespondsToKey(0u));
    EXPECT_NE(b->GetEvent("OnButtonPressed"), nullptr);
    // Starts with one name to show that the call appends: "first" stays in front and the two
    // button animations follow, three in all.
    std::vector<AsciiString> names{AsciiString("first")};
    b->GetSpecialAnimationNames(names);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[1].c_str(), "ButtonPressed");
    EXPECT_STREQ(names[2].c_str(), "ButtonReleased");
    b->SetTextOrTexture(AsciiString("enter"));
    EXPECT_STREQ(b->GetText().c_str(), "enter");
    Delete(c);
}

// Each case is a list of pointer and state steps played on a fresh button. The steps check the
// look as they go, and the number of fires, the final look and the focus are checked after the
// last one.
TEST_F(ButtonTest, APressFiresOnlyWhenReleasedOverTheButtonWhileItHoldsTheFocus)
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
        int fires;
        // True in one case: moved off and released over the button without a move back in between.
        // The button was no longer pressed, so it does not fire, but it keeps the focus.
        bool focusAfter; // the button still holds the focus: the release was handled without a press
    };
    const Case cases[] = {
        {"down, up", {Down, Up}, 1, false},
        {"down, move off, move back, up", {Down, Off, Back, Up}, 1, false},
        {"down, move off, up off the button", {Down, Off, UpOutside}, 0, false},
        {"down, up off the button", {Down, UpOutside}, 0, false},
        {"down, move off, up over the button", {Down, Off, Up}, 0, true},
        {"down, disabled while held, up", {Down, Disable, Up}, 0, false},
        {"down, another component takes the focus, up", {Down, FocusTaken, Up}, 0, false},
        {"down on an input-disabled button, up", {InputOff, Down, Up}, 0, false},
    };
    for (const Case& c : cases)
    {
        // Names the case in failures, as the checks below are shared by all of them.
        SCOPED_TRACE(c.name);
        ComponentButton* b = Make();
        log.text.clear();
        for (Step step : c.steps)
        {
            switch (step)
            {
            case Down:
                // The press is taken just when the button accepts input. With input off it is
                // passed by, and the colour stays white.
                EXPECT_EQ(ui->RoutePointerPress(kInside), b->IsInputEnabled());
                EXPECT_EQ(ColourOf(b), b->IsInputEnabled() ? kGrey : kWhite);
                break;
            case Off:
                ui->RoutePointerMove(kOutside);
                EXPECT_EQ(ColourOf(b), kWhite);
                // Moving off ends the pressed state at once, not first on release; moving back
                // brings it back, since the button still holds the focus.
                EXPECT_FALSE(b->IsPressed());
                break;
            case Back:
                ui->RoutePointerMove(kInside);
                EXPECT_EQ(ColourOf(b), kGrey);
                break;
            case Up:
                // Nothing is checked here, as the outcome of the release depends on the steps
                // before it. The checks follow the loop.
                ui->RoutePointerRelease(kInside);
                break;
            case UpOutside:
                ui->RoutePointerRelease(kOutside);
                break;
            case Disable:
                b->SetEnabled(false);
                break;
            case FocusTaken:
                ui->SetFocus(host);
                // Losing the focus ends the held look straight away, before the pointer is
                // released.
                EXPECT_EQ(ColourOf(b), kWhite);
                break;
            case InputOff:
                b->SetInputEnabled(false);
                break;
            }
        }
        // When it fires, the manager's event comes before the button's own, and both come once.
        EXPECT_EQ(log.text, c.fires == 1 ? "ui(b) b " : "");
        EXPECT_EQ(ColourOf(b), kWhite);
        EXPECT_FALSE(b->IsPressed());
        EXPECT_EQ(ui->GetFocusHolder() == b, c.focusAfter);
        // Must come before the delete, because in one case the button still holds the focus.
        ui->SetFocus(nullptr);
        Delete(b);
    }
}

// A key press fires in a single step, without the held colour and without taking the focus, unlike
// a pointer press.
TEST_F(ButtonTest, TheBoundKeyFiresWithoutTheLookAndFollowsKeyName)
{
    ComponentButton* b = Make("b", "Escape");
    EXPECT_EQ(b->GetKeyCode(), u32(KC_ESCAPE));
    // The button was bound with "Escape" and gives the same code as "escape", so key names are
    // matched without regard to case.
    EXPECT_EQ(b->GetKeyCode(), u32(InputManager::KeyCodeFromNameHash(AsciiString("escape").Hash())));
    EXPECT_TRUE(ui->RouteKeyPress(KC_ESCAPE));
    EXPECT_EQ(log.text, "ui(b) b ");
    EXPECT_EQ(ColourOf(b), kWhite);
    EXPECT_FALSE(ui->HasFocusHolder());
    EXPECT_FALSE(ui->RouteKeyPress(KC_SPACE));

    log.text.clear();
    b->SetEnabled(false);
    // A disabled button leaves the key unhandled and logs nothing; its binding stays, as nothing
    // sets KeyName again here.
    EXPECT_FALSE(ui->RouteKeyPress(KC_ESCAPE));
    b->SetEnabled(true);
    EXPECT_EQ(log.text, "");

    // Rebinding after loading takes effect at once; an unknown name binds nothing.
    b->SetProperty<AsciiString>("KeyName", AsciiString("Space"));
    EXPECT_EQ(b->GetKeyCode(), u32(KC_SPACE));
    // The old key is released by the new binding, so a button answers to one key at a time.
    EXPECT_FALSE(ui->RouteKeyPress(KC_ESCAPE));
    EXPECT_TRUE(ui->RouteKeyPress(KC_SPACE));
    b->SetProperty<AsciiString>("KeyName", AsciiString("NoSuchKey"));
    EXPECT_EQ(b->GetKeyCode(), 0u);
    // The unknown name has put the code back to 0, and as with a new button, key 0 does not count
    // as a match.
    EXPECT_FALSE(ui->RouteKeyPress(0u));
    // One entry since the log was cleared, from the press of Space; the disabled, the rebound and
    // the unbound presses added nothing.
    EXPECT_EQ(log.text, "ui(b) b ");
}

TEST_F(ButtonTest, TheHeldLookPlaysTheButtonAnimationsWhenTheDefinitionHasThem)
{
    ComponentButton* b = Make();
    Component* label = b->FindChild("btnText");
    // The animation is given to the button and to its label, since a press has to start it on
    // both.
    b->AddAnimation(AsciiString("ButtonPressed"), -1, AsciiString());
    label->AddAnimation(AsciiString("ButtonPressed"), -1, AsciiString());
    // A colour that is neither of the state colours. If it is unchanged after the press, the
    // animation has taken the place of the pressed colour.
    b->SetProperty<Colour>("colour", Colour(9, 9, 9, 255));

    ui->RoutePointerPress(kInside);
    EXPECT_TRUE(b->IsAnimationPlaying(AsciiString("ButtonPressed"), false));
    EXPECT_TRUE(label->IsAnimationPlaying(AsciiString("ButtonPressed"), false));
    EXPECT_EQ(ColourOf(b), Colour(9, 9, 9, 255));
    // No "ButtonReleased": the release stops the pressed animation and falls back to the colour.
    ui->RoutePointerRelease(kInside);
    EXPECT_FALSE(b->IsAnimationPlaying(AsciiString("ButtonPressed"), true));
    // White, not the 9, 9, 9 set above: the fallback sets the normal state's colour and does not
    // restore the one from before the press.
    EXPECT_EQ(ColourOf(b), kWhite);
    EXPECT_EQ(log.text, "ui(b) b ");
}

// With both animations present, press, release and press again. The second press matters, as it
// shows that the released animation is stopped too and not just the pressed one.
TEST_F(ButtonTest, EachStateStopsTheOtherStatesAnimation)
{
    ComponentButton* b = Make();
    const AsciiString pressed("ButtonPressed");
    const AsciiString released("ButtonReleased");
    b->AddAnimation(pressed, -1, AsciiString());
    b->AddAnimation(released, -1, AsciiString());

    ui->RoutePointerPress(kInside);
    EXPECT_TRUE(b->IsAnimationPlaying(pressed, false));
    ui->RoutePointerRelease(kInside);
    EXPECT_TRUE(b->IsAnimationPlaying(released, false));
    EXPECT_FALSE(b->IsAnimationPlaying(pressed, false));
    ui->RoutePointerPress(kInside);
    EXPECT_TRUE(b->IsAnimationPlaying(pressed, false));
    EXPECT_FALSE(b->IsAnimationPlaying(released, false));
    // Ends the second press, so the button is not torn down while held.
    ui->RoutePointerRelease(kInside);
}

// First the forwarding of size and origin to the label, then a label deleted under the button,
// then a button that was built without one.
TEST_F(ButtonTest, TheLabelChildFollowsTheButtonAndAMissingOneIsNoFault)
{
    ComponentButton* b = Make();
    ComponentVisual* label = b->GetTextComponent();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetPosition(), Vector3(0.0f, 0.0f, 0.0f));
    // The label is read without a frame in between, so the button has to pass these values on as
    // they are set.
    b->SetProperty<float>("width", 150.0f);
    b->SetProperty<float>("height", 30.0f);
    b->SetProperty<Vector3>("origin", Vector3(5.0f, 6.0f, 0.0f));
    b->SetProperty<bool>("originFromCenter", true);
    EXPECT_EQ(label->GetWidth(), 150.0f);
    EXPECT_EQ(label->GetHeight(), 30.0f);
    EXPECT_EQ(label->GetPropertyIfPresent<Vector3>("origin").GetValue(), Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_TRUE(label->GetPropertyIfPresent<bool>("originFromCenter").GetValue());
    Delete(label);
    // The button must not hand out the deleted label; it answers with null.
    EXPECT_EQ(b->GetTextComponent(), nullptr);

    ReportCapture reports;
    // Stands at the same place as the first button, which is why that one is deleted before the
    // press below.
    ComponentButton* bare = Make("bare", nullptr, false);
    EXPECT_EQ(bare->GetTextComponent(), nullptr);
    EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();
    Delete(b);
    // A frame after the delete, so that hit testing works on the changed tree.
    Frame();
    ui->RoutePointerPress(kInside);
    ui->RoutePointerRelease(kInside);
    // The log holds the presses of the whole test, so this also shows that the first button did
    // not fire. A missing label does not keep a button from working.
    EXPECT_EQ(log.text, "ui(bare) bare ");
}

// Here the components come from the templates on disk instead of a hand-made definition, so the
// test fails when a template and the code disagree about child ids or types.
TEST_F(ButtonTest, TheShippedTemplatesBuildTheChildrenTheButtonsExpect)
{
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, true), HashStringNoCase("uidemo"),
                                            1);
    ReportCapture reports;
    auto* button = ui->CreateComponent("ComponentButton")->Cast<ComponentButton>();
    auto* toggle = ui->CreateComponent("ComponentButtonToggle")->Cast<ComponentButtonToggle>();
    auto* radio = ui->CreateComponent("ComponentButtonRadio")->Cast<ComponentButtonRadio>();
    // The templates are needed just for the three creations. Unmounting before the assertion keeps
    // the mount from staying behind for other tests when a creation failed.
    FileSystemManager::GetInstance()->Unmount(HashStringNoCase("uidemo"));
    ASSERT_TRUE(button != nullptr && toggle != nullptr && radio != nullptr);
    for (Component* c :
         {static_cast<Component*>(button), static_cast<Component*>(toggle), static_cast<Component*>(radio)})
    {
        // The type name serves as the id, which gives the three siblings different ids.
        c->SetId(c->GetTypeInfo()->GetName());
        host->AddChild(c);
        c->FinishLoading();
    }
    // Checked before the frame, because the frame adds the report about the missing font.
    EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();
    Frame(); // the radio button joins its group (the label, without a project font, reports that)

    // The label shows "text" and covers the button.
    ASSERT_NE(button->GetTextComponent(), nullptr);
    ASSERT_TRUE(button->GetTextComponent()->IsA<ComponentText>());
    button->SetText(AsciiString("Play"));
    EXPECT_STREQ(button->GetTextComponent()->GetPropertyIfPresent<AsciiString>("text").GetValue().c_str(),
                 "Play");
    button->SetProperty<float>("width", 160.0f);
    EXPECT_EQ(button->GetTextComponent()->GetWidth(), 160.0f);
    // Like every visual it takes input once its screen says so.
    EXPECT_FALSE(button->IsInputEnabled());

    // Both toggles get two nine-patch windows, the unchecked one shown, drawing as the toggle says.
    for (ComponentButtonToggle* t : {toggle, static_cast<ComponentButtonToggle*>(radio)})
    {
        // The code finds the two windows by these ids, and enabling one and disabling the other is
        // how the state is shown.
        Component* on = t->FindChild("enabledTexture");
        Component* off = t->FindChild("disabledTexture");
        ASSERT_TRUE(on != nullptr && on->IsA<ComponentWindow>());
        ASSERT_TRUE(off != nullptr && off->IsA<ComponentWindow>());
        EXPECT_FALSE(on->IsEnabled());
        EXPECT_TRUE(off->IsEnabled());
        EXPECT_TRUE(on->Cast<ComponentWindow>()->DrawsNinePatch());
        // Set after the windows exist, so the toggle has to pass the change on to them; the check
        // before it shows that drawing as nine-patch was on.
        t->SetProperty<bool>("drawNinePatch", false);
        EXPECT_FALSE(off->Cast<ComponentWindow>()->DrawsNinePatch());
    }
    EXPECT_EQ(radio->GetGroupId(), 0);
    // The group the radio button has joined agrees with its group id. The joining happened in the
    // frame above, so this would be too early right after creation.
    EXPECT_EQ(radio->GetRegisteredGroup(), 0);
}
