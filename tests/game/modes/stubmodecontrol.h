// Test helper: a mode controller with the base's required operations answered plainly (no screen, never
// blocking, no misses), for tests' controllers that override only what they watch.
#pragma once

#include "game/modes/freeplaymodecontrol.h"

namespace PulpstrikeTest
{
using StubModeControl = Pulpstrike::FreePlayModeControl;
} // namespace PulpstrikeTest
