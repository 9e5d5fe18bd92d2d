// The options of a leaderboard score request, as the game sets them; their meaning is the provider's.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
struct LeaderboardQuery
{
    bool m_optionA = false;   // the game sets it for its main and weekly boards
    bool m_optionB = true;    // set with m_optionA for a weekly board
    bool m_optionC = true;    // left as it is by the game
    s32 m_timeSpanDays = -1;  // 7 for a weekly board, 0 otherwise
};
} // namespace Vellum
