// The menu screens' shared wiring, effects, audio options and web pages.
#include "game/screens/menuwiring.h"

#include "engine/debug/debugreport.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/ifilesystem.h"
#include "engine/math/random.h"
#include "engine/platform/dialogmanager.h"
#include "engine/platform/platformutilities.h"
#include "engine/types/registeredvar/registeredvarhandle.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/components/componentbuttontoggle.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/components/componentbackgroundcontrol.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/hud/tutorialcontrol.h"
#include "game/items/itemmanager.h"
#include "game/save/savedata.h"
#include "game/screens/componentfruit.h"
#include "game/sound/gamesound.h"
#include "game/sound/vomanager.h"
#include "game/utils/stringtables.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace Pulpstrike
{
namespace
{
// Gives the menu screens null-tolerant helpers over the UI tree, the sound, the save data and the
// game task. The Bind functions look a child up by path, check its type and replace its handlers,
// while the option setters write the flag in gameWork first and then tell whichever subsystem
// exists. OpenMenuPage joins the page variables with the shipped files: a set address wins, and
// otherwise the file is located on the host and opened. Shared state lives in gameWork and in the
// handles PageVariable keeps.
Vellum::Component* Find(Vellum::Component* screen, const char* path)
{
    return screen != nullptr ? screen->GetComponent(Vellum::AsciiString(path)) : nullptr;
}

// A menu's screen that lacks a child it binds: noted, and the child is skipped.
void NoteMissing(Vellum::Component* screen, const char* path, const char* kind)
{
    if (screen != nullptr)
    {
        DEBUG_LOG("MenuWiring> \"%s\" has no %s at \"%s\"; it is skipped", screen->GetId().c_str(), kind, path);
    }
}

// The page variables, registered on first use, each empty by default.
Vellum::RegisteredVarHandle<Vellum::AsciiString>* PageVariable(const char* variable)
{
    using Handle = Vellum::RegisteredVarHandle<Vellum::AsciiString>;
    static const char* const s_names[] = {kPromoPageVariable,   kPrivacyPageVariable, kMoreGamesPageVariable,
                                          kTwitterPageVariable, kTwitterAppVariable,  kFacebookPageVariable};
    // Indexed in step with s_names; an entry stays null until its variable is first read or set.
    static std::unique_ptr<Handle> s_handles[std::size(s_names)];
    for (size_t i = 0; i < std::size(s_names); ++i)
    {
        if (variable != nullptr && std::strcmp(variable, s_names[i]) == 0)
        {
            if (!s_handles[i])
            {
                s_handles[i] = std::make_unique<Handle>(Vellum::AsciiString(s_names[i]), Vellum::AsciiString());
            }
            return s_handles[i].get();
        }
    }
    return nullptr;
}
} // namespace

// Clearing both commands and listeners first leaves the handler as the only one, so a screen taken
// from the cache can be bound again and one cut still calls it once. Null comes back when the
// child is absent or is not a ComponentFruit.
Vellum::Component* BindFruit(Vellum::Component* screen, const char* path, const FruitHandler& handler)
{
    Vellum::Component* found = Find(screen, path);
    ComponentFruit* fruit = found != nullptr ? found->Cast<ComponentFruit>() : nullptr;
    if (fruit != nullptr)
    {
        fruit->GetSliceEvent().ClearCommands();
        fruit->GetSliceEvent().GetListeners().Clear();
        fruit->GetSliceEvent().Add(handler);
    }
    else
    {
        NoteMissing(screen, path, "fruit");
    }
    return fruit;
}

Vellum::Component* BindButton(Vellum::Component* screen, const char* path, const ButtonHandler& handler)
{
    Vellum::Component* found = Find(screen, path);
    Vellum::ComponentButton* button = found != nullptr ? found->Cast<Vellum::ComponentButton>() : nullptr;
    if (button != nullptr)
    {
        button->m_onButtonPressed.ClearCommands();
        button->m_onButtonPressed.GetListeners().Clear();
        button->m_onButtonPressed.Add(handler);
    }
    else
    {
        NoteMissing(screen, path, "button");
    }
    return button;
}

Vellum::Component* BindToggle(Vellum::Component* screen, const char* path, const ToggleHandler& handler)
{
    Vellum::Component* found = Find(screen, path);
    Vellum::ComponentButtonToggle* toggle = found != nullptr ? found->Cast<Vellum::ComponentButtonToggle>() : nullptr;
    if (toggle != nullptr)
    {
        toggle->m_onCheckChanged.ClearCommands();
        toggle->m_onCheckChanged.GetListeners().Clear();
        toggle->m_onCheckChanged.Add(handler);
    }
    else
    {
        NoteMissing(screen, path, "toggle");
    }
    return toggle;
}

void SetToggle(Vellum::Component* screen, const char* path, bool checked)
{
    Vellum::Component* found = Find(screen, path);
    if (Vellum::ComponentButtonToggle* toggle = found != nullptr ? found->Cast<Vellum::ComponentButtonToggle>() : nullptr)
    {
        toggle->SetChecked(checked);
    }
}

void PlayMenuEffect(const char* name)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
    }
}

