// The self-test runner's host questions on Linux.
#include "engine/unittest/unittestplatform.h"

#include <climits>
#include <unistd.h>

namespace Vellum
{
bool IsStandardOutputTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

std::string GetWorkingFolder()
{
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof(buffer)) == nullptr)
    {
        return std::string();
    }
    return std::string(buffer);
}
} // namespace Vellum
