// The power-up manager as far as the save file needs it so far: the save and load of the active power-ups,
// of which there are none yet.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

class TiXmlElement;

namespace Pulpstrike
{
// Main thread only.
class PowerUpManager
{
public:
    // The process's manager, built on first use and destroyed at exit.
    static PowerUpManager& GetInstance();

    // Appends one "power" child per active power-up to element: none.
    void Save(TiXmlElement* element) const;
    // Restores each "power" child of element by name for the mode: none can be, each is logged and skipped.
    void Load(const TiXmlElement* element, int mode);
    // Activates the power (HashStringNoCase of its name) at position: no powers exist yet, so it logs
    // "PowerUpManager::Activate> power 0x%08x at (x, y)" and does nothing more.
    void Activate(Vellum::u32 powerId, const Vector3& position);

    // wave manager's calls
    void LoadTextures() {}
    void OnGameReset(bool newGame) { (void)newGame; }
    void Update(float dt) { (void)dt; }
    void ResetFrame() {}
    float GetTimeScale() const { return 1.0f; }
    void Draw() {}
    // The running instance of the single power with that name hash; null when none runs.
    class PowerUp* IsPowerActive(Vellum::u32 nameHash) const
    {
        (void)nameHash;
        return nullptr;
    }
    // 2.0 while no timed power runs.
    float GetTimedFraction(float elapsed) const
    {
        (void)elapsed;
        return 2.0f;
    }
};
} // namespace Pulpstrike
