// The comms manager's socket handlers: creation per name, the frame update and the lookups by hash.
#include "engine/comms/linux/commsmanagerunixsocket.h"

#include "engine/comms/commsreport.h"
#include "engine/comms/linux/unixsockethandler.h"

namespace Vellum
{
// Keeps one socket handler per channel, keyed by the hash of its name, and passes each call on to
// the handler it concerns. RegisterPipe creates and starts a handler, Update runs them all, and
// the calls that take a hash go through FindHandler, so a channel has to be registered before it
// is used. The map owns the handlers; the pointers handed around inside are only borrowed.
CommsManager& CommsManager::GetInstance()
{
    static CommsManagerUnixSocket s_instance;
    return s_instance;
}

CommsManagerUnixSocket::CommsManagerUnixSocket() = default;

CommsManagerUnixSocket::~CommsManagerUnixSocket()
{
    // Destroys the handlers while the manager's other members still exist, since each was built
    // with a reference to this manager.
    m_pipeHandlers.clear();
}

UnixSocketHandler* CommsManagerUnixSocket::FindHandler(u32 hash) const
{
    const auto found = m_pipeHandlers.find(hash);
    return found != m_pipeHandlers.end() ? found->second.get() : nullptr;
}

void CommsManagerUnixSocket::Update()
{
    for (auto& entry : m_pipeHandlers)
    {
        entry.second->Update();
    }
}

void CommsManagerUnixSocket::Send(u32 hash, const void* data, u32 size)
{
    UnixSocketHandler* pTargetPipe = FindHandler(hash);
    DEBUG_ASSERT_MSG(pTargetPipe != NULL, "Target server missing.");
    if (pTargetPipe != nullptr)
    {
        pTargetPipe->Send(data, size);
    }
}

bool CommsManagerUnixSocket::IsConnected(u32 hash)
{
    UnixSocketHandler* handler = FindHandler(hash);
    if (handler == nullptr)
    {
        DEBUG_PANIC("Could not find registered pipe handler for hash %u", hash);
        return false;
    }
    return handler->IsConnected();
}

bool CommsManagerUnixSocket::Connect(u32 hash)
{
    UnixSocketHandler* pPipe = FindHandler(hash);
    DEBUG_ASSERT(pPipe != NULL);
    // An unknown hash gives false without touching a handler; a known one has its Init run again.
    return pPipe != nullptr && pPipe->Init();
}

void CommsManagerUnixSocket::RegisterPipe(const AsciiString& serverName)
{
    const u32 hash = serverName.Hash();
    UnixSocketHandler* existing = FindHandler(hash);
    if (existing != nullptr)
    {
        // Registering the same name twice changes nothing. A different name with the same hash is
        // reported and gets no handler, as the hash alone could not tell the two apart.
        if (!existing->GetName().Equals(serverName.c_str()))
        {
            COMMS_REPORT_ASSERTION("m_pipeHandlers[serverName.Hash()] == NULL || "
                                   "m_pipeHandlers[serverName.Hash()]->GetName() == serverName",
                                   "Hash collision detected between '%s' and '%s', pick different names!",
                                   serverName.c_str(), existing->GetName().c_str());
        }
        return;
    }
    auto handler = std::make_unique<UnixSocketHandler>(serverName, m_server, *this);
    // The move below empties the unique_ptr, so the plain pointer is taken first. The handler is
    // in the map before Init runs and can already be found by its hash.
    UnixSocketHandler* started = handler.get();
    m_pipeHandlers[hash] = std::move(handler);
    started->Init();
}

CommsStatistics CommsManagerUnixSocket::GetStatistics() const
{
    // Summed afresh on each call; with no channels it is a default-constructed result.
    CommsStatistics statistics;
    for (const auto& entry : m_pipeHandlers)
    {
        statistics += entry.second->GetStatistics();
    }
    return statistics;
}
} // namespace Vellum
