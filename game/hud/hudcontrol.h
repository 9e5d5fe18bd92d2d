// The base of everything the HUD lists: a control updated, drawn by layer mask, saved, closed and told of
// pause changes by the HUD. This is the small form the game core needs until the HUD's own controls arrive.
#pragma once

namespace Pulpstrike
{
// Main thread only.
class HUDControl
{
public:
    // The control type of the scrolling menus, which drop their touch and drag state on request.
    static constexpr int kTypeScrollingMenu = 8;

    virtual ~HUDControl() = default;

    virtual void Update(float dt) { (void)dt; }
    virtual void PreDraw(float dt) { (void)dt; }
    // Called by HUD::Draw for a mask that meets GetLayerMask.
    virtual void Draw(int layerMask) { (void)layerMask; }
    // Writes the control's state for the save on suspend.
    virtual void Save() {}
    // Closes the control when it can be closed (HUD::CloseAll).
    virtual void Close() {}
    virtual void OnPauseChanged() {}
    // Forgets a touch or drag in progress (scrolling menus).
    virtual void DropTouches() {}
    // True once the control is done: the HUD takes it out after its update (deleting it unless persistent).
    virtual bool IsFinished() const { return false; }

    // The HUD layers the control draws in (bits of HUD::Draw's mask); 1 unless set.
    int GetLayerMask() const { return m_layerMask; }
    void SetLayerMask(int mask) { m_layerMask = mask; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    // A persistent control stays through HUD::Clear and belongs to its creator; any other belongs to the
    // HUD once added.
    bool IsPersistent() const { return m_persistent; }
    void SetPersistent(bool persistent) { m_persistent = persistent; }

private:
    int m_layerMask = 1;
    int m_type = 0;
    bool m_persistent = false;
};
} // namespace Pulpstrike
