// Mesa's threaded GL dispatch, decided once per process from what the driver will be.
#include "engine/display/linux/mesathreadeddispatch.h"

#include "engine/debug/debugreport.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <X11/Xlib.h>

namespace Vellum
{
namespace
{
// Whether an environment value asks for something: set, not empty, and not "0" or "false".
bool IsSetTrue(const char* value)
{
    // The null check comes first because strcmp must not be handed null. The match is exact, so
    // "False" or "no" still counts as asking for it.
    return value != nullptr && *value != 0 && std::strcmp(value, "0") != 0 &&
           std::strcmp(value, "false") != 0;
}

// The first GPU render node that opens, or empty.
std::string FindRenderNode()
{
    // Render nodes are numbered from 128, one per GPU.
    for (int minor = 128; minor < 192; ++minor)
    {
        const std::string node = "/dev/dri/renderD" + std::to_string(minor);
        // Opening for reading and writing tests this user's access as well as the node's
        // existence. If renderD128 is refused and renderD129 opens, the result is
        // "/dev/dri/renderD129".
        const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0)
        {
            ::close(fd);
            return node;
        }
    }
    return std::string();
}

// Whether the X server named by DISPLAY offers DRI3, through which Mesa renders on the GPU; true when no
// server is named or none answers (nothing to say against the GPU then).
bool XServerRendersDirectly()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == 0)
    {
        return true;
    }
    ::Display* display = XOpenDisplay(name);
    if (display == nullptr)
    {
        return true;
    }
    // XQueryExtension needs somewhere to put these three codes; only its yes or no is used.
    int opcode = 0;
    int event = 0;
    int error = 0;
    const bool dri3 = XQueryExtension(display, "DRI3", &opcode, &event, &error) != 0;
    XCloseDisplay(display);
    return dri3;
}

const char* ThreadingText(MesaThreadedDispatch::Threading threading)
{
    switch (threading)
    {
    case MesaThreadedDispatch::Threading::On:
        return "on";
    case MesaThreadedDispatch::Threading::Off:
        return "off";
    case MesaThreadedDispatch::Threading::DriverDefault:
        break;
    }
    // DriverDefault arrives here by its break. Without a default label, a compiler can warn when a
    // new enumerator has no case.
    return "left to the driver";
}

const char* ReasonText(MesaThreadedDispatch::Reason reason)
{
    switch (reason)
    {
    case MesaThreadedDispatch::Reason::PlayerSetting:
        return "the player's mesa_glthread";
    case MesaThreadedDispatch::Reason::SoftwareRasteriser:
        return "a software rasteriser";
    case MesaThreadedDispatch::Reason::GpuDriver:
        return "a GPU driver";
    case MesaThreadedDispatch::Reason::ThreadsRunning:
        break;
    }
    return "decided after other threads had started, so the environment was left alone";
}

// Copies the whole of fd (from its start) into text.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;)
    {
        // pread takes its own offset, so reading starts at byte 0 even though writing through
        // stderr has moved the file offset it shares with fd to the end.
        const ssize_t n = ::pread(fd, buffer, sizeof(buffer), at);
        if (n <= 0)
        {
            break;
        }
        text.append(buffer, size_t(n));
        at += n;
    }
    return text;
}

// write may take only part of the text: of 100 bytes it may accept 60, and the next turn offers
// the remaining 40. An interrupted call is repeated; any other error, or a result of zero, drops
// the rest so that the loop can't spin.
void WriteAll(int fd, const char* text, size_t length)
{
    while (length > 0)
    {
        const ssize_t n = ::write(fd, text, length);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return;
        }
        text += n;
        length -= size_t(n);
    }
}
} // namespace

// Works from the facts alone and changes nothing itself. The player's value is tested before the
// rasteriser, so "false" holds even when rendering on the CPU. Only the software branch sets
// setsEnvironment, the flag that lets Decide touch the environment.
MesaThreadedDispatch::Decision MesaThreadedDispatch::Choose(const DriverFacts& facts)
{
    Decision decision;
    if (facts.playerSetting != nullptr && *facts.playerSetting != 0)
    {
        // The copy makes the comparisons below compare text; on the raw pointer, == would compare
        // addresses.
        const std::string value = facts.playerSetting;
        decision.reason = Reason::PlayerSetting;
        decision.detail = "\"" + value + "\"";
        // Mesa reads a true or a false; it passes over any other value and keeps its default.
        decision.threading = value == "true" || value == "1"    ? Threading::On
                             : value == "false" || value == "0" ? Threading::Off
                                                                : Threading::DriverDefault;
        return decision;
    }
    decision.detail = facts.why;
    if (facts.softwareRasteriser)
    {
        decision.reason = Reason::SoftwareRasteriser;
        decision.threading = Threading::On;
        decision.setsEnvironment = true;
        return decision;
    }
    decision.reason = Reason::GpuDriver;
    decision.threading = Threading::DriverDefault;
    return decision;
}

