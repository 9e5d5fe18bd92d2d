// The game's end of the editor link: the channel "QuillUICommsBase" of the comms manager. It offers one send
// per catalogue message (SendCustom ... SendDisplayScreen, arguments as the catalogue's fields: texts as
// character pointers, a block or a text list as pointer and count) and one event per message
// (OnMessageCustom ...; ids 35 and 36 share OnMessageKeyframeAdd). A received message is decoded whole and
// checked before any listener runs: one that fails a check is dropped, counted and reported (at most ten
// times per check, then once that the rest are suppressed). It is also the UI's UIEditorComms. Main thread
// only; listeners run inside OnMessage, and pointers they receive live only for the call.
#pragma once

#include "engine/comms/commshandle.h"
#include "engine/comms/commsstatistics.h"
#include "engine/file/datastreamwriter.h"
#include "engine/types/delegates/event.h"
#include "engine/userinterface/comms/editormessagecatalogue.h"
#include "engine/userinterface/uieditorcomms.h"

namespace Vellum
{
namespace EditorEvents
{
template <typename... A> struct EventFor;
template <> struct EventFor<> { using Type = Event0; };
template <typename A1> struct EventFor<A1> { using Type = Event1<A1>; };
template <typename A1, typename A2> struct EventFor<A1, A2> { using Type = Event2<A1, A2>; };
template <typename A1, typename A2, typename A3> struct EventFor<A1, A2, A3> { using Type = Event3<A1, A2, A3>; };
template <typename A1, typename A2, typename A3, typename A4> struct EventFor<A1, A2, A3, A4>
{
    using Type = Event4<A1, A2, A3, A4>;
};
template <typename A1, typename A2, typename A3, typename A4, typename A5> struct EventFor<A1, A2, A3, A4, A5>
{
    using Type = Event5<A1, A2, A3, A4, A5>;
};
template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6>
struct EventFor<A1, A2, A3, A4, A5, A6>
{
    using Type = Event6<A1, A2, A3, A4, A5, A6>;
};
template <typename A1, typename A2, typename A3, typename A4, typename A5, typename A6, typename A7>
struct EventFor<A1, A2, A3, A4, A5, A6, A7>
{
    using Type = Event7<A1, A2, A3, A4, A5, A6, A7>;
};
template <typename Tuple> struct EventForTuple;
template <typename... A> struct EventForTuple<std::tuple<A...>> : EventFor<A...>
{
};
// The event of a message class: its event arguments in order.
template <typename M> using EventOf = typename EventForTuple<typename M::EventArguments>::Type;
} // namespace EditorEvents

class QuillUICommsBase : public CommsHandle, public UIEditorComms
{
public:
    static constexpr const char* kName = "QuillUICommsBase";
    static constexpr u32 kReportsPerCheck = 10;

    // The program's instance, registered with CommsManager::GetInstance on the first call.
    static QuillUICommsBase& GetInstance();

    // manager: the switchboard to register with (null: CommsManager::GetInstance; it must outlive this).
    explicit QuillUICommsBase(CommsManager* manager = nullptr);
    ~QuillUICommsBase() override;

    bool Init() override { return true; }
    // Connects the name's pipe handler; true when it is connected.
    bool Connect() override;
    void Shutdown() override {}
    // Decodes one editor message and fires its event; ids outside 1 to 66 are counted and nothing else.
    void OnMessage(const void* data, u32 size) override;
    bool IsConnected() override;

    virtual void SendCustom(const char* text);

    // What arrived: messagesDispatched, messagesMalformed (dropped by a check) and messagesUnknown.
    const CommsStatistics& GetMessageStatistics() const { return m_statistics; }

    // Writes the message into the channel's big-endian send stream (4096 bytes to start with, kept from one
    // message to the next) and queues it on the channel.
    template <typename M> void Transmit(const M& message)
    {
        Queue([&message](DataStreamWriter& stream) { message.Serialize(stream); });
    }
    // The same for the message of class M these send arguments make, stamped with the clock: written
    // straight from the arguments, with no message object in between.
    template <typename M, typename... A> void TransmitValues(const A&... arguments)
    {
        Queue([&arguments...](DataStreamWriter& stream) {
            M::Write(stream, QuillUICommsMessage::CurrentTimeStamp(), arguments...);
        });
    }

    // The sends and the events, one per catalogue row.
#define QUILL_SEND(id, Name, direction, ...)                                                                       \
    template <typename... A> void Send##Name(const A&... arguments)                                                \
    {                                                                                                              \
        TransmitValues<QuillUI::Comms::Message##Name>(arguments...);                                               \
    }                                                                                                              \
    EditorEvents::EventOf<QuillUI::Comms::Message##Name> OnMessage##Name;
#define QUILL_SEND_NONE(id, Name, direction)                                                                       \
    void Send##Name() { Transmit(MessageNoBody(QuillUICommsMessage::CurrentTimeStamp(), id)); }                    \
    Event0 OnMessage##Name;
#define QUILL_SEND_SHARED(id, Name, Shared, direction, ...)                                                        \
    template <typename... A> void Send##Name(const A&... arguments)                                                \
    {                                                                                                              \
        TransmitValues<QuillUI::Comms::Message##Name>(arguments...);                                               \
    }
#define QUILL_SEND_CUSTOM(id, Name, direction, ...) EditorEvents::EventOf<QuillUI::Comms::Message##Name> OnMessage##Name;
    QUILL_EDITOR_MESSAGES(QUILL_SEND, QUILL_SEND_NONE, QUILL_SEND_SHARED, QUILL_SEND_CUSTOM)
#undef QUILL_SEND
#undef QUILL_SEND_NONE
#undef QUILL_SEND_SHARED
#undef QUILL_SEND_CUSTOM

    // UIEditorComms: a property change leaves as message 6, a synchronisation packet as 62, a description as
    // 65, animation start, stop and time as 18, 19 and 21.
    void SendPropertyChanged(const AsciiString& path, const AsciiString& propertyName, const AsciiString& skuName,
                             const AsciiString& valueText) override;
    void SendData(const u8* data, u32 size) override;
    void SendComponentSummary(const QuillUI::Serialization::EditorComponentSummary& summary) override;
    void SendAnimationStarted(const char* path, const char* animationName, u32 timeMs) override;
    void SendAnimationStopped(const char* path, const char* animationName) override;
    void SendAnimationTime(const char* path, const char* animationName, u32 timeMs) override;

private:
    // write(stream) into the cleared send stream, then the stream's bytes onto the channel.
    template <typename WriteMessage> void Queue(const WriteMessage& write)
    {
        m_sendStream.Clear();
        write(m_sendStream);
        CommsHandle::Send(m_sendStream.GetData(), m_sendStream.GetSize());
    }
    template <typename M, typename E> void Dispatch(const QuillEditorMessages::Message& received, E& event);
    void Reject(QuillEditorMessages::MessageCheck check, u32 messageId);

    CommsStatistics m_statistics;
    u32 m_reports[u32(QuillEditorMessages::MessageCheck::Count)] = {};
    DataStreamWriter m_sendStream{4096, kEndianMarkerBig};
};
} // namespace Vellum
