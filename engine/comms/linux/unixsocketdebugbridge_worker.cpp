// The editor link's bridge, worker side: opening the socket, the event loop over one poll set, batch
// assembly, sending, and the failure path that reconnects.
#include "engine/comms/linux/socketfolder.h"
#include "engine/comms/linux/unixsocketdebugbridge.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Vellum
{
namespace
{
// Reads and writes per wake-up before the worker polls again, so a busy peer in one direction does not
// starve the other.
constexpr int kIoCallsPerWake = 64;

// The last client error that was logged, process-wide: a client retrying without a server logs once.
std::atomic<int> g_lastClientError{0};
// The last error of making a listening socket that was logged.
std::atomic<int> g_lastServerError{0};

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
    {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsSameUser(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == geteuid();
}

// An event counter is read back to 0 by one read.
void ClearEvent(int fd)
{
    u64 value = 0;
    if (fd >= 0)
    {
        [[maybe_unused]] const ssize_t taken = read(fd, &value, sizeof(value));
    }
}

// A socket file left behind goes only when it is this user's socket and nobody listens on it; a live
// server's socket is never taken over, and a file of another kind is left alone (the bind then fails).
void RemoveStaleSocket(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != geteuid())
    {
        return;
    }
    sockaddr_un address;
    if (!FillAddress(path, address))
    {
        return;
    }
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
    {
        return;
    }
    const bool refused = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
                         errno == ECONNREFUSED;
    close(probe);
    if (refused)
    {
        unlink(path.c_str());
    }
}
} // namespace

UnixSocketDebugBridge::WorkerThread::~WorkerThread()
{
    RequestStop();
    Join();
}

void UnixSocketDebugBridge::WorkerThread::Run()
{
    while (!IsStopRequested())
    {
        m_bridge.RunWorker();
        if (IsStopRequested())
        {
            break;
        }
        m_bridge.PauseWorker(kPassPauseMs);
    }
}

void UnixSocketDebugBridge::PauseWorker(int milliseconds)
{
    // Sleeps on the stop event, so a destructor never waits out the pause.
    pollfd stop{m_stopEvent, POLLIN, 0};
    if (m_stopEvent >= 0)
    {
        poll(&stop, 1, milliseconds);
    }
    else
    {
        usleep(useconds_t(milliseconds) * 1000);
    }
}

void UnixSocketDebugBridge::RunWorker()
{
    if (m_stopEvent < 0 || m_sendEvent < 0)
    {
        return;
    }
    OpenPipe();
    if (!m_active.load())
    {
        return;
    }
    while (m_active.load() && !m_thread->IsStopRequested())
    {
        const int kind = WaitForEvent();
        switch (kind)
        {
        case kStop:
            CloseConnection();
            m_batch.reset();
            m_pending.Clear();
            DropOutgoing();
            m_active.store(false);
            m_connected.store(false);
            return;
        case kConnected:
            AcceptPeer();
            break;
        case kReadDone:
            if (!IssueRead())
            {
                FailConnection();
            }
            break;
        case kWriteDone:
        case kSendRequested:
            if (kind == kSendRequested)
            {
                ClearEvent(m_sendEvent);
            }
            if (m_connectionFd >= 0 && !SendPending())
            {
                FailConnection();
            }
            break;
        default:
            break;
        }
    }
    CloseConnection();
    DebugPrint("DebugBridge_PipeWin32> Closing down.\n");
    m_batch.reset();
}

void UnixSocketDebugBridge::OpenPipe()
{
    const bool opened = m_server ? OpenServerSocket() : OpenClientSocket();
    m_active.store(opened);
    if (!opened)
    {
        PauseWorker(kRetryPauseMs);
        return;
    }
    std::fill(std::begin(m_waiting), std::end(m_waiting), false);
    m_waiting[kStop] = true;
    m_waiting[kConnected] = m_server;
    m_pending.Clear();
    m_batch.reset();
    m_lengthBytesExpected = 4;
    m_incomingLength = 0;
    DropOutgoing();
    if (!m_server)
    {
        const int fd = m_connectionFd;
        m_connectionFd = -1;
        OnConnected(fd);
    }
}

bool UnixSocketDebugBridge::OpenServerSocket()
{
    if (m_listenFd >= 0)
    {
        return true; // the listening socket outlives connections: the next peer connects to it
    }
    // The path is found once: a bridge keeps its socket where it started, whatever the environment does.
    if (m_path.empty() && !SocketFolder::ResolveSocketPath(m_name.c_str(), m_path))
    {
        return false;
    }
    sockaddr_un address;
    FillAddress(m_path, address);
    int error = 0;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
    {
        error = errno;
    }
    else
    {
        RemoveStaleSocket(m_path);
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        {
            error = errno;
        }
        else
        {
            // The folder is the user's alone; the mode keeps the socket so should it ever be opened up.
            struct stat info;
            if (chmod(m_path.c_str(), 0600) != 0 || lstat(m_path.c_str(), &info) != 0 || listen(fd, 4) != 0)
            {
                error = errno;
                unlink(m_path.c_str());
            }
            else
            {
                m_socketInode = u64(info.st_ino);
            }
        }
    }
    if (error != 0)
    {
        if (fd >= 0)
        {
            close(fd);
        }
        if (g_lastServerError.exchange(error) != error)
        {
            DEBUG_WARNING("CreateNamedPipe failed with %d.", error);
        }
        return false;
    }
    g_lastServerError.store(0);
    m_listenFd = fd;
    return true;
}

bool UnixSocketDebugBridge::OpenClientSocket()
{
    // The path is found once: a bridge keeps its socket where it started, whatever the environment does.
    if (m_path.empty() && !SocketFolder::ResolveSocketPath(m_name.c_str(), m_path))
    {
        return false;
    }
    sockaddr_un address;
    FillAddress(m_path, address);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        error = errno;
    }
    if (error == 0 && !PeerIsSameUser(fd))
    {
        error = EACCES;
    }
    if (error == ECONNREFUSED)
    {
        error = ENOENT; // a socket file nobody listens on is no server either: one line for both
    }
    if (error != 0)
    {
        if (fd >= 0)
        {
            close(fd);
        }
        if (g_lastClientError.exchange(error) != error)
        {
            if (error == ENOENT)
            {
                DebugPrint("Could not open pipe. No server found.\n");
            }
            else if (error == EAGAIN)
            {
                DebugPrint("Could not open pipe. Pipe is busy.\n");
            }
            else
            {
                DebugPrintf("Could not open pipe. GetLastError() = %d\n", error);
            }
        }
        return false;
    }
    g_lastClientError.store(0);
    m_connectionFd = fd;
    return true;
}

