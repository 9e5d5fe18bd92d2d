// The chapter run's statistics.
#include "game/challengemode/challengerunstats.h"

#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/save/savedata.h"

namespace Pulpstrike
{
void ChallengeRunStats::Reset()
{
    m_total = m_misses = m_completed = m_streak = m_lastScore = m_bonusRoundPoints = 0;
}

// The streak grows with each pass, and only RecordFailure and Reset bring it back to 0. The run's
// own numbers change even without save data; just the two saved statistics need it.
void ChallengeRunStats::AddChallengeScore(int points)
{
    ++m_completed;
    ++m_streak;
    m_total += points;
    m_lastScore = points;
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->SetStat("challenge_score", points, false, true);
        gameWork.saveData->AddStat("challenge_complete", Vellum::HashStringNoCase("challenge_complete"), 1, true, true);
    }
}

void ChallengeRunStats::Restore(int total, int misses, int lastScore)
{
    m_total = total;
    // Misses are pulled into range, so that RemainingLives stays between 0 and 3: 5 becomes 3 and
    // -1 becomes 0.
    m_misses = misses < 0 ? 0 : (misses > kLives ? kLives : misses);
    m_lastScore = lastScore;
}

void ChallengeRunStats::RecordFailure()
{
    ++m_misses;
    m_streak = 0;
}

void ChallengeRunStats::GainLife()
{
    // Without a miss there is nothing to give back, so lives cannot rise above kLives.
    if (m_misses > 0)
    {
        --m_misses;
    }
}

void ChallengeRunStats::AddBonusPoints(int points)
{
    m_bonusPoints += points;
    m_bonusRoundPoints += points;
}

int ChallengeRunStats::GetRank() const
{
    static const int kThresholds[3] = {200, 300, 400};
    for (int rank = 0; rank < 3; ++rank)
    {
        // A total equal to a threshold already has the next rank: 199 gives 0, 200 gives 1, 300
        // gives 2.
        if (m_total < kThresholds[rank])
        {
            return rank < 2 ? rank : 2;
        }
    }
    return 2;
}
} // namespace Pulpstrike
