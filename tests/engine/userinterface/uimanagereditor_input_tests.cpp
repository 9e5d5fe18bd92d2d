// Edit mode's pointer and the editor's keys through the manager's input pass: picking, the selection cycle,
// dragging with its undo step, nudges, resizes, deletion, copy, cut and paste requests, the modifier hold
// counters, Ctrl+E and the debugger key.
#include "engine/input/keycodes.h"
#include "engine/userinterface/uidebuggerstate.h"
#include "tests/engine/userinterface/editoredittesting.h"

using namespace Vellum;
using namespace VellumTest;

namespace
{
class EditModeInputTest : public EditorEditFixture
{
protected:
    EditModeInputTest()
    {
        peer.OnMessageSetSelectedComponents.Add(&selections, &decltype(selections)::On);
        peer.OnMessageSetCurrentComponent.Add(&inspections, &decltype(inspections)::On);
        peer.OnMessageSetProperty.Add(&properties, &decltype(properties)::On);
        peer.OnMessageDeleteComponent.Add(&deletions, &decltype(deletions)::On);
        peer.OnMessagePaste.Add(&pastes, &decltype(pastes)::On);
        peer.OnMessageCopy.Add(this, &EditModeInputTest::OnCopy);
        editor->SetEditMode(true);
        link.sent.clear();
    }
    ~EditModeInputTest() override { UIDebuggerState::Get().Reset(); }

    void OnCopy(const u8* bytes, u32 size) { copied.assign(reinterpret_cast<const char*>(bytes), size); }
    std::string Position(Component* component) { return Live(component, "position"); }

    TextListener<const std::vector<AsciiString>&> selections;
    TextListener<const char*> inspections;
    TextListener<const char*, const char*, const char*, const char*> properties;
    TextListener<const char*> deletions;
    TextListener<const char*, const char*> pastes;
    std::string copied;
};
} // namespace

TEST_F(EditModeInputTest, ClicksPickTheTopmostAndRepeatedClicksWalkTowardsTheAncestors)
{
    ReportCapture capture;
    Click(40, 40); // inside menu, a, b and c
    EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{c});
    EXPECT_EQ(editor->GetInspectedComponent(), c);
    Deliver();
    EXPECT_EQ(selections.calls, std::vector<std::string>{"paths[.menu.a.b.c ]"});
    EXPECT_EQ(inspections.calls, std::vector<std::string>{"\".menu.a.b.c\""});

    // The same spot again: the next hit down the list, wrapping from the screen to the topmost.
    for (Component* expected : {b, a, screen, c, b})
    {
        Click(41, 40);
        EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{expected}) << expected->GetId().c_str();
    }
    EXPECT_TRUE(capture.HasMessage(
        "UIEditor::HandleInputEditMode> Selection-cycle (2 of 4) next component: .menu.a"));

    // A press 2.5 units or more away from the last one, on the selection, drags instead of cycling.
    Click(50, 40);
    EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{b});

    // Nothing pickable: the selection and the inspector go; outside the window nothing is picked.
    Click(470, 310);
    EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{screen}); // the screen covers the display
    editor->ClearSelection();
    d->SetEnabled(false);
    screen->SetEditorVisible(false);
    Click(320, 20);
    EXPECT_TRUE(editor->GetSelection().empty());
    EXPECT_EQ(editor->GetInspectedComponent(), nullptr);
    EXPECT_TRUE(capture.HasMessage("UIEditor::HandleInputEditMode> Nothing picked."));
    screen->SetEditorVisible(true);
    editor->SelectOnly(a);
    Click(-5, 40);
    EXPECT_EQ(editor->GetSelection(), std::vector<Component*>{a});
}

