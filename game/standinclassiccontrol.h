// A placeholder for the classic mode's controller until the mode itself is built: it answers as the classic
// mode, keeps the score copy, counts the dropped fruit as misses and ends its game when a cut bomb's sequence
// reaches its 1.5 s point; it does nothing else.
#pragma once

#include "game/basemodecontrol.h"
#include "game/gameflow.h"

namespace Pulpstrike
{
class StandInClassicControl final : public BaseModeControl
{
public:
    int GetGameMode() const override { return 0; }
    void CopyScore(int score) override { m_score = score; }
    int GetScoreCopy() const { return m_score; }
    void OnFruitDropped(Fruit* fruit) override
    {
        (void)fruit;
        ++m_misses;
    }
    int GetMissCount(int player) const override
    {
        (void)player;
        return m_misses;
    }

    void NotifyBombSequence() override { GameOver(-1); }

private:
    int m_score = 0;
    int m_misses = 0;
};
} // namespace Pulpstrike
