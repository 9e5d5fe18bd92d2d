// Test helpers for a real X display: a private Xvfb server with a known screen (started on a free display
// number and stopped by its process id), child processes with output files, xdotool queries, window
// screenshots through xwd, and the window manager's close request sent with Xlib.
#pragma once

#include "tests/support/waituntil.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace VellumTest
{
// A child process with its standard output and error in files; killed by its id when still running at the
// end of the scope.
class ChildProcess
{
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    // Starts argv[0] (searched on PATH) in folder with extra "NAME=value" entries (an entry "NAME=" with
    // nothing after removes the variable). Output goes to outputPath (both streams); with onTerminal both
    // streams are a pseudo-terminal, as in a player's terminal window, whose text is copied to outputPath
    // (lines end in "\r\n" there). False when it did not start.
    bool Start(const std::vector<std::string>& argv, const std::string& folder,
               const std::vector<std::string>& environment, const std::string& outputPath, bool onTerminal = false)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string entry = *e;
            bool replaced = false;
            for (const std::string& extra : environment)
            {
                replaced =
                    replaced || entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
            }
            if (!replaced)
            {
                env.push_back(entry);
            }
        }
        for (const std::string& extra : environment)
        {
            if (extra.back() != '=')
            {
                env.push_back(extra);
            }
        }
        std::vector<char*> envp;
        for (std::string& e : env)
        {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::vector<std::string> args = argv;
        std::vector<char*> argp;
        for (std::string& a : args)
        {
            argp.push_back(a.data());
        }
        argp.push_back(nullptr);

        int terminal = -1;
        std::string terminalPath;
        if (onTerminal)
        {
            terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            const char* name = terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0 ? ptsname(terminal)
                                                                                                 : nullptr;
            if (name == nullptr)
            {
                if (terminal >= 0)
                {
                    close(terminal);
                }
                return false;
            }
            terminalPath = name;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (onTerminal)
        {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, terminalPath.c_str(), O_RDWR | O_NOCTTY, 0);
        }
        else
        {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (!folder.empty())
        {
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        }
        const int error = posix_spawnp(&m_pid, argp[0], &actions, nullptr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
        {
            m_pid = -1;
            if (terminal >= 0)
            {
                close(terminal);
            }
            return false;
        }
        if (onTerminal)
        {
            // Reads the terminal until the program's end closes its side (the read then fails).
            m_terminalCopier = std::thread(
                [terminal, outputPath]
                {
                    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
                    char buffer[4096];
                    for (ssize_t n; (n = read(terminal, buffer, sizeof(buffer))) > 0 || (n < 0 && errno == EINTR);)
                    {
                        if (n > 0)
                        {
                            out.write(buffer, n);
                            out.flush();
                        }
                    }
                    close(terminal);
                });
        }
        return true;
    }

    bool Running()
    {
        if (m_pid <= 0)
        {
            return false;
        }
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid)
        {
            m_status = status;
            m_pid = -1;
            return false;
        }
        return true;
    }

    // The exit code once the process has ended within the time, else nothing (it keeps running).
    std::optional<int> Wait(std::chrono::milliseconds timeout)
    {
        if (!WaitUntil([this] { return !Running(); }, timeout))
        {
            return std::nullopt;
        }
        if (m_status && WIFEXITED(*m_status))
        {
            return WEXITSTATUS(*m_status);
        }
        return m_status ? std::optional<int>(128 + WTERMSIG(*m_status)) : std::nullopt;
    }

    void Kill()
    {
        if (Running())
        {
            kill(m_pid, SIGKILL);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        if (m_terminalCopier.joinable())
        {
            m_terminalCopier.join();
        }
    }

    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
    std::thread m_terminalCopier; // only for a program on a terminal
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool OnPath(const char* program)
{
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The X display for a test: always a private Xvfb, kScreenWidth x kScreenHeight at 24 bits unless another
// size is asked for, never the user's own display, on a display number the server picks itself
// (-displayfd). Stopped by its process id when the session ends (and by the kernel when the test process dies
// first).
class XSession
{
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    explicit XSession(int screenWidth = kScreenWidth, int screenHeight = kScreenHeight)
    {
        if (!OnPath("Xvfb"))
        {
            return;
        }
        int fds[2];
        if (pipe(fds) != 0)
        {
            return;
        }
        const pid_t parent = getpid();
        m_server = fork();
        if (m_server == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
            {
                _exit(127);
            }
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen =
                std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
            // -noreset: by default the server resets when its last client leaves, and a client that
            // connects meanwhile (a program starting while a helper's query ends) is refused.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts connections.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
        {
            number += c;
        }
        close(fds[0]);
        if (!number.empty())
        {
            m_display = ":" + number;
        }
    }
    ~XSession()
    {
        if (m_server > 0)
        {
            kill(m_server, SIGTERM);
            int status = 0;
            waitpid(m_server, &status, 0);
        }
    }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Empty when Xvfb could not be started.
    const std::string& Display() const { return m_display; }

    // Runs a command with DISPLAY set to this session and returns its standard output.
    std::string Run(const std::string& command) const
    {
        const std::string full = "DISPLAY=" + m_display + " " + command + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = popen(full.c_str(), "r"))
        {
            char buffer[256];
            while (size_t n = fread(buffer, 1, sizeof(buffer), pipe))
            {
                out.append(buffer, n);
            }
            pclose(pipe);
        }
        return out;
    }

    // FindWindowNow polled until the timeout; 0 when no such window appeared.
    unsigned long FindWindow(const std::string& name, std::chrono::milliseconds timeout) const
    {
        unsigned long found = 0;
        WaitUntil(
            [&]
            {
                found = FindWindowNow(name);
                return found != 0;
            },
            timeout, std::chrono::milliseconds(50));
        return found;
    }

    // True when the window is mapped and viewable (it can be seen and take input).
    bool IsViewable(unsigned long window) const
    {
        const std::string visible = "\n" + Run("xdotool search --onlyvisible --class '.*'");
        return visible.find("\n" + std::to_string(window) + "\n") != std::string::npos;
    }

    // The first window named exactly name at this moment; 0 when none. Every window is looked at: xdotool's
    // own name search skips names stored as UTF-8 text, as SDL's message boxes store theirs.
    unsigned long FindWindowNow(const std::string& name) const
    {
        const std::string ids = Run("xdotool search --class '.*'");
        size_t start = 0;
        while (start < ids.size())
        {
            size_t stop = ids.find('\n', start);
            if (stop == std::string::npos)
            {
                stop = ids.size();
            }
            const std::string id = ids.substr(start, stop - start);
            start = stop + 1;
            if (!id.empty() && Run("xdotool getwindowname " + id) == name + "\n")
            {
                return std::stoul(id);
            }
        }
        return 0;
    }

    // Asks the window to close the way a window manager does (WM_DELETE_WINDOW), through Xlib loaded at run
    // time. False when Xlib or the display is not available.
    bool RequestClose(unsigned long window) const
    {
        void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (xlib == nullptr)
        {
            return false;
        }
        using OpenDisplay = void* (*)(const char*);
        using InternAtom = unsigned long (*)(void*, const char*, int);
        using SendEvent = int (*)(void*, unsigned long, int, long, void*);
        using Flush = int (*)(void*);
        using CloseDisplay = int (*)(void*);
        const auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(xlib, "XOpenDisplay"));
        const auto internAtom = reinterpret_cast<InternAtom>(dlsym(xlib, "XInternAtom"));
        const auto sendEvent = reinterpret_cast<SendEvent>(dlsym(xlib, "XSendEvent"));
        const auto flush = reinterpret_cast<Flush>(dlsym(xlib, "XFlush"));
        const auto closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(xlib, "XCloseDisplay"));
        bool sent = false;
        if (openDisplay && internAtom && sendEvent && flush && closeDisplay)
        {
            if (void* display = openDisplay(m_display.c_str()))
            {
                // XClientMessageEvent on LP64: type, serial, send_event, display, window, message_type,
                // format, then 5 longs of data.
                struct ClientMessage
                {
                    int type;
                    unsigned long serial;
                    int sendEvent;
                    void* display;
                    unsigned long window;
                    unsigned long messageType;
                    int format;
                    long data[5];
                };
                union
                {
                    ClientMessage message;
                    long pad[24];
                } event = {};
                constexpr int kClientMessage = 33;
                event.message.type = kClientMessage;
                event.message.display = display;
                event.message.window = window;
                event.message.messageType = internAtom(display, "WM_PROTOCOLS", 0);
                event.message.format = 32;
                event.message.data[0] = long(internAtom(display, "WM_DELETE_WINDOW", 0));
                event.message.data[1] = 0; // CurrentTime
                sent = sendEvent(display, window, 0, 0, &event) != 0;
                flush(display);
                closeDisplay(display);
            }
        }
        dlclose(xlib);
        return sent;
    }

private:
    std::string m_display;
    pid_t m_server = -1;
};

// One pixel of an X window dump (xwd's file format, ZPixmap with 24 or 32 bits per pixel): red, green, blue.
inline std::optional<std::array<int, 3>> XwdPixel(const std::string& dump, unsigned x, unsigned y)
{
    auto be32 = [&](size_t offset) -> unsigned long
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(dump.data()) + offset;
        return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
               (static_cast<unsigned long>(p[2]) << 8) | p[3];
    };
    if (dump.size() < 100)
    {
        return std::nullopt;
    }
    const unsigned long headerSize = be32(0);
    const unsigned long pixmapFormat = be32(8);
    const unsigned long width = be32(16);
    const unsigned long height = be32(20);
    const unsigned long byteOrder = be32(28);
    const unsigned long bitsPerPixel = be32(44);
    const unsigned long bytesPerLine = be32(48);
    const unsigned long redMask = be32(56);
    const unsigned long greenMask = be32(60);
    const unsigned long blueMask = be32(64);
    const unsigned long colourCount = be32(76);
    constexpr unsigned long kZPixmap = 2;
    if (pixmapFormat != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24) || x >= width || y >= height)
    {
        return std::nullopt;
    }
    const size_t offset = headerSize + colourCount * 12 + y * bytesPerLine + x * (bitsPerPixel / 8);
    if (offset + bitsPerPixel / 8 > dump.size())
    {
        return std::nullopt;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dump.data()) + offset;
    unsigned long value = 0;
    const unsigned bytes = unsigned(bitsPerPixel / 8);
    for (unsigned i = 0; i < bytes; ++i)
    {
        // byteOrder 0 is least significant byte first.
        value |= static_cast<unsigned long>(p[byteOrder == 0 ? i : bytes - 1 - i]) << (8 * i);
    }
    auto channel = [&](unsigned long mask)
    {
        if (mask == 0)
        {
            return 0;
        }
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
        {
            ++shift;
        }
        return int((value & mask) >> shift);
    };
    return std::array<int, 3>{channel(redMask), channel(greenMask), channel(blueMask)};
}
} // namespace VellumTest
