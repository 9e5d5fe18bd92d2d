// The front end's swipe hint, gameWork.tutorialControl: after ten seconds without a slice a hand shows up
// over the thing to slice (an engine UI component, usually a menu fruit), presses down, swipes across it
// leaving a trail of expanding rings, lifts off and fades, then waits again.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol3d.h"

namespace Vellum
{
class Component;
class ComponentScreen;
} // namespace Vellum

namespace Pulpstrike
{
// The game has one, made by the game task on its first entry and listed in the HUD for the task's life; it
// refuses Close. The target is an engine UI component (not owned); the hint forgets it when the screen that
// holds it is removed, when its input is disabled, and when its owner calls ForgetTarget before deleting it.
// Main thread only.
class TutorialControl : public HUDControl3d
{
public:
    static constexpr const char* kHandFile = "title_screen/swipe_fruit_begin.tex";
    static constexpr const char* kRippleFile = "title_screen/press_indicate.tex";
    static constexpr float kWait = 10.0f;    // seconds between showings
    static constexpr float kShowing = 2.75f; // seconds a showing lasts

    // Loads the hand (two frames side by side: lifted, pressed) and the ring; a missing one is not drawn.
    TutorialControl();
    ~TutorialControl() override;

    void Init() override;
    void Release() override {}
    // Back to the start of the wait.
    void Reset() override { m_clock = -kWait; }
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    // The ring trail during the swipe and the hand, while showing.
    void Draw(const Vector3* tint) override;
    void Update(float dt) override;
    // Refuses: the hint stays through the HUD's close-all.
    bool Close() override { return false; }

    // A screen's call when it appears (target: its thing to slice; null keeps the old one), and a sliced
    // menu fruit's: the wait starts again.
    void RestartWait(Vellum::Component* target);
    // While waiting only: takes target (when not null) and brings the showing within half a second.
    void ShortenWait(Vellum::Component* target);
    // Forgets target when it is the hint's: its owner is letting go of it.
    void ForgetTarget(Vellum::Component* target);
    // Points the hint at a place (HUD pixels) instead; the right half mirrors it. The wait restarts.
    void SetPosition(const Vector3& position);
    // In the front-end menus or on the results screen (|menu transition| above 0.99), or under a pop-up.
    bool IsHintAllowed() const;

    float GetClock() const { return m_clock; }
    const Vector3& GetHandPosition() const { return m_handPosition; }
    Colour GetHandColour() const { return m_handColour; }
    int GetPressed() const { return m_pressed; }
    bool IsOnRight() const { return m_onRight; }
    Vellum::Component* GetTarget() const { return m_target; }
    float GetTargetSize() const { return m_targetSize; }
    // Tests and tools set or drop the pictures.
    Vellum::SmartPtr<Vellum::Texture> m_rippleTexture;

    // Kept for the game task's checks.
    bool IsInitialised() const { return m_initialised; }

private:
    // Position, size and side from the target; drops a target that is missing or does not take input.
    void RefreshTarget();
    void OnScreenRemoved(Vellum::ComponentScreen* screen);

    float m_clock = -kWait;
    Vector3 m_handPosition{-1000.0f, -1000.0f, -1000.0f}; // HUD units, origin at the centre, y up
    Colour m_handColour{0, 0, 0, 0};
    int m_pressed = 0;
    float m_targetSize = 0.0f; // pixels
    Vellum::Component* m_target = nullptr;
    bool m_onRight = false;
    bool m_initialised = false;
    bool m_listening = false;
};
} // namespace Pulpstrike
