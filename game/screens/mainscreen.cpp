// The title menu: its wiring, handlers and states.
#include "game/screens/mainscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/startup/system.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/hud/hud.h"
#include "game/modes/modecontrol.h"
#include "game/screens/extrasscreen.h"
#include "game/screens/gamemodescreen.h"
#include "game/screens/menuwiring.h"
#include "game/screens/newsscreen.h"
#include "game/screens/playrequest.h"
#include "game/screens/shopscreen.h"

namespace Pulpstrike
{
namespace
{
// Runs the title menu as a state machine that Update advances. Build acquires and wires the UI
// screen; a fruit that leads to another screen sets an opening state and calls AnimateOut, and the
// next Update answers that flag by creating the screen and adding it to the HUD. The opening
// states then last until SetState or ReturnToMenus moves the menu on. Idle updates take a pending
// play request, ask for news and refresh the badge.
HUDControl* MakeShopScreen()
{
    return new ShopScreen();
}

MainScreen::ScreenFactory s_shopFactory = &MakeShopScreen;

// The HUD owns the control once added at its back; without a HUD it is dropped.
void AddAtBack(HUDControl* control)
{
    control->Init();
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(control, false);
    }
    else
    {
        delete control;
    }
}

void DropNewsTextures()
{
    Vellum::NetworkManager::GetInstance().ReleaseNewsTextures();
}
} // namespace

void MainScreen::SetShopFactory(ScreenFactory factory)
{
    s_shopFactory = factory;
}

MainScreen::MainScreen()
{
    m_scale = Vector3(480.0f, 138.0f, 1.0f);
    m_position = Vector3(0.0f, (320.0f - 138.0f) * 0.5f, 0.0f);
    Build();
    PlayStartIdle();
}

MainScreen::~MainScreen()
{
    MainScreen::Release();
}

void MainScreen::Release()
{
    m_texture = nullptr;
}

void MainScreen::Build()
{
    // Without a cache m_screen is null; the binding and ShowChild calls below then do nothing, so
    // the states still run without a UI.
    m_screen = gameWork.screenCache != nullptr ? gameWork.screenCache->AcquireScreen(kScreenName, true) : nullptr;
    // Built again while its closing animation still runs (the mode choice's back a moment after new game):
    // that animation's end must not hide the menu shown now.
    ForgetScreenAnimations(m_screen);
    m_newsCheckPending = true;
    // Has to come before the IsUnread call below, which sets the badge.
    NewsScreen::RefreshUnreadFlag();
    // Binding replaces earlier handlers, so repeated builds of a cached screen do not make one cut
    // fire twice.
    BindButton(m_screen, "backgroundControl.quit", ButtonHandler(this, &MainScreen::OnQuit));
    BindFruit(m_screen, "backgroundControl.newgame.fruit", FruitHandler(this, &MainScreen::OnNewGame));
    BindFruit(m_screen, "backgroundControl.moregames.fruit", FruitHandler(this, &MainScreen::OnMoreGames));
    BindFruit(m_screen, "backgroundControl.extras.fruit", FruitHandler(this, &MainScreen::OnExtras));
    BindButton(m_screen, "backgroundControl.privacy", ButtonHandler(this, &MainScreen::OnPrivacy));
    BindFruit(m_screen, "backgroundControl.stash.fruit", FruitHandler(this, &MainScreen::OnStash));
    BindButton(m_screen, "news.backing", ButtonHandler(this, &MainScreen::OnNews));
    ShowChild("news.new", NewsScreen::IsUnread());
    ShowChild("backgroundControl.new", HasUnseenShopItems());
    if (m_screen != nullptr)
    {
        m_screen->PlayAnimation(Vellum::AsciiString("animate_in"), true);
    }
}

void MainScreen::PlayStartIdle()
{
    if (m_screen != nullptr)
    {
        m_screen->PlayAnimation(Vellum::AsciiString("start_idle"), true);
    }
}

void MainScreen::Hide()
{
    m_position = Vector3(-1000.0f, 1000.0f, -1000.0f);
    m_state = kStateHidden;
    if (m_screen != nullptr)
    {
        m_screen->SetEnabled(false);
        m_screen->Reset();
        m_screen->SetEnabled(false);
        m_screen = nullptr;
    }
}

