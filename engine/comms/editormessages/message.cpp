// Writing and the checked parsing of a whole editor message.
#include "engine/comms/editormessages/message.h"

#include "engine/file/datastreamwriter.h"

namespace Vellum::QuillEditorMessages
{
// Converts a message between its fields and its byte form. The constructor relies on m_header
// being declared before m_body, so that the size is taken before the body is moved away. Write and
// Read share one order of the five header words, and Read checks each length before using it.
Message::Message(u32 timeStamp, u32 messageId, MessageBody body)
    : m_header(timeStamp, messageId, body.GetSize()), m_body(std::move(body))
{
}

void Message::Write(DataStreamWriter& writer) const
{
    writer << m_header.signature << m_header.headerLength << m_header.timeStamp << m_header.messageId
           << m_header.bodySize;
    m_body.Write(writer);
}

MessageCheck Message::Read(const u8* data, u32 size, Message& result)
{
    result = Message();
    DataStreamReader reader(data, size, kEndianMarkerBig);
    MessageHeader& header = result.m_header;
    reader >> header.signature >> header.headerLength >> header.timeStamp >> header.messageId >> header.bodySize;
    if (header.signature != MessageHeaderSignature)
    {
        return MessageCheck::MessageSignature;
    }
    if (reader.ReadError() || header.headerLength < kMessageHeaderLength || header.headerLength > size)
    {
        return MessageCheck::MessageHeaderLength;
    }
    // headerLength is at most size here, so the subtraction cannot wrap: with size 100 and a
    // header of 24, a body of up to 76 bytes passes.
    if (header.bodySize > size - header.headerLength)
    {
        return MessageCheck::BodySize;
    }
    return MessageBody::Read(data + header.headerLength, header.bodySize, result.m_body);
}
} // namespace Vellum::QuillEditorMessages
