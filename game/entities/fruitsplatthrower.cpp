// The installed juice-splat thrower of splitting fruit.
#include "game/entities/fruitsplatthrower.h"

namespace Pulpstrike
{
namespace
{
FruitSplatThrower s_thrower = nullptr;
} // namespace

void SetFruitSplatThrower(FruitSplatThrower thrower)
{
    s_thrower = thrower;
}

FruitSplatThrower GetFruitSplatThrower()
{
    return s_thrower;
}

void ThrowFruitSplat(const FruitSplatRequest& request)
{
    if (s_thrower != nullptr)
    {
        s_thrower(request);
    }
}
} // namespace Pulpstrike
