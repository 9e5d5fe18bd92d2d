// The places where the challenge mods change a fruit: at its launch, in its update, in its flight and at
// the end of its slice timer.
#include "game/entities/fruit.h"

#include "game/challengemode/challengecontrol.h"
#include "game/modecontrol.h"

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
    return GetChallengeControl() != nullptr && ChallengeControl::GetMods().IsModActive(name);
}

bool Fruit::IsChallengeModTypeActive(int type)
{
    return GetChallengeControl() != nullptr && ChallengeControl::GetMods().IsModTypeActive(type);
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
