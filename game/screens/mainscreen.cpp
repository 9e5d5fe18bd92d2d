// The main menu over its UI screen.
#include "game/screens/mainscreen.h"

#include "engine/userinterface/component.h"
#include "game/gamework.h"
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
