// The UI manager as the input manager's user-interface pass: events a device posts reach the scene first,
// the pointer follows the mouse in UI units, and what the UI consumes never reaches the game's actions.
#include "engine/display/displaymanager.h"
#include "engine/input/inputmanager.h"
#include "engine/keyboard/keyboard.h"
#include "engine/userinterface/uimessagelistener.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "tests/engine/input/inputtestsupport.h"
#include "tests/engine/userinterface/uiinputtesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vellum;
using VellumTest::InputBox;

namespace
{
using Rect = VellumRectangleT<float>;
constexpr char kActionMap[] = "Click:MouseButton1;pressed\nJump:Space;pressed\n";

// A 480 x 320 UI with a screen that lets input through and, in its top-left corner, a 100 x 100 panel that
// keeps input from the game. One device posts what a frame asks for; the game binds Click and Jump.
class UIInputPassTest : public VellumTest::UIInputTest
{
protected:
    UIInputPassTest()
    {
        InputManager& input = InputManager::GetInstance();
        input.Destroy();
        EXPECT_EQ(input.GetUserInterfaceInputHandler(), ui); // Init took the pass
        DisplayManager::GetInstance()->SetViewport(0, 320, 0, 480);
        ui->RefreshDisplaySize();
        device = new InputTest::FakeDevice();
        device->onUpdate = [this](InputTest::FakeDevice& d) { Post(d); };
        input.AddDevice(device);
        input.LoadActionMapFromMemory("uipass.map", kActionMap, u32(std::strlen(kActionMap)));
        click.Bind("Click");
        jump.Bind("Jump");

        ui->GetRoot()->SetInputEnabled(true);
        screen = Box(ui->GetRoot(), "screen", Rect(0, 0, 480, 320));
        panel = Box(screen, "panel", Rect(0, 0, 100, 100));
        panel->m_blocks = true;
        recorder.Watch(panel);
    }
    ~UIInputPassTest() override { InputManager::GetInstance().Destroy(); }

    // One frame: the mouse at (x, y) of the input range, the left button in buttonState (0: no button
    // event) and key pressed (0: none).
    void Frame(float x, float y, u32 buttonState = 0, KCKey key = 0)
    {
        m_x = x, m_y = y, m_buttonState = buttonState, m_key = key;
        InputManager::GetInstance().Update(0.016f);
    }
    void Post(InputTest::FakeDevice& d)
    {
        d.PostAxisEvent(KC_MOUSEAXISX, InputEvent::MOVED, m_x, 0.0f, 1, 0);
        d.PostAxisEvent(KC_MOUSEAXISY, InputEvent::MOVED, m_y, 0.0f, 1, 0);
        if (m_buttonState != 0)
        {
            d.PostButtonEvent(KC_MOUSEBUTTON1, m_buttonState, 1.0f, 1, 0);
        }
        if (m_key != 0)
        {
            d.PostButtonEvent(m_key, InputEvent::PRESSED, 1.0f, 1, 0);
        }
    }

    InputTest::FakeDevice* device = nullptr; // owned by the input manager
    InputTest::ActionRecorder click;
    InputTest::ActionRecorder jump;
    InputBox* screen = nullptr;
    InputBox* panel = nullptr;

private:
    float m_x = 0.0f, m_y = 0.0f;
    u32 m_buttonState = 0;
    KCKey m_key = 0;
};
// A text-entry keyboard that records the keys it is given.
class EditingKeyboard : public Keyboard
{
public:
    void OnKey(KCKey key) override { keys.push_back(key); }
    void BeginEditing(const char*, u32) override { SetActive(true); }
    void EndEditing() override { SetActive(false); }
    void SetText(const char*) override {}
    std::vector<KCKey> keys;
};

// Deletes the component it listens to from inside its own touch-down event.
struct SelfDeleter
{
    void OnTouchDown(Component* c, const Vector2& p, bool& handled)
    {
        (void)p;
        handled = true;
        Component* doomed = c;
        VellumTest::ReportCapture quiet; // deleting from a handler is reported, and deferred
        UserInterfaceManager::GetInstance()->DeleteComponent(doomed);
    }
};
} // namespace

