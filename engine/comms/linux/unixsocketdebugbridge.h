// The editor link's byte carrier on one Unix stream socket, as server (the game's normal role) or client
// (when a host process drives the link through the exported entry points). All socket I/O runs on one
// worker thread; the main thread only queues outgoing messages and takes received batches, through two
// single-producer single-consumer queues. After any failure the worker drops the connection and opens the
// socket again, so the bridge reconnects by itself.
//
// On the socket, both ways, batches follow each other: a u32 little-endian length n, then n bytes (the
// PipeMessage streams queued since the previous batch). A batch, and its length, may be split anywhere.
// Reads and writes move at most kIoChunkSize bytes per call.
//
// Limits: a batch announced above kMaxBatchLength disconnects the peer before anything is allocated; once
// kMaxHeldInput bytes of batches wait for the main thread the worker stops reading until some are taken;
// output held for a connected peer above kMaxHeldOutput disconnects that peer.
//
// One peer at a time: a connection from another user is refused, and so is a second peer while one is
// connected (a peer that has hung up is gone first, so an editor that reconnects at once is answered). Every
// refusal of another user is logged; a second peer's, at most ReportLimiter's count per connection.
#pragma once

#include "engine/comms/chunkbuffer.h"
#include "engine/comms/commsstatistics.h"
#include "engine/comms/pipebuffer.h"
#include "engine/comms/pipequeue.h"
#include "engine/debug/reportlimiter.h"
#include "engine/threading/linux/posixthread.h"
#include "engine/types/basictypes.h"

#include <atomic>
#include <memory>
#include <string>

namespace Vellum
{
class PipeMessage;

class UnixSocketDebugBridge
{
public:
    static constexpr u32 kIoChunkSize = 1024;
    static constexpr u32 kMaxBatchLength = 16u << 20;
    static constexpr u64 kMaxHeldInput = 16u << 20;
    static constexpr u64 kMaxHeldOutput = 8u << 20;
    // A client without a server, or a server whose socket cannot be made, tries again after this pause
    // plus kPassPauseMs (about every 110 ms).
    static constexpr int kRetryPauseMs = 100;
    static constexpr int kPassPauseMs = 10;
    // The worker's name, within the 15 bytes Linux keeps.
    static constexpr const char* kThreadName = "Vellum EditLink";

    class WorkerThread;

    // name: the link's name, which is also the socket's file name in SocketFolder. Not started.
    explicit UnixSocketDebugBridge(const char* name);
    // Stops the worker and waits until it has ended, then frees everything and removes the socket file a
    // server made.
    virtual ~UnixSocketDebugBridge();
    UnixSocketDebugBridge(const UnixSocketDebugBridge&) = delete;
    UnixSocketDebugBridge& operator=(const UnixSocketDebugBridge&) = delete;

    // Main thread, in this order of the interface:
    // Whether received batches wait.
    virtual bool HasData();
    // Starts the worker as server or client; a started bridge reports a panic and changes nothing.
    virtual void StartServer();
    virtual void StartClient();
    virtual bool IsConnected();
    // Frees every waiting batch while no peer is connected.
    virtual void DiscardIfDisconnected();
    // All waiting batches, concatenated, as one read-mode message (an empty one, with a panic report, when
    // nothing waits).
    virtual void Read(PipeMessage& out);
    // Queues the message's bytes for the peer: take moves its chunks (leaving it empty), else they are
    // copied.
    virtual void Write(PipeMessage& message, bool take);
    virtual bool IsServer();

    // The oldest waiting batch alone as a read-mode message; false when nothing waits. Parsing batch by
    // batch keeps one malformed batch from running into the next.
    bool ReadBatch(PipeMessage& out);
    // Counts up at every connection the worker accepts or makes.
    u32 GetConnectionSerial() const { return m_connectionSerial.load(std::memory_order_acquire); }
    // The worker's counts: batches received, peers refused, oversized and stalled disconnects.
    CommsStatistics GetStatistics() const;
    // Bytes of received batches the main thread has not taken yet.
    u64 GetHeldInput() const { return m_heldInput.load(std::memory_order_relaxed); }
    bool IsStarted() const { return m_thread != nullptr; }

private:
    enum EventKind : int
    {
        kStop = 0,
        kConnected = 1, // a peer waits to be accepted (server)
        kReadDone = 2,  // the connection is readable or closed
        kWriteDone = 3, // the connection takes output again
        kSendRequested = 4,
        kNoEvent = 5,
    };

    void Start(bool server);
    // Worker: one pass from opening the socket to the end of its use.
    void RunWorker();
    void OpenPipe();
    bool OpenServerSocket();
    bool OpenClientSocket();
    int WaitForEvent();
    bool IssueRead();
    bool SendPending();
    bool ProcessReceived(u32 n);
    void AcceptPeer();
    // Whether the connected peer has hung up. What it sent before it went is read first, as far as the main
    // thread has room for it (kMaxHeldInput); the rest is dropped with the connection.
    bool HasPeerHungUp();
    void OnConnected(int fd);
    void FailConnection();
    void CloseConnection();
    void DropOutgoing();
    void PauseWorker(int milliseconds);
    void WakeWorker();

    std::string m_name;
    std::string m_path; // the socket file, once resolved
    std::atomic<bool> m_connected{false};
    std::unique_ptr<WorkerThread> m_thread;
    bool m_waiting[5] = {};
    int m_stopEvent = -1;
    int m_sendEvent = -1;
    int m_listenFd = -1;
    int m_connectionFd = -1;
    u64 m_socketInode = 0; // the file this server bound, removed at destruction
    std::atomic<bool> m_active{false};
    bool m_server = false;
    std::unique_ptr<u8[]> m_readBuffer;
    u32 m_incomingLength = 0;
    u32 m_lengthBytesExpected = 4;
    std::unique_ptr<PipeBuffer> m_batch;
    PipeQueue<std::unique_ptr<PipeBuffer>> m_received;
    std::unique_ptr<u8[]> m_writeBuffer;
    PipeQueue<ChunkBuffer> m_outgoing;
    ChunkBuffer m_pending;

    std::atomic<u64> m_heldInput{0};
    std::atomic<u64> m_queuedOutput{0};
    std::atomic<bool> m_readThrottled{false};
    std::atomic<u32> m_connectionSerial{0};
    // Refusals of a second peer of this user, counted per connection; another user's are all logged.
    ReportLimiter m_busyRefusals;
    std::atomic<u64> m_batchesReceived{0};
    std::atomic<u64> m_peersRefused{0};
    std::atomic<u64> m_oversizedDisconnects{0};
    std::atomic<u64> m_stalledDisconnects{0};
};

class UnixSocketDebugBridge::WorkerThread : public PosixThread
{
public:
    explicit WorkerThread(UnixSocketDebugBridge& bridge) : m_bridge(bridge) {}
    ~WorkerThread() override;

protected:
    void Run() override;

private:
    UnixSocketDebugBridge& m_bridge;
};
} // namespace Vellum
