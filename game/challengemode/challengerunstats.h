// The statistics of one chapter run: its score total, misses (three lives), completed challenges, streak
// and the bonus points of the current challenge.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Held by the challenge controller. Main thread only.
class ChallengeRunStats
{
public:
    static constexpr int kLives = 3;
    static constexpr int kBonusPerLife = 100;

    // Everything but the current challenge's bonus points.
    void Reset();
    // A completed challenge's points; also sets the game's "challenge_score" and counts "challenge_complete".
    void AddChallengeScore(int points);
    void RecordFailure();
    // A resumed run's total, misses (kept within 0 to 3) and last challenge's points.
    void Restore(int total, int misses, int lastScore);
    void GainLife();
    int RemainingLives() const { return kLives - m_misses; }
    bool IsOutOfLives() const { return m_misses >= kLives; }
    void ResetChallengeBonus() { m_bonusPoints = m_bonusRoundPoints = 0; }
    void AddBonusPoints(int points);
    int BonusTotal() const { return RemainingLives() * kBonusPerLife + m_bonusRoundPoints; }
    // 0 below 200, 1 below 300, else 2.
    int GetRank() const;

    int GetTotal() const { return m_total; }
    int GetMisses() const { return m_misses; }
    int GetCompleted() const { return m_completed; }
    int GetStreak() const { return m_streak; }
    int GetBonusPoints() const { return m_bonusPoints; }
    int GetLastScore() const { return m_lastScore; }

private:
    Vellum::s32 m_total = 0;
    Vellum::s32 m_misses = 0;
    Vellum::s32 m_completed = 0;
    Vellum::s32 m_streak = 0;
    Vellum::s32 m_bonusPoints = 0;
    Vellum::s32 m_bonusRoundPoints = 0;
    Vellum::s32 m_lastScore = 0;
};
} // namespace Pulpstrike
