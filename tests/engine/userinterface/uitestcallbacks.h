// Test helpers for the UI manager's callback registry: a callback that records its calls into a shared
// trace and answers a settable script state, and a registration that removes and deletes its callbacks when
// the test ends (the manager is the process's one instance, shared by every test).
#pragma once

#include "engine/userinterface/callback/uicallback.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UITest
{
class RecordingCallback final : public Vellum::UICallback
{
public:
    RecordingCallback(const char* name, std::string& trace, int answer = 0, int* deletions = nullptr)
        : m_name(name), m_trace(trace), m_deletions(deletions), answer(answer)
    {
    }
    ~RecordingCallback() override
    {
        if (m_deletions != nullptr)
        {
            ++*m_deletions;
        }
    }

    const Vellum::AsciiString& GetName(Vellum::AsciiString& name) const override
    {
        name = m_name;
        return name;
    }

    // Appends " name" to the trace, and "(p1,p2)" when there are parameters.
    int Execute(Vellum::Component* owner, const std::vector<Vellum::AsciiString>& parameters) override
    {
        lastOwner = owner;
        m_trace += ' ';
        m_trace += m_name.c_str();
        if (!parameters.empty())
        {
            m_trace += '(';
            for (size_t i = 0; i < parameters.size(); ++i)
            {
                m_trace += (i == 0 ? "" : ",");
                m_trace += parameters[i].c_str();
            }
            m_trace += ')';
        }
        return answer;
    }

private:
    Vellum::AsciiString m_name;
    std::string& m_trace;
    int* m_deletions;

public:
    int answer;
    Vellum::Component* lastOwner = nullptr;
};

// Registers callbacks for one test; removes and deletes those still registered when it goes (a callback the
// test took back is the test's to delete).
class CallbackRegistration
{
public:
    CallbackRegistration() = default;
    CallbackRegistration(const CallbackRegistration&) = delete;
    CallbackRegistration& operator=(const CallbackRegistration&) = delete;
    ~CallbackRegistration()
    {
        Vellum::UserInterfaceManager* manager = Vellum::UserInterfaceManager::GetInstance();
        for (RecordingCallback* callback : m_callbacks)
        {
            Vellum::AsciiString name;
            if (manager->FindCallback(callback->GetName(name)) == callback &&
                manager->RemoveCallback(callback))
            {
                delete callback;
            }
        }
    }

    RecordingCallback& Add(const char* name, std::string& trace, int answer = 0)
    {
        RecordingCallback* callback = new RecordingCallback(name, trace, answer);
        EXPECT_TRUE(Vellum::UserInterfaceManager::GetInstance()->AddCallback(callback)) << name;
        m_callbacks.push_back(callback);
        return *callback;
    }

private:
    std::vector<RecordingCallback*> m_callbacks;
};
} // namespace UITest
