// The game object's construction, hooks and the free accessors over it.
#include "game/game.h"
#include "game/gametask/hudgallery.h"
#include "game/screens/localnewsprovider.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/input/inputmanager.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/sound/soundmanager.h"
#include "engine/startup/applicationevents.h"
#include "engine/startup/applicationfilesystems.h"
#include "engine/texture/texture2d.h"
#include "engine/texture/texturemanager.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/debug/wavedemo.h"
#include "game/gamestartup.h"
#include "game/gametask/framedriver.h"
#include "game/gametask/frontend.h"
#include "game/gametask/gametask.h"
#include "game/gametask/gametaskservices.h"
#include "game/hud/hud.h"
#include "game/screens/gamedialog.h"
#include "game/screens/playrequest.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/wavemanager/wavemanager.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
// Connects the application's start-up, suspend, resume, cancel and shutdown hooks to the game's
// own parts, and offers free functions over the running game. The constructor records the object
// here and the destructor clears it; while it is null, the accessors that read it answer null,
// false, 0 or an empty string. SelectLanguage settles the language and the device speed from the
// command line and the device class, Init sets up the tasks, splash texture and dialogs, and
// Shutdown takes these down before the game is unloaded. Suspend and Resume act only once the
// front end is ready.
Game* s_game = nullptr;

// Social provider types the game asks about.
constexpr Vellum::s32 kProviderLocal = 2;
constexpr Vellum::s32 kProviderSecondLocal = 64;
constexpr Vellum::s32 kProvider512 = 512;

void CopyText(char (&field)[256], const char* text)
{
    // strncpy writes no terminator when the text fills the count, so the last byte is set by hand.
    // Text longer than 255 characters is cut.
    std::strncpy(field, text, sizeof(field) - 1);
    field[sizeof(field) - 1] = '\0';
}
} // namespace

Game::Game()
{
    s_game = this;
    SetRunningGame(this);
    Vellum::ApplicationEvents::GetInstance().onRequestPermission.Add(this, &Game::OnOrientationQuery);
}

Game::~Game()
{
    // The event outlives the object: a listener left behind would call a deleted game.
    Vellum::ApplicationEvents::GetInstance().onRequestPermission.Remove(this, &Game::OnOrientationQuery);
    m_splashTexture = nullptr;
    // Only the game still recorded clears the pointers: if a second Game was made meanwhile,
    // destroying the first leaves the second in place.
    if (s_game == this)
    {
        s_game = nullptr;
        SetRunningGame(nullptr);
    }
}

const char* Game::GetVersion()
{
    return PULPSTRIKE_VERSION;
}

bool Game::SetDeviceModel(const char* model, const char* osVersion)
{
    if (model != nullptr)
    {
        const bool oldModel = std::strcmp(model, "iPhone 1G") == 0 || std::strcmp(model, "iPhone 3G") == 0 ||
                              std::strcmp(model, "iPod Touch 1G") == 0;
        // Compares only the first character of the version: on this model "3.1.3" counts as old
        // and "4.2.1" does not. The model names must match exactly.
        const bool oldTouch2 =
            std::strcmp(model, "iPod Touch 2G") == 0 && osVersion != nullptr && osVersion[0] <= '3';
        if (oldModel || oldTouch2)
        {
            // The flag is only raised here, so a later call with another model does not lower it.
            m_oldDevice = true;
        }
    }
    // A null argument leaves the text stored earlier as it is; model and version are kept
    // independently of each other.
    if (osVersion != nullptr)
    {
        CopyText(m_osVersion, osVersion);
    }
    if (model != nullptr)
    {
        CopyText(m_deviceModel, model);
    }
    return VellumGame::SetDeviceModel(model, osVersion);
}

void Game::CreateFileSystems(const char* basePath, const char* savePath, Vellum::s32 reserved)
{
    (void)reserved;
    Vellum::MountApplicationFileSystems(basePath, savePath);
}

void Game::ResetGame(Vellum::s32 mode)
{
    (void)mode;
    // Without a HUD the call does nothing at all, so the waves are not reset either.
    if (gameWork.hud == nullptr)
    {
        return;
    }
    gameWork.hud->CloseAll();
    WaveManager::GetInstance().Reset(true);
}

