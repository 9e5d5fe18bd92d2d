// The self-test runner's host questions on Linux.
#include "engine/unittest/unittestplatform.h"

#include <unistd.h>

namespace Vellum
{
bool IsStandardOutputTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}
} // namespace Vellum