void MainScreen::ReturnToMenus(bool startIdle)
{
    m_state = kStateReturning;
    m_introTimer = kIntroHold;
    m_position = Vector3(0.0f, (320.0f - 138.0f) * 0.5f, 0.0f);
    Build();
    if (startIdle)
    {
        DEBUG_LOG("MainScreen::ReturnToMenus> idle");
        PlayStartIdle();
    }
}

void MainScreen::ShowChild(const char* path, bool shown)
{
    if (m_screen == nullptr)
    {
        return;
    }
    if (Vellum::Component* child = m_screen->GetComponent(Vellum::AsciiString(path)))
    {
        if (child->IsEnabled() != shown)
        {
            child->SetEnabled(shown);
        }
    }
}

void MainScreen::AnimateOut(bool& handled)
{
    // Set as the closing animation starts, not when it ends, so the next Update adds the next
    // screen while this one may still be closing. The caller's m_state tells that Update which
    // screen to open.
    m_animationDone = true;
    PlayScreenAnimation(Vellum::AsciiString(kScreenName), Vellum::AsciiString("animate_out"), true, false);
    handled = true;
}

void MainScreen::OnNewGame(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    m_state = kStateModeOpening;
    DismissTutorialHint();
    ReseedSharedRandom();
    AnimateOut(handled);
    GetGameTaskCalls().BlockPauseFor(0.5f);
}

void MainScreen::OnStash(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    DropNewsTextures();
    m_state = kStateShopOpening;
    DismissTutorialHint();
    AnimateOut(handled);
}

void MainScreen::OnExtras(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    m_state = kStateExtrasOpening;
    DismissTutorialHint();
    ReseedSharedRandom();
    AnimateOut(handled);
    GetGameTaskCalls().BlockPauseFor(0.5f);
}

// The state stays as it is and handled is left untouched: the menu remains up, and a page that
// fails to open changes nothing here.
void MainScreen::OnMoreGames(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled)
{
    (void)fruit;
    (void)name;
    (void)handled;
    GetGameTaskCalls().BlockPauseFor(0.5f);
    OpenMenuPage(kPromoPageVariable);
}

void MainScreen::OnPrivacy(Vellum::Component* button, bool& handled)
{
    (void)button;
    (void)handled;
    GetGameTaskCalls().BlockPauseFor(0.5f);
    OpenMenuPage(kPrivacyPageVariable);
}

void MainScreen::OnQuit(Vellum::Component* button, bool& handled)
{
    (void)button;
    // A second press while the prompt is pending must stop here: m_savedState would become 22, and
    // a refusal would then return to the waiting state instead of the menu.
    if (m_state == kStateQuitRequested)
    {
        handled = false;
        return;
    }
    Vellum::System::GetInstance().PromptExit();
    m_savedState = m_state;
    m_state = kStateQuitRequested;
    handled = true;
}

void MainScreen::OnNews(Vellum::Component* button, bool& handled)
{
    (void)button;
    if (m_state != kStateMenu)
    {
        return;
    }
    AddAtBack(new NewsScreen());
    if (m_screen != nullptr)
    {
        m_screen->SetInputEnabled(false);
    }
    PlayChildAnimation(m_screen, "news", "animate_out");
    handled = true;
}

