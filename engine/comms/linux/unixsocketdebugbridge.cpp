// The editor link's bridge, main-thread side: start, the queues' ends the main thread owns, destruction.
#include "engine/comms/linux/unixsocketdebugbridge.h"

#include "engine/comms/pipemessage.h"
#include "engine/debug/debugreport.h"

#include <cstring>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vellum
{
// Runs the main thread's half of the link: it starts and stops the worker, queues outgoing
// messages and takes batches the worker has assembled. The queues carry the bytes, atomic counters
// track how many are held in each direction, and two event descriptors wake the worker from its
// poll. A bridge starts once, in one role, since the worker object is released only at
// destruction.
UnixSocketDebugBridge::UnixSocketDebugBridge(const char* name)
    : m_name(name != nullptr ? name : ""), m_readBuffer(new u8[kIoChunkSize]), m_writeBuffer(new u8[kIoChunkSize])
{
}

UnixSocketDebugBridge::~UnixSocketDebugBridge()
{
    if (m_thread != nullptr)
    {
        // The flag goes first, then the event ends a poll that has no timeout. Nothing reads the
        // stop event back, so it stays readable and later waits or pauses return at once too.
        m_thread->RequestStop();
        if (m_stopEvent >= 0)
        {
            const u64 one = 1;
            [[maybe_unused]] const ssize_t written = write(m_stopEvent, &one, sizeof(one));
        }
        m_thread->Join();
        m_thread.reset();
    }
    // The worker has ended: nothing below races with it.
    CloseConnection();
    if (m_listenFd >= 0)
    {
        close(m_listenFd);
        m_listenFd = -1;
        struct stat info;
        // The path is unlinked only while it still names the inode this server bound; a socket
        // file another server has put there since stays.
        if (m_socketInode != 0 && lstat(m_path.c_str(), &info) == 0 && u64(info.st_ino) == m_socketInode)
        {
            unlink(m_path.c_str());
        }
    }
    if (m_stopEvent >= 0)
    {
        close(m_stopEvent);
    }
    if (m_sendEvent >= 0)
    {
        close(m_sendEvent);
    }
    m_pending.Clear();
}

void UnixSocketDebugBridge::StartServer()
{
    if (m_thread != nullptr)
    {
        DEBUG_PANIC("Server is already running. Don't double-init.");
        return;
    }
    Start(true);
}

void UnixSocketDebugBridge::StartClient()
{
    if (m_thread != nullptr)
    {
        DEBUG_PANIC("Client is already running. Don't double-init.");
        return;
    }
    Start(false);
}

void UnixSocketDebugBridge::Start(bool server)
{
    // Non-blocking matters: the worker also clears the send event when its counter may be 0, and a
    // blocking read would hang there.
    m_stopEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_sendEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_stopEvent < 0 || m_sendEvent < 0)
    {
        // The worker still starts, but each RunWorker pass returns before opening a socket.
        DEBUG_WARNING("UnixSocketDebugBridge::Start> Could not create the worker's events (%s); the link stays "
                      "down.",
                      std::strerror(errno));
    }
    m_server = server;
    m_active.store(true);
    // The worker starts only once the bridge holds everything it reads.
    m_thread = std::make_unique<WorkerThread>(*this);
    // Started apart from the construction because RunWorker goes through m_thread, which must be
    // set by then.
    m_thread->Start(kThreadName, ThreadPriorityNormal);
}

bool UnixSocketDebugBridge::HasData()
{
    return m_received.HasElements();
}

bool UnixSocketDebugBridge::IsConnected()
{
    return m_connected.load(std::memory_order_acquire);
}

bool UnixSocketDebugBridge::IsServer()
{
    return m_server;
}

void UnixSocketDebugBridge::WakeWorker()
{
    // Several wake-ups before the worker reads the counter merge into one, which is enough because
    // SendPending empties the whole queue.
    if (m_sendEvent >= 0)
    {
        const u64 one = 1;
        [[maybe_unused]] const ssize_t written = write(m_sendEvent, &one, sizeof(one));
    }
}

