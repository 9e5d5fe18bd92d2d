// Test helpers for the editor link: a private socket folder per test, and the Python editor stand-in
// (tests/support/editorpeer.py) run as a child process and driven line by line.
#pragma once

#include <string>
#include <vector>

namespace VellumTest
{
// Points XDG_RUNTIME_DIR at a fresh temporary folder for the object's lifetime (removed afterwards), so
// tests running at once never share a socket.
class PrivateRuntimeFolder
{
public:
    PrivateRuntimeFolder();
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Where the link puts the socket of this name.
    std::string SocketPath(const std::string& name) const { return m_path + "/vellum/" + name; }

private:
    std::string m_path;
    std::string m_previous;
    bool m_hadPrevious = false;
};

class EditorPeerProcess
{
public:
    // prefix: words in front of the interpreter (for example setpriv's to run as another user).
    explicit EditorPeerProcess(const std::vector<std::string>& prefix = {});
    ~EditorPeerProcess();
    EditorPeerProcess(const EditorPeerProcess&) = delete;
    EditorPeerProcess& operator=(const EditorPeerProcess&) = delete;

    // Sends one command and returns its answer line ("" when the peer died).
    std::string Command(const std::string& line);
    // Sends a command without waiting; Answer then reads its line (for commands that block the peer
    // while the test must go on pumping the link).
    void Post(const std::string& line);
    std::string Answer() { return ReadLine(); }
    // take-data: every payload received since the last call.
    std::vector<std::string> TakeData();
    // A value of the stats line, such as "hb" or "data".
    long Stat(const std::string& key);

private:
    std::string ReadLine();

    int m_pid = -1;
    int m_toPeer = -1;
    int m_fromPeer = -1;
    std::string m_buffered;
};

// Bytes as the peer's hex and back.
std::string ToHex(const std::string& bytes);
std::string FromHex(const std::string& hex);
} // namespace VellumTest
