// The start-up steps in their order, and the release at shut-down.
#include "game/gamestartup.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/font/font.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/input/inputmanager.h"
#include "engine/mesh/modelcache.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/platform/platformutilities.h"
#include "engine/sound/soundmanager.h"
#include "engine/startup/system.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/texturemanager.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/modcollision.h"
#include "game/controls/menubutton.h"
#include "game/controls/misscontrol.h"
#include "game/controls/superfruitcontrol.h"
#include "game/controls/superfruitpinata.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/core/steptrace.h"
#include "game/entities/bladesettings.h"
#include "game/entities/bomb.h"
#include "game/entities/fruitlist.h"
#include "game/entities/rope.h"
#include "game/entities/splatpool.h"
#include "game/game.h"
#include "game/gametask/gametask.h"
#include "game/gametask/gametaskservices.h"
#include "game/hud/hud.h"
#include "game/items/itemmanager.h"
#include "game/modes/bonusmanager.h"
#include "game/modes/modecontrol.h"
#include "game/powerups/powerupmanager.h"
#include "game/save/achievementmanager.h"
#include "game/save/highscoremanager.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"
#include "game/screens/localnewsprovider.h"
#include "game/sound/gamesound.h"
#include "game/sound/preloadsounds.h"
#include "game/sound/vomanager.h"
#include "game/utils/particlemanager.h"
#include "game/utils/stringtables.h"

#include <atomic>