void UnixSocketDebugBridge::DiscardIfDisconnected()
{
    if (IsConnected())
    {
        return;
    }
    u64 freed = 0;
    while (m_received.HasElements())
    {
        if (std::unique_ptr<PipeBuffer>* batch = m_received.Pop())
        {
            freed += (*batch)->size;
            batch->reset();
        }
    }
    if (freed > 0)
    {
        m_heldInput.fetch_sub(freed);
        if (m_readThrottled.exchange(false))
        {
            WakeWorker();
        }
    }
}

void UnixSocketDebugBridge::Read(PipeMessage& out)
{
    if (!m_received.HasElements())
    {
        DEBUG_PANIC("no data to read!");
        out = PipeMessage("");
        return;
    }
    u64 total = 0;
    // Fixes the amount first: with batches of 100 and 50 bytes waiting, total is 150, and one
    // arriving during the copy stays queued for the next call.
    m_received.Iterate([&total](const std::unique_ptr<PipeBuffer>& batch) { total += batch->size; });
    PipeMessage message{u32(total)};
    u8* destination = message.GetReadData();
    u64 copied = 0;
    while (copied < total)
    {
        std::unique_ptr<PipeBuffer>* batch = m_received.Pop();
        if (batch == nullptr)
        {
            break;
        }
        if ((*batch)->size > 0)
        {
            std::memcpy(destination + copied, (*batch)->bytes.get(), (*batch)->size);
        }
        copied += (*batch)->size;
        batch->reset();
    }
    // Subtract before testing the flag; WaitForEvent sets the flag before rechecking the count. In
    // the reverse order both sides could miss each other, leaving the worker throttled with nobody
    // to wake it.
    m_heldInput.fetch_sub(copied);
    if (m_readThrottled.exchange(false))
    {
        WakeWorker();
    }
    out = std::move(message);
}

bool UnixSocketDebugBridge::ReadBatch(PipeMessage& out)
{
    if (!m_received.HasElements())
    {
        return false;
    }
    std::unique_ptr<PipeBuffer>* batch = m_received.Pop();
    if (batch == nullptr)
    {
        return false;
    }
    // Kept in a local because the batch is freed before the count is lowered. A batch of length 0
    // is valid and gives true with an empty message.
    const u32 size = (*batch)->size;
    PipeMessage message(size);
    if (size > 0)
    {
        std::memcpy(message.GetReadData(), (*batch)->bytes.get(), size);
    }
    batch->reset();
    m_heldInput.fetch_sub(size);
    if (m_readThrottled.exchange(false))
    {
        WakeWorker();
    }
    out = std::move(message);
    return true;
}

void UnixSocketDebugBridge::Write(PipeMessage& message, bool take)
{
    ChunkBuffer& node = m_outgoing.Reserve();
    node.AppendBuffer(message.GetBuffer(), !take);
    // Counted before Commit: the worker subtracts after popping, so the unsigned count cannot wrap
    // below 0.
    m_queuedOutput.fetch_add(u64(node.GetSize()));
    m_outgoing.Commit();
    if (m_active.load())
    {
        WakeWorker();
    }
}

CommsStatistics UnixSocketDebugBridge::GetStatistics() const
{
    // Each counter is read on its own, so the four values need not belong to the same instant.
    CommsStatistics statistics;
    statistics.batchesReceived = m_batchesReceived.load(std::memory_order_relaxed);
    statistics.peersRefused = m_peersRefused.load(std::memory_order_relaxed);
    statistics.oversizedDisconnects = m_oversizedDisconnects.load(std::memory_order_relaxed);
    statistics.stalledDisconnects = m_stalledDisconnects.load(std::memory_order_relaxed);
    return statistics;
}
} // namespace Vellum