int UnixSocketDebugBridge::WaitForEvent()
{
    pollfd fds[5];
    int kinds[5];
    int count = 0;
    bool waitRead = m_waiting[kReadDone];
    if (waitRead && m_heldInput.load() >= kMaxHeldInput)
    {
        // Throttled until the main thread takes some: it wakes the worker through the send event.
        // Flag first, then look again: either the main thread sees the flag or the worker sees the room.
        m_readThrottled.store(true);
        if (m_heldInput.load() >= kMaxHeldInput)
        {
            waitRead = false;
        }
        else
        {
            m_readThrottled.store(false);
        }
    }
    const int descriptors[5] = {m_stopEvent, m_listenFd, m_connectionFd, m_connectionFd, m_sendEvent};
    const short events[5] = {POLLIN, POLLIN, POLLIN, POLLOUT, POLLIN};
    for (int kind = kStop; kind <= kSendRequested; ++kind)
    {
        const bool wanted = kind == kReadDone ? waitRead : m_waiting[kind];
        if (wanted && descriptors[kind] >= 0)
        {
            fds[count] = pollfd{descriptors[kind], events[kind], 0};
            kinds[count] = kind;
            ++count;
        }
    }
    if (count == 0)
    {
        return kStop;
    }
    int result;
    do
    {
        result = poll(fds, nfds_t(count), -1);
    } while (result < 0 && errno == EINTR);
    if (result < 0)
    {
        DEBUG_WARNING("UnixSocketDebugBridge::WaitForEvent> poll failed: %s", std::strerror(errno));
        return kNoEvent;
    }
    for (int i = 0; i < count; ++i)
    {
        if (fds[i].revents != 0)
        {
            return kinds[i];
        }
    }
    return kNoEvent;
}

