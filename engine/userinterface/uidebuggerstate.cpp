// The UI debugger's process-wide record.
#include "engine/userinterface/uidebuggerstate.h"

#include <cstring>

namespace Vellum
{
namespace
{
void CopyTerminated(char* out, u32 size, const char* text)
{
    // Clearing first supplies the terminator, which strncpy omits when text fills its limit, and
    // leaves null text as an empty string. So text must not point into out.
    std::memset(out, 0, size);
    if (text != nullptr)
    {
        std::strncpy(out, text, size - 1);
    }
}
} // namespace

UIDebuggerState& UIDebuggerState::Get()
{
    static UIDebuggerState s_state;
    return s_state;
}

// Assigns in place, so references from Get stay valid.
void UIDebuggerState::Reset()
{
    *this = UIDebuggerState();
}

void UIDebuggerState::SetWatchPath(const char* text)
{
    CopyTerminated(m_watchPath, kWatchPathSize, text);
}

void UIDebuggerState::SetLayerName(const char* text)
{
    CopyTerminated(m_name, kNameSize, text);
}
} // namespace Vellum
