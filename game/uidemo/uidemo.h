// The UI demo that "-uidemo NAME" starts in the program's window: the UI manager on the example project, the
// compiled screen ui/screens/NAME.uiscreen shown and enabled, the mouse and keyboard polled into the UI
// first, and the example's action map ("Click" on the left mouse button, "Jump" on Space) behind it. Every
// action the game receives is logged ("UIDemo> Click at (x, y)"), so a press the UI keeps from the game shows
// by its absence. The screen's scripts report through "SendMessage" with the "Command" type: each such
// message is logged as "UIDemo> Message from 'ID': TEXT", ID being the sending component's. A text field's
// edits are logged as "UIDemo> Text field 'ID' edited: TEXT" and "... finished: TEXT", TEXT as the field
// shows it (a masked field's asterisks). The example screens' game commands, which only the game will give a
// meaning, say what they would do: "ShowScreen" (screen, transition) logs "UIDemo> Command 'ShowScreen' from
// 'ID': would show the screen 'SCREEN' (transition 'TRANSITION')" and "Quit" logs "UIDemo> Command 'Quit'
// from 'ID': would end the game".
#pragma once

#include "engine/input/inputevent.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/userinterface/uimessage.h"
#include "engine/userinterface/uimessagelistener.h"

#include <memory>
#include <string>

namespace Vellum
{
class Component;
class ComponentTextInput;
} // namespace Vellum

namespace Pulpstrike
{
// Main thread only. Uses the engine's singletons (UI manager, input manager, font manager, 2D renderer),
// which it sets up in Start and releases in Stop.
class UIDemo
{
public:
    static constexpr const char* kProjectFile = "xml/uidemo_skuLayout.xml";
    static constexpr const char* kSkuName = "~base"; // the desktop layout
    static constexpr const char* kActionMapName = "uidemo.map";
    static constexpr const char* kActionMap = "Click:MouseButton1;pressed\nJump:Space;pressed\n";

    UIDemo() = default;
    ~UIDemo() { Stop(); }
    UIDemo(const UIDemo&) = delete;
    UIDemo& operator=(const UIDemo&) = delete;

    // Needs the display's GL context. A name that could leave the screens folder is refused before anything
    // starts; a project or screen that does not load undoes what was started. False then, with a logged
    // error naming the reason.
    bool Start(const char* screenName);
    // Polls the input devices (the UI sees each event before the action maps), then updates the UI by dt
    // seconds.
    void Update(float dt);
    // Draws every layer the last update used, lowest number first, then the overlay layer; call between the
    // display's BeginFrame and EndFrame.
    void Draw();
    // Removes the action map, the message log, the UI manager's state, the font manager when Start started
    // it, and the input devices; safe to call again.
    void Stop();

    bool IsRunning() const { return m_running; }
    const std::string& GetScreenName() const { return m_screenName; }

private:
    bool OnClick(Vellum::InputEvent* event);
    bool OnJump(Vellum::InputEvent* event);
    void OnTextEdited(Vellum::ComponentTextInput* field);
    void OnTextFinished(Vellum::ComponentTextInput* field);
    static void OnCommandMessage(const Vellum::UIMessage& message, Vellum::UIMessageResponse& response,
                                 bool& handled);
    // The game commands' stand-ins; each lets the script go on (0).
    static int OnShowScreen(Vellum::Component* owner, const Vellum::AsciiString& screen,
                            const Vellum::AsciiString& transition);
    static int OnQuit(Vellum::Component* owner);

    std::string m_screenName;
    // Registered with the UI manager while the screen runs.
    std::unique_ptr<Vellum::UIMessageListener> m_messageLog;
    bool m_listensToTextFields = false;
    bool m_started = false;      // devices or the UI manager may need stopping
    bool m_startedFonts = false; // the font manager was started here
    bool m_running = false;      // the screen is shown
};
} // namespace Pulpstrike
