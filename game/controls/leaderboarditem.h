// One row of the leaderboard list: "<rank>. <NAME>" on the left of the list and the score on the right, in
// the leaderboard's brown.
#pragma once

#include "game/controls/scrollingmenuitem.h"

namespace Pulpstrike
{
// Main thread only.
class LeaderboardItem : public ScrollingMenuItem
{
public:
    // name is copied into the label (upper case, behind "<rank>. "); null counts as empty.
    LeaderboardItem(const char* name, int rank, int score);
    ~LeaderboardItem() override = default;

    // The label left-aligned at the owner's left edge and the score right-aligned a tenth of the owner's
    // width in from its right edge, both size 18 in hudFont and clipped to the owner's rectangle. Nothing
    // without a label, an owner or hudFont.
    void Draw() override;

    int GetScore() const { return m_score; }
    int GetRank() const { return m_rank; }

private:
    int m_score;
    int m_rank;
};
} // namespace Pulpstrike
