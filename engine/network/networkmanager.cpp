// The network manager's frame service.
#include "engine/network/networkmanager.h"

namespace Vellum
{
NetworkManager& NetworkManager::GetInstance()
{
    static NetworkManager s_manager;
    return s_manager;
}

void NetworkManager::Update(float dt)
{
    (void)dt; // no transport to service
}
} // namespace Vellum
