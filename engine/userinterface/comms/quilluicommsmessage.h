// The common base of the editor message classes: the time stamp and id every message carries, the values it
// writes for sending, and the framing that writes it as one editor message.
#pragma once

#include "engine/comms/editormessages/messagebodycomponent.h"
#include "engine/comms/editormessages/messagestreamwriter.h"

#include <vector>

namespace Vellum
{
class DataStreamWriter;

class QuillUICommsMessage
{
public:
    // timeStamp: seconds since 1970, low 32 bits (CurrentTimeStamp when sending); messageId 1 to 66.
    QuillUICommsMessage(u32 timeStamp, u32 messageId) : timeStamp(timeStamp), messageId(messageId) {}

    // Appends the message's values, in the catalogue's order, as the records its serialised form reads back
    // as.
    void GetComponents(std::vector<QuillEditorMessages::MessageBodyComponent>& components) const;
    // Header and body of one editor message, stamp and id as stored, written straight into the stream (an
    // editor stream: big-endian). The bytes are those of the message built from GetComponents and written.
    void Serialize(DataStreamWriter& writer) const;

    u32 GetTimeStamp() const { return timeStamp; }
    u32 GetMessageId() const { return messageId; }

    // The low 32 bits of time().
    static u32 CurrentTimeStamp();

protected:
    ~QuillUICommsMessage() = default;

    // Writes the message's values, in the catalogue's order.
    virtual void WriteValues(QuillEditorMessages::MessageStreamWriter& out) const = 0;
    // One editor message at the writer's end: its headers, the values writeValues(out) puts in, then the sizes
    // and the count those make.
    template <typename WriteValuesOf>
    static void Frame(DataStreamWriter& writer, u32 timeStamp, u32 messageId, const WriteValuesOf& writeValues)
    {
        QuillEditorMessages::MessageStreamWriter out(writer, timeStamp, messageId);
        writeValues(out);
        out.Finish();
    }

    u32 timeStamp;
    u32 messageId;
};

// The five messages without values (ids 2, 8, 28, 43 and 44).
class MessageNoBody final : public QuillUICommsMessage
{
public:
    using QuillUICommsMessage::QuillUICommsMessage;

protected:
    void WriteValues(QuillEditorMessages::MessageStreamWriter&) const override {}
};
} // namespace Vellum
