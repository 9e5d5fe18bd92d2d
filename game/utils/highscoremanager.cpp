// The high-score lists without a provider.
#include "game/utils/highscoremanager.h"

namespace Pulpstrike
{
// Keeps only a loaded flag and two call counters: a reload counts only while loaded, and
// DeleteLists drops the flag but leaves the counters, which Reset clears.
HighscoreManager& HighscoreManager::GetInstance()
{
    static HighscoreManager s_manager;
    return s_manager;
}

void HighscoreManager::Load()
{
    m_loaded = true;
    ++m_loadCount;
}

void HighscoreManager::ReloadBoards()
{
    if (m_loaded)
    {
        ++m_reloadCount;
    }
}

void HighscoreManager::DeleteLists()
{
    m_loaded = false;
}

void HighscoreManager::Reset()
{
    m_loaded = false;
    m_loadCount = 0;
    m_reloadCount = 0;
}
} // namespace Pulpstrike
