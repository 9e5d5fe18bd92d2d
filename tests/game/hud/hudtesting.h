// Test helper: a HUD control that writes what the HUD asks of it into a shared trace, counts its live
// instances (so tests see deletions and leaks) and can take itself or others out from inside its update.
#pragma once

#include "game/hud/hud.h"
#include "game/hud/hudcontrol.h"

#include <functional>
#include <string>

namespace PulpstrikeTest
{
class TracedControl : public Pulpstrike::HUDControl
{
public:
    TracedControl(std::string& trace, const char* name) : m_trace(trace), m_name(name)
    {
        ++s_alive;
        m_onRemoved = Vellum::MakeCallee(this, &TracedControl::OnRemoved);
    }
    ~TracedControl() override
    {
        --s_alive;
        Note("delete");
    }
    void Update(float dt) override
    {
        (void)dt;
        Note("update");
        if (onUpdate)
        {
            onUpdate();
        }
    }
    void Reset() override { Note("reset"); }
    void OnPauseChanged() override { Note("pause"); }
    void Save() override { Note("save"); }
    void DrawBelow(const Vector3* tint) override { (void)tint; Note("below"); }
    void Draw(const Vector3* tint) override { (void)tint; Note("draw"); }

    void Note(const char* what) { m_trace += m_name + "." + what + " "; }
    void OnRemoved(Pulpstrike::HUDControl* control)
    {
        (void)control;
        Note("removed");
    }

    static int s_alive;
    std::function<void()> onUpdate;

private:
    std::string& m_trace;
    std::string m_name;
};
inline int TracedControl::s_alive = 0;
} // namespace PulpstrikeTest