TEST_F(UIInputPassTest, AComponentThatDeletesItselfFromItsHandlerGoesAtTheNextUpdate)
{
    SelfDeleter deleter;
    panel->m_onTouchDownEvent.Add(&deleter, &SelfDeleter::OnTouchDown);
    Frame(0.1f, 0.1f, InputEvent::PRESSED);
    EXPECT_TRUE(click.events.empty());
    EXPECT_EQ(screen->GetFirstChild(), panel) << "still in the tree until the update";
    ui->Update(0.016f);
    EXPECT_EQ(screen->GetFirstChild(), nullptr);
    Frame(0.1f, 0.1f, InputEvent::RELEASED);
    Frame(0.1f, 0.1f, InputEvent::PRESSED);
    EXPECT_EQ(click.events.size(), 1u) << "nothing blocks the corner any more";
}

TEST_F(UIInputPassTest, APressOverABlockingPanelNeverReachesTheGameAndOneElsewhereDoes)
{
    struct Case
    {
        float x, y;
        bool handledByPanel; // a panel handler answers handled
        size_t clicks;
        const char* panelLog;
    };
    const Case cases[] = {
        {0.1f, 0.1f, false, 0, "panel.down(48,32) "}, // blocked although nobody handled it
        {0.1f, 0.1f, true, 0, "panel.down(48,32) "},
        {0.5f, 0.5f, false, 1, ""},
        {0.25f, 0.1f, false, 1, ""}, // (120, 32): beside the panel
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        click.events.clear();
        recorder.log.clear();
        recorder.handles.clear();
        if (c.handledByPanel)
        {
            recorder.handles.insert(panel);
        }
        Frame(c.x, c.y, InputEvent::PRESSED);
        EXPECT_EQ(click.events.size(), c.clicks);
        EXPECT_EQ(recorder.log, c.panelLog);
        Frame(c.x, c.y, InputEvent::RELEASED); // lets go of the button between cases
    }
}

TEST_F(UIInputPassTest, EachEventOfAFrameAnswersForItself)
{
    // The press over the panel is the UI's; the key of the same frame still reaches the game.
    Frame(0.1f, 0.1f, InputEvent::PRESSED, KC_SPACE);
    EXPECT_TRUE(click.events.empty());
    EXPECT_EQ(jump.events.size(), 1u);
    EXPECT_TRUE(ui->IsPointerDown());
    Frame(0.1f, 0.1f, InputEvent::RELEASED);
    EXPECT_FALSE(ui->IsPointerDown());
}

TEST_F(UIInputPassTest, AKeyAComponentHandlesIsTheUIsAndOthersAreTheGames)
{
    panel->m_keys = {KC_SPACE};
    recorder.handles = {panel};
    Frame(0.5f, 0.5f, 0, KC_SPACE);
    EXPECT_EQ(recorder.log, "panel.key58 ");
    EXPECT_TRUE(jump.events.empty());

    recorder.handles.clear(); // heard but not handled: the game gets it
    Frame(0.5f, 0.5f, 0, KC_SPACE);
    EXPECT_EQ(jump.events.size(), 1u);
}

TEST_F(UIInputPassTest, ThePointerFollowsTheMouseAndPointerRecordsInUIUnits)
{
    Frame(0.25f, 0.5f);
    EXPECT_EQ(ui->GetPointerPosition(), Vector2T<float>(120.0f, 160.0f));

    InputPointer pointer;
    pointer.id = NextPointerId();
    pointer.position = Vector2T<float>(0.5f, 0.25f);
    device->onUpdate = [&](InputTest::FakeDevice& d)
    { d.PostPointerEvent(pointer.GetHandle(), InputEvent::DOWN, 1); };
    InputManager::GetInstance().Update(0.016f);
    EXPECT_EQ(ui->GetPointerPosition(), Vector2T<float>(240.0f, 80.0f));

    ui->Update(0.016f);
    EXPECT_EQ(ui->GetPreviousPointerPosition(), Vector2T<float>(240.0f, 80.0f));
}

TEST_F(UIInputPassTest, AListenerThatStopsTheHandleInputMessageKeepsTheEventFromTheScene)
{
    UIMessageListener stopper("stopper", [](const UIMessage&, UIMessageResponse& response, bool&)
                              { response = kUIMessageResponseStop; });
    ui->AddMessageListener(&stopper);
    Frame(0.1f, 0.1f, InputEvent::PRESSED);
    ui->RemoveMessageListener(&stopper);
    EXPECT_EQ(recorder.log, "");
    EXPECT_EQ(click.events.size(), 1u);
}

