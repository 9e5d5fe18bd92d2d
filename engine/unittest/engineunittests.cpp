// Registration of the engine's own self-tests in their run order. Explicit calls, not file-scope registrars,
// so the order never depends on the order in which source files are initialised.
#include "engine/unittest/engineunittests.h"

#include "engine/unittest/enginemath_unittests.h"
#include "engine/unittest/registeredvarunittests.h"

namespace Vellum
{
void RegisterEngineUnitTests()
{
    RegisterRegisteredVarUnitTests();
    RegisterEngineMathUnitTests();
}
} // namespace Vellum
