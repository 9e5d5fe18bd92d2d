// The shared do-nothing fixture.
#include "engine/unittest/defaultunittestfixture.h"

namespace Vellum
{
DefaultUnitTestFixture& DefaultUnitTestFixture::GetInstance()
{
    static DefaultUnitTestFixture s_instance;
    return s_instance;
}
} // namespace Vellum
