// Benchmark helper: a private X server for the benchmarks that draw in a real window (Xvfb on a display
// number it picks itself, reported through -displayfd, started and stopped by its process id), and the pipe
// and argument helpers their child processes use.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// The strings' C pointers, ended by a null, for an argument or environment list.
inline std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
    {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Moves a descriptor to 10 or above and marks it close-on-exec, so no child inherits it by accident and the
// descriptors a child is given (3 and 4) are never the sources of its own redirections.
inline int Private(int fd)
{
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    return moved;
}

// Both ends of a new pipe, private.
inline bool PrivatePipe(int fds[2])
{
    if (pipe(fds) != 0)
    {
        return false;
    }
    fds[0] = Private(fds[0]);
    fds[1] = Private(fds[1]);
    return fds[0] >= 0 && fds[1] >= 0;
}

// One line from fd without its end; false at the end of the stream or an error before a line end.
inline bool ReadLine(int fd, std::string& line)
{
    line.clear();
    char c = 0;
    while (true)
    {
        const ssize_t got = read(fd, &c, 1);
        if (got <= 0)
        {
            return false;
        }
        if (c == '\n')
        {
            return true;
        }
        line.push_back(c);
    }
}

// Xvfb with one screen of width x height at 24 bits, stopped when this goes.
class PrivateXServer
{
public:
    PrivateXServer(int width, int height) : m_width(width), m_height(height) {}
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    ~PrivateXServer() { Stop(); }

    bool Start()
    {
        int fds[2];
        if (!PrivatePipe(fds))
        {
            return false;
        }
        // Xvfb writes its display number to descriptor 3.
        std::vector<std::string> args = {
            "Xvfb",      "-displayfd", "3",
            "-screen",   "0",          std::to_string(m_width) + "x" + std::to_string(m_height) + "x24",
            "-nolisten", "tcp"};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv = Pointers(args);
        const int error = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (error != 0)
        {
            close(fds[0]);
            m_pid = -1;
            return false;
        }
        std::string number;
        const bool got = ReadLine(fds[0], number);
        close(fds[0]);
        if (!got || number.empty())
        {
            Stop();
            return false;
        }
        m_display = ":" + number;
        return true;
    }

    void Stop()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

    // ":N", once started.
    const std::string& Display() const { return m_display; }
    pid_t Pid() const { return m_pid; }

private:
    int m_width;
    int m_height;
    pid_t m_pid = -1;
    std::string m_display;
};
