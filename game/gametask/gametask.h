// The game task: the one state of the frame driver's task machine that runs the whole game. Its enter
// brings the user interface, the HUD, the entity system and the main screen up once; its update runs every
// per-frame service in a fixed order and owns the game's time scaling; its render draws the play field,
// the HUD layers and the UI layers in a fixed order of passes; its exit tears it all down again. Front end,
// play, pause and results are flags of gameWork, not task changes.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/gametask/framedriver.h"

namespace Pulpstrike
{
// The UI project and SKU the game's screens are made for, and the game's screens.
inline constexpr const char* kProjectFile = "xml/PulpstrikeMoxy_skuLayout.xml";
inline constexpr const char* kProjectSku = "~iPhone";
inline constexpr const char* kBackgroundScreen = "Background";
inline constexpr const char* kFlashTextureFile = "textures/effects/flash.tex";
inline constexpr const char* kSoundFolder = "Sound/Pulpstrike";
inline constexpr const char* kGlobalListenerName = "PulpstrikeMxG_Global";
// The critical-hit flash lasts 0.5 s and fades from 0.4 s on.
inline constexpr float kCritHitDuration = 0.5f;
inline constexpr float kCritHitFadeStart = 0.4f;
// Slots of the blade's touches.
inline constexpr int kSlashSlots = 16;

// The four table entries. Enter brings everything up on its first call (until an exit); update gets the
// driver's clamped and scaled frame time (seconds) and whether the game runs (false while paused); render
// gets the time since the last render and whether to draw.
void GameTaskEnter(int unused);
void GameTaskUpdate(float dt, bool active);
void GameTaskRender(float dt, bool draw);
void GameTaskExit();
// With a saved game waiting (gameWork.resumeGame), once the waves have restored it: the game flow's resume of
// its game-over sequence or of its controller, paused. Nothing without one.
void ResumeFromSaveData();
// The four as the frame driver's tables take them.
TaskOperations GameTask();

// The UI bring-up: the project file with its SKU (a failure is the panic "UserInterfaceManager failed to
// init. Cannot proceed." and nothing more of this is done), the "fontName" defaults of "ComponentText" and
// "ComponentButton", and the global message listener.
void InitUserInterface();
// The game's own UI component builders, which the UI manager's start-up asks for through the game object.
void RegisterGameComponentBuilders();
// The network layer's hook into the game task (start-up calls it with 2); nothing to do on this platform.
void GameTaskNetworkHook(int value);

// Starts the critical-hit flash in colour; the flash covers the screen, so point is kept but not drawn at.
void StartCritHit(const Vector3& point, Colour colour);
// The critical-hit flash for gameWork.critHitTime: an untextured quad in the flash colour, growing over the
// first 0.1 s to the virtual screen and fading with the timer.
void DrawCritHit();
// The game-over bomb's white flash for gameWork.gameOverTime: the flash texture growing from the bomb point
// between 2.0 and 1.55 s, fading out as the timer runs to 0.
void DrawBombFlash();
// Where the last bomb was hit (the bomb flash's centre).
void SetBombPoint(const Vector3& point);

// Module state, for the flows and for tests.
bool IsGameTaskStarted();
// Set when a resume is requested; the render after the passes toggles the pause.
void RequestPauseToggle();
float GetTimeScale();
void SetTimeScale(float scale);
// The time scale back to 1, with a ramp towards target over duration seconds recorded (its target and
// 1 / duration; 0 for a duration of 0 or less).
void SetTimeScaleRamp(float target, float duration);
float GetTimeScaleRampTarget();
float GetTimeScaleRampRate();
// A second form of the menu-music fade: a level of its own moves by 4 x dt towards -1 with music on, towards
// 0.55 x the effects level with it off, and the sound manager's music volume follows |level| x 0.4 whenever
// the level changes.
void UpdateMusicFade(float dt);
float GetMusicFadeLevel();
float GetParticleFrameScale();
Colour GetCritHitColour();
const Vellum::SmartPtr<Vellum::Texture>& GetFlashTexture();
} // namespace Pulpstrike
