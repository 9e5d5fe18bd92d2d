// Keeps Mesa's GL driver loaded until the process ends in AddressSanitizer builds, so that LeakSanitizer
// can still tell whose the driver's start-up blocks are (see platform/linux/gldriverhold_linux.cpp).
#pragma once

namespace Vellum
{
// Call once from every program's entry (the engine's entry function and the test programs' main): it
// brings the hold into the program. Does nothing itself.
void HoldGLDriverInSanitizerBuilds();
} // namespace Vellum
