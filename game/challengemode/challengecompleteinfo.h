// The end of a chapter after its bonus round, as the complete screen counts it up.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Passed by value from the controller through the challenge UI to the complete screen.
struct ChallengeCompleteInfo
{
    Vellum::s32 totalScore = 0;    // the run's total
    Vellum::s32 finaleScore = 0;   // the points of the bonus tier's challenge
    Vellum::s32 livesLeft = 0;     // the run's remaining lives
    Vellum::s32 pointsPerLife = 0; // the controller passes 100
};
} // namespace Pulpstrike
