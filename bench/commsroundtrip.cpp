// The editor link's round trip: the engine's socket server, pumped in a loop, echoes each payload back to a
// peer in this program, which times its write to the echo's arrival. Beside it a bare Unix-socket echo (a
// thread reading and writing a socket pair) moves the same bytes, and a second bare echo moves them at most
// the link's 1,024 bytes a call. Runs alternate, and each side's median and 99th percentile are printed with
// their ratios and the machine's load. A last run pumps the server at 60 updates a second and
// checks that a round trip stays within two frames; the worker's CPU use while idle is printed too. Last, a
// peer floods the server with 100 MB of groups: each update must stay below 5 ms (99th percentile) and the
// process grow by less than 64 MiB. Exits 1 when a bound is missed or a byte comes back wrong.
//
//   build/bench_commsroundtrip [repetitions]      (default 200 for 32 bytes, a tenth of that for 512 KiB)
//   build/bench_commsroundtrip --smoke            (CI's short run: 10 repetitions, 1 s idle, a 10 MB flood;
//                                                  the times are printed, the bytes and the growth checked)
#include "bench/benchmedian.h"
#include "bench/cputimereporter.h"
#include "bench/pairedsides.h"
#include "engine/comms/commshandle.h"
#include "engine/comms/linux/commsmanagerunixsocket.h"
#include "engine/comms/linux/socketfolder.h"
#include "engine/comms/linux/unixsocketdebugbridge.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using Vellum::u32;
using Vellum::u8;

// Echoes every payload back on its own channel.
class EchoChannel final : public Vellum::CommsHandle
{
public:
    EchoChannel(const char* name, Vellum::CommsManager* manager) : CommsHandle(name, manager) {}
    bool Init() override { return true; }
    bool Connect() override { return true; }
    void Shutdown() override {}
    void OnMessage(const void* data, u32 size) override { Send(data, size); }
    bool IsConnected() override { return true; }
};

// Counts payloads and their bytes.
class CountingChannel final : public Vellum::CommsHandle
{
public:
    CountingChannel(const char* name, Vellum::CommsManager* manager) : CommsHandle(name, manager) {}
    bool Init() override { return true; }
    bool Connect() override { return true; }
    void Shutdown() override {}
    void OnMessage(const void*, u32) override { ++count; }
    bool IsConnected() override { return true; }
    size_t count = 0;
};

