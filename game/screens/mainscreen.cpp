// The main menu over its UI screen.
#include "game/screens/mainscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/gameflow.h"
#include "game/gamework.h"
#include "game/playrequest.h"
#include "game/modecontrol.h"
#include "game/screencache.h"

namespace Pulpstrike
{
void MainScreen::Init()
{
    if (gameWork.screenCache == nullptr)
    {
        return;
    }
    m_screen = gameWork.screenCache->AcquireScreen(kScreenName, true);
    m_state = m_screen != nullptr ? kStateMenu : kStateHidden;
}

void MainScreen::Hide()
{
    if (m_screen != nullptr)
    {
        m_screen->SetEnabled(false);
    }
    m_state = kStateHidden;
}

void MainScreen::Update(float dt)
{
    (void)dt;
    if (m_state != kStateMenu || m_screen == nullptr)
    {
        return;
    }
    int mode = TakePlayRequest();
    if (mode >= 0)
    {
        DEBUG_LOG("MainScreen::Update> \"-play %s\" starts its game", mode == 0 ? "classic" : "challenge");
    }
    else
    {
        Vellum::Component* title = m_screen->FindChild("title");
        const Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
        if (!gameWork.pointerPressed || title == nullptr || !title->HitTest(ui->GetPointerPosition()))
        {
            return;
        }
        DEBUG_LOG("MainScreen::Update> the title starts a classic game");
        mode = 0;
    }
    Hide();
    gameWork.menuTransition = 0.0f;
    gameWork.gameMode = mode;
    CreateModeControl();
    StartGame();
}

void MainScreen::ReturnToMenus(bool startIdle)
{
    m_state = kStateReturning;
    m_transition = 0.5f;
    Show();
    // The screen's transition back would bring the menus in; it is immediate here.
    gameWork.menuTransition = -1.0f;
    if (startIdle)
    {
        DEBUG_LOG("MainScreen::ReturnToMenus> idle");
    }
}

void MainScreen::Show()
{
    if (m_screen == nullptr)
    {
        return;
    }
    m_screen->SetEnabled(true);
    m_state = kStateMenu;
}
} // namespace Pulpstrike
