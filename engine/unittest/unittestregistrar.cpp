// Hand-over of registered self-tests to the unit-test manager.
#include "engine/unittest/unittestregistrar.h"

#include "engine/unittest/unittestmanager.h"

namespace Vellum
{
void UnitTestRegistrarBase::Register(IUnitTest* test, u32 priority)
{
    // The first allocation creates the memory tracker; doing it before the manager exists makes the tracker
    // outlive the manager, so the leak report at exit comes after the manager has freed everything.
    void* volatile firstBlock = ::operator new(1);
    ::operator delete(firstBlock);
    UnitTestManager::GetInstance().AddTest(test, priority);
}
} // namespace Vellum