void UnixSocketDebugBridge::AcceptPeer()
{
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
    {
        return; // the peer gave up meanwhile, or nothing was there
    }
    const bool sameUser = PeerIsSameUser(fd);
    if (sameUser && m_connectionFd >= 0 && HasPeerHungUp())
    {
        FailConnection();
    }
    if (m_connectionFd < 0 && sameUser)
    {
        OnConnected(fd);
        return;
    }
    // Logged before the close, so that a peer that sees its connection end finds the line written.
    m_peersRefused.fetch_add(1, std::memory_order_relaxed);
    if (!sameUser)
    {
        DEBUG_WARNING("UnixSocketDebugBridge::AcceptPeer> Refused a connection to '%s': the peer is another user.",
                      m_name.c_str());
    }
    else if (const ReportLimiter::Verdict verdict = m_busyRefusals.Next(); verdict == ReportLimiter::Verdict::Print)
    {
        DEBUG_WARNING("UnixSocketDebugBridge::AcceptPeer> Refused a connection to '%s': a peer is already connected.",
                      m_name.c_str());
    }
    else if (verdict == ReportLimiter::Verdict::PrintSuppressed)
    {
        DEBUG_WARNING("UnixSocketDebugBridge::AcceptPeer> '%s': further refusals of a second peer are not logged "
                      "while this one stays connected.",
                      m_name.c_str());
    }
    close(fd);
}

bool UnixSocketDebugBridge::HasPeerHungUp()
{
    pollfd peer{m_connectionFd, POLLIN | POLLRDHUP, 0};
    if (poll(&peer, 1, 0) != 1 || (peer.revents & (POLLHUP | POLLRDHUP | POLLERR)) == 0)
    {
        return false;
    }
    // Its last batches are read to its end (IssueRead answers false there) while the main thread has room for
    // them; what is left goes with the connection.
    while (m_heldInput.load() < kMaxHeldInput && IssueRead())
    {
    }
    return true;
}

void UnixSocketDebugBridge::OnConnected(int fd)
{
    m_connectionFd = fd;
    m_busyRefusals.Reset();
    m_incomingLength = 0;
    m_lengthBytesExpected = 4;
    m_pending.Clear();
    m_batch.reset();
    m_waiting[kReadDone] = true;
    m_waiting[kWriteDone] = false;
    m_waiting[kSendRequested] = true;
    // Cleared before the main thread can see the connection, so its first write after it is not lost.
    ClearEvent(m_sendEvent);
    m_connectionSerial.fetch_add(1, std::memory_order_acq_rel);
    m_connected.store(true, std::memory_order_release);
}

