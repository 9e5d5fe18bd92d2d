// The editor link's comms base: connection, the checked dispatch of received messages, and the UI's sends.
#include "engine/userinterface/comms/quilluicommsbase.h"

#include "engine/comms/commsmanager.h"

#include <tuple>

namespace Vellum
{
QuillUICommsBase& QuillUICommsBase::GetInstance()
{
    static QuillUICommsBase s_instance;
    return s_instance;
}

QuillUICommsBase::QuillUICommsBase(CommsManager* manager) : CommsHandle(kName, manager)
{
}

QuillUICommsBase::~QuillUICommsBase() = default;

bool QuillUICommsBase::Connect()
{
    return GetManager().Connect(GetName().Hash());
}

bool QuillUICommsBase::IsConnected()
{
    return GetManager().IsConnected(GetName().Hash());
}

void QuillUICommsBase::SendCustom(const char* text)
{
    TransmitValues<QuillUI::Comms::MessageCustom>(text);
}

template <typename M, typename E>
void QuillUICommsBase::Dispatch(const QuillEditorMessages::Message& received, E& event)
{
    const M message(received);
    if (message.GetCheck() != QuillEditorMessages::MessageCheck::Passed)
    {
        Reject(message.GetCheck(), received.GetHeader().messageId);
        return;
    }
    ++m_statistics.messagesDispatched;
    std::apply([&event](const auto&... arguments) { event.Invoke(arguments...); }, message.GetEventArguments());
}

void QuillUICommsBase::OnMessage(const void* data, u32 size)
{
    QuillEditorMessages::Message received;
    const QuillEditorMessages::MessageCheck check =
        QuillEditorMessages::Message::Read(static_cast<const u8*>(data), size, received);
    if (check != QuillEditorMessages::MessageCheck::Passed)
    {
        Reject(check, received.GetHeader().messageId);
        return;
    }
    using namespace QuillUI::Comms;
    switch (received.GetHeader().GetMessageId())
    {
#define QUILL_CASE(id, Name, direction, ...)                                                                       \
    case id:                                                                                                       \
        Dispatch<Message##Name>(received, OnMessage##Name);                                                        \
        break;
#define QUILL_CASE_NONE(id, Name, direction)                                                                       \
    case id:                                                                                                       \
        ++m_statistics.messagesDispatched;                                                                         \
        OnMessage##Name.Invoke();                                                                                  \
        break;
#define QUILL_CASE_SHARED(id, Name, Shared, direction, ...)                                                        \
    case id:                                                                                                       \
        Dispatch<Message##Name>(received, OnMessage##Shared);                                                      \
        break;
        QUILL_EDITOR_MESSAGES(QUILL_CASE, QUILL_CASE_NONE, QUILL_CASE_SHARED, QUILL_CASE)
#undef QUILL_CASE
#undef QUILL_CASE_NONE
#undef QUILL_CASE_SHARED
    default:
        // Not a message of the catalogue: counted, nothing reported.
        ++m_statistics.messagesUnknown;
        break;
    }
}

void QuillUICommsBase::Reject(QuillEditorMessages::MessageCheck check, u32 messageId)
{
    ++m_statistics.messagesMalformed;
    const u32 count = ++m_reports[u32(check)];
    if (count <= kReportsPerCheck)
    {
        DEBUG_WARNING("QuillUICommsBase::OnMessage> Dropped a message (id %u): %s", messageId,
                      QuillEditorMessages::GetMessageCheckText(check));
    }
    else if (count == kReportsPerCheck + 1)
    {
        DEBUG_WARNING("QuillUICommsBase::OnMessage> Further reports suppressed (%s).",
                      QuillEditorMessages::GetMessageCheckText(check));
    }
}

void QuillUICommsBase::SendPropertyChanged(const AsciiString& path, const AsciiString& propertyName,
                                           const AsciiString& skuName, const AsciiString& valueText)
{
    SendPropertyChanged(path.c_str(), propertyName.c_str(), skuName.c_str(), valueText.c_str());
}

void QuillUICommsBase::SendData(const u8* data, u32 size)
{
    SendComponentState(data, size);
}

void QuillUICommsBase::SendComponentSummary(const QuillUI::Serialization::EditorComponentSummary& summary)
{
    SendComponentHeader(summary);
}

void QuillUICommsBase::SendAnimationStarted(const char* path, const char* animationName, u32 timeMs)
{
    SendAnimationPlay(path, animationName, timeMs);
}

void QuillUICommsBase::SendAnimationStopped(const char* path, const char* animationName)
{
    // Named as the catalogue's send, so the message is written here rather than through the overload.
    TransmitValues<QuillUI::Comms::MessageAnimationStopped>(path, animationName);
}

void QuillUICommsBase::SendAnimationTime(const char* path, const char* animationName, u32 timeMs)
{
    TransmitValues<QuillUI::Comms::MessageAnimationTime>(path, animationName, timeMs);
}
} // namespace Vellum
