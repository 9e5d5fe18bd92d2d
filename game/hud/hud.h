// The game's HUD, gameWork.hud: the ordered list of HUD controls that the game task updates and draws in its
// layer passes, and that the flows clear, close and save.
#pragma once

#include <vector>

namespace Pulpstrike
{
class HUDControl;

// Controls are kept in list order (front first). Main thread only.
class HUD
{
public:
    HUD() = default;
    HUD(const HUD&) = delete;
    HUD& operator=(const HUD&) = delete;
    // Deletes the controls it owns (the non-persistent ones); persistent controls belong to their creators.
    ~HUD();

    // Adds control at the front or the back of the list; a null control is reported ("control") and
    // ignored, a listed one is not added again.
    void AddControl(HUDControl* control, bool atFront);
    // Takes control out of the list without deleting it.
    void RemoveControl(HUDControl* control);
    // Deletes and removes every control but the persistent ones.
    void Clear();
    // Updates every control in list order, then takes out the ones that report finished (deleting those it
    // owns).
    void Update(float dt);
    void PreDraw(float dt);
    // Draws, in list order, each control whose layer mask meets layerMask.
    void Draw(int layerMask);
    void Save();
    void CloseAll();
    void NotifyPauseChanged();
    // The scrolling menus (control type 8) drop their touch and drag state.
    void DropScrollingTouches();

    const std::vector<HUDControl*>& GetControls() const { return m_controls; }

private:
    std::vector<HUDControl*> m_controls;
};
} // namespace Pulpstrike
