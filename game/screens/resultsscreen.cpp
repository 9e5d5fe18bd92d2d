// The results' stand-in.
#include "game/screens/resultsscreen.h"

#include "engine/debug/debugreport.h"
#include "game/gameflow.h"
#include "game/gamework.h"

namespace Pulpstrike
{
void ResultsScreen::Init()
{
    DEBUG_LOG("ResultsScreen::Init> the game is over (score %d)", gameWork.score);
}

void ResultsScreen::Update(float dt)
{
    (void)dt;
    if (m_quit || !gameWork.pointerPressed)
    {
        return;
    }
    m_quit = true;
    m_finished = true;
    DEBUG_LOG("ResultsScreen::Update> back to the menus");
    QuitToMenu(true);
}
} // namespace Pulpstrike
