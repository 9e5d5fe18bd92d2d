// The comms manager's channel table and routing.
#include "engine/comms/commsmanager.h"

#include "engine/comms/commshandle.h"
#include "engine/comms/commsreport.h"

namespace Vellum
{
// Keeps the table from name hash to channel and delivers payloads through it. Registering a handle
// files it and then asks the derived manager for the name's handler; an arriving payload is looked
// up by the same hash and reaches the channel only while that is connected. Unregistering leaves a
// null entry behind, so a lookup has to allow for both a missing and a null entry.
void CommsManager::Init(bool server)
{
    m_server = server;
    m_initialised = true;
}

// Runs inside the CommsHandle constructor, before the derived channel exists, so only non-virtual
// members such as GetName may be used on the handle. The same holds for UnregisterCommsHandle,
// which the base destructor calls.
void CommsManager::RegisterCommsHandle(CommsHandle* handle)
{
    if (handle == nullptr)
    {
        return;
    }
    const AsciiString& name = handle->GetName();
    const u32 hash = name.Hash();
    const auto found = m_commsHandles.find(hash);
    // A second handle of the same name passes this check and replaces the first without a report.
    if (found != m_commsHandles.end() && found->second != nullptr && !found->second->GetName().Equals(name.c_str()))
    {
        COMMS_REPORT_ASSERTION("m_commsHandles[name.Hash()] == NULL || m_commsHandles[name.Hash()]->GetName() == name",
                               "Hash collision detected between '%s' and '%s', pick different names!", name.c_str(),
                               found->second->GetName().c_str());
    }
    m_commsHandles[hash] = handle;
    RegisterPipe(name);
}

void CommsManager::UnregisterCommsHandle(CommsHandle* handle)
{
    if (handle == nullptr)
    {
        return;
    }
    const AsciiString& name = handle->GetName();
    const auto found = m_commsHandles.find(name.Hash());
    if (found == m_commsHandles.end())
    {
        return;
    }
    if (found->second != nullptr && !found->second->GetName().Equals(name.c_str()))
    {
        COMMS_REPORT_ASSERTION("m_commsHandles[name.Hash()] == NULL || m_commsHandles[name.Hash()]->GetName() == name",
                               "Hash collision detected between '%s' and '%s', pick different names!", name.c_str(),
                               found->second->GetName().c_str());
    }
    // A handle that a colliding name replaced leaves its successor's entry alone.
    if (found->second == handle)
    {
        found->second = nullptr;
    }
}

void CommsManager::RouteMessage(u32 hash, const void* data, u32 size)
{
    const auto found = m_commsHandles.find(hash);
    if (found != m_commsHandles.end() && found->second != nullptr && found->second->IsConnected())
    {
        found->second->OnMessage(data, size);
    }
}
} // namespace Vellum
