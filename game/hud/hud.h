// The game's HUD, gameWork.hud: the ordered list of HUD controls that the game task updates once a game
// update and draws in five layer passes a frame, with the tints and factors that the drawing multiplies in.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

#include <list>
#include <vector>

namespace Pulpstrike
{
class HUDControl;

// List order is update order and draw order within a pass (later controls over earlier ones).
//
// Ownership: the HUD owns every listed control whose not-owned flag is clear and deletes it when it removes
// it in Update, Clear or CloseAll (a control closed by CloseAll is deleted only when the HUD owned it before
// it closed). A not-owned control is never deleted by the HUD.
//
// Controls may add and remove controls from inside any walk (their Update, Close, Release or removal
// callback): a removed entry is nulled and erased once the outermost walk is over, so nothing is visited,
// deleted or erased twice. Main thread only.
class HUD
{
public:
    HUD() = default;
    HUD(const HUD&) = delete;
    HUD& operator=(const HUD&) = delete;
    // Clear, then the list goes.
    ~HUD();

    // Adds control at the front or the back. A null control is reported ("control"); a control already
    // listed is refused with a log (it would be updated twice and deleted twice).
    void AddControl(HUDControl* control, bool atFront);
    // Calls control's removal callback, then takes every entry of it out of the list; never deletes it.
    // Nothing for null or for a control not listed.
    void RemoveControl(HUDControl* control);
    // Runs the update step (the miss pop-ups' pool counter), sets the pop-up alpha to 1, then updates each
    // active unfinished control in list order (controls added meanwhile included) and removes each finished
    // one (callback, then deletion when owned).
    void Update(float dt);
    // The step every Update runs first, for every HUD: the miss pop-ups install theirs before main runs (the
    // HUD knows none of its controls). Null for none.
    static void SetUpdateStep(void (*step)());
    // PreDraw on every active control.
    void PreDraw(float dt);
    // For each active control whose layer mask meets layerMask: DrawBelowLayer then DrawLayer, with m_tint
    // when the control uses the HUD tint, else white.
    void Draw(Vellum::u32 layerMask);
    // Reset on every control, active or not.
    void ResetAll();
    // Closes every control that will close (locked ones refuse) and takes the closed ones out: each one's
    // callback runs once, and those the HUD owned before they closed are deleted.
    void CloseAll();
    void OnPauseChanged();
    // Save on every control; a null entry is reported and skipped.
    void Save();
    // CancelTouch on every control of type 8 (the scrolling menus); removes nothing.
    void CancelMenuTouches();
    // With gameWork.hudClosing set while it runs: each owned control's callback, then its deletion; the
    // not-owned ones are only forgotten, without a callback. The list is empty afterwards.
    void Clear();

    // Older names, kept for their callers.
    void NotifyPauseChanged() { OnPauseChanged(); }
    void DropScrollingTouches() { CancelMenuTouches(); }

    // The listed controls in list order, removed entries left out.
    std::vector<HUDControl*> GetControls() const;
    // Whether control is listed.
    bool Contains(const HUDControl* control) const;

    Vector3 m_tint{1.0f, 1.0f, 1.0f};      // multiplies the controls that use the HUD tint
    Vector3 m_worldTint{1.0f, 1.0f, 1.0f}; // multiplies play-field drawing (the HUD never reads it)
    float m_popupAlpha = 1.0f;                     // the miss pop-ups' and hints' alpha; 1 at each Update
    float m_effectScale = 1.0f;                    // shared effect intensity (the HUD only sets it up)
    float m_showFactor = 1.0f;                     // how far the HUD's score and markers show (1 fully)
    Vector3 m_secondTint{1.0f, 1.0f, 1.0f};        // the super fruit's darkening of the play field

private:
    // Calls visit on every listed control in list order, as one walk.
    template <typename Visit> void ForEachControl(Visit visit)
    {
        ++m_walkDepth;
        for (HUDControl* control : m_controls)
        {
            if (control != nullptr)
            {
                visit(control);
            }
        }
        EndWalk();
    }
    // Erases the nulled entries once no walk runs.
    void EndWalk();

    std::list<HUDControl*> m_controls;
    int m_walkDepth = 0;
    bool m_hasNullEntries = false;
};
} // namespace Pulpstrike
