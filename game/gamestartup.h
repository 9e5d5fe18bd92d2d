// The game's one-time start-up before the first frame and its release after the last: platform, file
// systems, window and display defaults, input, the game-wide objects, the camera, fonts and the paint stroke.
// Its 26 steps run in a fixed order; the user interface comes up later, on the game task's first entry.
#pragma once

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
// The two game fonts: for Korean, Japanese and Chinese both are "fontstruetype/gangofchinese.ttf" (and the
// UI's font override names it), else gangOfFourBigFont is "fontstruetype/miserable.ttf" and bronic
// "fontstruetype/bronic.ttf" from the font manager's cache. A font that does not load is reported; bronic
// falls back to gangOfFourBigFont for glyphs it lacks.
void LoadFonts();
// Clears both font pointers, deleting the fonts when LoadFonts made them itself (the CJK branch).
void ReleaseFonts();
// "textures/menus/paintStroke.tex" into gameWork.paintStroke with its colour (111, 70, 30, 255), and the
// miss pop-ups' textures.
void LoadPaintStroke();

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
