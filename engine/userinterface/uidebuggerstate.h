// The UI debugger's process-wide record, shared by the UI manager (which shows the debugger screen while the
// record is enabled), the debugger component (which watches the component named here) and whoever toggles
// the debugger (the example program's option, later the editor link's key). Main thread only.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
struct UIDebuggerState
{
    static constexpr u32 kWatchPathSize = 1024;
    static constexpr u32 kNameSize = 256;

    // The process-wide record: empty watch path, disabled, no layer.
    static UIDebuggerState& Get();
    // Back to the state at start.
    void Reset();
    // Copies text (cut to fit, always terminated) into m_watchPath or m_name.
    void SetWatchPath(const char* text);
    void SetLayerName(const char* text);

    char m_watchPath[kWatchPathSize] = {}; // NUL-terminated path of the watched component, empty for none
    bool m_enabled = false;
    s32 m_index = -1;            // the debugger screen's layer; below 0 for none
    char m_name[kNameSize] = {}; // the debugger screen's layer name when m_index is negative; empty for none
};
} // namespace Vellum
