// The game's one global state record, gameWork: the mode and its controller, the score and coins of the game
// in play, the pause, menu and game-over state, the frame times, the service objects the game owns, the
// pointer and background-follow positions, the fonts and the developer switches. Every part of the game
// reads and writes it on the main thread, without locks.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/stringtable/stringtable.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
class Font;
class FontCacheObjectTTF;
class INewsFeed;
} // namespace Vellum

namespace Pulpstrike
{
class BaseModeControl;
class DeveloperMenu;
class FruitCamera;
class GameSound;
class HUD;
class MainScreen;
class SaveData;
class ScreenCache;
class TimeControl;
class TutorialControl;
class VOManager;

// Players of one game; this build is single-player.
inline constexpr int MAX_PLAYERS = 1;
// Slots of the touch positions.
inline constexpr int kTouchSlots = 16;
// Bitmap-font slots: eight single fonts, a group of four and one more. Start-up fills entries 0 (caption), 2
// (number) and 4 (the HUD font, borrowed).
inline constexpr int kBitmapFontSlots = 13;

// Plain data: every field is zero (false, null, empty) at construction unless a value is given. "Owned"
// pointers are created at start-up and deleted by the unload; the record itself only releases its smart
// pointers, the string table and the colour when the process ends. Times are seconds unless a field says
// otherwise; positions are virtual-screen units (320 high, origin at the screen centre, y up).
struct GameWork
{
    GameWork() = default;
    GameWork(const GameWork&) = delete;
    GameWork& operator=(const GameWork&) = delete;

    // ---- mode and task state ----
    BaseModeControl* modeControl = nullptr; // owned; replaced through CreateModeControl
    int screenState = 0;                    // kept by the menu screens and the developer menu
    bool versionChanged = false;            // the save file was written by another version
    Vellum::u8 taskIndex = 0;               // the task the frame driver is asked to run (0 to 2)
    bool paused = false;
    Vellum::u8 language = 0; // 0 default, 2 fr, 3 es, 4 de, 5 it, 11 ko, 12 ja, 13 zh, 14 spa, 15 pl, 16 pt,
                             // 17 br, 18 ru, 19 ar
    bool roundOver = false;  // no game is in play (menus, after game over)
    int gameMode = 0;        // 0 classic, 1 challenge (4 and 5 are known to AddScore)
    bool screenTransitionFlag = false; // flipped by two menu-screen transitions
    bool leaderboardConnected = false;
    bool restartPending = false;
    bool fruitMissed = false; // the classic mode counted a dropped fruit
    bool hudClosing = false;  // true while HUD::Clear runs (controls with children let the HUD delete them)
    bool slowMotionStep = false;
    float restartCountdown = 0.0f;
    float menuTransition = 0.0f;  // -1 while the menus show, 0 to 1 towards play
    float gameOverTime = 0.0f;    // the game-over sequence timer; 0 when none runs
    bool missControlFlag = false; // read by the miss pop-ups; nothing sets it

    // ---- score and coins ----
    int score = 0;
    int coins = 0;
    int coinsTotal = 0;      // coins ever earned
    int levelStartCoins = 0; // coins at the start of the current game
    float critHitTime = 0.0f;
    int criticalChance = 0;

    // ---- frame times ----
    float scaledFrameTime =
        0.0f;                  // this update's clamped and scaled time; in a render, the time since the last
    float rawFrameTime = 0.0f; // as handed to the driver

    // ---- owned services, options and fonts ----
    HUD* hud = nullptr; // owned
    bool soundOn = false;
    bool musicOn = false;
    bool voOn = false;
    bool resumedFromSave = false;
    FruitCamera* camera = nullptr;                    // owned
    SaveData* saveData = nullptr;                     // owned
    Vellum::Font* bitmapFonts[kBitmapFontSlots] = {}; // owned; null unless set
    float bombSize = 0.0f;
    float bombCollision = 0.0f;

    // ---- pointer, touches and background follow ----
    Vector3 pointerPosition{0.0f, 0.0f, 0.0f};
    bool pointerPressed = false;
    bool pointerReleased = false;
    bool pointerHeld = false;
    bool pointerExtra = false;             // cleared by the reset and the start of a game; nothing sets it
    Vector2 backgroundLast{0.0f, 0.0f};    // the follow position at the last game update
    Vector2 backgroundCurrent{0.0f, 0.0f}; // set by the background control each frame
    Vector2 backgroundReset{0.0f, 0.0f};   // the position it was last reset to
    Vector2 backgroundDelta{0.0f, 0.0f};   // current minus last, per update
    Vector3 touches[kTouchSlots] = {};

    // ---- screens and controls ----
    MainScreen* mainScreen = nullptr;
    TutorialControl* tutorialControl = nullptr;
    int totalPoints = 0; // the lifetime statistic "all" after the last counted AddScore
    Vellum::SmartPtr<Vellum::Texture> backIcon;
    TimeControl* timeControl = nullptr;
    float hudSlideOffset = 0.0f; // -1 to 1, 0 while the in-play HUD is in place
    GameSound* gameSound = nullptr; // owned
    VOManager* voManager = nullptr; // owned
    bool resumeGame = false;        // a saved game in progress waits to be resumed

    // A running clock in milliseconds: the calendar time in seconds at start-up, then advanced by every
    // update by the scaled frame time in milliseconds. A seed and time stamp, not a wall clock.
    Vellum::u64 clockMs = 0;
    bool freshSave = false;
    bool signInPending = false;
    bool otherPlayerHasStartedGame = false;

    float notificationDelay = 0.0f; // counts down while above 0
    bool upsideDownScoring = false;
    float gameTime = 0.0f; // time played in the current game
    // Set by every new game (the waves' reset) and cleared by the waves once the game has been played for
    // more than WaveManager::kRetryWindow seconds.
    bool retryWindow = false;
    Vellum::StringTable stringTables;
    DeveloperMenu* developerMenu = nullptr; // owned
    bool showDebugText = false;

    // ---- developer switches ----
    int developerResult = 0; // 0 normal, 1 force pass, 2 force fail
    bool infinitePinataTime = false;
    bool drawCollision = false;
    bool stashUnlocked = false;

    int challengeLoadOption = 0;  // 0 or 1, set by the mode screen for the challenge controller's loader
    bool cancelRequested = false; // cleared at the start of every driver update
    Vellum::INewsFeed* newsFeed = nullptr;
    Vellum::FontCacheObjectTTF* gangOfFourBigFont = nullptr; // owned
    Vellum::FontCacheObjectTTF* bronic = nullptr;            // owned
    Vellum::SmartPtr<Vellum::Texture> paintStroke;
    ScreenCache* screenCache = nullptr; // owned
    Colour paintStrokeColour;           // opaque black until start-up sets it
};

// The one record, with static storage duration (built before main, destroyed after it).
extern GameWork gameWork;

// The HUD widgets' text font (labels, list rows, scores): a bitmap font, owned; null until start-up loads it,
// and every widget skips its text while it is null.
extern Vellum::Font* hudFont;
} // namespace Pulpstrike
