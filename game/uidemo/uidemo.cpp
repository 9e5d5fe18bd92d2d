// The UI demo's start-up, frame and shut-down on the engine's UI and input managers.
#include "game/uidemo/uidemo.h"

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/font/fontinterface.h"
#include "engine/input/inputmanager.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/callback/uicallbackcustom.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/components/componenttextinput.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/uimessagedata.h"
#include "engine/userinterface/uimessagefilter.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Pulpstrike
{
using namespace Vellum;

// Shows one UI screen and logs what the user does with it. Start brings up input, fonts and the UI
// project, registers the callbacks, listeners and actions, and displays the screen last; Update
// and Draw then do their work only while m_running is set. Stop undoes whatever part of Start was
// reached, guided by m_started and the flags for fonts and text fields, so Start uses it for its
// own failures and to clear an earlier run. The On... handlers only write to the log.
bool UIDemo::Start(const char* screenName)
{
    Stop();
    if (screenName == nullptr || !IsSafeDataName(screenName))
    {
        DEBUG_WARNING("UIDemo> '%s' is not a screen name: use the name of a file in ui/screens/ without its "
                      "folder or extension (letters, digits, '_', '-', '.'; no \"..\").",
                      screenName != nullptr ? screenName : "");
        return false;
    }
    m_screenName = screenName;
    // Set before anything is opened, because Stop returns at once without it and the failure paths
    // below rely on Stop to clean up.
    m_started = true;

    InputManager& input = InputManager::GetInstance();
    if (input.CreateDevices(InputManager::kCreateKeyboard | InputManager::kCreateMouse) != 0)
    {
        // The UI still shows; without the platform's input it only takes no presses.
        DEBUG_WARNING("UIDemo> the mouse and keyboard could not be opened; the screen takes no input.");
    }
    // The screens' texts render through the font manager; it is ours to stop unless someone else started it.
    FontInterface& fonts = FontInterface::GetInstance();
    if (!fonts.IsInitialised())
    {
        m_startedFonts = fonts.Init(1.0f, 1.0f, s32(kTextureAtlasRGBA8), false);
        if (!m_startedFonts)
        {
            DEBUG_WARNING("UIDemo> the font manager did not start; texts are left out.");
        }
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    if (ui->InitFromFile(kProjectFile, kSkuName) != 0)
    {
        DEBUG_WARNING("UIDemo> the UI project '%s' did not load; no screen is shown.", kProjectFile);
        Stop();
        return false;
    }
    // From here on Update and Draw work. It is separate from m_started, which already covers a
    // start that has got only part of the way.
    m_running = true;
    // The manager owns what it takes (its Destroy deletes them); one it refuses stays ours.
    for (UICallback* callback :
         {static_cast<UICallback*>(new UICallbackCustom<const AsciiString&, const AsciiString&>(
              "ShowScreen", &UIDemo::OnShowScreen,
              "Shows a game screen (name, transition); logged by the demo.")),
          static_cast<UICallback*>(
              new UICallbackCustom<>("Quit", &UIDemo::OnQuit, "Ends the game; logged by the demo."))})
    {
        if (!ui->AddCallback(callback))
        {
            delete callback;
        }
    }
    m_messageLog = std::make_unique<UIMessageListener>("uidemo.log", &UIDemo::OnCommandMessage,
                                                       UIMessageFilter(kUIMessageCategoryCommand));
    // The manager is given a plain pointer while m_messageLog keeps ownership, so the listener
    // must be taken off before it is destroyed, as Stop does.
    ui->AddMessageListener(m_messageLog.get());
    ui->m_onTextInputEdited.Add(this, &UIDemo::OnTextEdited);
    ui->m_onTextInputFinishedEdit.Add(this, &UIDemo::OnTextFinished);
    // Tells Stop that both handlers were added; a start that fails at the UI project never gets
    // here.
    m_listensToTextFields = true;
    // The game lets the UI take input: every screen and component still decides for itself.
    if (Component* root = ui->GetRoot())
    {
        root->SetInputEnabled(true);
    }
    // The length leaves out the terminating zero.
    input.LoadActionMapFromMemory(kActionMapName, kActionMap, u32(std::strlen(kActionMap)));
    input.BindAction(HashStringNoCase("Click"), InputActionDelegate(this, &UIDemo::OnClick));
    input.BindAction(HashStringNoCase("Jump"), InputActionDelegate(this, &UIDemo::OnJump));

    // Comes after the callbacks, listeners and actions, so that they are in place for whatever the
    // screen sends as it opens.
    if (ui->DisplayScreenAndEnable(AsciiString(screenName)) == nullptr)
    {
        DEBUG_WARNING("UIDemo> the screen '%s' could not be shown (see above): build it from "
                      "data/ui/screens/%s.xml.",
                      screenName, screenName);
        Stop();
        return false;
    }
    DEBUG_LOG("UIDemo> showing the screen '%s'.", screenName);
    return true;
}

// Input goes first, so the UI updates after this frame's presses have been taken in.
void UIDemo::Update(float dt)
{
    if (!m_running)
    {
        return;
    }
    InputManager::GetInstance().Update(dt);
    UserInterfaceManager::GetInstance()->Update(dt);
}

void UIDemo::Draw()
{
    if (!m_running)
    {
        return;
    }
    // The UI is flat and drawn in layer order over whatever the frame holds: no depth test, both faces,
    // blended by alpha.
    DisplayManager* display = DisplayManager::GetInstance();
    display->SetDepthTest(false);
    display->SetCullMode(CULL_NONE);
    display->SetSrcDestBlend(BLEND_SRCALPHA, BLEND_INVSRCALPHA);
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    std::vector<int> layers = ui->GetLayersInUse();
    // With the depth test off, later drawing covers earlier, so layers go from lowest to highest:
    // {5, 0, 2} is drawn as 0, 2, 5.
    std::sort(layers.begin(), layers.end());
    for (int layer : layers)
    {
        ui->DrawLayer(layer, &kFullDepthRange, true, false);
    }
    // Drawn last so that it lies over every layer.
    ui->DrawOverlayLayer();
}

// May be called at any time and more than once: the first test ends a repeated call, and the steps
// that depend on how far Start got check for that themselves.
void UIDemo::Stop()
{
    if (!m_started)
    {
        return;
    }
    m_started = false;
    InputManager& input = InputManager::GetInstance();
    // The map is missing when Start failed before loading it, for example when the UI project did
    // not load.
    if (input.IsActionMapLoaded(HashStringNoCase(kActionMapName)))
    {
        input.RemoveActionMap(HashStringNoCase(kActionMapName));
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    if (m_listensToTextFields)
    {
        ui->m_onTextInputEdited.Remove(this, &UIDemo::OnTextEdited);
        ui->m_onTextInputFinishedEdit.Remove(this, &UIDemo::OnTextFinished);
        m_listensToTextFields = false;
    }
    if (m_messageLog)
    {
        // Taken off the manager before the reset deletes it; the other way round the manager would
        // be left with a dangling pointer.
        ui->RemoveMessageListener(m_messageLog.get());
        m_messageLog.reset();
    }
    // Also deletes the callbacks handed over in Start, so nothing here deletes them.
    ui->Destroy();
    // The UI's baked texts are gone with it; the fonts go after them.
    if (m_startedFonts)
    {
        FontInterface::GetInstance().Shutdown();
        m_startedFonts = false;
    }
    input.Destroy();
    m_running = false;
}

bool UIDemo::OnClick(InputEvent* event)
{
    (void)event;
    // The position is read from the UI manager, not from the event. The casts below cut the
    // fraction off: 12.7 is logged as 12.
    const Vector2T<float>& at = UserInterfaceManager::GetInstance()->GetPointerPosition();
    DEBUG_LOG("UIDemo> Click at (%d, %d)", int(at.x), int(at.y));
    return true;
}

void UIDemo::OnCommandMessage(const UIMessage& message, UIMessageResponse& response, bool& handled)
{
    (void)response;
    (void)handled; // other listeners see the message too
    // A message without data gives an empty string, so the log call has valid text in either case.
    // The local copy keeps that text alive through the call.
    const AsciiString text = message.data != nullptr ? message.data->ToString() : AsciiString();
    DEBUG_LOG("UIDemo> Message from '%s': %s",
              message.target != nullptr ? message.target->GetId().c_str() : "", text.c_str());
}

void UIDemo::OnTextEdited(ComponentTextInput* field)
{
    DEBUG_LOG("UIDemo> Text field '%s' edited: %s", field->GetId().c_str(), field->GetText().c_str());
}

void UIDemo::OnTextFinished(ComponentTextInput* field)
{
    DEBUG_LOG("UIDemo> Text field '%s' finished: %s", field->GetId().c_str(), field->GetText().c_str());
}

// Leaves the present screen up: the command's two arguments go to the log and nothing else. A null
// owner is logged as an empty id.
int UIDemo::OnShowScreen(Component* owner, const AsciiString& screen, const AsciiString& transition)
{
    DEBUG_LOG("UIDemo> Command 'ShowScreen' from '%s': would show the screen '%s' (transition '%s')",
              owner != nullptr ? owner->GetId().c_str() : "", screen.c_str(), transition.c_str());
    return 0;
}

// Does not end the demo; m_running stays set until Stop is called.
int UIDemo::OnQuit(Component* owner)
{
    DEBUG_LOG("UIDemo> Command 'Quit' from '%s': would end the game",
              owner != nullptr ? owner->GetId().c_str() : "");
    return 0;
}

bool UIDemo::OnJump(InputEvent* event)
{
    (void)event;
    DEBUG_LOG("UIDemo> Jump");
    return true;
}
} // namespace Pulpstrike
