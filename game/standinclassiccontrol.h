// A placeholder for the classic mode's controller until the mode itself is built: it answers as the classic
// mode and keeps the score copy, and does nothing else.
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

private:
    int m_score = 0;
};
} // namespace Pulpstrike
