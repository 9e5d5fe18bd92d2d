// The leaderboard screen's scrolling list: pointed at one of the high-score manager's lists, it waits until
// that list is complete and then fills itself with one row per entry, or with the single line
// "ERROR DOWNLOADING SCORES" when the download failed, and tells its owner that it has been built.
#pragma once

#include "engine/types/delegates/delegate.h"
#include "game/controls/scrollingmenu.h"

namespace Pulpstrike
{
class QVHighscoreList;

// The high-score list is the manager's (not owned). Main thread only.
class LeaderboardList : public ScrollingMenu
{
public:
    LeaderboardList() = default;
    ~LeaderboardList() override = default;

    // Builds when the list is complete and not yet built; rebuilds when it completes again after a change
    // (it was emptied for another download, or its entries or failure changed). m_onBuilt follows each build.
    void Update(float dt) override;

    // mode 0 classic, 1 the other mode; type 0 to 3. The manager empties the list and starts its download;
    // the rows shown stay until the new list is built.
    void RequestList(int mode, int type);
    // The manager's list emptied with its flags cleared; nothing is built until something completes it.
    void ResetList(int mode, int type);

    QVHighscoreList* GetHighscoreList() const { return m_highScoreList; }
    bool IsBuilt() const { return m_built; }

    Vellum::Delegate0<void> m_onBuilt; // called once after each build; the owner binds it

private:
    void Rebuild();

    bool m_built = false;
    QVHighscoreList* m_highScoreList = nullptr;
    // What the last build saw, to notice a list that changed after it.
    int m_builtCount = 0;
    bool m_builtFailed = false;
};
} // namespace Pulpstrike