void Game::SelectLanguage(Vellum::s32 argc, char** argv)
{
    DEBUG_LOG_DETAIL("Localizing to %s.", GetLanguage());
    if (WantsWaveDemo(argc, argv))
    {
        RequestWaveDemo(true);
    }
    ParsePlayRequest(argc, argv);
    // The option counts only as the first argument, with the code as the second, as in "-lang fr";
    // argc must be above 2 for argv[2] to be there. Five characters are compared, so a longer word
    // starting with "-lang" is accepted too.
    if (argc > 2 && std::strncmp(argv[1], "-lang", 5) == 0)
    {
        SetLanguage(argv[2]);
    }
    // Taken after the option above has had its say, because the index comes from the language now
    // set: "fr" gives 2.
    gameWork.language = Vellum::u8(LanguageIndexFromCode(GetLanguage()));
    // A device class starting with S, in either case, makes the second argument of SetDevice
    // false. An empty class counts as not slow, and is tested first so that character 0 is there
    // to read.
    const bool slow = !m_deviceClass.empty() && (m_deviceClass[0] == 'S' || m_deviceClass[0] == 's');
    SetDevice("PC", !slow);
}

// Looks for an exact, case-sensitive match. "zh-Hant" gives 13, while "fr-FR" is not in the table
// and gives 0, as null does; 0 is free for this because the table's numbers start at 1.
int LanguageIndexFromCode(const char* code)
{
    struct Entry
    {
        const char* code;
        int index;
    };
    // Every language the string table is written in: the device's codes and the short codes of -lang.
    // Chinese is one table, whatever the script the device names.
    static constexpr Entry kLanguages[] = {
        {"en-GB", 1}, {"fr", 2},  {"es", 3},       {"de", 4},       {"it", 5},   {"nl", 6},   {"sv", 7},
        {"da", 8},    {"no", 9},  {"fi", 10},      {"ko", 11},      {"ja", 12},  {"zh", 13},  {"zh-Hant", 13},
        {"zh-Hans", 13}, {"spa", 14}, {"pl", 15}, {"pt", 16},      {"br", 17},  {"ru", 18},  {"ar", 19},
    };
    if (code == nullptr)
    {
        return 0;
    }
    for (const Entry& entry : kLanguages)
    {
        if (std::strcmp(code, entry.code) == 0)
        {
            return entry.index;
        }
    }
    return 0;
}

void Game::Init(Vellum::s32 argc, char** argv)
{
    HudGallery::NoteCommandLine(argc, argv);
    LocalNewsProvider::NoteCommandLine(argc, argv);
    // The game task runs whichever task is asked for.
    for (int task = 0; task < kTaskCount; ++task)
    {
        SetTaskOperations(task, GameTask());
    }
    Initialise(nullptr, m_deviceClass.c_str());
    TakeSplashTexture(IsStartupDisplayReady());
    // Questions are asked in the game's own window when there is one to answer them in; a headless run keeps
    // the platform's answer without a display.
    const Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    GameDialog::Install(display != nullptr && display->GetNativeWindow() != 0);
    m_initialised = true;
}

void Game::TakeSplashTexture(bool canLoad)
{
    // The texture start-up already holds is preferred, and the file is loaded only when there is
    // none and canLoad is true; otherwise the member stays null. The reference is taken before
    // SetSplashTexture is given an empty pointer, so the texture is held throughout the hand-over.
    m_splashTexture = GetSplashTexture();
    if (m_splashTexture == nullptr && canLoad)
    {
        m_splashTexture = Vellum::TextureManager::GetInstance().Load(kSplashTextureFile);
    }
    SetSplashTexture(Vellum::SmartPtr<Vellum::Texture2D>());
}

void Game::Shutdown()
{
    // Open dialogs are closed while the game's own dialogs are still installed. The task is left
    // and the splash reference dropped before UnloadGame, so this object does not hold the texture
    // through the unload.
    GameDialog::CloseAll();
    GameDialog::Install(false);
    ExitGameTask();
    m_splashTexture = nullptr;
    UnloadGame();
}

