// Dependency registration and the after-test reset chain of self-test fixtures.
#include "engine/unittest/unittestfixturebase.h"

#include <cstddef>

namespace Vellum
{
const IUnitTestFixture::Dependencies& UnitTestFixtureBase::GetDependencies()
{
    if (!m_dependenciesRegistered)
    {
        m_dependenciesRegistered = true;
        RegisterDependencies();
    }
    return m_dependencies;
}

void UnitTestFixtureBase::ResetAfterTest()
{
    if (m_busy)
    {
        return;
    }
    m_busy = true;
    OnResetAfterTest();
    // By index: stays in bounds even if a reset adds a dependency.
    const Dependencies& dependencies = GetDependencies();
    for (std::size_t i = 0; i < dependencies.size(); ++i)
    {
        dependencies[i]->ResetAfterTest();
    }
    m_busy = false;
}
} // namespace Vellum