TEST_F(EditModeInputTest, ADragMovesTheSelectionAsOneUndoStep)
{
    Click(320, 20); // d
    ASSERT_EQ(editor->GetSelection(), std::vector<Component*>{d});
    Deliver();
    properties.calls.clear();
    // A press away from the click that selected (a press on the same spot would cycle) starts the drag.
    PointerTo(330, 30);
    Button(KC_MOUSEBUTTON1, InputEvent::PRESSED);
    for (int step = 1; step <= 4; ++step)
    {
        PointerTo(330.0f + 5.0f * float(step), 30.0f + 2.0f * float(step));
        Frame();
    }
    Button(KC_MOUSEBUTTON1, InputEvent::RELEASED);
    EXPECT_EQ(Position(d), "320,18,0");
    // One message 5 a step and nothing else: the live change the edit makes is not reported again (6).
    EXPECT_EQ(PendingIds(), (std::vector<u32>{5, 5, 5, 5}));
    Deliver();
    EXPECT_EQ(properties.calls.size(), 4u);
    EXPECT_EQ(properties.calls.back(), "\".menu.d\"|\"position\"|\"~base\"|\"320,18,0\"");
    // A change the editor did not make, to a selected component, is still reported.
    d->SetProperty<float>("width", 60.0f);
    EXPECT_EQ(SentIds(), std::vector<u32>{6});
    d->SetProperty<float>("width", 50.0f);
    link.sent.clear();
    Key(KC_Z, KC_LEFTCTRL);
    Frame();
    EXPECT_EQ(Position(d), "300,10,0");
    Key(KC_Y, KC_LEFTCTRL);
    Frame();
    EXPECT_EQ(Position(d), "320,18,0");

    // With Shift held the drag keeps to its main axis; one that ends where it began records nothing.
    editor->ClearUndoHistory();
    PointerTo(330, 25);
    Button(KC_MOUSEBUTTON1, InputEvent::PRESSED);
    Button(KC_LEFTSHIFT, InputEvent::DOWN);
    PointerTo(340, 28);
    Frame();
    EXPECT_EQ(Position(d), "330,18,0");
    PointerTo(330, 25);
    Frame();
    Button(KC_MOUSEBUTTON1, InputEvent::RELEASED);
    EXPECT_EQ(Position(d), "320,18,0");
    EXPECT_TRUE(editor->GetUndoStack().IsEmpty());
    EXPECT_EQ(editor->GetPendingDragGroup(), nullptr);
}

TEST_F(EditModeInputTest, NudgesAndResizesFromTheKeys)
{
    editor->SelectOnly(d);
    for (u32 key : {KC_RIGHT, KC_RIGHT, KC_DOWN})
    {
        Key(key);
    }
    EXPECT_EQ(Position(d), "302,11,0");
    Key(KC_Z, KC_LEFTCTRL);
    Frame();
    EXPECT_EQ(Position(d), "300,10,0"); // from before the first nudge
    Key(KC_Y, KC_LEFTCTRL);
    Frame();
    EXPECT_EQ(Position(d), "302,11,0");

    // Held with Shift: two units a frame. Alt turns the arrows into resizes, which record nothing.
    editor->ClearUndoHistory();
    Button(KC_LEFTSHIFT, InputEvent::DOWN);
    Button(KC_UP, InputEvent::DOWN);
    EXPECT_EQ(Position(d), "302,9,0");
    Key(KC_LEFT, KC_LEFTALT);
    Key(KC_DOWN, KC_LEFTALT);
    EXPECT_EQ(Live(d, "width"), "49");
    EXPECT_EQ(Live(d, "height"), "51");
    editor->FlushPendingDragGroup();
    editor->Undo();
    EXPECT_EQ(Position(d), "302,11,0");
    EXPECT_EQ(Live(d, "width"), "49");

    // The arrows work outside edit mode too, on what the editor selected.
    editor->SetEditMode(false);
    Frame();
    Frame(); // Ctrl and Alt no longer count
    Key(KC_LEFT);
    EXPECT_EQ(Position(d), "301,11,0");
}