void Game::Suspend()
{
    if (!IsFrontEndReady())
    {
        return;
    }
    Vellum::InputManager::GetInstance().NotifyWindowChanged();
    if (gameWork.gameSound != nullptr)
    {
        // The game's sounds are paused before the output under them is suspended; Resume goes the
        // other way round, output first.
        gameWork.gameSound->PauseAll();
    }
    Vellum::SoundManager::GetInstance()->SuspendOutput();
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->DropScrollingTouches();
    }
}

void Game::Resume()
{
    if (!IsFrontEndReady())
    {
        return;
    }
    if (gameWork.gameSound != nullptr)
    {
        Vellum::SoundManager::GetInstance()->ResumeOutput();
        gameWork.gameSound->ResumeAll();
    }
    // Comes last, after the output has been resumed, and does not depend on there being a game
    // sound object.
    MusicPlayer::GetInstance().Restart();
}

void Game::SaveState()
{
    SaveOnSuspend();
}

void Game::OnComponentBuildersRegistered()
{
    RegisterGameComponentBuilders();
}

void Game::OnCancel()
{
    DEBUG_LOG("Process Cancelled Event");
    SetCancelRequested();
}

void Game::OnOrientationQuery(int orientation, bool* allowed)
{
    // This listener can only refuse: for 2 and 3 it leaves the flag untouched rather than setting
    // it to true, so a refusal already stored there stands.
    if (allowed != nullptr && orientation != 2 && orientation != 3)
    {
        *allowed = false;
    }
}

Game* GetGame()
{
    return s_game;
}

bool IsOldDevice()
{
    return s_game != nullptr && s_game->IsOldDevice();
}

const char* GetVersionTextOfGame()
{
    // An empty string rather than null, so the text can be printed without a test; the other text
    // accessors below do the same.
    return s_game != nullptr ? s_game->GetVersionText() : "";
}

Vellum::s32 GetVersionNumberOfGame()
{
    // 0 also stands for no game, here and in the other number accessors.
    return s_game != nullptr ? s_game->GetVersionNumber() : 0;
}

const char* GetFormattedVersionOfGame()
{
    return s_game != nullptr ? s_game->GetFormattedVersion() : "";
}

Vellum::s32 GetVersionMajorOfGame()
{
    return s_game != nullptr ? s_game->GetMajor() : 0;
}

Vellum::s32 GetVersionMinorOfGame()
{
    return s_game != nullptr ? s_game->GetMinor() : 0;
}

Vellum::s32 GetVersionBuildOfGame()
{
    return s_game != nullptr ? s_game->GetBuild() : 0;
}

int GetReservedValueOfGame()
{
    return s_game != nullptr ? s_game->GetReservedValue() : 0;
}

const char* GetDeviceModelOfGame()
{
    return s_game != nullptr ? s_game->GetDeviceModelText() : "";
}

const char* GetOsVersionOfGame()
{
    return s_game != nullptr ? s_game->GetOsVersionText() : "";
}

bool IsSignedInToSocial()
{
    const Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    // Being signed in to either of the two provider types is enough.
    return social.IsProviderSignedIn(kProviderLocal) || social.IsProviderSignedIn(kProviderSecondLocal);
}

bool IsSocialProvider512Ready()
{
    return Vellum::SocialNetworkManager::GetInstance().IsProviderSignedIn(kProvider512);
}

void LoginSocialProvider512()
{
    // Only asks for the sign-in; IsSocialProvider512Ready tells whether the provider is signed in.
    Vellum::SocialNetworkManager::GetInstance().RequestSignIn(kProvider512);
}

bool IsLocalUserReady()
{
    const Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    const Vellum::ISocialNetworkUser* user = social.GetLocalUser();
    // The user's own state counts only when the local provider is the preferred one and has a
    // user. In every other case the answer is true, so true does not prove that there is a user.
    if (social.GetPreferredProviderType() == kProviderLocal && user != nullptr)
    {
        return user->IsReady();
    }
    return true;
}
} // namespace Pulpstrike
