// One editor-link channel's socket side: owns the channel's bridge, collects the payloads the channel sends
// into one outgoing message per frame, and each frame routes what arrived and writes that message (or a
// heartbeat). Main thread only.
//
// On the link every frame's message is a run of groups: {HB,} (a heartbeat, nothing else) or
// {DATA,<n>,(d<n>)<header><payload>,} with n = 12 + the payload's length and a PipePayloadHeader in front.
// Bytes from the peer are never trusted: a group that fails a check is dropped and counted, with a warning
// (at most kReportsPerCheck per check and connection, then one line saying the rest are suppressed).
#pragma once

#include "engine/comms/commsstatistics.h"
#include "engine/comms/pipemessage.h"
#include "engine/debug/reportlimiter.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <memory>

namespace Vellum
{
class CommsManager;
class UnixSocketDebugBridge;

class UnixSocketHandler
{
public:
    // A disconnected server handler runs Init again after this many updates.
    static constexpr s32 kReinitUpdates = 60;
    // Parsing received groups stops after this long in one update and goes on at the same place next time.
    static constexpr s64 kParseBudgetMicroseconds = 2000;
    // What Send keeps for the peer while none is connected; later payloads are dropped (logged once per
    // disconnected period).
    static constexpr u32 kMaxDisconnectedOutput = 4u << 20;
    // The largest payload Send takes.
    static constexpr u32 kMaxPayload = (16u << 20) - 64;
    static constexpr u32 kReportsPerCheck = ReportLimiter::kDefaultLimit;

    // manager: where payloads are routed (not owned; it owns this handler).
    UnixSocketHandler(const AsciiString& name, bool server, CommsManager& manager);
    virtual ~UnixSocketHandler();
    UnixSocketHandler(const UnixSocketHandler&) = delete;
    UnixSocketHandler& operator=(const UnixSocketHandler&) = delete;

    // Makes and starts the bridge unless one of the same mode exists; returns the connected flag.
    virtual bool Init();
    // Once per frame: refresh the connection, route what arrived, write the frame's message.
    virtual void Update();
    // Queues a payload of n bytes in a DATA group of the outgoing message.
    virtual void Send(const void* data, u32 n);

    const AsciiString& GetName() const { return m_name; }
    bool IsConnected() const { return m_connected; }
    bool IsServer() const { return m_server; }
    // The handler's counts with its bridge's.
    CommsStatistics GetStatistics() const;
    // For tests: the bridge (null before Init) and the disconnected-update count.
    UnixSocketDebugBridge* GetBridge() const { return m_bridge.get(); }
    s32 GetUpdateCounter() const { return m_updateCounter; }
    // Bytes collected for the next connected update.
    s32 GetOutgoingSize() const { return m_outgoing.GetBuffer().GetSize(); }

private:
    enum Check : u32
    {
        kCheckGroupBegin,
        kCheckString,
        kCheckGroupEnd,
        kCheckSize,
        kCheckSizeMatches,
        kCheckSignature,
        kCheckHeaderLength,
        kCheckBodyLength,
        kCheckCount,
    };

    void ParseIncoming();
    // Reads one group of the current batch; false once the batch is used up.
    bool ParseGroup();
    bool ParseData();
    // Reads up to the group's end after a failed check (unless the failing element was the end).
    void SkipGroup();
    void Reject(Check check);
    const char* NextElement();

    s32 m_updateCounter = 0;
    std::unique_ptr<UnixSocketDebugBridge> m_bridge;
    PipeMessage m_outgoing;
    AsciiString m_name;
    bool m_server;
    bool m_connected = false;

    CommsManager& m_manager;
    PipeMessage m_incoming; // the batch being parsed, kept across updates
    bool m_hasIncoming = false;
    bool m_beginPending = false; // a "{" found where a group's end was due starts the next group
    const u8* m_routeData = nullptr; // the checked payload of the DATA group being read, inside m_incoming
    u32 m_routeLength = 0;
    u32 m_connectionSerial = 0;
    ReportLimiter m_reports[kCheckCount];
    bool m_dropLogged = false;
    CommsStatistics m_statistics;
};
} // namespace Vellum
