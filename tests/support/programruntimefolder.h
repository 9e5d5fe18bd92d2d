// The socket folder of the program's own editor link in tests: XDG_RUNTIME_DIR set, while an object lives,
// to one fresh temporary folder per test program. The program's comms manager is made once per process and
// keeps the socket it first opened, so every test in a program that opens that link must use the same folder:
// ctest runs each test alone, but a whole-program run shares the manager. The folder goes when the program
// ends.
#pragma once

#include <string>

namespace VellumTest
{
class ProgramRuntimeFolder
{
public:
    ProgramRuntimeFolder();  // sets XDG_RUNTIME_DIR, making the folder on first use
    ~ProgramRuntimeFolder(); // unsets XDG_RUNTIME_DIR
    ProgramRuntimeFolder(const ProgramRuntimeFolder&) = delete;
    ProgramRuntimeFolder& operator=(const ProgramRuntimeFolder&) = delete;

    const std::string& Path() const;
    // Where the link puts the socket of this name.
    std::string SocketPath(const std::string& name) const { return Path() + "/vellum/" + name; }
};
} // namespace VellumTest
