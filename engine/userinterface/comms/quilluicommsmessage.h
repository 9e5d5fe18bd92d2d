// The common base of the editor message classes: the time stamp and id every message carries, the values it
// lists for sending, and the framing that writes it as one editor message.
#pragma once

#include "engine/comms/editormessages/messagebodycomponent.h"

#include <vector>

namespace Vellum
{
class DataStreamWriter;

class QuillUICommsMessage
{
public:
    // timeStamp: seconds since 1970, low 32 bits (CurrentTimeStamp when sending); messageId 1 to 66.
    QuillUICommsMessage(u32 timeStamp, u32 messageId) : timeStamp(timeStamp), messageId(messageId) {}

    // Appends the message's values, in the catalogue's order.
    virtual void GetComponents(std::vector<QuillEditorMessages::MessageBodyComponent>& components) const = 0;
    // Header and body of one editor message, stamp and id as stored.
    void Serialize(DataStreamWriter& writer) const;

    u32 GetTimeStamp() const { return timeStamp; }
    u32 GetMessageId() const { return messageId; }

    // The low 32 bits of time().
    static u32 CurrentTimeStamp();

protected:
    ~QuillUICommsMessage() = default;

    u32 timeStamp;
    u32 messageId;
};

// The five messages without values (ids 2, 8, 28, 43 and 44).
class MessageNoBody final : public QuillUICommsMessage
{
public:
    using QuillUICommsMessage::QuillUICommsMessage;
    void GetComponents(std::vector<QuillEditorMessages::MessageBodyComponent>&) const override {}
};
} // namespace Vellum
