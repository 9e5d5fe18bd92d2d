// What the self-test runner asks of the host: whether its console is a terminal (colour sequences are only
// written there, never into files or pipes).
#pragma once

namespace Vellum
{
bool IsStandardOutputTerminal();
} // namespace Vellum
