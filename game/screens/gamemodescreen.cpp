// The mode choice: its wiring, the choices and the ease into play.
#include "game/screens/gamemodescreen.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/modes/modecontrol.h"
#include "game/screens/mainscreen.h"
#include "game/screens/menuwiring.h"
#include "game/wavemanager/wavemanager.h"

#include <cmath>

namespace Pulpstrike
{
GameModeScreen::GameModeScreen(int unused)
{
    (void)unused;
    m_notOwned = false;
    m_layerMask = 1;
    m_texture = nullptr;
    Build();
}

GameModeScreen::~GameModeScreen()
{
    GameModeScreen::Release();
}

void GameModeScreen::Release()
{
    m_texture = nullptr;
    m_blend = 0.0f;
    HUDControl3d::Release();
}

// Called by the constructor, and again by Update when an animation ends with no choice made, which
// acquires the screen and plays it in afresh.
void GameModeScreen::Build()
{
    m_screen = gameWork.screenCache != nullptr ? gameWork.screenCache->AcquireScreen(kScreenName, true) : nullptr;
    ForgetScreenAnimations(m_screen);
    if (m_screen != nullptr)
    {
        m_screen->PlayAnimation(Vellum::AsciiString("animate_in"), true);
    }
    BindFruit(m_screen, "backgroundControl.back.fruit", FruitHandler(this, &GameModeScreen::OnBack));
    BindFruit(m_screen, "backgroundControl.desperado.fruit", FruitHandler(this, &GameModeScreen::OnClassic));
    BindFruit(m_screen, "backgroundControl.bandito.fruit", FruitHandler(this, &GameModeScreen::OnChallenge));
}

// Coming in and shown both count as undecided, so a fruit can be cut before the screen has fully
// arrived.
bool GameModeScreen::HasChosen() const
{
    return m_state == kStateClassic || m_state == kStateChallenge || m_state == kStateBack;
}

void GameModeScreen::OnBack(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    // A refused back leaves handled as it came, whereas the two mode handlers overwrite it with
    // ChooseMode's result, false on a refusal.
    if (HasChosen())
    {
        return;
    }
    handled = true;
    PlayMenuEffect("menu-bomb");
    m_state = kStateBack;
    DismissTutorialHint();
    PlayScreenAnimation(Vellum::AsciiString(kScreenName), Vellum::AsciiString("animate_out"), true, true);
}

void GameModeScreen::OnClassic(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    handled = ChooseMode(kStateClassic, 0);
}

void GameModeScreen::OnChallenge(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    handled = ChooseMode(kStateChallenge, 1);
}

// Prepares the mode but does not start play; UpdateGoingToPlay does that from Update. Once m_state
// holds the choice, HasChosen turns down the other fruit.
bool GameModeScreen::ChooseMode(int state, int mode)
{
    if (HasChosen())
    {
        return false;
    }
    GetGameTaskCalls().BlockPauseFor(0.5f);
    if (mode == 1)
    {
        gameWork.challengeLoadOption = 0; // the first chapter
    }
    m_state = state;
    // Set before the controller is replaced: CreateModeControl takes no argument, so the mode has
    // to be in gameWork by then.
    gameWork.gameMode = mode;
    DeleteModeControl();
    CreateModeControl();
    PlayScreenAnimation(Vellum::AsciiString(kScreenName), Vellum::AsciiString("animate_out"), false, false);
    return true;
}

void GameModeScreen::BeginPlay()
{
    GetGameTaskCalls().StartGame();
}

void GameModeScreen::Update(float dt)
{
    HUDControlScreen::Update(dt);
    if (m_animationDone)
    {
        m_animationDone = false;
        switch (m_state)
        {
        case kStateClassic:
        case kStateChallenge:
            // "animate_out" may end before the blend has eased to play, which begins play: the screen
            // finishes once both are done.
            m_outDone = true;
            break;
        case kStateBack:
            if (gameWork.mainScreen != nullptr)
            {
                gameWork.mainScreen->SetState(MainScreen::kStateRebuild);
            }
            break;
        default:
            Build();
            break;
        }
    }
    switch (m_state)
    {
    case kStateComingIn:
        // Closes 15% of the remaining gap per update, whatever dt is: 0.15, then 0.2775, passing
        // the 0.999 of IsShown on the 43rd update from 0. A choice made earlier changes m_state
        // and ends this ease.
        m_blend += (1.0f - m_blend) * 0.15f;
        if (IsShown())
        {
            m_state = kStateShown;
        }
        break;
    case kStateClassic:
    case kStateChallenge:
        UpdateGoingToPlay();
        break;
    default:
        break;
    }
}

void GameModeScreen::UpdateGoingToPlay()
{
    m_blend *= 0.85f;
    // Play starts once per choice, whatever the menu blend was when the fruit was cut.
    if (!m_playStarted)
    {
        m_playStarted = true;
        BeginPlay();
    }
    float& blend = gameWork.menuTransition;
    // Keeps three quarters per update, also without dt. From -1 it goes to -0.75 and -0.5625, and
    // on the 25th update its size first drops below 0.001. The test uses the magnitude because the
    // menu side is negative.
    blend *= 0.75f;
    if (std::fabs(blend) >= 0.001f)
    {
        return; // still fading: no play yet (no pause, no scoring, no misses)
    }
    // Multiplying would only creep towards zero, so the blend is set to it exactly. Later updates
    // then pass the test above at once while the screen waits for its animation.
    blend = 0.0f;
    // Tested before the flag is cleared, so the message is logged on the change and not on each
    // update that follows.
    if (gameWork.roundOver)
    {
        DEBUG_LOG("GameModeScreen> the fade has settled: play begins");
    }
    gameWork.roundOver = false;
    // Every update until the screen finishes starts the wave clock afresh, so no wave time passes before.
    WaveManager::GetInstance().ResetForNewGame();
    // This part repeats until the screen finishes; the flag keeps the main screen from being told
    // to hide again each time.
    if (!m_menuHidden)
    {
        m_menuHidden = true;
        if (gameWork.mainScreen != nullptr)
        {
            gameWork.mainScreen->SetState(MainScreen::kStateHidden);
        }
    }
    // Update sets m_outDone before calling this method, so an animation that ends after the fade
    // has settled finishes the screen in the same update. If it ended earlier, the flag has waited
    // here.
    if (m_outDone)
    {
        m_finished = true;
    }
}
} // namespace Pulpstrike