namespace Pulpstrike
{
namespace
{
// The logical display, in pixels.
constexpr Vellum::s32 kDisplayWidth = 480;
constexpr Vellum::s32 kDisplayHeight = 320;
// Mouse and keyboard.
constexpr Vellum::u32 kInputDeviceFlags = 14;
constexpr int kLanguageKorean = 11;
constexpr int kLanguageJapanese = 12;
constexpr int kLanguageChinese = 13;
constexpr int kLanguageRussian = 18;
constexpr int kLanguageArabic = 19;

bool IsCjkLanguage(int language)
{
    return language == kLanguageKorean || language == kLanguageJapanese || language == kLanguageChinese;
}
// The host path of the providers' save file holds at most this many bytes.
// The social provider types the game prefers and keeps beside it.
constexpr Vellum::s32 kPreferredProvider = 2;
constexpr Vellum::s32 kSecondaryProvider = 0x20;
// The network task hook's value at start-up.
constexpr int kNetworkHookStartup = 2;

bool s_displayReady = false;

// Replaces hudFont with the baked font; a missing or damaged file is logged and leaves hudFont null, so the
// widgets skip their text.
void LoadHudFont()
{
    delete hudFont;
    hudFont = new Vellum::Font();
    const char* file = GetLanguageHudFontFile(gameWork.language);
    if (!hudFont->Load(file))
    {
        DEBUG_LOG("LoadGame> the HUD font %s could not be loaded; HUD text is left out", file);
        delete hudFont;
        hudFont = nullptr;
    }
}
// The in-play boards' bitmap fonts: entry 0 the caption font, entry 2 the number font, both baked at build
// time; entry 4 is the HUD font (not a copy: the slot only borrows it).
constexpr const char* kCaptionFontFile = "fonts/hudcaption.fnt";
constexpr const char* kNumberFontFile = "fonts/hudnumber.fnt";
constexpr int kCaptionFontSlot = 0;
constexpr int kNumberFontSlot = 2;
constexpr int kHudFontSlot = 4;

// A missing or damaged file is logged and leaves its slot empty, so the text it would print is left out.
void LoadBitmapFont(int slot, const char* file)
{
    Vellum::Font* font = new Vellum::Font();
    if (!font->Load(file))
    {
        DEBUG_LOG("LoadGame> the bitmap font %s could not be loaded; its text is left out", file);
        delete font;
        font = nullptr;
    }
    gameWork.bitmapFonts[slot] = font;
}

void LoadBitmapFonts()
{
    LoadBitmapFont(kCaptionFontSlot, kCaptionFontFile);
    LoadBitmapFont(kNumberFontSlot, kNumberFontFile);
    gameWork.bitmapFonts[kHudFontSlot] = hudFont;
}

// Deletes the fonts the slots own; the HUD font's slot is only emptied.
void UnloadBitmapFonts()
{
    for (int slot = 0; slot < kBitmapFontSlots; ++slot)
    {
        if (slot != kHudFontSlot)
        {
            delete gameWork.bitmapFonts[slot];
        }
        gameWork.bitmapFonts[slot] = nullptr;
    }
}
// The CJK branch makes both fonts itself; the others belong to the font manager's cache.
bool s_fontsOwned = false;

// The particle definitions for the device's speed.
void LoadParticles()
{
    const char* file = IsFastDevice() ? kFastParticleFile : kSlowParticleFile;
    ParticleManager::GetInstance().Load(kParticleFolder, file);
}

// Sound, music and voice-over are on unless the per-game statistic of their "Off" key is set. The keys are
// then taken out of the per-game statistics (each set back to 0), so that a game's statistics start clean.
void ReadAudioOptions()
{
    SaveData* save = gameWork.saveData;
    static const Vellum::u32 s_soundOffId = Vellum::HashStringNoCase("soundOff");
    static const Vellum::u32 s_musicOffId = Vellum::HashStringNoCase("musicOff");
    static const Vellum::u32 s_voOffId = Vellum::HashStringNoCase("voOff");
    gameWork.soundOn = save->GetStat(s_soundOffId) == 0;
    gameWork.musicOn = save->GetStat(s_musicOffId) == 0;
    gameWork.voOn = save->GetStat(s_voOffId) == 0;
    const struct
    {
        const char* name;
        Vellum::u32 id;
    } keys[] = {{"soundOff", s_soundOffId}, {"musicOff", s_musicOffId}, {"voOff", s_voOffId}};
    for (const auto& key : keys)
    {
        save->AddStat(key.name, key.id, -save->GetStat(key.id), false, true);
    }
}

// The assertion report for a font that did not load, under the expression the report names.
void ReportUnloadedFont(const char* expression)
{
    static std::atomic<bool> s_silenced{false};
    if (Vellum::Report::Assertion(expression, expression, __FILE__, __LINE__, s_silenced))
    {
        Vellum::DebugBreak();
    }
}
} // namespace

void Initialise(void* parentWindow, const char* deviceClass)
{
    (void)deviceClass;
    // 1. Platform start-up and the matrix stacks.
    TraceStep("platform");
    Vellum::System::GetInstance().Init();
    Vellum::MatrixStack::GetInstance().ResetAll();
    // 2. The working folder, unnamed, priority 0; read-only, since nothing of the game writes through it.
    TraceStep("mount");
    Vellum::FileSystemManager::GetInstance()->Mount(Vellum::CreateHostFileSystem(nullptr, true), 0, 0);
    // 3. The logical display.
    TraceStep("viewport");
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    display->SetViewport(0, kDisplayHeight, 0, kDisplayWidth);
    // 4. The game's string table for gameWork.language.
    TraceStep("strings");
    InitStringTables();
    LoadStringTables();
    // 5. The social providers' settings, with their save file in the save folder.
    TraceStep("socialSettings");
    Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    char socialSavePath[kSavePathSize];
    GetSavePath(socialSavePath, kSocialSaveFileName, kSavePathSize);
    social.LoadSettings(kSocialSettingsFile, socialSavePath[0] != '\0' ? socialSavePath : nullptr, "SD", 0);
    // 6. Sign-in and login-request listeners.
    TraceStep("signInListeners");
    BindSignInListeners();
    // 7. The preferred and secondary providers, then their start.
    TraceStep("providers");
    LocalNewsProvider::RegisterIfAsked(); // "-localnews FILE" only
    social.SetPreferredProvider(kPreferredProvider);
    social.SetSecondaryProvider(kSecondaryProvider);
    social.InitialiseProviders();
    // 8. The news listener.
    TraceStep("newsListener");
    BindNewsListener();
    // 9. The window.
    TraceStep("window");
    s_displayReady = display->Init(parentWindow, kWindowTitle, false);
    if (!s_displayReady)
    {
        DEBUG_LOG("Initialise> there is no window with a graphics context; the rest of the start-up is left out.");
        return;
    }
    // 10. Display defaults. The scene direction stands for the display's vector setting.
    TraceStep("displayDefaults");
    display->SetClearColour(Colour(0, 0, 0, 255));
    display->SetSceneDirection(Vector3(0.0f, -10.0f, -5.0f));
    // 11. Resource limits: texture manager 2048 and 153600, model cache 158720, the second cache 512000. Only
    // the model cache takes its value here; the others have no limit to set.
    TraceStep("resourceLimits");
    Vellum::ModelCache::GetInstance().Init(158720);
    // 12. Mouse and keyboard.
    TraceStep("input");
    if (Vellum::InputManager::GetInstance().CreateDevices(kInputDeviceFlags) != 0)
    {
        DEBUG_WARNING("Initialise> the mouse and keyboard could not be opened; the game takes no input.");
    }
    // 13. The particles.
    TraceStep("particles");
    LoadParticles();
    // 14. The high-score lists.
    TraceStep("highScores");
    HighscoreManager::GetInstance().Load();
    // 15. The game-wide objects and options.
    TraceStep("gameObjects");
    InitGameObjects();
    // 16. The shop items; the equipped background is shown through the game task's background pair.
    TraceStep("items");
    ItemManager::GetInstance().SetBackgroundSetter(&ApplyItemBackground);
    ItemManager::GetInstance().Load();
    // The power-up list, after the items and the bonus awards and before the first game: the power fruit
    // activate its powers, and saved powers read with the save data come back.
    PowerUpManager::GetInstance().Load();
    // 17. The network status texts.
    TraceStep("statusTexts");
    Vellum::NetworkManager& network = Vellum::NetworkManager::GetInstance();
    for (int i = 0; i < kNetworkStatusTextCount; ++i)
    {
        network.SetStatusText(i, GetLocalisedString(kNetworkStatusKeys[i]));
    }
    // 18. The post and online-choice listeners.
    TraceStep("postListeners");
    BindPostAndOnlineListeners();
    // 19. The network manager's start and online state, and the game task's network hook.
    TraceStep("networkStart");
    network.Start(0);
    network.SetOnlineState(!gameWork.saveData->p2pCancelled);
    GameTaskNetworkHook(kNetworkHookStartup);
    // 20.
    TraceStep("online");
    StartOnline();
    // 21. The camera, pointer flags, clock and projection.
    TraceStep("camera");
    delete gameWork.camera;
    gameWork.camera = new FruitCamera();
    gameWork.pointerPressed = false;
    gameWork.pointerReleased = false;
    gameWork.pointerHeld = false;
    gameWork.pointerPosition = Vector3(0.0f, 0.0f, 0.0f);
    gameWork.timeControl = nullptr;
    gameWork.clockMs = Vellum::u64(Vellum::GetTime());
    gameWork.pointerExtra = false;
    gameWork.camera->SetProjection(1.0f, 10000.0f, 16.95f, 11.3f, 0);
    // 22. The bitmap fonts and the back icon.
    TraceStep("backIcon");
    UnloadBitmapFonts();
    LoadLocalizedTexture(gameWork.backIcon, kBackIconFile);
    LoadHudFont();
    LoadBitmapFonts();
    // 23. The gameplay loaders: the menu buttons' textures with the menus; the fruit list with its models;
    // the splat and slash textures; the bomb models; the super fruit's resources with the play field.
    TraceStep("loaders");
    MenuButton::LoadTextures();
    TraceStep("fruitList");
    LoadFruitList();
    TraceStep("splatTextures");
    LoadSplatTextures();
    TraceStep("slashTextures");
    LoadSlashTextures();
    TraceStep("bombModels");
    LoadBombModels();
    TraceStep("superFruit");
    SuperFruitControl::LoadStatics();
    SuperFruitPinata::LoadStatics();
    LoadRopeTexture();
    LoadChallengeWallTexture();
    // 24. The effects the sound manager loads when it starts.
    TraceStep("sounds");
    PreloadSounds();
    // 25. Fonts and the paint stroke.
    TraceStep("fontsAndStroke");
    LoadFonts();
    LoadPaintStroke();
    // 26. The achievements' pop-up texts.
    TraceStep("achievementTexts");
    AchievementManager::GetInstance().PrepareNotificationTexts();
}

bool IsStartupDisplayReady()
{
    return s_displayReady;
}

void InitGameObjects()
{
    // 1. The game's mode and resume state.
    TraceStep("objects.mode");
    gameWork.gameMode = 0;
    gameWork.resumedFromSave = false;
    // 2. The effect and voice-over players.
    TraceStep("objects.players");
    delete gameWork.gameSound;
    gameWork.gameSound = new GameSound();
    delete gameWork.voManager;
    gameWork.voManager = new VOManager();
    gameWork.resumeGame = false;
    // 3. The save data and its file (a missing or damaged one leaves the defaults).
    TraceStep("objects.saveData");
    delete gameWork.saveData;
    gameWork.saveData = new SaveData();
    LoadSaveData(gameWork.saveData);
    gameWork.gameMode = gameWork.saveData->mode;
    // 4. The start-up values.
    TraceStep("objects.reset");
    ResetGameWork();
    // 5. The audio options live in the per-game statistics: read them, then take them out again.
    TraceStep("objects.options");
    ReadAudioOptions();
    // 6. The blade colours; the achievement list, after the save data, so that unlocked achievements are
    // left out; the bonus awards.
    TraceStep("objects.lists");
    ResetBladeColours();
    AchievementManager::GetInstance().Load();
    BonusManager::GetInstance().Load();
    // 7. The font manager.
    TraceStep("objects.fontManager");
    const float textScale = GetLanguageTextScale(gameWork.language);
    Vellum::FontInterface& fonts = Vellum::FontInterface::GetInstance();
    if (!fonts.IsInitialised() && !fonts.Init(1.0f, textScale, Vellum::s32(Vellum::kTextureAtlasRGBA8), false))
    {
        DEBUG_WARNING("InitGameObjects> the font manager did not start; texts are left out.");
    }
}

void ResetGameWork()
{
    if (gameWork.saveData != nullptr)
    {
        static const Vellum::u32 s_sessionsId = Vellum::HashStringNoCase("sessions");
        gameWork.saveData->AddStat("sessions", s_sessionsId, 1, true, true);
    }
    gameWork.taskIndex = 2;
    const Vector2 screen(GetScreenWidth(), GetScreenHeight());
    gameWork.backgroundLast = screen;
    gameWork.backgroundReset = screen;
    gameWork.backgroundCurrent = screen;
    gameWork.otherPlayerHasStartedGame = false;
    gameWork.hudClosing = false;
    gameWork.bombSize = 50.0f;
    gameWork.gameOverTime = 0.0f;
    gameWork.critHitTime = 0.0f;
    if (gameWork.saveData != nullptr)
    {
        gameWork.criticalChance = gameWork.saveData->critical_chance;
    }
    gameWork.fruitMissed = false;
    gameWork.restartPending = false;
    gameWork.freshSave = true;
    gameWork.signInPending = false;
    gameWork.roundOver = true;
    gameWork.mainScreen = nullptr;
    gameWork.coins = 0;
    gameWork.coinsTotal = 0;
    gameWork.levelStartCoins = 0;
    gameWork.upsideDownScoring = false;
    gameWork.gameTime = 0.0f;
    gameWork.leaderboardConnected = false;
    // A second reset replaces the cache rather than losing it.
    delete gameWork.screenCache;
    gameWork.screenCache = new ScreenCache();
    gameWork.showDebugText = false;
}

const char* GetLanguageFontPath(int language)
{
    if (IsCjkLanguage(language))
    {
        return kCjkFontPath;
    }
    return language == kLanguageRussian || language == kLanguageArabic ? kBigFontPath : nullptr;
}

float GetLanguageTextScale(int language)
{
    return language == kLanguageRussian ? 0.9f : 1.0f;
}

const char* GetLanguageHudFontFile(int language)
{
    switch (language)
    {
    case kLanguageKorean:
        return "fonts/hudfont_korean.fnt";
    case kLanguageJapanese:
        return "fonts/hudfont_japanese.fnt";
    case kLanguageChinese:
        return "fonts/hudfont_chinese.fnt";
    case kLanguageRussian:
        return "fonts/hudfont_russian.fnt";
    case kLanguageArabic:
        return "fonts/hudfont_arabic.fnt";
    default:
        return "fonts/hudfont.fnt";
    }
}

void LoadFonts()
{
    const int language = gameWork.language;
    Vellum::FontInterface& fonts = Vellum::FontInterface::GetInstance();
    const char* languageFont = GetLanguageFontPath(language);
    if (IsCjkLanguage(language))
    {
        gameWork.gangOfFourBigFont = new Vellum::FontCacheObjectTTF(kCjkFontPath, &fonts, 256, 256);
        gameWork.bronic = new Vellum::FontCacheObjectTTF(kCjkFontPath, &fonts, 256, 256);
        s_fontsOwned = true;
    }
    else if (languageFont != nullptr)
    {
        gameWork.gangOfFourBigFont = fonts.LoadFont(languageFont);
        gameWork.bronic = gameWork.gangOfFourBigFont;
        s_fontsOwned = false;
    }
    else
    {
        gameWork.gangOfFourBigFont = fonts.LoadFont(kBigFontPath);
        gameWork.bronic = fonts.LoadFont(kGameFontPath);
        s_fontsOwned = false;
    }
    Vellum::UserInterfaceManager::GetInstance()->SetFontOverridePath(languageFont != nullptr ? languageFont : "");
    if (!gameWork.gangOfFourBigFont->IsLoaded())
    {
        ReportUnloadedFont("gameWork.gangOfFourBigFont->m_loaded");
    }
    if (!gameWork.bronic->IsLoaded())
    {
        ReportUnloadedFont("gameWork.bronic->m_loaded");
    }
    // One font drawing both needs no fallback (and must not fall back on itself).
    if (gameWork.bronic != gameWork.gangOfFourBigFont)
    {
        gameWork.bronic->AddFallbackFont(gameWork.gangOfFourBigFont);
    }
}

void ReleaseFonts()
{
    // Fonts of the manager's cache go with its shut-down; the CJK branch's are the game's own.
    if (s_fontsOwned)
    {
        delete gameWork.gangOfFourBigFont;
        delete gameWork.bronic;
    }
    gameWork.gangOfFourBigFont = nullptr;
    gameWork.bronic = nullptr;
    s_fontsOwned = false;
}

void LoadPaintStroke()
{
    gameWork.paintStroke = Vellum::TextureManager::GetInstance().Load(kPaintStrokeFile);
    gameWork.paintStrokeColour = Colour(111, 70, 30, 255);
    MissControl::Preload();
}

void UnloadGame()
{
    TraceStep("highScores");
    HighscoreManager::GetInstance().DeleteLists();
    TraceStep("network");
    Vellum::NetworkManager::GetInstance().Shutdown();
    // The menu buttons' textures; the mode screen's, the shop's and the leaderboard screen's resources go
    // with their screens; the super fruit's rope texture and the challenge walls' go here.
    TraceStep("screenResources");
    MenuButton::UnloadTextures();
    ReleaseRopeTexture();
    ReleaseChallengeWallTexture();
    gameWork.bitmapFonts[kHudFontSlot] = nullptr;
    SuperFruitPinata::UnloadStatics();
    SuperFruitControl::UnloadStatics();
    delete hudFont;
    hudFont = nullptr;
    TraceStep("achievements");
    AchievementManager::GetInstance().Release();
    TraceStep("items");
    ItemManager::GetInstance().Release();
    PowerUpManager::GetInstance().Release();
    // A game still in play at exit leaves its mode controller.
    DeleteModeControl();
    TraceStep("objects");
    delete gameWork.hud;
    gameWork.hud = nullptr;
    delete gameWork.camera;
    gameWork.camera = nullptr;
    UnloadBitmapFonts();
    delete gameWork.saveData;
    gameWork.saveData = nullptr;
    delete gameWork.gameSound;
    gameWork.gameSound = nullptr;
    TraceStep("screenCache");
    delete gameWork.screenCache;
    gameWork.screenCache = nullptr;
    TraceStep("backIcon");
    gameWork.backIcon = nullptr;
    gameWork.paintStroke = nullptr;
    TraceStep("mounts");
    Vellum::FileSystemManager::GetInstance()->UnmountAll();
    TraceStep("particles");
    ParticleManager::GetInstance().Unload();
    TraceStep("strings");
    UnloadStringTables();
    // The play field's resources: bombs, fruit, splats, slashes.
    TraceStep("bombResources");
    ReleaseBombResources();
    TraceStep("fruitResources");
    FreeFruitData();
    TraceStep("splatResources");
    UnloadSplats();
    TraceStep("slashResources");
    UnloadSlashTextures();
    TraceStep("input");
    Vellum::InputManager::GetInstance().Destroy();
    TraceStep("caches");
    Vellum::ModelCache::GetInstance().ReleaseAll();
    TraceStep("social");
    Vellum::SocialNetworkManager::GetInstance().Shutdown();
    // The voice-over player's instances belong to the sound manager, so it goes first (its lines would
    // otherwise be reported as leaks); then the sound manager, started by the game task, before the platform.
    delete gameWork.voManager;
    gameWork.voManager = nullptr;
    Vellum::SoundManager::GetInstance()->Shutdown();
    // The fonts' glyph atlases are GL textures: deleted while their context is current.
    TraceStep("fonts");
    ReleaseFonts();
    TraceStep("fontManager");
    Vellum::FontInterface::GetInstance().Shutdown();
    // Made first, ended last: the display (every GL object left goes with its context, then the window),
    // then the platform.
    TraceStep("display");
    Vellum::DisplayManager::GetInstance()->Shutdown();
    Vellum::System::GetInstance().Shutdown();
    s_displayReady = false;
}
} // namespace Pulpstrike
