// Declaring and registering engine self-tests.
//
//   VELLUM_UNIT_TEST(SqrtTest, "Sqrt", DefaultUnitTestFixture)
//   {
//       UT_CHECK(CLOSE_TO(Math::Sqrt(16), 4, 0.001f), UnitTestSeverity::Failed, "");
//   }
//
//   void RegisterMyTests() // called once, in the order the tests should run
//   {
//       VELLUM_REGISTER_UNIT_TEST(SqrtTest, Vellum::UnitTestPriority::UTP_ENGINE_CORE);
//   }
#pragma once

#include "engine/unittest/unittestbase.h"

#include <memory>

namespace Vellum
{
class UnitTestRegistrarBase
{
protected:
    // Hands the test to the unit-test manager singleton under the priority. The test stays the registrar's.
    static void Register(IUnitTest* test, u32 priority);
};

// Creates one Test on the heap and adds it to the manager; deletes it when the registrar is destroyed at
// exit, after every run.
template <typename Test> class UnitTestRegistrar : private UnitTestRegistrarBase
{
public:
    // priorityName is the priority as written in source; kept for readers only.
    UnitTestRegistrar(u32 priority, const char* priorityName) : m_test(new Test())
    {
        (void)priorityName;
        Register(m_test.get(), priority);
    }
    UnitTestRegistrar(const UnitTestRegistrar&) = delete;
    UnitTestRegistrar& operator=(const UnitTestRegistrar&) = delete;

private:
    std::unique_ptr<Test> m_test;
};
} // namespace Vellum

// Declares the test class ClassName, named TestName (a string literal), running in Fixture; the block that
// follows is its Run body. The declaration's file and line are the test's.
#define VELLUM_UNIT_TEST(ClassName, TestName, Fixture)                                                       \
    class ClassName final : public ::Vellum::UnitTestFixtureBinding<Fixture>                                 \
    {                                                                                                        \
    public:                                                                                                  \
        ClassName() : ::Vellum::UnitTestFixtureBinding<Fixture>(TestName, __FILE__, __LINE__) {}             \
        void Run() override;                                                                                 \
    };                                                                                                       \
    void ClassName::Run()

// A function-local registrar: registers ClassName the first time the enclosing function runs.
#define VELLUM_REGISTER_UNIT_TEST(ClassName, Priority)                                                       \
    static const ::Vellum::UnitTestRegistrar<ClassName> s_registrar##ClassName((Priority), #Priority)