TEST_F(UIInputPassTest, BeforeInitNothingIsConsumedAndACallOutsideThePassIsReported)
{
    InputEvent press;
    press.eventType = InputEvent::BUTTON | InputEvent::PRESSED;
    press.button = {0, KC_MOUSEBUTTON1, 1.0f};
    VellumTest::ReportCapture capture;
    ui->HandleInput(&press); // outside the pass: reported, routed all the same
    EXPECT_TRUE(capture.HasMessage(
        "HandleInput should only be called between BeginHandleInput and EndHandleInput. Please fix this."));

    ui->Destroy();
    EXPECT_EQ(InputManager::GetInstance().GetUserInterfaceInputHandler(), nullptr);
    ui->BeginHandleInput();
    EXPECT_FALSE(ui->HandleInput(&press));
    EXPECT_FALSE(ui->EndHandleInput());
}

TEST_F(UIInputPassTest, WhileTextIsEditedTheKeyboardTakesTheKeysTheFocusHolderLeaves)
{
    EditingKeyboard keyboard;
    ui->SetTextEntryKeyboard(&keyboard);
    panel->m_keys = {KC_SPACE}; // a responder below the keyboard hears nothing while text is edited
    keyboard.BeginEditing("", 0);
    Frame(0.5f, 0.5f, 0, KC_SPACE);
    EXPECT_EQ(keyboard.keys, std::vector<KCKey>{KC_SPACE});
    EXPECT_EQ(recorder.log, "");
    EXPECT_TRUE(jump.events.empty());

    recorder.handles = {panel};
    ui->SetFocus(panel); // the holder comes first
    recorder.log.clear();
    Frame(0.5f, 0.5f, 0, KC_SPACE);
    EXPECT_NE(recorder.log.find("panel.key58 "), std::string::npos) << recorder.log; // after its moves
    EXPECT_EQ(keyboard.keys.size(), 1u);

    keyboard.EndEditing();
    ui->SetFocus(nullptr);
    recorder.handles.clear();
    Frame(0.5f, 0.5f, 0, KC_SPACE);
    EXPECT_EQ(keyboard.keys.size(), 1u);
    EXPECT_EQ(jump.events.size(), 1u);

    ui->Destroy();
    EXPECT_EQ(ui->GetTextEntryKeyboard(), nullptr);
    ui->SetTextEntryKeyboard(&keyboard);
    ui->Init(UIProjectSettings(), "~base"); // initialises a keyboard that is not yet
    EXPECT_TRUE(keyboard.IsInitialised());
    ui->Destroy();
}

TEST_F(UIInputPassTest, ByDefaultKeysTypeIntoTheProcessWideKeyboardOneCharacterPerPress)
{
    Keyboard& keyboard = Keyboard::GetInstance();
    ASSERT_EQ(ui->GetTextEntryKeyboard(), &keyboard);
    EXPECT_TRUE(keyboard.IsInitialised());
    std::vector<std::string> texts;
    struct Listener
    {
        std::vector<std::string>* texts;
        void OnText(const char* text) { texts->push_back(text); }
    } listener{&texts};
    keyboard.SetTextChangedDelegate(KeyboardTextChangedDelegate(&listener, &Listener::OnText));
    keyboard.BeginEditing("", 0);

    device->keysDown = {KC_RIGHTSHIFT}; // the device's held keys give Shift
    Frame(0.5f, 0.5f, 0, KC_H);
    device->keysDown = {KC_H}; // held down over the next frames: no repeat
    Frame(0.5f, 0.5f);
    Frame(0.5f, 0.5f);
    Frame(0.5f, 0.5f, 0, KC_I);
    Frame(0.5f, 0.5f, 0, KC_SPACE);
    EXPECT_EQ(texts, (std::vector<std::string>{"H", "Hi", "Hi "}));
    EXPECT_TRUE(jump.events.empty()) << "the game does not see keys typed into text";

    keyboard.EndEditing();
    keyboard.RemoveTextChangedDelegate(KeyboardTextChangedDelegate(&listener, &Listener::OnText));
    keyboard.SetText("");
    Frame(0.5f, 0.5f, 0, KC_SPACE);
    EXPECT_EQ(jump.events.size(), 1u);
    EXPECT_EQ(texts.size(), 3u);
}
