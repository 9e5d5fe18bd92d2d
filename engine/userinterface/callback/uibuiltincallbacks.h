// The UI script callbacks the engine provides, registered with the UI manager when it starts.
#pragma once

namespace Vellum
{
// Creates one of each built-in callback and registers it with UserInterfaceManager::AddCallback, which owns
// them from then on (Destroy deletes them). Called once by UserInterfaceManager::Init.
void RegisterBuiltInUICallbacks();
// The same registration under the name older callers use.
inline void RegisterDefaultUICallbacks()
{
    RegisterBuiltInUICallbacks();
}
} // namespace Vellum
