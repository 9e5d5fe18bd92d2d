// The list of GL context listeners: newest first, unlinking from any place, and notification order.
#include "engine/resources/gles2contextlistener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Vellum::GLES2ContextListener;

namespace
{
// Holds a reference to the log, so the vector must outlive every listener; the tests declare it
// first. The implicit copy constructor copies the name and binds the copy to the same log.
class NamedListener : public GLES2ContextListener
{
public:
    NamedListener(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void OnContextLost(Vellum::DisplayManager*) override { m_log.push_back("lost " + m_name); }
    void OnContextRestored(Vellum::DisplayManager*) override { m_log.push_back("restored " + m_name); }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The names of the listed NamedListeners from the head, leaving out other listeners of the process.
std::vector<std::string> Listed()
{
    std::vector<std::string> names;
    for (GLES2ContextListener* listener = GLES2ContextListener::GetHead(); listener != nullptr;
         listener = listener->GetNext())
    {
        // The list is shared by the whole process, so the cast gives null for a listener of
        // another type, and it is skipped.
        if (const auto* named = dynamic_cast<NamedListener*>(listener))
        {
            names.push_back(named->Name());
        }
    }
    return names;
}
} // namespace

TEST(GLES2ContextListener, ListenersAreNotifiedNewestFirst)
{
    std::vector<std::string> log;
    NamedListener a("A", log);
    NamedListener b("B", log);
    NamedListener c("C", log);
    // Constructing a listener puts it at the head, so this holds even if other code has listeners
    // further down.
    EXPECT_EQ(GLES2ContextListener::GetHead(), &c);
    GLES2ContextListener::NotifyContextLost(nullptr);
    GLES2ContextListener::NotifyContextRestored(nullptr);
    // The exact comparison also fixes the count: one entry per listener for each notification.
    EXPECT_EQ(log, (std::vector<std::string>{"lost C", "lost B", "lost A", "restored C", "restored B",
                                             "restored A"}));
}

TEST(GLES2ContextListener, DestroyedListenersLeaveTheListFromAnyPlace)
{
    std::vector<std::string> log;
    NamedListener a("A", log);
    auto b = std::make_unique<NamedListener>("B", log);
    auto c = std::make_unique<NamedListener>("C", log);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"C", "B", "A"}));

    // Destroys the middle entry first, so C must be joined to A; destroying C next removes the
    // head, which must then move on to A.
    b.reset();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"C", "A"}));
    c.reset();
    EXPECT_EQ(GLES2ContextListener::GetHead(), &a);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A"}));
}

TEST(GLES2ContextListener, ACopyIsListedAsANewListener)
{
    std::vector<std::string> log;
    NamedListener a("A", log);
    // The copy needs its own place in the list: it becomes the head while the original stays
    // listed, so the shared name appears twice.
    NamedListener copy(a);
    EXPECT_EQ(GLES2ContextListener::GetHead(), &copy);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "A"}));
}
