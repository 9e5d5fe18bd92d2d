// The engine's own self-tests, registered ahead of every other test.
#pragma once

namespace Vellum
{
// Registers the registered-variable tests and then the math tests, at UTP_ENGINE_CORE, once.
void RegisterEngineUnitTests();
} // namespace Vellum
