// The blade's passes over bombs and balloons.
#include "game/entities/slashentity.h"

namespace Pulpstrike
{
void SlashEntity::BombPass(float dt)
{
    (void)dt;
    // The bomb entities join here: each live bomb is cut (or knocked along under the bomb-hit modifier), a
    // near miss is counted, and the push and pull modifiers move the ones the blade misses.
}

void SlashEntity::BalloonPass(float dt)
{
    (void)dt;
    // The balloon entities join here: each active balloon the blade touches is cut and the stroke scores.
}
} // namespace Pulpstrike
