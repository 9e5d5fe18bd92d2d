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

bool PauseScreen::IsFinished() const
{
    return !gameWork.paused;
}
} // namespace Pulpstrike