// The seed is the clock value kept in gameWork, so two calls at the same value restart the same
// sequence.
void ReseedSharedRandom()
{
    Vellum::Math::GetGlobalRandom().SetSeed(static_cast<Vellum::u32>(gameWork.clockMs));
}

void DismissTutorialHint()
{
    if (TutorialControl* hint = gameWork.tutorialControl)
    {
        // The hint's own current target is passed back to it, so whatever it points at is the one
        // forgotten.
        hint->ForgetTarget(hint->GetTarget());
    }
}

void PlayChildAnimation(Vellum::Component* screen, const char* path, const char* animation)
{
    if (Vellum::Component* child = Find(screen, path))
    {
        child->PlayAnimation(Vellum::AsciiString(animation), true);
    }
}

// The wanted state is stored even when neither the UI nor the sound exists. The UI takes the
// opposite sense, so on = true becomes SetSoundOff(false). StopAll runs for both values, so
// turning the sound on also stops what was playing.
void SetSoundOption(bool on)
{
    DEBUG_LOG("SetSoundOption> sound %s", on ? "on" : "off");
    gameWork.soundOn = on;
    if (Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance())
    {
        ui->SetSoundOff(!on);
    }
    if (GameSound* sound = gameWork.gameSound)
    {
        sound->SetEnabled(on);
        sound->StopAll();
    }
}

void SetMusicOption(bool on)
{
    DEBUG_LOG("SetMusicOption> music %s", on ? "on" : "off");
    // Only the flag changes here; no player is told, so the effect depends on code that reads
    // musicOn.
    gameWork.musicOn = on;
}

void SetVoiceOption(bool on)
{
    DEBUG_LOG("SetVoiceOption> voice %s", on ? "on" : "off");
    gameWork.voOn = on;
    if (VOManager* voice = gameWork.voManager)
    {
        voice->SetEnabled(on);
        voice->Stop();
    }
}

// Returns a copy. An unknown name and a variable never set both give an empty string, which
// OpenMenuPage takes as no address; asking also registers a known variable.
Vellum::AsciiString GetMenuPage(const char* variable)
{
    const auto* handle = PageVariable(variable);
    return handle != nullptr ? static_cast<const Vellum::AsciiString&>(*handle) : Vellum::AsciiString();
}

// An unknown or null name is ignored without a log line. Setting an empty address brings back the
// shipped page where there is one.
void SetMenuPage(const char* variable, const Vellum::AsciiString& address)
{
    if (auto* handle = PageVariable(variable))
    {
        *handle = address;
    }
}

// Three of the six page variables have a file behind them, two of them sharing kGamePageFile. For
// the others null means that an unset address leaves nothing to open.
const char* GetShippedPage(const char* variable)
{
    if (variable == nullptr)
    {
        return nullptr;
    }
    if (std::strcmp(variable, kPrivacyPageVariable) == 0)
    {
        return kPrivacyPageFile;
    }
    if (std::strcmp(variable, kPromoPageVariable) == 0 || std::strcmp(variable, kMoreGamesPageVariable) == 0)
    {
        return kGamePageFile;
    }
    return nullptr;
}

