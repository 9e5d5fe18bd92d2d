// The editor stand-in's process and the tests' private socket folders.
#include "editorpeerprocess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace VellumTest
{
PrivateRuntimeFolder::PrivateRuntimeFolder()
{
    char pattern[] = "/tmp/vellum-comms-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_path = made != nullptr ? made : "/tmp";
    if (const char* previous = std::getenv("XDG_RUNTIME_DIR"))
    {
        m_previous = previous;
        m_hadPrevious = true;
    }
    setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
}

PrivateRuntimeFolder::~PrivateRuntimeFolder()
{
    // A variable that was not set before is removed again instead of being left empty, since the
    // two can mean different things to later code.
    if (m_hadPrevious)
    {
        setenv("XDG_RUNTIME_DIR", m_previous.c_str(), 1);
    }
    else
    {
        unsetenv("XDG_RUNTIME_DIR");
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

EditorPeerProcess::EditorPeerProcess(const std::vector<std::string>& prefix)
{
    int toPeer[2];
    int fromPeer[2];
    if (pipe(toPeer) != 0 || pipe(fromPeer) != 0)
    {
        return;
    }
    // The prefix goes in front of the interpreter, so its first word is the program that is run
    // and the interpreter becomes its argument.
    std::vector<std::string> words = prefix;
    // Another user cannot reach a per-user interpreter: a prefixed peer runs the system's.
    words.push_back(prefix.empty() ? "python3" : "/usr/bin/python3");
    words.push_back(std::string(VELLUM_SOURCE_DIR) + "/tests/support/editorpeer.py");
    // Built before the fork: the child of a threaded program may only make async-signal-safe calls.
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        // Points into the strings in words, which must not change or grow between here and the
        // exec.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0)
    {
        // The child's standard input and output become its ends of the pipes. It then closes all
        // four original descriptors: if it kept a write end of its own input, it would never see
        // that input end.
        dup2(toPeer[0], STDIN_FILENO);
        dup2(fromPeer[1], STDOUT_FILENO);
        close(toPeer[0]);
        close(toPeer[1]);
        close(fromPeer[0]);
        close(fromPeer[1]);
        execvp(argv[0], argv.data());
        // Reached only if the exec failed. _exit skips the exit handlers and stream buffers that
        // were copied from the test program.
        _exit(127);
    }
    // The parent drops the child's ends. With the write end of the answer pipe still open here,
    // ReadLine would wait forever on a peer that has died.
    close(toPeer[0]);
    close(fromPeer[1]);
    m_toPeer = toPeer[1];
    m_fromPeer = fromPeer[0];
    signal(SIGPIPE, SIG_IGN); // a dead peer shows as an empty answer, not as the end of the test program
}

EditorPeerProcess::~EditorPeerProcess()
{
    if (m_toPeer >= 0)
    {
        const char quit[] = "quit\n";
        [[maybe_unused]] const ssize_t written = write(m_toPeer, quit, sizeof(quit) - 1);
        close(m_toPeer);
    }
    if (m_fromPeer >= 0)
    {
        close(m_fromPeer);
    }
    if (m_pid > 0)
    {
        int status = 0;
        // Waits until the child has ended, so no finished process is left behind. The quit line
        // and the closed pipes before it give the peer its reason to end.
        waitpid(m_pid, &status, 0);
    }
}

// Blocks until a whole line is there. One read may bring several lines or part of one, and what is
// left over waits in m_buffered: "2\nok 1\nok" gives "2", then "ok 1", and "ok" stays until its
// newline comes.
std::string EditorPeerProcess::ReadLine()
{
    for (;;)
    {
        const size_t end = m_buffered.find('\n');
        if (end != std::string::npos)
        {
            std::string line = m_buffered.substr(0, end);
            m_buffered.erase(0, end + 1);
            return line;
        }
        char chunk[65536];
        const ssize_t n = read(m_fromPeer, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            // On end of input or an error the unfinished rest is handed out once; later calls
            // return an empty string.
            std::string rest;
            rest.swap(m_buffered);
            return rest;
        }
        m_buffered.append(chunk, size_t(n));
    }
}

void EditorPeerProcess::Post(const std::string& line)
{
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size())
    {
        // A pipe may take only part of the text, so the loop goes on from the bytes already
        // written.
        const ssize_t n = write(m_toPeer, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return;
        }
        done += size_t(n);
    }
}

std::string EditorPeerProcess::Command(const std::string& line)
{
    Post(line);
    return ReadLine();
}

std::vector<std::string> EditorPeerProcess::TakeData()
{
    // The first line is the number of payloads, followed by one hex line for each. No number reads
    // as 0 and gives an empty list.
    const long count = std::atol(Command("take-data").c_str());
    std::vector<std::string> payloads;
    for (long i = 0; i < count; ++i)
    {
        payloads.push_back(FromHex(ReadLine()));
    }
    return payloads;
}

long EditorPeerProcess::Stat(const std::string& key)
{
    // The space put in front lets the first key be found like the others, and keeps a key from
    // matching the end of a longer one. For "data" the match covers " data=", so the number starts
    // 4 + 2 characters further on. A missing key gives -1, which no wait for a count can mistake
    // for progress.
    const std::string line = " " + Command("stats");
    const size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::atol(line.c_str() + at + key.size() + 2);
}

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, because a plain char may be negative from 0x80 up and would then give a negative
    // index into digits.
    for (const unsigned char c : bytes)
    {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Takes whole pairs only, so an odd last digit is dropped: "0a1" gives the single byte 0x0A.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes += char(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    }
    return bytes;
}
} // namespace VellumTest
