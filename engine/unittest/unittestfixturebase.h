// The base of self-test fixtures: registers the dependencies once and resets the fixture and its
// dependencies after each test, stopping at cycles.
#pragma once

#include "engine/unittest/unittestfixture.h"

namespace Vellum
{
class UnitTestFixtureBase : public IUnitTestFixture
{
public:
    // Fills the dependencies on the first call (RegisterDependencies); every call returns them.
    const Dependencies& GetDependencies() override;
    // OnResetAfterTest, then ResetAfterTest of each dependency in order. A fixture reached again while its
    // own reset is running returns at once; one shared by two dependencies is reset through each.
    void ResetAfterTest() override;

    virtual void OnResetAfterTest() {}
    // Adds the fixtures this one needs with AddDependency.
    virtual void RegisterDependencies() {}

protected:
    void AddDependency(IUnitTestFixture* fixture) { m_dependencies.push_back(fixture); }

private:
    bool m_busy = false;
    bool m_dependenciesRegistered = false;
    Dependencies m_dependencies;
};
} // namespace Vellum
