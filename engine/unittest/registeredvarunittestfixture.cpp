// Set-up of the registered-variable self-tests.
#include "engine/unittest/registeredvarunittestfixture.h"

#include "engine/types/registeredvar/registeredvarmanager.h"

namespace Vellum
{
// A function-local static, so construction waits for the first call and the returned reference
// stays valid until exit.
RegisteredVarUnitTestFixture& RegisteredVarUnitTestFixture::GetInstance()
{
    static RegisteredVarUnitTestFixture s_instance;
    return s_instance;
}

void RegisteredVarUnitTestFixture::SetUp()
{
    // Called only for its side effect of building the manager; the returned reference is not
    // needed.
    RegisteredVarManager::GetInstance();
}
} // namespace Vellum
