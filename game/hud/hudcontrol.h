// The base of everything the HUD lists (every screen, menu, widget and in-game indicator): the control's
// place, size, colour and flags, and the fifteen operations the HUD calls, in their fixed order.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

namespace Pulpstrike
{
class HUDControl;

// The removal callback's default binding: does nothing.
void IgnoreControlRemoved(HUDControl* control);

// Positions and sizes are HUD units (the virtual screen, 320 high, origin at the centre, y up); angles are
// degrees counter-clockwise. Tints are per-channel multipliers (x red, y green, z blue). Main thread only.
class HUDControl
{
public:
    // The control types the game asks about (GetControlType).
    static constexpr int kTypeControl = 0;
    static constexpr int kType3d = 1;
    static constexpr int kTypeMissPopup = 2;
    static constexpr int kTypeScrollingMenu = 8;

    HUDControl();
    HUDControl(const HUDControl&) = delete;
    HUDControl& operator=(const HUDControl&) = delete;

    // Runs this class's own Release (nothing), not the most derived one's.
    virtual ~HUDControl();
    // Called once by the creator after construction.
    virtual void Init() {}
    // Frees what Init acquired.
    virtual void Release() {}
    // Back to the start of a game (HUD::ResetAll).
    virtual void Reset() {}
    // Once a frame before the draw passes.
    virtual void PreDraw(float dt) { (void)dt; }
    virtual void DrawBelow(const Vector3* tint) { (void)tint; }
    virtual void Draw(const Vector3* tint) { (void)tint; }
    // The HUD's two draw steps in a pass whose mask meets GetLayerMask: DrawBelow and Draw unless a control
    // draws differently by pass.
    virtual void DrawBelowLayer(const Vector3* tint, Vellum::u32 layerMask);
    virtual void DrawLayer(const Vector3* tint, Vellum::u32 layerMask);
    // Once a game update while active and not finished.
    virtual void Update(float dt) { (void)dt; }
    // False for a locked control; otherwise finished and owned by the HUD from now on, and true.
    virtual bool Close();
    virtual int GetControlType() const { return kTypeControl; }
    virtual void OnPauseChanged() {}
    // Stores the control's state into the save data.
    virtual void Save() {}
    // m_position plus the anchor's fraction of the screen size (GetScreenWidth, GetScreenHeight); z as is.
    virtual Vector3 GetScreenPosition() const;

    // The scrolling menus' (type 8) own operation: forget the touch being followed and end the drag.
    virtual void CancelTouch() {}

    // Older names of the flags, kept for the callers that use them.
    bool IsFinished() const { return m_finished; }
    bool IsPersistent() const { return m_notOwned; }
    void SetPersistent(bool notOwned) { m_notOwned = notOwned; }
    Vellum::u32 GetLayerMask() const { return m_layerMask; }
    void SetLayerMask(Vellum::u32 mask) { m_layerMask = mask; }

    bool m_locked = false; // refuses Close
    Vector3 m_position{0.0f, 0.0f, 0.0f};
    Vector3 m_anchor{0.0f, 0.0f, 0.0f}; // fractions of the screen width and height
    Vector3 m_scale{0.0f, 0.0f, 0.0f};  // the quad's size
    float m_rotation = 0.0f;
    bool m_active = true;     // updated, pre-drawn and drawn only while set
    bool m_notOwned = false;  // someone else deletes it; the HUD never does
    bool m_finished = false;  // the HUD removes it at its next update
    Vellum::u32 m_layerMask = 1;
    using RemovedCallback = Vellum::Delegate1<void, HUDControl*>;
    // Called with the control whenever the HUD removes it.
    RemovedCallback m_onRemoved;
    Colour m_colour{255, 255, 255, 255};
    bool m_useHudTint = true;
    Vector2 m_uvMin{0.0f, 0.0f};
    Vector2 m_uvMax{1.0f, 1.0f};
};

// colour with red, green and blue multiplied by tints' x, y and z, each truncated and clamped to 0..255;
// alpha unchanged. A null tints is reported ("tints") and gives colour.
Colour TintColour(Colour colour, const Vector3* tints);
// Opaque white times tints: red, green and blue are tints' x, y and z times 255, truncated and clamped to
// 0..255. A null tints is reported ("tints") and gives opaque white.
Colour TintToColour(const Vector3* tints);
} // namespace Pulpstrike
