// The SKU helpers, forwarding to the UI manager.
#include "engine/userinterface/skuhelpers.h"

#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// Forwards SKU queries to the UI manager and keeps no state of its own. The name getters pass
// references on, so the strings stay where the manager holds them.
bool SkuExists(const AsciiString& name)
{
    return UserInterfaceManager::GetInstance()->SkuExists(name);
}

const AsciiString& GetPrimarySku()
{
    return UserInterfaceManager::GetInstance()->GetPrimarySkuName();
}

const AsciiString& GetCurrentSkuName()
{
    return UserInterfaceManager::GetInstance()->GetCurrentSkuName();
}

const AsciiString& GetSkuFallback(const AsciiString& name)
{
    return UserInterfaceManager::GetInstance()->GetSkuFallback(name);
}

const AsciiString& GetDefaultSkuName()
{
    // Called on the class, so this one needs no manager instance.
    return UserInterfaceManager::GetDefaultSkuName();
}
} // namespace Vellum