void MainScreen::Update(float dt)
{
    HUDControlScreen::Update(dt);
    if (m_animationDone)
    {
        // Cleared before the switch so that one out-animation opens one screen; the state itself
        // normally keeps its opening value afterwards.
        m_animationDone = false;
        switch (m_state)
        {
        case kStateShopOpening:
            if (s_shopFactory != nullptr)
            {
                AddAtBack(s_shopFactory());
            }
            else
            {
                DEBUG_LOG("MainScreen::Update> this build has no shop; back to the menu");
                // Takes effect within this same Update: the switch below rebuilds the menu and
                // moves on to the intro.
                m_state = kStateRebuild;
            }
            break;
        case kStateExtrasOpening:
            AddAtBack(new ExtrasScreen());
            break;
        case kStateModeOpening:
            DropNewsTextures();
            AddAtBack(new GameModeScreen(0));
            break;
        default:
            // Another state has replaced the opening one since the cut, so no next screen is due
            // and the menu is built anew.
            Build();
            break;
        }
    }
    switch (m_state)
    {
    case kStateReturning:
        UpdateIntro(dt);
        break;
    case kStateMenu:
        UpdateIdle();
        break;
    case kStateShopOpening:
    case kStateModeOpening:
    case kStateExtrasOpening:
    case kStateHidden:
        // Drops the check armed by Build while another screen is up; the next Build arms it again.
        m_newsCheckPending = false;
        break;
    case kStateRebuild:
        Build();
        m_state = kStateReturning;
        break;
    case kStateQuitRequested:
    {
        const int answer = Vellum::System::GetInstance().GetExitPromptResult();
        if (answer == Vellum::System::kExitConfirmed)
        {
            m_state = kStateQuitting;
        }
        else if (answer == Vellum::System::kExitNotConfirmed)
        {
            m_state = m_savedState;
        }
        break;
    }
    case kStateQuitting:
        DismissTutorialHint();
        if (GetGameTaskCalls().IsGameOverFlashDone())
        {
            DEBUG_LOG("MainScreen::Update> quitting");
            Vellum::System::GetInstance().Quit();
        }
        break;
    default:
        DEBUG_PANIC("Unhandled state in MainScreen.");
        return;
    }
}

// Moves the blend an eighth of the way towards -1 on each call, first held at 0 or above and then
// released. From 1 the steps give 0.75, 0.53, 0.34 and so on; the sixth would be negative and
// becomes 0. Once the hold is over, the first step from 0 gives -0.125, which is already below 0,
// so the state becomes idle and the blend snaps to -1.
void MainScreen::UpdateIntro(float dt)
{
    gameWork.gameMode = 0;
    float& blend = gameWork.menuTransition;
    // The hold also lasts while gameOverTime is above 1.45, even with the timer used up; the timer
    // keeps falling below 0 meanwhile.
    if (m_introTimer > 0.0f || gameWork.gameOverTime > 1.45f)
    {
        m_introTimer -= dt;
        blend += (-1.0f - blend) * 0.125f;
        if (blend < 0.0f)
        {
            blend = 0.0f;
        }
    }
    else if (blend < -0.999f)
    {
        blend = -1.0f;
    }
    else
    {
        blend += (-1.0f - blend) * 0.125f;
    }
    if (blend < 0.0f)
    {
        m_state = kStateMenu;
        blend = -1.0f;
    }
}

void MainScreen::UpdateIdle()
{
    const int mode = TakePlayRequest();
    if (mode >= 0)
    {
        // "-play classic" or "-play challenge": the menus are skipped.
        DEBUG_LOG("MainScreen::Update> \"-play %s\" starts its game", mode == 0 ? "classic" : "challenge");
        // Hide moves the state to 18, so the next Update no longer gets here. The return below
        // also skips the news work, which has no screen left to show it.
        Hide();
        gameWork.menuTransition = 0.0f;
        gameWork.gameMode = mode;
        CreateModeControl();
        GetGameTaskCalls().StartGame();
        gameWork.roundOver = false; // no fade to wait for: in play at once
        return;
    }
    if (m_newsCheckPending)
    {
        if (m_newsRequestActive)
        {
            // Reached when a build has armed a check while the last request is still held off. 60
            // / 0.013 is about 4615, so some 4616 such updates pass before the flag clears, and
            // the request goes out on the following one. The step is per update, not per second,
            // so the wait depends on the frame rate.
            m_newsHoldOff -= kNewsHoldOffStep;
            if (m_newsHoldOff < 0.0f)
            {
                m_newsRequestActive = false;
            }
        }
        else
        {
            m_newsRequestActive = true;
            Vellum::SocialNetworkManager::GetInstance().RequestNews(1);
            m_newsHoldOff = kNewsHoldOff;
            m_newsCheckPending = false;
        }
    }
    ShowChild("news.new", NewsScreen::IsUnread());
    if (gameWork.newsFeed != nullptr)
    {
        Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
        Vellum::Component* news = ui != nullptr ? ui->GetComponent(Vellum::AsciiString("mainscreen.news")) : nullptr;
        // Acting only on a disabled component starts the animation once, not on every idle update.
        if (news != nullptr && !news->IsEnabled())
        {
            news->SetEnabled(true);
            news->PlayAnimation(Vellum::AsciiString("animate_in"), true);
        }
    }
}
} // namespace Pulpstrike
