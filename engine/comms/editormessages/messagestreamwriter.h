// Writes one editor message straight into an editor stream (big-endian, kEndianMarkerBig), value by value,
// with exactly the bytes that building its MessageBodyComponent list, MessageBody and Message and writing
// those gives: the five header words, the three body words, then each value's four header words and bytes.
// The words that come before what they count (the message's body size, the value count, a DATA value's size
// and a count sent ahead of its DATA value) are put in their places once that is written. Nothing is
// allocated but the stream's own growth.
#pragma once

#include "engine/comms/editormessages/messagebodycomponent.h"
#include "engine/file/datastreamwriter.h"

namespace Vellum::QuillEditorMessages
{
class MessageStreamWriter
{
public:
    // Writes the message header and the body header at the writer's end, their sizes still 0.
    MessageStreamWriter(DataStreamWriter& writer, u32 timeStamp, u32 messageId);
    MessageStreamWriter(const MessageStreamWriter&) = delete;
    MessageStreamWriter& operator=(const MessageStreamWriter&) = delete;

    // A value of kind type: size bytes that travel unchanged (numbers already big-endian).
    void Value(u32 type, u32 size, const void* bytes);
    // Numbers as their kinds' four or eight big-endian bytes (booleans as a U32 of 0 or 1).
    void U32(u32 value);
    void S32(s32 value);
    void U64(u64 value);
    // A STRING: the length characters and a zero byte; no bytes at all for an empty text.
    void String(const char* text, u32 length);
    void String(const AsciiString& text);
    // A DATA value holding the record as the editor stream writes it (operator<<).
    template <typename T> void RecordValue(const T& record)
    {
        const u32 header = BeginValue(COMPONENT_TYPE_DATA);
        m_writer << record;
        EndValue(header);
    }
    // A U32 that repeats the size of the DATA value after it, holding the record.
    template <typename T> void CountedRecordValue(const T& record)
    {
        const u32 count = m_writer.GetSize();
        U32(0);
        const u32 header = BeginValue(COMPONENT_TYPE_DATA);
        m_writer << record;
        PutWord(count + kMessageBodyComponentHeaderLength, EndValue(header));
    }

    // Puts the body size and the value count into their places. Once, after the last value.
    void Finish();

private:
    // A value's header saying dataSize bytes of kind type, with room for written bytes after it (dataSize, or 0
    // for a size put in later); where those go, null when the stream could not grow.
    u8* Open(u32 type, u32 dataSize, u32 written);
    // A value's header with its size still 0; its offset.
    u32 BeginValue(u32 type);
    // Puts the size of what followed the header at offset into it, and returns the size.
    u32 EndValue(u32 header);
    void PutWord(u32 offset, u32 value);

    DataStreamWriter& m_writer;
    u32 m_start; // of the message in the stream
    u32 m_count = 0;
};
} // namespace Vellum::QuillEditorMessages
