// A named UI callback: the code an event script's command runs. The UI manager keeps callbacks in a
// registry by name (UserInterfaceManager::AddCallback) and owns them while they are registered.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class Component;

// Parameter-count bounds of the fixed callbacks: the minimum in the low half of the flags, the maximum
// shifted into the high half. A callback with exactly n parameters reports n | n << NPF_MAX_SHIFT.
inline constexpr s32 NPF_MIN_ONE = 1;
inline constexpr s32 NPF_MIN_TWO = 2;
inline constexpr s32 NPF_MAX_SHIFT = 16;
inline constexpr s32 NPF_MAX_TWO = 2 << NPF_MAX_SHIFT;
inline constexpr s32 NPF_MAX_THREE = 3 << NPF_MAX_SHIFT;

class UICallback
{
public:
    virtual ~UICallback() = default;

    // Stores the callback's name, the registry key, in name and returns it.
    virtual const AsciiString& GetName(AsciiString& name) const = 0;
    // The accepted parameter count: minimum in bits 0-15, maximum in bits 16-31. 0 when not declared.
    virtual u32 GetParamFlags() const { return 0; }
    // Sets count to the number of declared parameter type names and returns the first of them (consecutive
    // strings living as long as the callback), or null when none are declared.
    virtual const AsciiString* GetParamTypes(int& count) const
    {
        count = 0;
        return nullptr;
    }
    // Runs the callback for owner (may be null) with the command's parameters; returns the script state:
    // 0 go on, 1 skip to the next "else" or "endif", 2 stop the script.
    virtual int Execute(Component* owner, const std::vector<AsciiString>& parameters) = 0;

protected:
    UICallback() = default;
    UICallback(const UICallback&) = default;
    UICallback& operator=(const UICallback&) = default;
};
} // namespace Vellum
