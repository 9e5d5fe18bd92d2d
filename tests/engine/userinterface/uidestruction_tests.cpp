// Events, message payloads and message listeners are destroyed whole through their base classes.
#include "engine/userinterface/uievent.h"
#include "engine/userinterface/uimessagedatastring.h"
#include "engine/userinterface/uimessagelistener.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vellum;

namespace
{
// Checks that events, message payloads and listeners run their derived destructors when deleted
// through a base-class pointer. Counted derives from the class under test, forwards the
// constructor arguments and adds one to a counter as it dies, while NoHandler merely fills the
// listener's handler parameter.
void NoHandler(const UIMessage&, UIMessageResponse&, bool&) {}

template <typename Base> struct Counted : Base
{
    template <typename... Args>
    explicit Counted(int& deaths, Args&&... args) : Base(std::forward<Args>(args)...), m_deaths(deaths)
    {
    }
    // The override compiles only if Base has a virtual destructor.
    ~Counted() override { ++m_deaths; }
    int& m_deaths;
};
} // namespace

TEST(UIDestruction, DerivedPartsDieThroughTheBasePointer)
{
    // Declared outside the inner block because the objects hold a reference to it and write to it
    // while being destroyed.
    int deaths = 0;
    {
        std::unique_ptr<UIEventBase> event = std::make_unique<Counted<UIEvent2<Component*, bool&>>>(deaths);
        event->AddCommand(UIEventCommand(AsciiString("a command long enough to need a heap block")));
        std::unique_ptr<UIMessageData> data = std::make_unique<Counted<UIMessageDataString>>(
            deaths, AsciiString("a payload text on the heap too"));
        std::unique_ptr<UIMessageListener> listener =
            std::make_unique<Counted<UIMessageListener>>(deaths, AsciiString("Counted"), &NoHandler);
    }
    EXPECT_EQ(deaths, 3); // the leak checker of sanitizer builds sees the members freed
}
