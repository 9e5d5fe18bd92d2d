// The pause menu's stand-in.
#include "game/screens/pausescreen.h"

#include "engine/debug/debugreport.h"
#include "game/gamework.h"

namespace Pulpstrike
{
void PauseScreen::Init()
{
    DEBUG_LOG("PauseScreen::Init> the game is paused");
}

void PauseScreen::Update(float dt)
{
    (void)dt;
    if (!gameWork.paused)
    {
        m_finished = true;
    }
}
} // namespace Pulpstrike
