// The editor link's switchboard: named channels (CommsHandle) on one side, one socket handler per name on
// the other, both found by the case-insensitive hash of the name. Once per frame Update lets every handler
// read what arrived, route each payload to the channel of its name and send what the channels queued.
// Everything here runs on the main thread.
#pragma once

#include "engine/comms/commsstatistics.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <map>

namespace Vellum
{
class CommsHandle;

class CommsManager
{
public:
    // The program's manager (a socket manager), made on the first call and destroyed at exit.
    static CommsManager& GetInstance();

    CommsManager() = default;
    virtual ~CommsManager() = default;
    CommsManager(const CommsManager&) = delete;
    CommsManager& operator=(const CommsManager&) = delete;

    bool IsInitialised() const { return m_initialised; }
    // Files the handle under its name's hash (a different name of the same hash is reported and replaced)
    // and makes sure the name has a handler. Registering a handle again changes nothing.
    void RegisterCommsHandle(CommsHandle* handle);
    // Empties the handle's entry; the name's handler stays.
    void UnregisterCommsHandle(CommsHandle* handle);
    // Hands a payload to the channel under hash when it is registered and connected; otherwise drops it.
    void RouteMessage(u32 hash, const void* data, u32 size);
    bool IsConnectedByName(const AsciiString& name) { return IsConnected(name.Hash()); }

    // server: handlers made from now on serve the socket (true) or connect to it (false); existing ones
    // keep their mode.
    virtual void Init(bool server);
    // Every handler's update, in ascending order of name hash. Call once per frame.
    virtual void Update() = 0;
    // Queues a payload on the handler under hash (reported and dropped without one).
    virtual void Send(u32 hash, const void* data, u32 size) = 0;
    // Whether the handler under hash is connected (reported, false, without one).
    virtual bool IsConnected(u32 hash) = 0;
    // Runs the handler's Init and returns whether it is connected (reported, false, without one).
    virtual bool Connect(u32 hash) = 0;
    // Makes the handler of a name unless it exists, in the manager's current mode, and starts it.
    virtual void RegisterPipe(const AsciiString& serverName) = 0;
    // The link's counts over every handler.
    virtual CommsStatistics GetStatistics() const = 0;

protected:
    bool m_initialised = false;
    bool m_server = false;
    std::map<u32, CommsHandle*> m_commsHandles; // not owned
};
} // namespace Vellum
