// Registration of the editor link's channels.
#include "engine/comms/commshandle.h"

#include "engine/comms/commsmanager.h"

namespace Vellum
{
// Ties a channel's registration to the lifetime of its object: the constructor registers it, the
// destructor unregisters it, and Send addresses the manager by the name's hash.
CommsHandle::CommsHandle(const AsciiString& name, CommsManager* manager)
    : m_name(name), m_manager(manager != nullptr ? manager : &CommsManager::GetInstance())
{
    m_manager->RegisterCommsHandle(this);
}

CommsHandle::~CommsHandle()
{
    m_manager->UnregisterCommsHandle(this);
}

void CommsHandle::Send(const void* data, u32 size)
{
    m_manager->Send(m_name.Hash(), data, size);
}
} // namespace Vellum
