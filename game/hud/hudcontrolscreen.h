// A HUD control over engine UI screens: it plays their closing (or opening) animations, switches their
// input off while they run, and once one has ended disables and resets the screen and tells the subclass.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/delegates/delegate.h"
#include "game/hud/hudcontrol3d.h"

#include <list>

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
// One running screen animation, owned by its screen control.
struct ScreenAnimation
{
    Vellum::Component* component = nullptr; // the UI manager's; found again by path before it is touched
    Vellum::AsciiString screenPath;         // the path it was found at, from the scene root
    Vellum::AsciiString animationName;
    bool signalOnEnd = false; // raise m_animationDone when it ends
    bool finishOnEnd = false; // finish the control when it ends
};

// Main thread only.
class HUDControlScreen : public HUDControl3d
{
public:
    HUDControlScreen();
    // Frees the animations still pending; their screens are left as they are.
    ~HUDControlScreen() override;

    // Starts animationName on the screen at screenPath (from the scene root) and its children, switches its
    // input off and blocks the pause for the animation's length. signalNow raises m_animationDone at once
    // (and not again at the end); otherwise the Update that sees the end raises it. finishOnEnd finishes the
    // control at the end. A path that names nothing counts as an animation of length 0.
    void PlayScreenAnimation(const Vellum::AsciiString& screenPath, const Vellum::AsciiString& animationName,
                             bool signalNow, bool finishOnEnd);

    // Drops the animations still running on screen without ending them, and gives the screen its input back:
    // a control showing its screen again while an earlier closing animation runs keeps that animation's end
    // from disabling and resetting the screen it shows.
    void ForgetScreenAnimations(const Vellum::Component* screen);

    // Ends the animations that no longer play, in the order they were started: the screen is disabled,
    // reset to its loaded state and disabled again (and forgotten as m_screen); then the record's finish
    // and signal apply. A screen that was deleted, or is no longer at its path, is not touched: its
    // animation counts as ended. Nor is one that another live screen control of the HUD shows by then.
    void Update(float dt) override;

    // Animations still running.
    const std::list<ScreenAnimation*>& GetScreenAnimations() const { return m_screenAnimations; }

    Vellum::Delegate0<void> m_onAnimationDone; // bound and called by subclasses
    std::list<ScreenAnimation*> m_screenAnimations;
    bool m_animationDone = false;
    Vellum::Component* m_screen = nullptr; // the screen the subclass shows; not owned
};
} // namespace Pulpstrike
