// A placeholder for the classic mode's controller until the mode itself is built: it answers as the classic
// mode, keeps the score copy and counts the dropped fruit as misses, and does nothing else.
#pragma once

#include "game/basemodecontrol.h"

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

private:
    int m_score = 0;
    int m_misses = 0;
};
} // namespace Pulpstrike
