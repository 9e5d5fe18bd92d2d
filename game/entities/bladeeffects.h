// The equipped blade's sounds and particles as the fruit and the blade play them: a cut fruit's impact sound
// and burst, the stroke's swipe sound, and the strength of the frame's strongest stroke that the swipe loop
// follows. The item manager (game/items/itemmanager.*) is the one implementation; it installs itself before
// main runs, so that the play field never includes the shop's items. Each operation is the manager's of the
// same name. Main thread only.
#pragma once

#include "engine/containers/vector3.h"
#include "game/core/installedinstance.h"

namespace Pulpstrike
{
class BladeEffects
{
public:
    virtual ~BladeEffects() = default;

    // True when the equipped blade played a sound of its own (the fruit's or the blade's own then stays out).
    virtual bool PlayBladeSliceSound(float a, float b) = 0;
    virtual bool PlayBladeSwipeSound(float a, float b) = 0;
    virtual void StartBladeSliceEffect(const Vector3& position) = 0;
    virtual void SetSlashIntensity(float intensity) = 0;
};

// The equipped blade's effects: the installed item manager's (it is built on first use).
inline BladeEffects& GetBladeEffects()
{
    return InstalledInstance<BladeEffects>::Get();
}
} // namespace Pulpstrike