bool UnixSocketDebugBridge::IssueRead()
{
    for (int call = 0; call < kIoCallsPerWake; ++call)
    {
        if (m_heldInput.load() >= kMaxHeldInput)
        {
            return true; // the next wait leaves the socket alone until the main thread takes some
        }
        const ssize_t n = recv(m_connectionFd, m_readBuffer.get(), kIoChunkSize, MSG_DONTWAIT);
        if (n > 0)
        {
            if (!ProcessReceived(u32(n)))
            {
                return false;
            }
            if (u32(n) < kIoChunkSize)
            {
                return true; // the socket held no more: the next wait says when there is
            }
            continue;
        }
        if (n == 0)
        {
            return false; // the peer closed the connection
        }
        if (errno == EINTR)
        {
            continue;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    return true;
}

bool UnixSocketDebugBridge::ProcessReceived(u32 n)
{
    const u8* bytes = m_readBuffer.get();
    u32 i = 0;
    while (i < n)
    {
        if (m_batch == nullptr)
        {
            while (m_lengthBytesExpected > 0 && i < n)
            {
                m_incomingLength |= u32(bytes[i]) << (8 * (4 - m_lengthBytesExpected));
                --m_lengthBytesExpected;
                ++i;
            }
            if (m_lengthBytesExpected > 0)
            {
                break;
            }
            if (m_incomingLength > kMaxBatchLength)
            {
                m_oversizedDisconnects.fetch_add(1, std::memory_order_relaxed);
                DEBUG_WARNING("UnixSocketDebugBridge::ProcessReceived> The peer of '%s' announced a batch of %u "
                              "bytes (at most %u); disconnecting it.",
                              m_name.c_str(), m_incomingLength, kMaxBatchLength);
                return false;
            }
            m_batch = std::make_unique<PipeBuffer>(m_incomingLength);
        }
        const u32 missing = m_incomingLength;
        const u32 m = std::min(missing, n - i);
        if (m > 0)
        {
            std::memcpy(m_batch->bytes.get() + (m_batch->size - missing), bytes + i, m);
        }
        m_incomingLength -= m;
        i += m;
        if (m_incomingLength == 0)
        {
            const u32 size = m_batch->size;
            m_heldInput.fetch_add(size);
            m_received.Push(std::move(m_batch));
            m_batchesReceived.fetch_add(1, std::memory_order_relaxed);
            m_lengthBytesExpected = 4;
        }
    }
    return true;
}

bool UnixSocketDebugBridge::SendPending()
{
    // Everything queued since the last send becomes one batch behind one length.
    ChunkBuffer gathered;
    while (m_outgoing.HasElements())
    {
        if (ChunkBuffer* message = m_outgoing.Pop())
        {
            m_queuedOutput.fetch_sub(u64(message->GetSize()));
            gathered.AppendBuffer(*message, false);
        }
    }
    if (gathered.GetSize() != 0)
    {
        const u32 size = u32(gathered.GetSize());
        u8* length = m_pending.Reserve(4);
        length[0] = u8(size);
        length[1] = u8(size >> 8);
        length[2] = u8(size >> 16);
        length[3] = u8(size >> 24);
        m_pending.AppendBuffer(gathered, false);
    }
    if (u64(m_pending.GetSize()) + m_queuedOutput.load() > kMaxHeldOutput)
    {
        m_stalledDisconnects.fetch_add(1, std::memory_order_relaxed);
        DEBUG_WARNING("UnixSocketDebugBridge::SendPending> The peer of '%s' left %d bytes unread (at most %u); "
                      "disconnecting it.",
                      m_name.c_str(), m_pending.GetSize(), u32(kMaxHeldOutput));
        return false;
    }
    for (int call = 0; call < kIoCallsPerWake; ++call)
    {
        const u32 k = m_pending.Peek(m_writeBuffer.get(), kIoChunkSize);
        if (k == 0)
        {
            m_waiting[kWriteDone] = false;
            return true;
        }
        const ssize_t n = send(m_connectionFd, m_writeBuffer.get(), k, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
        {
            m_pending.Consume(u32(n)); // bytes leave only once written
            continue;
        }
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            break;
        }
        return false;
    }
    // Output is left: wait until the socket takes more.
    m_waiting[kWriteDone] = !m_pending.IsEmpty();
    return true;
}

void UnixSocketDebugBridge::CloseConnection()
{
    m_connected.store(false, std::memory_order_release);
    if (m_connectionFd >= 0)
    {
        close(m_connectionFd);
        m_connectionFd = -1;
    }
}

void UnixSocketDebugBridge::DropOutgoing()
{
    while (m_outgoing.HasElements())
    {
        if (ChunkBuffer* message = m_outgoing.Pop())
        {
            m_queuedOutput.fetch_sub(u64(message->GetSize()));
            message->Clear();
        }
    }
}

void UnixSocketDebugBridge::FailConnection()
{
    CloseConnection();
    std::fill(std::begin(m_waiting), std::end(m_waiting), false);
    m_batch.reset();
    m_pending.Clear();
    // The server keeps listening for the next peer; the client connects again.
    OpenPipe();
}
} // namespace Vellum
