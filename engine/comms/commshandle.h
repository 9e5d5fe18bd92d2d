// A named channel of the editor link: something that exchanges payloads with a peer process under a name.
// Constructing one registers it with its comms manager (which creates the channel's handler and starts its
// socket at once); destroying it unregisters it.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class CommsManager;

class CommsHandle
{
public:
    // manager: the switchboard to register with (not owned; it must outlive the handle); null means
    // CommsManager::GetInstance().
    explicit CommsHandle(const AsciiString& name, CommsManager* manager = nullptr);
    virtual ~CommsHandle();
    CommsHandle(const CommsHandle&) = delete;
    CommsHandle& operator=(const CommsHandle&) = delete;

    virtual bool Init() = 0;
    virtual bool Connect() = 0;
    virtual void Shutdown() = 0;
    // One payload from the peer, valid only during the call. Main thread.
    virtual void OnMessage(const void* data, u32 size) = 0;
    virtual bool IsConnected() = 0;

    const AsciiString& GetName() const { return m_name; }
    // Queues size bytes for the peer on this channel; they leave with the manager's next connected update.
    void Send(const void* data, u32 size);

protected:
    CommsManager& GetManager() const { return *m_manager; }

private:
    AsciiString m_name;
    CommsManager* m_manager;
};
} // namespace Vellum