TEST_F(EditModeInputTest, DeleteCopyCutAndPasteKeys)
{
    editor->SelectOnly(d);
    Key(KC_DELETE);
    Frame();
    EXPECT_EQ(Children(screen), "a e");
    Deliver();
    EXPECT_EQ(deletions.calls, std::vector<std::string>{"\".menu.d\""});
    Key(KC_Z, KC_LEFTCTRL);
    Frame();
    EXPECT_EQ(Children(screen), "a d e");
    EXPECT_TRUE(d->IsEnabled());

    // Copy and cut need a target below the screens; copy sends the document with its NUL.
    editor->SelectOnly(screen);
    Key(KC_C, KC_LEFTCTRL);
    Deliver();
    EXPECT_TRUE(copied.empty());
    editor->SelectOnly(b);
    Key(KC_C, KC_LEFTCTRL);
    Deliver();
    ASSERT_FALSE(copied.empty());
    EXPECT_EQ(copied.back(), '\0');
    EXPECT_EQ(copied.rfind("<QUI type=\"components\">", 0), 0u) << copied;
    EXPECT_NE(copied.find("Id=\"c\""), std::string::npos);
    EXPECT_EQ(editor->GetInspectedComponent(), a);
    Key(KC_X, KC_LEFTCTRL);
    Frame();
    EXPECT_EQ(Children(a), "");
    Key(KC_V, KC_LEFTCTRL); // asks the editor for its clipboard, for the inspected component
    Deliver();
    EXPECT_EQ(pastes.calls, std::vector<std::string>{"\".menu.a\"|\"\""});
    Key(KC_Z, KC_LEFTCTRL);
    Frame();
    EXPECT_EQ(Children(a), "b");

    // Escape empties the selection.
    Key(KC_ESCAPE);
    EXPECT_TRUE(editor->GetSelection().empty());
}

TEST_F(EditModeInputTest, ModifiersCountForTwoFramesAndCtrlESwitchesEditModeWhileConnected)
{
    editor->SelectOnly(d);
    Button(KC_RIGHTCTRL, InputEvent::DOWN);
    Frame();
    Key(KC_RIGHT);
    Key(KC_Z); // Ctrl still counts on the next frame: undone (by the frame after the key)
    Frame();
    EXPECT_EQ(Position(d), "300,10,0");
    Key(KC_RIGHT);
    Key(KC_Z); // not on the one after: a plain Z
    Frame();
    EXPECT_EQ(Position(d), "301,10,0");

    Key(KC_E, KC_LEFTCTRL);
    EXPECT_FALSE(editor->IsEditMode());
    Key(KC_E, KC_LEFTCTRL);
    EXPECT_TRUE(editor->IsEditMode());
    link.connected = false;
    editor->UpdateEditorComms(UECT_NONE, nullptr);
    EXPECT_FALSE(editor->IsEditMode());
    Key(KC_E, KC_LEFTCTRL);
    EXPECT_FALSE(editor->IsEditMode());
}

TEST_F(EditModeInputTest, TildeTogglesTheDebuggerInAndOutOfEditMode)
{
    ReportCapture capture;
    for (bool editMode : {true, false})
    {
        editor->SetEditMode(editMode);
        Button(KC_TILDE, InputEvent::PRESSED);
        EXPECT_TRUE(UIDebuggerState::Get().m_enabled);
        Frame();
        EXPECT_NE(editor->GetUIDebuggerScreen(), nullptr);
        editor->BeginHandleInput();
        InputEvent tilde;
        tilde.eventType = InputEvent::BUTTON | InputEvent::PRESSED;
        tilde.button = {0, KC_TILDE, 1.0f};
        EXPECT_TRUE(editor->HandleInput(&tilde)); // always consumed
        editor->EndHandleInput();
        EXPECT_FALSE(UIDebuggerState::Get().m_enabled);
        Frame();
        EXPECT_EQ(editor->GetUIDebuggerScreen(), nullptr);
    }
    EXPECT_TRUE(capture.HasMessage("ComponentDebugger toggled on."));
    EXPECT_TRUE(capture.HasMessage("ComponentDebugger toggled off."));
}
