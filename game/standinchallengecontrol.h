// A placeholder for the challenge mode's controller until the mode itself is built: it answers as the
// challenge mode and does nothing else.
#pragma once

#include "game/basemodecontrol.h"

namespace Pulpstrike
{
class StandInChallengeControl final : public BaseModeControl
{
public:
    int GetGameMode() const override { return 1; }
};
} // namespace Pulpstrike
