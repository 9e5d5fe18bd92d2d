// The game task's module state, shared by its source files.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/gametask/gametask.h"

#include <memory>

namespace Vellum
{
class UIMessageListener;
class VellumSound;
} // namespace Vellum

namespace Pulpstrike
{
class HUDControl;
class MainScreen;
class SlashEntity;

struct GameTaskState
{
    bool taskStarted = false;
    SlashEntity* slashEntities[kSlashSlots] = {}; // the actor manager's; one per touch slot
    std::unique_ptr<Vellum::UIMessageListener> globalUiListener;
    MainScreen* mainScreen = nullptr;            // owned
    HUDControl* pendingNotification = nullptr;   // handed to the HUD at the next update
    Vellum::VellumSound* fuseSound = nullptr;    // the sound manager's
    float timeScale = 1.0f;
    float particleFrameScale = 1.0f;
    int menuMusicStarted = 0;
    Vellum::SmartPtr<Vellum::Texture> flashTexture;
    Colour critHitColour;
    Vector3 critHitPoint{0.0f, 0.0f, 0.0f};
    Vector3 bombPoint{0.0f, 0.0f, 0.0f};
    bool pauseLock = false;
    float pauseLockTime = 0.0f;
    bool pauseToggleRequested = false;
    // The second form of the menu-music fade (UpdateMusicFade) and the recorded time-scale ramp.
    float musicFadeLevel = 0.0f;
    float timeScaleRampTarget = 1.0f;
    float timeScaleRampRate = 0.0f; // 1 / the ramp's duration
};

GameTaskState& TaskState();
// The bomb fuse's loop while its channel still holds it, else null. A channel freed under the fuse (the sound
// setting's StopAll, or the loop stopping by itself) may play another loop since: the kept pointer is dropped
// then, so the fuse never levels or silences that loop and plays anew on its next turn.
Vellum::VellumSound* HeldFuseSound();
} // namespace Pulpstrike
