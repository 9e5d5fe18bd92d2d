// The places where the challenge mods change a fruit: at its launch, in its update, in its flight and at
// the end of its slice timer. No challenge mod exists yet, so none is ever active and the steps that only an
// active mod reaches do what the fruit does without one.
#include "game/entities/fruit.h"

namespace Pulpstrike
{
void Fruit::ApplyLaunchMods()
{
    // The mods' launch step (mega fruit, ropes, balloons, stacks) joins here.
}

void Fruit::RunChallengeModSteps(float t)
{
    (void)t; // the trampoline, the stacking mods and the collision mod's handler join here
}

bool Fruit::IsChallengeModActive(const char* name)
{
    (void)name;
    return false;
}

bool Fruit::IsChallengeModTypeActive(int type)
{
    (void)type;
    return false;
}

void Fruit::CircleStep(float t)
{
    (void)t; // the circle-velocity mod's orbit about its centre
}

void Fruit::Bounce()
{
    // The keepy-uppy bounce; until it exists the hit fruit splits as any other.
    Split();
}

void Fruit::SnakeStep()
{
    Split();
}

void Fruit::MegaSplit()
{
    Split();
}
} // namespace Pulpstrike
