// Small tests and fixtures for exercising the self-test runner: tests whose bodies are lambdas and fixtures
// that write what happens to them into a shared event list.
#pragma once

#include "engine/unittest/defaultunittestfixture.h"
#include "engine/unittest/unittestbase.h"
#include "engine/unittest/unittestfixturebase.h"
#include "engine/unittest/unittestmanager.h"

#include <functional>
#include <string>
#include <vector>

namespace VellumTest
{
// A test with a given name, declaration, fixture and body.
class ScriptedTest final : public Vellum::UnitTestBase
{
public:
    using Body = std::function<void(ScriptedTest&)>;

    ScriptedTest(const char* name, Body body, Vellum::IUnitTestFixture* fixture = nullptr,
                 const char* file = "suite.cpp", int line = 7)
        : UnitTestBase(name, file, line), m_body(std::move(body)),
          m_fixture(fixture != nullptr ? fixture : &Vellum::DefaultUnitTestFixture::GetInstance())
    {
    }

    Vellum::IUnitTestFixture* GetFixture() override { return m_fixture; }
    void Run() override
    {
        ++runs;
        if (m_body)
        {
            m_body(*this);
        }
    }

    int runs = 0;

private:
    Body m_body;
    Vellum::IUnitTestFixture* m_fixture;
};

// A fixture that appends "<name>.SetUp", "<name>.TearDown" and "<name>.Reset" to the event list.
class RecordingFixture final : public Vellum::UnitTestFixtureBase
{
public:
    RecordingFixture(std::string name, std::vector<std::string>& events)
        : m_name(std::move(name)), m_events(events)
    {
    }

    void Needs(RecordingFixture& other) { m_wanted.push_back(&other); }

    void SetUp() override { m_events.push_back(m_name + ".SetUp"); }
    void TearDown() override { m_events.push_back(m_name + ".TearDown"); }
    void OnResetAfterTest() override { m_events.push_back(m_name + ".Reset"); }
    void RegisterDependencies() override
    {
        ++registrations;
        for (RecordingFixture* fixture : m_wanted)
        {
            AddDependency(fixture);
        }
    }

    const std::string& Name() const { return m_name; }
    int registrations = 0;

private:
    std::string m_name;
    std::vector<std::string>& m_events;
    std::vector<RecordingFixture*> m_wanted;
};

// A manager of the test's own, with plain console text.
class QuietManager : public Vellum::UnitTestManager
{
public:
    QuietManager() { SetConsoleColours(false); }
};
} // namespace VellumTest
