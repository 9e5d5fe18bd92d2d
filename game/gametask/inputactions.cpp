// The game's input actions: binding them, the touch slots, the pointer flags and the blades they feed.
#include "game/gametask/inputactions.h"

#include "engine/debug/debugreport.h"
#include "engine/input/inputevent.h"
#include "engine/input/inputmanager.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/debug/developermenu.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/slashentity.h"
#include "game/entities/slashghosts.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask_internal.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/screens/gamedialog.h"

#include <cstdio>

namespace Pulpstrike
{
namespace
{
// How long a cancel request keeps pausing locked, in seconds.
constexpr float kCancelPauseLock = 0.5f;

void Bind(const char* action, bool (*callback)(Vellum::InputEvent*))
{
    Vellum::InputManager::GetInstance().BindAction(Vellum::HashStringNoCase(action),
                                                   Vellum::InputActionDelegate(callback));
}

} // namespace

void SetupInputActions()
{
    Vellum::InputManager& input = Vellum::InputManager::GetInstance();
    if (!input.LoadActionMap(kInputActionFile))
    {
        DEBUG_LOG("SetupInputActions> \"%s\" could not be loaded; the game takes no input", kInputActionFile);
    }
    GameTaskState& state = TaskState();
    ActorManager* actors = ActorManager::GetInstance();
    const Vector3 scale(1.0f, 1.0f, 1.0f);
    for (int i = 0; i < kTouchSlots; ++i)
    {
        gameWork.touches[i] = Vector3(0.0f, 0.0f, 0.0f);
        SlashEntity* slash = static_cast<SlashEntity*>(actors->CreateEntity(kEntityTypeSlash));
        state.slashEntities[i] = slash;
        if (slash != nullptr)
        {
            slash->Init(0, 0, EntityWord(&scale));
        }
        char name[16];
        std::snprintf(name, sizeof(name), "TouchMove_X%d", i);
        Bind(name, &OnTouchMove);
        name[10] = 'Y';
        Bind(name, &OnTouchMove);
        std::snprintf(name, sizeof(name), "TouchDown_%d", i);
        Bind(name, &OnTouchDown);
    }
    Bind("PointerMove", &OnTouchMove);
    Bind("PointerPressed", &OnPointerPressed);
    Bind("PointerReleased", &OnPointerReleased);
    Bind("PointerPressedX", &OnPointerPressedX);
    Bind("RegressMenu", &OnRegressMenu);
    Bind("ShowPauseMenu", &OnShowPauseMenu);
    Bind("PauseGame", &OnPauseGame);
    Bind("ShowDebug", &OnShowDebug);
    Bind("DialogAccept", &OnDialogAccept);
}

void AgeTouchSlots()
{
    for (Vector3& touch : gameWork.touches)
    {
        if (touch.z > 0.0f)
        {
            touch.z = kTouchReleased;
        }
        else if (touch.z == kTouchReleased)
        {
            touch.z = kTouchUp;
        }
    }
}

SlashEntity* GetSlashEntity(int slot)
{
    return IsTouchSlot(slot) ? TaskState().slashEntities[slot] : nullptr;
}

void UpdatePausedBlades(float dt)
{
    UpdateSlashGhosts(0.0f);
    for (SlashEntity* slash : TaskState().slashEntities)
    {
        if (slash != nullptr)
        {
            slash->Update(dt);
            slash->UpdateAnimation(dt);
        }
    }
}

void DrawSlashTrails()
{
    for (SlashEntity* slash : TaskState().slashEntities)
    {
        if (slash != nullptr)
        {
            slash->DrawTrail();
        }
    }
}

bool OnTouchMove(Vellum::InputEvent* e)
{
    // A map that binds the action to something other than an axis changes nothing.
    if (e == nullptr || (e->eventType & Vellum::InputEvent::AXIS) == 0)
    {
        return true;
    }
    const float value = e->axis.value;
    const float x = (value - 0.5f) * GetScreenWidth();
    const float y = -(value - 0.5f) * GetScreenHeight();
    const Vellum::KCKey code = e->axis.axis;
    if (code == Vellum::KC_MOUSEAXISX)
    {
        gameWork.pointerPosition.x = x;
    }
    else if (code == Vellum::KC_MOUSEAXISY)
    {
        gameWork.pointerPosition.y = y;
    }
    else if (code >= Vellum::KC_TOUCHAXISX1 && code < Vellum::KC_TOUCHAXISX1 + Vellum::kTouchCount)
    {
        const int slot = int(code - Vellum::KC_TOUCHAXISX1);
        if (SlashEntity* slash = GetSlashEntity(slot))
        {
            slash->SetTouchX(e);
        }
        gameWork.touches[slot].x = x;
    }
    else if (code >= Vellum::KC_TOUCHAXISY1 && code < Vellum::KC_TOUCHAXISY1 + Vellum::kTouchCount)
    {
        const int slot = int(code - Vellum::KC_TOUCHAXISY1);
        if (SlashEntity* slash = GetSlashEntity(slot))
        {
            slash->SetTouchY(e);
        }
        gameWork.touches[slot].y = y;
    }
    return true;
}

bool OnTouchDown(Vellum::InputEvent* e)
{
    if (e == nullptr || (e->eventType & Vellum::InputEvent::BUTTON) == 0)
    {
        return true;
    }
    const Vellum::KCKey code = e->button.key;
    if (code < Vellum::KC_TOUCH1 || code >= Vellum::KC_TOUCH1 + Vellum::kTouchCount)
    {
        return true;
    }
    const int slot = int(code - Vellum::KC_TOUCH1);
    if (SlashEntity* slash = GetSlashEntity(slot))
    {
        slash->HandlePointer(e);
    }
    Vector3& touch = gameWork.touches[slot];
    if (touch.z < 0.0f)
    {
        touch.z = kTouchPressed;
        if (BaseModeControl* challenge = GetChallengeControl())
        {
            challenge->OnTouchBegan();
        }
    }
    else
    {
        touch.z = kTouchHeld;
    }
    return true;
}

bool OnPointerPressed(Vellum::InputEvent* e)
{
    (void)e;
    gameWork.pointerHeld = true;
    gameWork.pointerPressed = true;
    return true;
}

bool OnPointerReleased(Vellum::InputEvent* e)
{
    (void)e;
    gameWork.pointerHeld = false;
    gameWork.pointerReleased = true;
    return true;
}

bool OnPointerPressedX(Vellum::InputEvent* e)
{
    OnPointerPressed(e);
    if (e == nullptr)
    {
        return true;
    }
    // A button event names its touch; a pointer event carries a pointer record, not an index: the mouse's one
    // pointer is the first slot.
    int slot = -1;
    if ((e->eventType & Vellum::InputEvent::BUTTON) != 0)
    {
        slot = int(e->button.touchIndex);
    }
    else if ((e->eventType & Vellum::InputEvent::POINTER) != 0)
    {
        slot = 0;
    }
    if (SlashEntity* slash = GetSlashEntity(slot))
    {
        slash->HandlePointer(e);
    }
    return true;
}

namespace
{
// A game is being played: not paused, not between rounds or over, and no developer menu over it.
bool IsInPlay()
{
    return GetModeControl() != nullptr && !gameWork.paused && !gameWork.roundOver &&
           gameWork.gameOverTime <= 0.0f && !IsDeveloperMenuOpen();
}
} // namespace

bool OnRegressMenu(Vellum::InputEvent* e)
{
    (void)e;
    // A question on screen takes the back key as its cancel button; the developer menu, drawn over
    // everything else, hears it before any screen.
    if (GameDialog::TakeBackKey() || DeveloperMenuTakesBack())
    {
        return true;
    }
    // In play the back key pauses, as the pause key does: no screen's back button may hear it there.
    // Elsewhere it is the back request, which the pause screen takes as its continue.
    if (IsInPlay())
    {
        PauseGame();
        return true;
    }
    RequestCancel();
    return true;
}

bool OnShowPauseMenu(Vellum::InputEvent* e)
{
    (void)e;
    return true;
}

bool OnPauseGame(Vellum::InputEvent* e)
{
    // A question on screen holds the game as it is until it is answered.
    if (e == nullptr || GameDialog::GetShown() != nullptr)
    {
        return true;
    }
    if (gameWork.paused)
    {
        RequestResume();
    }
    else
    {
        PauseGame();
    }
    return true;
}

bool OnDialogAccept(Vellum::InputEvent* e)
{
    (void)e;
    // Alt+Return is the window's full-screen switch, not an answer.
    const Vellum::InputManager& input = Vellum::InputManager::GetInstance();
    if (!input.IsKeyDown("LeftAlt") && !input.IsKeyDown("RightAlt"))
    {
        GameDialog::TakeAcceptKey();
    }
    return true;
}

void StepGameDialogs()
{
    // A question asked in play pauses the game under it, as the pause key would.
    if (GameDialog::GetShown() != nullptr && IsInPlay())
    {
        PauseGame();
    }
    GameDialog::RunAnswer();
}

bool OnShowDebug(Vellum::InputEvent* e)
{
    (void)e;
    ToggleDeveloperMenu();
    return true;
}

bool IsSingleTap()
{
    if (!gameWork.pointerPressed)
    {
        return false;
    }
    int active = 0;
    for (int slot = 0; slot < kTouchSlots; ++slot)
    {
        active += GetTouchState(slot) != 0 ? 1 : 0;
    }
    return active == 1;
}

bool RequestCancel()
{
    GameTaskState& state = TaskState();
    const bool wasLocked = state.pauseLock;
    if (!wasLocked)
    {
        gameWork.cancelRequested = true;
        state.pauseLock = true;
        state.pauseLockTime = kCancelPauseLock;
    }
    return wasLocked;
}
} // namespace Pulpstrike
