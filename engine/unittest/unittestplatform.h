// What the self-test runner asks of the host: whether its console is a terminal (colour sequences are only
// written there, never into files or pipes) and the working folder the default report goes to.
#pragma once

#include <string>

namespace Vellum
{
bool IsStandardOutputTerminal();
// The process's current working folder; empty when the host cannot tell.
std::string GetWorkingFolder();
} // namespace Vellum
