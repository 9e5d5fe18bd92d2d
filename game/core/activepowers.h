// The running power-ups as the folders below them see them: the fruit that activates one when it is cut, the
// wave manager that runs them each frame, and the save file that keeps them across a restart. The power-up
// manager (game/powerups/powerupmanager.*) is the one implementation; it installs itself before main runs, so
// that those folders never include the power-ups. Each operation is the manager's of the same name, which
// says what it does. Main thread only.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "game/core/installedinstance.h"

class TiXmlElement;

namespace Pulpstrike
{
class PowerUp;

class ActivePowers
{
public:
    virtual ~ActivePowers() = default;

    virtual PowerUp* ActivatePower(Vellum::u32 nameHash, const Vector3& position, const float* duration) = 0;
    virtual void LoadTextures() = 0;
    virtual void OnGameReset(bool newGame) = 0;
    virtual void ResetFrame() = 0;
    virtual void Update(float dt) = 0;
    virtual void Draw() const = 0;
    virtual PowerUp* IsPowerActive(Vellum::u32 nameHash) const = 0;
    virtual float GetTimedFraction(float elapsed) const = 0;
    virtual float GetTimeScale() const = 0;
    virtual void SaveActivePowers(TiXmlElement* element) const = 0;
    virtual void LoadActivePowers(const TiXmlElement* element, int version) = 0;
};

// The running power-ups: the installed manager's (it is built on first use).
inline ActivePowers& GetActivePowers()
{
    return InstalledInstance<ActivePowers>::Get();
}
} // namespace Pulpstrike