namespace
{
// The absolute host path of a file of the data mount (the name under the working folder when the mount is not
// on the host's disk), as the player would look for it.
std::string DataHostPath(const char* name)
{
    std::string path;
    static const Vellum::u32 s_baseId = Vellum::HashStringNoCase("base");
    Vellum::IFileSystem* mount = Vellum::FileSystemManager::GetInstance()->Find(s_baseId);
    if (mount == nullptr || !mount->GetHostPath(name, path))
    {
        // Overwrites whatever a failed GetHostPath may have left in path.
        path = name;
    }
    // This form of absolute reports a failure through the error code, and the path is then
    // returned as it was. lexically_normal only edits the text, turning
    // "/game/./data/../page.html" into "/game/page.html" without looking at the disk.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// Tells the player that the page could not be opened, and where it is to be read.
void ShowNoOpener(const std::string& path)
{
    const std::string message = std::string(MenuString("PAGE_NO_OPENER")) + "\n" + path;
    Vellum::DialogManager& dialogs = Vellum::DialogManager::GetInstance();
    Vellum::OneButtonDialogRequest request{MenuString("PAGE_NO_OPENER_TITLE"), message.c_str(),
                                           MenuString("GEN_OK"), Vellum::DialogButtonCallback(), true};
    // Null with an empty queue means the dialog is neither showing nor waiting, and only then does
    // the message go to the log; null with entries in the queue is taken as waiting its turn.
    if (dialogs.ShowDialog1(request) == nullptr && dialogs.GetQueue().empty())
    {
        DEBUG_LOG("OpenMenuPage> %s", message.c_str());
    }
}
} // namespace

// A set address is tried alone: if OpenURL fails there is no second try with the shipped file.
// True is returned only when OpenURL succeeds or the local page reports Opened.
bool OpenMenuPage(const char* variable)
{
    const Vellum::AsciiString address = GetMenuPage(variable);
    if (address.IsEmpty())
    {
        const char* shipped = GetShippedPage(variable);
        if (shipped == nullptr)
        {
            // A null pointer must not reach %s, hence the empty text for a null variable.
            DEBUG_LOG("OpenMenuPage> no address is set (%s); nothing to open",
                      variable != nullptr ? variable : "");
            return false;
        }
        const std::string path = DataHostPath(shipped);
        switch (Vellum::OpenLocalPage(path.c_str()))
        {
        case Vellum::OpenPageResult::Opened:
            return true;
        case Vellum::OpenPageResult::Missing:
            DEBUG_LOG("OpenMenuPage> the page %s is missing; nothing to open", path.c_str());
            return false;
        case Vellum::OpenPageResult::NoOpener:
            ShowNoOpener(path);
            return false;
        }
        return false;
    }
    if (!Vellum::OpenURL(address.c_str()))
    {
        DEBUG_LOG("OpenMenuPage> %s could not be opened", address.c_str());
        return false;
    }
    return true;
}

void AddMenuStat(const char* name, bool lifetime)
{
    if (gameWork.saveData != nullptr)
    {
        // The hash ignores case, so names that differ only in case hash alike; the count goes up
        // by 1 per call.
        gameWork.saveData->AddStat(name, Vellum::HashStringNoCase(name), 1, lifetime, true);
    }
}

void ResetGameStats()
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->ResetGameStats();
    }
}

void ClearResumeState()
{
    // Cleared even without save data, so the flag is off in this run too. hasGameState is changed
    // in memory only; no save is made here.
    gameWork.resumeGame = false;
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->hasGameState = false;
    }
}

void SaveGameWithoutResume()
{
    GetGameTaskCalls().SaveGame(false);
}

const char* MenuString(const char* key)
{
    return GetLocalisedString(key);
}

bool HasUnseenShopItems()
{
    return ItemManager::GetInstance().HasUnseenItems();
}

void ResetBackgroundTracking(Vellum::Component* screen, const char* path)
{
    Vellum::Component* found = Find(screen, path);
    if (auto* background = found != nullptr ? found->Cast<ComponentBackgroundControl>() : nullptr)
    {
        background->ResetTracking();
    }
}

// The menus keep no copy of the choice: this and SetMenuNetwork both go straight to the game
// task's calls.
int GetMenuNetwork()
{
    return GetGameTaskCalls().GetPreferredNetworkIndex();
}

void SetMenuNetwork(int network)
{
    GetGameTaskCalls().SetPreferredNetwork(network, false);
}
} // namespace Pulpstrike