// The process's resident memory in KiB.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmRSS:", 0) == 0)
        {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// At most chunk bytes a call (0: as many as the call takes).
bool WriteAll(int fd, const std::string& bytes, size_t chunk = 0)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const size_t want = chunk != 0 ? std::min(chunk, bytes.size() - done) : bytes.size() - done;
        const ssize_t n = send(fd, bytes.data() + done, want, MSG_NOSIGNAL);
        if (n <= 0)
        {
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool ReadExactly(int fd, char* out, size_t n, size_t chunk = 0)
{
    size_t done = 0;
    while (done < n)
    {
        const size_t want = chunk != 0 ? std::min(chunk, n - done) : n - done;
        const ssize_t got = recv(fd, out + done, want, 0);
        if (got <= 0)
        {
            return false;
        }
        done += size_t(got);
    }
    return true;
}

std::string Frame(const std::string& bytes)
{
    const u32 n = u32(bytes.size());
    return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + bytes;
}

std::string DataGroup(const std::string& payload)
{
    std::string block = "WPVC";
    for (const u32 field : {12u, u32(payload.size())})
    {
        block += std::string{char(field), char(field >> 8), char(field >> 16), char(field >> 24)};
    }
    block += payload;
    const std::string size = std::to_string(block.size());
    return "{DATA," + size + ",(d" + size + ")" + block + ",}";
}

// Reads batches until one holds a DATA group; returns its payload ("" when the connection ends).
std::string ReadEcho(int fd)
{
    for (;;)
    {
        char length[4];
        if (!ReadExactly(fd, length, 4))
        {
            return "";
        }
        const u32 n = u32(u8(length[0])) | u32(u8(length[1])) << 8 | u32(u8(length[2])) << 16 |
                      u32(u8(length[3])) << 24;
        std::string batch(n, '\0');
        if (!ReadExactly(fd, batch.data(), n))
        {
            return "";
        }
        const size_t at = batch.find("{DATA,");
        if (at == std::string::npos)
        {
            continue; // heartbeats only
        }
        const size_t open = batch.find("(d", at);
        const size_t close = batch.find(')', open);
        const size_t size = std::strtoul(batch.c_str() + open + 2, nullptr, 10);
        return batch.substr(close + 1 + 12, size - 12);
    }
}

int ConnectTo(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    for (int attempt = 0; attempt < 2000; ++attempt)
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        {
            return fd;
        }
        close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

struct Summary
{
    double median;
    double p99;
};

Summary Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const size_t p99 = std::min(samples.size() - 1, size_t(double(samples.size()) * 0.99));
    return {samples[samples.size() / 2], samples[p99]};
}

// Milliseconds of CPU the link's worker threads have used (from the scheduler's own account).
double WorkerCpuMilliseconds()
{
    double total = 0;
    if (DIR* tasks = opendir("/proc/self/task"))
    {
        while (const dirent* entry = readdir(tasks))
        {
            const std::string base = std::string("/proc/self/task/") + entry->d_name;
            std::ifstream comm(base + "/comm");
            std::string name;
            if (std::getline(comm, name) && name == Vellum::UnixSocketDebugBridge::kThreadName)
            {
                std::ifstream schedstat(base + "/schedstat");
                double nanoseconds = 0;
                schedstat >> nanoseconds;
                total += nanoseconds * 1e-6;
            }
        }
        closedir(tasks);
    }
    return total;
}

// The engine side: a server manager pumped by a thread of its own at a given period.
class PumpedServer
{
public:
    explicit PumpedServer(const char* name) : m_channel(name, &m_manager) {}
    void Start(std::chrono::microseconds period)
    {
        m_stop = false;
        m_thread = std::thread([this, period] {
            Clock::time_point next = Clock::now();
            while (!m_stop.load())
            {
                m_manager.Update();
                next += period;
                std::this_thread::sleep_until(next);
            }
        });
    }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
        {
            m_thread.join();
        }
    }
    ~PumpedServer() { Stop(); }

private:
    struct ServerMode
    {
        explicit ServerMode(Vellum::CommsManager& manager) { manager.Init(true); }
    };
    Vellum::CommsManagerUnixSocket m_manager;
    ServerMode m_mode{m_manager};
    EchoChannel m_channel;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    const int repetitions = argc > 1 ? std::max(10, std::atoi(argv[1])) : BenchSmokeOr(200, 10);
    char pattern[] = "/tmp/vellum-commsbench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    const char* name = "CommsRoundTrip";
    std::string path;
    Vellum::SocketFolder::ResolveSocketPath(name, path);

    bool ok = true;
    {
        PumpedServer server(name);
        // Idle, listening, nobody connected: the worker should sleep in poll.
        const double idleBefore = WorkerCpuMilliseconds();
        const int idleSeconds = BenchSmokeOr(10, 1);
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        const double idleMs = WorkerCpuMilliseconds() - idleBefore;
        // Pumped every 100 us: a loop with no pause at all would send a heartbeat a microsecond, more than
        // a peer that only reads while it waits for an echo takes away.
        server.Start(std::chrono::microseconds(100));
        const int engine = ConnectTo(path);
        // Each echo takes a framed message whole, as the engine does, then writes it back (echoing while the
        // other side still writes would leave both blocked once the socket buffers are full). The second moves
        // at most the link's own kIoChunkSize bytes a call, as the engine's worker must: the part of the
        // engine's time that this limit alone costs.
        const auto echo = [](int fd, size_t chunk) {
            std::string message;
            for (;;)
            {
                char length[4];
                if (!ReadExactly(fd, length, 4, chunk))
                {
                    return;
                }
                const u32 n = u32(u8(length[0])) | u32(u8(length[1])) << 8 | u32(u8(length[2])) << 16 |
                              u32(u8(length[3])) << 24;
                message.assign(length, 4);
                message.resize(4 + size_t(n));
                if (!ReadExactly(fd, message.data() + 4, n, chunk) || !WriteAll(fd, message, chunk))
                {
                    return;
                }
            }
        };
        int pair[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair);
        std::thread bare(echo, pair[1], size_t(0));
        int chunkedPair[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, chunkedPair);
        std::thread chunked(echo, chunkedPair[1], size_t(Vellum::UnixSocketDebugBridge::kIoChunkSize));
        std::printf("commsroundtrip: worker CPU while listening with no peer: %.3f ms over %d s (%.4f%% of a "
                    "core, at most 0.1%%)\n",
                    idleMs, idleSeconds, idleMs / (10.0 * idleSeconds));
        for (const size_t size : {size_t(32), size_t(512) * 1024})
        {
            std::string payload(size, '\0');
            for (size_t i = 0; i < size; ++i)
            {
                payload[i] = char(i * 7 + 3);
            }
            const std::string engineBytes = Frame(DataGroup(payload));
            const int reps = size > 1024 ? std::max(10, repetitions / 10) : repetitions;
            std::vector<double> engineUs;
            std::vector<double> bareUs;
            std::vector<double> chunkedUs;
            std::vector<double> ratios;
            std::string echoed(engineBytes.size(), '\0');
            const auto bareRoundTrip = [&](int fd, std::vector<double>& times) {
                const Clock::time_point start = Clock::now();
                ok = ok && WriteAll(fd, engineBytes) && ReadExactly(fd, echoed.data(), echoed.size()) &&
                     echoed == engineBytes;
                times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            };
            for (int rep = 0; rep < reps && ok; ++rep)
            {
                const Clock::time_point engineStart = Clock::now();
                ok = WriteAll(engine, engineBytes) && ReadEcho(engine) == payload;
                engineUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - engineStart).count());
                bareRoundTrip(pair[0], bareUs);
                bareRoundTrip(chunkedPair[0], chunkedUs);
                ratios.push_back(engineUs.back() / bareUs.back());
            }
            if (!ok)
            {
                std::printf("commsroundtrip: the echo of %zu bytes did not come back intact\n", size);
                break;
            }
            const Summary e = Summarise(engineUs);
            const Summary b = Summarise(bareUs);
            const Summary c = Summarise(chunkedUs);
            const auto [lowRatio, highRatio] = Quartiles(ratios);
            std::printf("commsroundtrip %7zu B x %d: engine median %.1f us p99 %.1f us; bare socket median %.1f us "
                        "p99 %.1f us; ratio %.2f (median; the rounds' ratios %.2f .. %.2f between their quartiles), "
                        "%.2f (p99); bare socket at %u bytes a call median %.1f us, engine / it %.2f; load %s\n",
                        size, reps, e.median, e.p99, b.median, b.p99, e.median / b.median, lowRatio, highRatio,
                        e.p99 / b.p99, Vellum::UnixSocketDebugBridge::kIoChunkSize, c.median, e.median / c.median,
                        LoadAverage().c_str());
        }
        for (int* ends : {pair, chunkedPair})
        {
            shutdown(ends[0], SHUT_RDWR);
        }
        bare.join();
        chunked.join();
        for (int* ends : {pair, chunkedPair})
        {
            close(ends[0]);
            close(ends[1]);
        }

        // At 60 updates a second, connected to a peer that only listens between round trips.
        server.Stop();
        server.Start(std::chrono::microseconds(16667));
        const double busyBefore = WorkerCpuMilliseconds();
        std::vector<double> frameUs;
        const std::string bytes = Frame(DataGroup(std::string(32, 'f')));
        const Clock::time_point windowStart = Clock::now();
        for (int rep = 0; rep < BenchSmokeOr(60, 10) && ok; ++rep)
        {
            const Clock::time_point start = Clock::now();
            ok = WriteAll(engine, bytes) && ReadEcho(engine).size() == 32;
            frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        const double windowS = std::chrono::duration<double>(Clock::now() - windowStart).count();
        const double busyMs = WorkerCpuMilliseconds() - busyBefore;
        const Summary f = Summarise(frameUs);
        const bool withinTwoFrames = f.p99 <= 2 * 16667.0;
        std::printf("commsroundtrip at 60 Hz: median %.1f ms p99 %.1f ms (two frames: 33.3 ms) %s; worker CPU %.2f%% "
                    "of a core\n",
                    f.median / 1000, f.p99 / 1000, withinTwoFrames ? "ok" : "TOO SLOW", busyMs / windowS / 10.0);
        ok = ok && !BenchBudgetFails(withinTwoFrames);
        close(engine);
    }
    if (ok)
    {
        // A peer writing 100 MB of groups as fast as the socket takes them, the game updating at 1 kHz: each
        // update's time and the process's growth.
        auto manager = std::make_unique<Vellum::CommsManagerUnixSocket>();
        manager->Init(true);
        auto channel = std::make_unique<CountingChannel>("CommsFlood", manager.get());
        std::string floodPath;
        Vellum::SocketFolder::ResolveSocketPath("CommsFlood", floodPath);
        std::string batchBody;
        for (int i = 0; i < 64; ++i)
        {
            batchBody += DataGroup(std::string(4096, char(i)));
        }
        const std::string batch = Frame(batchBody);
        const size_t batches = (size_t(BenchSmokeOr(100, 10)) << 20) / batch.size() + 1;
        const long residentBefore = ResidentKiB();
        std::thread flood([&] {
            const int fd = ConnectTo(floodPath);
            for (size_t i = 0; i < batches && WriteAll(fd, batch); ++i)
            {
            }
            // No half-close: the game drops what a leaving peer sent but it has not read yet.
            char heartbeats[4096];
            while (recv(fd, heartbeats, sizeof(heartbeats), 0) > 0)
            {
                // until the game closes the connection
            }
            close(fd);
        });
        std::vector<double> updateUs;
        long residentMost = residentBefore;
        Clock::time_point next = Clock::now();
        const Clock::time_point giveUp = next + std::chrono::seconds(120);
        while (channel->count < batches * 64 && Clock::now() < giveUp)
        {
            const Clock::time_point start = Clock::now();
            manager->Update();
            updateUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            if (updateUs.size() % 8 == 0)
            {
                residentMost = std::max(residentMost, ResidentKiB());
            }
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
        }
        const bool all = channel->count == batches * 64;
        const Summary u = Summarise(updateUs);
        const double grownMiB = double(residentMost - residentBefore) / 1024.0;
        // The update time is a budget; the growth is what the link keeps, the same on any machine.
        const bool bounded = !BenchBudgetFails(u.p99 < 5000) && grownMiB < 64;
        std::printf("commsroundtrip flood of %zu MB: %zu of %zu groups in %zu updates, update median %.2f ms p99 "
                    "%.2f ms (at most 5), the process grew %.1f MiB (at most 64) %s\n",
                    batches * batch.size() >> 20, channel->count, batches * 64, updateUs.size(), u.median / 1000,
                    u.p99 / 1000, grownMiB, all && bounded ? "ok" : "OUT OF BOUNDS");
        if (!all)
        {
            const Vellum::CommsStatistics statistics = manager->GetStatistics();
            std::printf("commsroundtrip flood: %llu batches received, %llu malformed, %llu oversized and %llu stalled "
                        "disconnects, connected %d\n",
                        (unsigned long long)statistics.batchesReceived, (unsigned long long)statistics.groupsMalformed,
                        (unsigned long long)statistics.oversizedDisconnects,
                        (unsigned long long)statistics.stalledDisconnects,
                        int(manager->IsConnected(Vellum::AsciiString("CommsFlood").Hash())));
        }
        ok = all && bounded;
        // Closing the manager's end lets the flood thread finish.
        channel.reset();
        manager.reset();
        flood.join();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return ok ? 0 : 1;
}
