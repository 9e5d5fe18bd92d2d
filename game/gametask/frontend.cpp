// The front-end flags and the title and front-end states.
#include "game/gametask/frontend.h"

#include "engine/input/inputmanager.h"
#include "engine/sound/soundmanager.h"
#include "engine/types/stringhash.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamework.h"
#include "game/gametask/menubackground.h"

namespace Pulpstrike
{
namespace
{
constexpr bool kFrontEndSoundOn = true;
constexpr bool kFrontEndReady = true;
constexpr Vellum::u8 kGameTaskIndex = 2;
constexpr Vellum::u8 kParticlesTaskIndex = 3;
const char* const kFrontEndActionMap = "input/frontend.txt";

// Owned here and shared by both states. ShowMenuView makes it and LeaveMenuView deletes it, so the
// exit of either state ends it for both.
MenuBackground* s_background = nullptr;

bool s_titleEntered = false;
bool s_titleDone = false;

bool s_frontEndEntered = false;
Vellum::u32 s_frontEndFrames = 0;
bool s_frontEndHold = false;

// The background, and the camera looking down at the play field.
void ShowMenuView()
{
    // A background that is already there is reused; making another would leak the first.
    if (s_background == nullptr)
    {
        s_background = new MenuBackground;
    }
    if (FruitCamera* camera = gameWork.camera)
    {
        camera->SetTarget(Vector3(0.0f, 0.0f, 0.0f));
        camera->SetPosition(Vector3(0.0f, 360.0f, 10.0f));
        // The view direction is (0, -360, -10), almost straight down the y axis. An up vector
        // along y would be nearly parallel to it, so z serves as up.
        camera->SetUp(Vector3(0.0f, 0.0f, 1.0f));
    }
}

void LeaveMenuView()
{
    Vellum::InputManager::GetInstance().RemoveActionMap(0);
    delete s_background;
    // Clearing the pointer lets the next ShowMenuView make a new background and keeps
    // FrontEndUpdate from using the deleted one. An exit without an enter is harmless, since
    // deleting null does nothing.
    s_background = nullptr;
}

void UpdateMenuServices(float dt)
{
    Vellum::InputManager::GetInstance().Update(dt);
    Vellum::SoundManager::GetInstance()->Update(dt);
}

bool OnTouchScreen(Vellum::InputEvent* event)
{
    (void)event;
    if (!s_frontEndHold)
    {
        // This is just a request. When it differs from the active task, the driver's next update
        // runs the exit, and the update after that enters the new task.
        gameWork.taskIndex = kGameTaskIndex;
    }
    return true;
}

bool OnParticles(Vellum::InputEvent* event)
{
    (void)event;
    gameWork.taskIndex = kParticlesTaskIndex;
    return true;
}
} // namespace

bool IsFrontEndSoundOn()
{
    return kFrontEndSoundOn;
}

bool IsFrontEndReady()
{
    return kFrontEndReady;
}

void TitleEnter(int unused)
{
    (void)unused;
    s_titleDone = false;
    // A second enter without an exit in between keeps the view that is already up.
    if (s_titleEntered)
    {
        return;
    }
    ShowMenuView();
    if (gameWork.camera != nullptr)
    {
        gameWork.camera->StopFollow();
    }
    // The driver passes the opposite of this flag to each update as active, so a pause left over
    // from a game would carry on into this state.
    gameWork.paused = false;
    s_titleEntered = true;
}

void TitleUpdate(float dt, bool active)
{
    (void)active;
    UpdateMenuServices(dt);
    if (s_titleDone)
    {
        gameWork.taskIndex = kGameTaskIndex;
    }
}

void TitleRender(float dt, bool draw)
{
    (void)dt;
    (void)draw;
}

void TitleExit()
{
    LeaveMenuView();
    // Without this reset the next enter would return early and show no background.
    s_titleEntered = false;
}

TaskOperations TitleTask()
{
    return TaskOperations{&TitleEnter, &TitleUpdate, &TitleRender, &TitleExit};
}

void FrontEndEnter(int unused)
{
    (void)unused;
    // The guard keeps a repeated enter from loading the action map and binding its actions a
    // second time.
    if (!s_frontEndEntered)
    {
        ShowMenuView();
        Vellum::InputManager& input = Vellum::InputManager::GetInstance();
        input.LoadActionMap(kFrontEndActionMap);
        input.BindAction(Vellum::HashStringNoCase("TouchScreen"),
                         Vellum::InputActionDelegate(&OnTouchScreen));
        input.BindAction(Vellum::HashStringNoCase("Particles"), Vellum::InputActionDelegate(&OnParticles));
    }
    s_frontEndEntered = true;
}

void FrontEndUpdate(float dt, bool active)
{
    // The services run before active is looked at, so input and sound go on while the game is
    // paused.
    UpdateMenuServices(dt);
    ++s_frontEndFrames;
    if (active)
    {
        if (s_background != nullptr)
        {
            s_background->Update(s_frontEndHold ? 0.0f : dt);
        }
        if (!s_frontEndHold)
        {
            // No touch is needed: the first active update that is not held already makes the
            // request.
            gameWork.taskIndex = kGameTaskIndex;
        }
    }
}

void FrontEndRender(float dt, bool draw)
{
    (void)dt;
    (void)draw;
}

void FrontEndExit()
{
    LeaveMenuView();
    s_frontEndEntered = false;
    s_frontEndHold = false;
}

TaskOperations FrontEndTask()
{
    return TaskOperations{&FrontEndEnter, &FrontEndUpdate, &FrontEndRender, &FrontEndExit};
}

// The exit of either state deletes the object, so a caller must not keep the pointer beyond it.
MenuBackground* GetMenuBackground()
{
    return s_background;
}
} // namespace Pulpstrike
