// The fixture of the registered-variable self-tests: makes sure the registry exists before a test's leak
// check starts, so the registry itself never counts as the test's leak.
#pragma once

#include "engine/unittest/unittestfixturebase.h"

namespace Vellum
{
class RegisteredVarUnitTestFixture : public UnitTestFixtureBase
{
public:
    // Built on first use, destroyed at exit.
    static RegisteredVarUnitTestFixture& GetInstance();

    void SetUp() override;
    void TearDown() override {}
};
} // namespace Vellum
