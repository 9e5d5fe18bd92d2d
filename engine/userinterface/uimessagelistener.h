// A named receiver of the UI manager's message broadcasts: a filter that picks the messages and an event
// whose handlers run for each picked message. Whoever creates a listener owns it; the UI manager only keeps
// a pointer while it is registered (UserInterfaceManager::AddMessageListener), so a listener must be
// removed before it is deleted.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/delegates/event.h"
#include "engine/userinterface/uimessage.h"
#include "engine/userinterface/uimessagefilter.h"

namespace Vellum
{
class UIMessageListener
{
public:
    // A handler sees the message, the response (set 2 to stop the broadcast) and the handled flag (set true
    // to end the broadcast without stopping it).
    using HandlerFunction = void (*)(const UIMessage& message, UIMessageResponse& response, bool& handled);
    using Handler = Delegate3<void, const UIMessage&, UIMessageResponse&, bool&>;
    using HandlerEvent = Event3<const UIMessage&, UIMessageResponse&, bool&>;

    // A null handler is reported ("callback"); the listener then handles nothing.
    UIMessageListener(const AsciiString& name, HandlerFunction callback,
                      const UIMessageFilter& filter = kUIMessageFilterAll);
    virtual ~UIMessageListener() = default;

    const AsciiString& GetName() const { return m_name; }
    const UIMessageFilter& GetFilter() const { return m_filter; }
    // The handlers: more may be added; each runs in order with the values the previous one left.
    HandlerEvent& GetHandlers() { return m_handlers; }

    // False at once when the filter refuses the message; else runs every handler with a handled flag that
    // starts false and returns that flag. response is left as the handlers set it.
    bool HandleMessage(const UIMessage& message, UIMessageResponse& response);
    bool Handle(const UIMessage& message, UIMessageResponse& response)
    {
        return HandleMessage(message, response);
    }

private:
    AsciiString m_name;
    HandlerEvent m_handlers;
    UIMessageFilter m_filter;
};
} // namespace Vellum
