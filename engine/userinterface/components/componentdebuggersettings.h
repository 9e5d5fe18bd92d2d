// The UI debugger's settings file ("xml/componentdebuggersettings.xml"): the profiling items and frame count,
// and the debugger record's stored values (enabled flag, layer number, layer name, watched path).
//
// Format (element names compared ignoring case; the root's name is not looked at; unknown elements are
// skipped):
//   <componentdebugger>
//     <debugger>
//       <enabled>true</enabled>          "true"/"1" or "false"/"0"
//       <layer>-1</layer>                the debugger screen's layer, below 0 for none
//       <layername>hud</layername>       used when the layer is below 0
//       <watch>.main.title</watch>       the watched component's path
//     </debugger>
//     <profiling>
//       <items><item>name</item>...</items>
//       <maxframes>300</maxframes>       at least 1
//     </profiling>
//   </componentdebugger>
// Main thread only.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
struct UIDebuggerState;

struct ComponentDebuggerSettings
{
    static constexpr const char* kDefaultPath = "xml/componentdebuggersettings.xml";
    static constexpr u32 kDefaultMaxFrames = 300;

    // Reads path into this record after resetting it to the defaults. A file that cannot be read or parsed
    // is reported (panic naming the path) and leaves the defaults: -1. Values out of range are logged and
    // replaced by their defaults. 0 on success.
    s32 Load(const char* path = kDefaultPath);
    // Writes this record to path in the format above; the file layer replaces the old file only once the
    // whole new one is written. False (logged) when it could not be written.
    bool Save(const char* path = kDefaultPath) const;
    void Reset() { *this = ComponentDebuggerSettings(); }

    // The record's values from or into the shared debugger record (the enabled flag included).
    void TakeFrom(const UIDebuggerState& state);
    void ApplyTo(UIDebuggerState& state) const;

    std::vector<AsciiString> m_profileItems;
    u32 m_maxProfileFrames = kDefaultMaxFrames;
    bool m_enabled = false;
    s32 m_layerIndex = -1;
    AsciiString m_layerName;
    AsciiString m_watchPath;
};
} // namespace Vellum