MesaThreadedDispatch::DriverFacts MesaThreadedDispatch::ExamineDriver()
{
    DriverFacts facts;
    // This pointer leads into the environment itself, which Decide may change later. Choose copies
    // the text into the decision's detail, so the decision that is kept doesn't depend on it.
    facts.playerSetting = std::getenv(kThreadingOption);
    if (IsSetTrue(std::getenv("LIBGL_ALWAYS_SOFTWARE")))
    {
        facts.softwareRasteriser = true;
        facts.why = "LIBGL_ALWAYS_SOFTWARE is set";
        return facts;
    }
    // The first test that points to software ends the examination, so the X server is contacted
    // only once a render node has opened.
    const std::string node = FindRenderNode();
    if (node.empty())
    {
        facts.softwareRasteriser = true;
        facts.why = "no GPU render node can be opened";
        return facts;
    }
    if (!XServerRendersDirectly())
    {
        facts.softwareRasteriser = true;
        facts.why = "the X server offers no direct rendering (DRI3)";
        return facts;
    }
    facts.why = "GPU render node " + node;
    return facts;
}

const MesaThreadedDispatch::Decision& MesaThreadedDispatch::Decide()
{
    // The initialiser of a local static runs once, on the first call; a call from another thread
    // meanwhile waits for it. Later calls get the stored decision and examine nothing again.
    static const Decision s_decision = []
    {
        Decision decision = Choose(ExamineDriver());
        if (decision.setsEnvironment)
        {
            const u32 threads = CountThreads();
            DEBUG_ASSERT_MSG(
                threads == 1,
                "MesaThreadedDispatch::Decide> %u threads run: the GL driver's threading is decided "
                "before any thread starts",
                threads);
            if (threads == 1)
            {
                // Choose asks for this only when the variable is unset or empty. The final 1
                // permits overwriting, without which an empty value would stay in place.
                setenv(kThreadingOption, "true", 1);
            }
            else
            {
                // The decision is rewritten to match what was really done. Its detail stays, so
                // the log line still tells why software rendering was expected.
                decision.threading = Threading::DriverDefault;
                decision.reason = Reason::ThreadsRunning;
                decision.setsEnvironment = false;
            }
        }
        return decision;
    }();
    return s_decision;
}

namespace
{
// Every program that can open a display decides as it loads, before its main starts a thread: the
// benchmarks and tools too, which do not call Decide from their entry.
[[maybe_unused]] const bool s_decidedAtLoad = (MesaThreadedDispatch::Decide(), true);
} // namespace

// A finished line reads, for example: "MesaThreadedDispatch> the GL driver's threaded dispatch: on
// (a software rasteriser: LIBGL_ALWAYS_SOFTWARE is set)".
std::string MesaThreadedDispatch::Describe(const Decision& decision)
{
    std::string line = std::string("MesaThreadedDispatch> the GL driver's threaded dispatch: ") +
                       ThreadingText(decision.threading) + " (" + ReasonText(decision.reason);
    if (!decision.detail.empty())
    {
        line += ": " + decision.detail;
    }
    return line + ")";
}

// Points descriptor 2 at a file in memory while work runs, then restores it and replays the text
// line by line. The descriptor belongs to the whole process, so what other threads print meanwhile
// is captured and replayed too.
void MesaThreadedDispatch::KeepDriverNoticeOffTerminal(const std::function<void()>& work)
{
    // Text already buffered goes out to the real stderr now; otherwise it would land in the
    // capture.
    std::fflush(stderr);
    const int capture = memfd_create("driver-stderr", MFD_CLOEXEC);
    const int terminal = capture >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
    // If any step of the redirection fails, work still runs, just without capture. The -1 values
    // tell the clean-up which descriptors were opened.
    if (capture < 0 || terminal < 0 || dup2(capture, STDERR_FILENO) < 0)
    {
        if (terminal >= 0)
        {
            ::close(terminal);
        }
        if (capture >= 0)
        {
            ::close(capture);
        }
        work();
        return;
    }
    work();
    // This flush must come before descriptor 2 is switched back, or buffered text would bypass the
    // filter below.
    std::fflush(stderr);
    // Descriptor 2 gets its own reference to the original stderr, so the duplicate can be closed.
    // The memory file lives on through capture until it has been read.
    dup2(terminal, STDERR_FILENO);
    ::close(terminal);
    const std::string printed = ReadAll(capture);
    ::close(capture);
    for (size_t start = 0; start < printed.size();)
    {
        size_t end = printed.find('\n', start);
        // Each piece keeps its newline, and a last line without one runs to the end: "ab\ncd"
        // gives "ab\n" from 0 to 3, then "cd" from 3 to 5.
        end = end == std::string::npos ? printed.size() : end + 1;
        const std::string line = printed.substr(start, end - start);
        // Searching backwards from position 0 can match only at the line's start, so this is a
        // prefix test and whatever follows the notice on that line doesn't matter.
        if (line.rfind(kDriverNotice, 0) == 0)
        {
            DEBUG_LOG_DETAIL("MesaThreadedDispatch> the driver noted that it took %s from the environment.",
                             kThreadingOption);
        }
        else
        {
            WriteAll(STDERR_FILENO, line.data(), line.size());
        }
        start = end;
    }
}

u32 MesaThreadedDispatch::CountThreads()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
    {
        return 1;
    }
    u32 count = 0;
    while (const dirent* entry = readdir(tasks))
    {
        // The directory holds one numbered entry per thread; this skips "." and "..".
        if (entry->d_name[0] != '.')
        {
            ++count;
        }
    }
    closedir(tasks);
    return count > 0 ? count : 1;
}
} // namespace Vellum
