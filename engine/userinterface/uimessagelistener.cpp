// A UI message listener's filter check and handler run.
#include "engine/userinterface/uimessagelistener.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
UIMessageListener::UIMessageListener(const AsciiString& name, HandlerFunction callback,
                                     const UIMessageFilter& filter)
    : m_name(name), m_filter(filter)
{
    DEBUG_ASSERT_MSG(callback, "Must specify a callback function.");
    // Without a handler, HandleMessage returns false even for messages the filter accepts.
    if (callback != nullptr)
    {
        m_handlers.Add(Handler(callback));
    }
}

bool UIMessageListener::HandleMessage(const UIMessage& message, UIMessageResponse& response)
{
    if (!m_filter.Accepts(message))
    {
        // response keeps the caller's value here.
        return false;
    }
    bool handled = false;
    // Handlers share both references, so the last write wins: if one sets handled true and the
    // next sets it false, the result is false.
    m_handlers.Invoke(message, response, handled);
    return handled;
}
} // namespace Vellum
