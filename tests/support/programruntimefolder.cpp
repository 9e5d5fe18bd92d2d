// One runtime folder per test program, removed at the program's end.
#include "tests/support/programruntimefolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace VellumTest
{
namespace
{
// Makes one temporary directory in a function-local static and points XDG_RUNTIME_DIR at it while
// a ProgramRuntimeFolder lives. Later objects set the same path again, and the directory goes,
// contents included, when statics are destroyed.
struct Folder
{
    Folder()
    {
        char pattern[] = "/tmp/vellum-runtime-XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made != nullptr ? made : "/tmp";
    }
    ~Folder()
    {
        // The path is /tmp itself when mkdtemp failed; that folder is shared, so it must stay.
        if (path != "/tmp")
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    std::string path;
};

const Folder& TheFolder()
{
    static const Folder folder;
    return folder;
}
} // namespace

ProgramRuntimeFolder::ProgramRuntimeFolder()
{
    setenv("XDG_RUNTIME_DIR", Path().c_str(), 1);
}

ProgramRuntimeFolder::~ProgramRuntimeFolder()
{
    unsetenv("XDG_RUNTIME_DIR");
}

const std::string& ProgramRuntimeFolder::Path() const
{
    return TheFolder().path;
}
} // namespace VellumTest
