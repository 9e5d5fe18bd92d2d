// The game's one-time start-up before the first frame and its release after the last: platform, file
// systems, window and display defaults, input, the game-wide objects, the camera, fonts and the paint stroke.
// Its 26 steps run in a fixed order; the user interface comes up later, on the game task's first entry.
#pragma once

#include "engine/network/socialnetworking/socialnetworktypes.h"

namespace Vellum
{
class INewsFeed;
class ISocialNetworkUser;
} // namespace Vellum

namespace Pulpstrike
{
// The start-up, from Game::Init. parentWindow goes to the display's window creation (null: a top-level
// window); deviceClass is not used. When the window or its graphics context cannot be made, the steps that
// need them are left out (logged) and the entry function reports the failed start-up.
void Initialise(void* parentWindow, const char* deviceClass);
// Whether the last Initialise made the window with its graphics context.
bool IsStartupDisplayReady();
// The release at shut-down (from Game::Shutdown, after the game task's exit). Safe after a start-up that
// stopped early.
void UnloadGame();

// The game-wide objects and the options (start-up step 15): the effect and voice-over players, the save
// data read from its file (its game mode with it), the start-up values (one more "sessions"), the audio
// options, ending with the font manager's set-up.
void InitGameObjects();
// The start-up values of gameWork, with a new, empty screen cache.
void ResetGameWork();
// The two game fonts: for a language with its own font (GetLanguageFontPath) both are that font and the UI's
// font override names it (the CJK font is made apart, the others come from the font manager's cache), else
// gangOfFourBigFont is "fontstruetype/miserable.ttf" and bronic "fontstruetype/bronic.ttf" from the cache. A
// font that does not load is reported; bronic falls back to gangOfFourBigFont for glyphs it lacks.
void LoadFonts();
// The TrueType font that draws every text of a language whose letters the game's Latin fonts lack: the CJK
// font for Korean, Japanese and Chinese, "fontstruetype/miserable.ttf" (DejaVu Sans Bold) for Russian and
// Arabic. Null for the languages written in Latin letters, whose texts keep each screen's own font.
const char* GetLanguageFontPath(int language);
// The factor of every TrueType size of a language: 0.9 for Russian, else 1 (the font manager's size
// multiplier, start-up step 15).
float GetLanguageTextScale(int language);
// The HUD's bitmap font of a language: "fonts/hudfont.fnt" for the Latin languages, else
// "fonts/hudfont_<language>.fnt", baked from the language's font with the letters of its texts.
const char* GetLanguageHudFontFile(int language);
// Clears both font pointers, deleting the fonts when LoadFonts made them itself (the CJK branch).
void ReleaseFonts();
// "textures/menus/paintStroke.tex" into gameWork.paintStroke with its colour (111, 70, 30, 255), and the
// miss pop-ups' textures.
void LoadPaintStroke();

// ---- the social and network callbacks bound at start-up (gamestartup_online.cpp) ----
// A provider's user signed in (user) or went offline (null). The preferred provider's change reloads the
// high scores; provider 2's ends the pending sign-in, keeps the offline state in the save data and, with a
// user, takes network 1 or 2 as the preferred one unless the player chose already.
void OnSignInChanged(Vellum::SocialNetworkErrorType error, Vellum::SocialNetworkProviderType providerType,
                     Vellum::ISocialNetworkUser* user);
// Provider 4 asks for the game's login (a and c set): the configured user name and password, or, when
// either is unset, no login and one log line. The values are never logged.
void OnProviderLoginRequest(Vellum::SocialNetworkErrorType error, bool a,
                            Vellum::SocialNetworkProviderType providerType, bool c);
// The news arrived: kept in gameWork.newsFeed (not owned).
void OnNewsFeed(Vellum::SocialNetworkErrorType error, Vellum::INewsFeed* feed);
// A successful post counts one more lifetime "twitterbook_posts".
void OnSocialPost(bool success, Vellum::SocialPostNetwork network);
// The player chose online or offline: publishes the unlocked achievements when going or staying online,
// keeps the choice in the save data and the network manager, ends the pending sign-in and, before any
// network was chosen, asks for the preferred one.
void OnOnlineChoice(bool ignored, bool offline);
// Start-up step 20: a sign-in is pending; when social play is off or was declined, offline at once.
void StartOnline();
// Binds the callbacks above to the social and network managers' events (start-up steps 6, 8 and 18).
void BindSignInListeners();
void BindNewsListener();
void BindPostAndOnlineListeners();

// The network manager's status texts, by index: the string-table keys.
inline constexpr int kNetworkStatusTextCount = 11;
inline constexpr const char* kNetworkStatusKeys[kNetworkStatusTextCount] = {
    "GEN_OK",        "ArcadeMode_26", "ArcadeMode_27", "ArcadeMode_28", "ArcadeMode_43", "ArcadeMode_44",
    "ArcadeMode_29", "ArcadeMode_30", "ArcadeMode_31", "ArcadeMode_32", "ArcadeMode_33"};
// The social providers' settings and their save file's name in the save folder.
inline constexpr const char* kSocialSettingsFile = "xml/socialNetworks.xml";
inline constexpr const char* kSocialSaveFileName = "sndata.xml";
inline constexpr const char* kBackIconFile = "titles_for_menus/back_icon.tex";

// The font of the languages whose glyphs the Latin fonts lack, and the start-up's other names.
inline constexpr const char* kCjkFontPath = "fontstruetype/gangofchinese.ttf";
inline constexpr const char* kBigFontPath = "fontstruetype/miserable.ttf";
inline constexpr const char* kGameFontPath = "fontstruetype/bronic.ttf";
inline constexpr const char* kPaintStrokeFile = "textures/menus/paintStroke.tex";
inline constexpr const char* kWindowTitle = "Pulp Strike";
// The particle definitions: the fast file on a fast device, else the slow one; textures in kParticleFolder.
inline constexpr const char* kParticleFolder = "particles";
inline constexpr const char* kFastParticleFile = "particles/particles_fast.xml";
inline constexpr const char* kSlowParticleFile = "particles/particles_slow.xml";
} // namespace Pulpstrike
