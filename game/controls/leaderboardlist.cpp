// The leaderboard list's selection and building.
#include "game/controls/leaderboardlist.h"

#include "engine/debug/debugreport.h"
#include "game/controls/leaderboarditem.h"
#include "game/save/highscoremanager.h"
#include "game/utils/highscorelist.h"
#include "game/utils/stringtables.h"

namespace Pulpstrike
{
// Fills a scrolling menu from a high-score list that may complete at some later time. RequestList
// and ResetList only pick the list and clear m_built; Update polls it and calls Rebuild once it is
// complete. The count and failure flag that Rebuild stores let Update notice that a finished list
// has changed.
void LeaderboardList::Update(float dt)
{
    ScrollingMenu::Update(dt);
    if (m_highScoreList == nullptr)
    {
        return;
    }
    const bool complete = m_highScoreList->IsComplete();
    if (m_built && (!complete || m_highScoreList->GetEntryCount() != m_builtCount ||
                    m_highScoreList->HasFailed() != m_builtFailed))
    {
        m_built = false; // build again at its next completion
    }
    if (!m_built && complete)
    {
        Rebuild();
        if (!m_onBuilt.IsEmpty())
        {
            m_onBuilt();
        }
        // Set after the callback, so IsBuilt still returns false while m_onBuilt runs.
        m_built = true;
    }
}

void LeaderboardList::RequestList(int mode, int type)
{
    m_built = false;
    m_highScoreList = HighscoreManager::GetInstance().RequestList(mode, type);
}

void LeaderboardList::ResetList(int mode, int type)
{
    m_built = false;
    m_highScoreList = HighscoreManager::GetInstance().ResetList(mode, type);
}

void LeaderboardList::Rebuild()
{
    DEBUG_ASSERT_MSG(m_highScoreList != nullptr, "m_highScoreList != NULL");
    if (m_highScoreList == nullptr)
    {
        return;
    }
    Clear();
    m_totalWidth = 0.0f;
    m_totalHeight = 0.0f;
    // Stored before the failure return, so a failed build is remembered too and is not repeated on
    // each Update.
    m_builtFailed = m_highScoreList->HasFailed();
    m_builtCount = m_highScoreList->GetEntryCount();
    if (m_builtFailed)
    {
        AddItem(new LeaderboardItem(GetLocalisedString("LEADERBOARD_ERROR"), -1, 0));
        return;
    }
    for (const QVHighscore& entry : m_highScoreList->GetEntries())
    {
        AddItem(new LeaderboardItem(entry.name, entry.rank, entry.score));
    }
}
} // namespace Pulpstrike
