// The registered-variable self-tests: handles of every value type, readers that find, follow and lose
// their variables, and handles kept in arrays and on the heap.
#pragma once

namespace Vellum
{
// Registers "RegisteredVarHandle", "RegisteredVarReader" and "RegisteredVarHandleExt", in that order, the
// first time it is called.
void RegisterRegisteredVarUnitTests();
} // namespace Vellum
