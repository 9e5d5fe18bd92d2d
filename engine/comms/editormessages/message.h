// One editor message as it travels over the link: its header and its body. The message classes build one to
// send (Write into a big-endian stream); a received payload becomes one through the checked Read.
#pragma once

#include "engine/comms/editormessages/messagebody.h"
#include "engine/comms/editormessages/messageheader.h"

namespace Vellum::QuillEditorMessages
{
class Message
{
public:
    Message() = default;
    // The header's body size is the body's GetSize.
    Message(u32 timeStamp, u32 messageId, MessageBody body);

    const MessageHeader& GetHeader() const { return m_header; }
    const MessageBody& GetBody() const { return m_body; }

    // The five header words, then the body.
    void Write(DataStreamWriter& writer) const;
    // Parses a received payload of size bytes. The header must be "QEPM" with a length of at least 20 that
    // fits, the body size must fit in the bytes after the header, and the body must pass its own checks;
    // the first failing check is returned, and then result keeps only the header words that were read
    // (its body empty). Bytes after the body are ignored. Nothing outside data and size is read.
    static MessageCheck Read(const u8* data, u32 size, Message& result);

private:
    MessageHeader m_header;
    MessageBody m_body;
};
} // namespace Vellum::QuillEditorMessages
