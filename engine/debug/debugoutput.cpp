// Console output for logs and reports, and the debugger presence test and break.
#include "engine/debug/debugoutput.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace Vellum
{
namespace
{
std::atomic<DebugOutputSink*> g_outputSink{nullptr};
std::atomic<ConsoleVerbosity> g_verbosity{ConsoleVerbosity::Everything};
std::atomic<std::FILE*> g_logFile{nullptr};
// What HoldLogUntilOpened keeps for the log file, while g_holding is set. A static block, never allocated:
// a process may end while it holds text (a self-test run that quits), and nothing of it may count as a leak.
std::atomic<bool> g_holding{false};
std::mutex g_heldLock;
char g_held[kHeldLogBytes];
size_t g_heldSize = 0;

void Hold(const char* text)
{
    std::lock_guard<std::mutex> guard(g_heldLock);
    const size_t length = std::strlen(text);
    if (g_heldSize + length <= kHeldLogBytes)
    {
        std::memcpy(g_held + g_heldSize, text, length);
        g_heldSize += length;
    }
}

void Write(DebugChannel channel, const char* text, bool detail = false)
{
    if (text == nullptr)
    {
        return;
    }
    if (DebugOutputSink* sink = g_outputSink.load(std::memory_order_acquire))
    {
        sink->Write(channel, text);
        return;
    }
    if (std::FILE* log = g_logFile.load(std::memory_order_acquire))
    {
        std::fputs(text, log);
        std::fflush(log); // what was written last before a crash is what a report needs most
    }
    else if (g_holding.load(std::memory_order_acquire))
    {
        Hold(text);
    }
    if (detail && g_verbosity.load(std::memory_order_relaxed) == ConsoleVerbosity::Quiet)
    {
        return;
    }
    std::FILE* stream = channel == DebugChannel::Output ? stdout : stderr;
    std::fputs(text, stream);
    // Errors and the report's stack lines interleave on a console: keep both streams in order.
    std::fflush(stream);
}
} // namespace

void DebugPrint(const char* text)
{
    Write(DebugChannel::Output, text);
}

void DebugPrintError(const char* text)
{
    Write(DebugChannel::Error, text);
}

void DebugPrintMessage(const char* text)
{
    Write(DebugChannel::Output, text);
}

void AssertPrint(const char* text)
{
    Write(DebugChannel::Error, text);
}

void DebugPrintDetail(const char* text)
{
    Write(DebugChannel::Output, text, true);
}

void SetConsoleVerbosity(ConsoleVerbosity verbosity)
{
    g_verbosity.store(verbosity, std::memory_order_relaxed);
}

ConsoleVerbosity GetConsoleVerbosity()
{
    return g_verbosity.load(std::memory_order_relaxed);
}

bool OpenLogFile(const char* path)
{
    CloseLogFile();
    if (path == nullptr || *path == 0)
    {
        return false;
    }
    // The log a player needs after a crash is the one before this start: it stays beside the new one.
    const std::string previous = std::string(path) + kPreviousLogSuffix;
    if (::rename(path, previous.c_str()) != 0 && errno != ENOENT)
    {
        std::fprintf(stderr, "The log of the previous run, '%s', cannot be kept as '%s': %s.\n", path,
                     previous.c_str(), std::strerror(errno));
    }
    const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
    {
        return false;
    }
    std::FILE* log = ::fdopen(descriptor, "w");
    if (log == nullptr)
    {
        ::close(descriptor);
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(g_heldLock);
        std::fwrite(g_held, 1, g_heldSize, log);
        std::fflush(log);
    }
    DropHeldLog();
    g_logFile.store(log, std::memory_order_release);
    return true;
}

void HoldLogUntilOpened()
{
    g_holding.store(true, std::memory_order_release);
}

void DropHeldLog()
{
    g_holding.store(false, std::memory_order_release);
    std::lock_guard<std::mutex> guard(g_heldLock);
    g_heldSize = 0;
}

void CloseLogFile()
{
    if (std::FILE* log = g_logFile.exchange(nullptr, std::memory_order_acq_rel))
    {
        std::fclose(log);
    }
}

DebugOutputSink* SetDebugOutputSink(DebugOutputSink* sink)
{
    return g_outputSink.exchange(sink, std::memory_order_acq_rel);
}

bool IsDebuggerAttached()
{
    // A tracer's process id appears in /proc/self/status; read it with plain system calls so that the
    // test never allocates (it runs from inside assertion reports).
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof(buffer) - 1);
    ::close(fd);
    if (n <= 0)
    {
        return false;
    }
    buffer[n] = 0;
    const char* line = std::strstr(buffer, "TracerPid:");
    if (line == nullptr)
    {
        return false;
    }
    line += std::strlen("TracerPid:");
    while (*line == ' ' || *line == '\t')
    {
        ++line;
    }
    return *line >= '1' && *line <= '9';
}

void DebugBreak()
{
    if (IsDebuggerAttached())
    {
        std::raise(SIGTRAP);
    }
}
} // namespace Vellum
