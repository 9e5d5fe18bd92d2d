// The wave manager's one instance.
#include "game/wavemanager/wavemanager.h"

namespace Pulpstrike
{
WaveManager& WaveManager::GetInstance()
{
    static WaveManager s_manager;
    return s_manager;
}
} // namespace Pulpstrike
