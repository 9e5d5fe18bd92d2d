// The fixture of self-tests that need no shared state: set-up and tear-down do nothing.
#pragma once

#include "engine/unittest/unittestfixturebase.h"

namespace Vellum
{
class DefaultUnitTestFixture : public UnitTestFixtureBase
{
public:
    // Built on first use, destroyed at exit.
    static DefaultUnitTestFixture& GetInstance();

    void SetUp() override {}
    void TearDown() override {}
};
} // namespace Vellum
