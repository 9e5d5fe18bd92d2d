// What the power-ups ask of the HUD's controls above them: a pop-up from the shared pool announcing a combo or
// a power's icon, time added to the countdown clock, and the boards that show a running power's banked points
// and time. The controls install their answers before main runs (game/controls/installedpowerhudcalls.cpp),
// so that the power-ups never include the controls. Main thread only.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"
#include "game/core/installedinstance.h"

namespace Pulpstrike
{
class HUDControl3d;
class PowerUp;

class PowerHudCalls
{
public:
    virtual ~PowerHudCalls() = default;

    // ---- the pop-ups (nothing is shown when every pop-up of the pool is in use) ----
    // A combo of count fruit at position (the pop-up's ShowCombo).
    virtual void ShowComboPopup(const Vector3& position, int count, int player, bool accuracy) = 0;
    // A power's icon at position, drawn on the HUD layers of layerMask.
    virtual void ShowIconPopup(const Vector3& position, Vellum::SmartPtr<Vellum::Texture> icon,
                               Vellum::u32 layerMask) = 0;

    // ---- the countdown clock ----
    // Adds seconds to the clock shown; nothing without one.
    virtual void AddToClock(float seconds) = 0;

    // ---- the boards of a running power ----
    // A new board of power's banked points, or of its banked time; the caller owns it until it hands it to
    // the HUD.
    virtual HUDControl3d* CreatePointsBoard(PowerUp* power) = 0;
    virtual HUDControl3d* CreateTimeSink(PowerUp* power) = 0;
    // The power has ended: a board made by CreatePointsBoard pays bonus points from where it stands, one made
    // by CreateTimeSink pays its banked time unless ranOut; either lets go of its power.
    virtual void EndPointsBoard(HUDControl3d& board, int bonus) = 0;
    virtual void EndTimeSink(HUDControl3d& sink, bool ranOut) = 0;
};

// The controls' answers.
inline PowerHudCalls& GetPowerHudCalls()
{
    return InstalledInstance<PowerHudCalls>::Get();
}
} // namespace Pulpstrike
