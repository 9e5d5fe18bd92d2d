// Console output for logs and reports, and the debugger presence test and break.
#include "engine/debug/debugoutput.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Vellum
{
namespace
{
std::atomic<DebugOutputSink*> g_outputSink{nullptr};

void Write(DebugChannel channel, const char* text)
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
