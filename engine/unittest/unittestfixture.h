// The interface of a self-test fixture: shared state that a group of tests needs set up, with the fixtures
// it depends on. Fixtures are singletons that outlive every test.
#pragma once

#include <vector>

namespace Vellum
{
class IUnitTestFixture
{
public:
    using Dependencies = std::vector<IUnitTestFixture*>;

    virtual ~IUnitTestFixture() = default;

    // The fixtures this one needs, set up before it and torn down after it. Not owned.
    virtual const Dependencies& GetDependencies() = 0;
    // Prepares the fixture before the first test of a run of tests that need it.
    virtual void SetUp() = 0;
    // Releases it when the next test no longer needs it.
    virtual void TearDown() = 0;
    // Called after each test that runs in the fixture.
    virtual void ResetAfterTest() = 0;

    // Older names of the same operations.
    const Dependencies& GetLinkedFixtures() { return GetDependencies(); }
    void AfterTest() { ResetAfterTest(); }
};
} // namespace Vellum
