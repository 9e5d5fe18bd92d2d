// The body of an editor message: signature "QEMB", header length 12, the value count, then the values back to
// back. Owns its values.
#pragma once

#include "engine/comms/editormessages/messagebodycomponent.h"

#include <vector>

namespace Vellum::QuillEditorMessages
{
constexpr u32 MessageBodyHeaderSignature = 0x51454D42u; // "QEMB" on the wire
constexpr u32 kMessageBodyHeaderLength = 12;

struct MessageBodyHeader
{
    u32 signature = MessageBodyHeaderSignature;
    u32 headerLength = kMessageBodyHeaderLength;
    u32 componentCount = 0;
};

class MessageBody
{
public:
    MessageBody() = default;
    explicit MessageBody(std::vector<MessageBodyComponent> components);

    const MessageBodyHeader& GetHeader() const { return m_header; }
    const std::vector<MessageBodyComponent>& GetComponents() const { return m_components; }
    u32 GetComponentCount() const { return u32(m_components.size()); }
    // The value at index, or null past the end.
    const MessageBodyComponent* GetComponent(u32 index) const;

    // Header length plus every value's total size: the message header's body size.
    u32 GetSize() const;
    // The three header words, then every value.
    void Write(DataStreamWriter& writer) const;
    // Decodes a body of size bytes. The count is checked against the bytes (16 at least per value) before
    // any list is made; the first failing check is returned and result is then left empty.
    static MessageCheck Read(const u8* data, u32 size, MessageBody& result);

private:
    MessageBodyHeader m_header;
    std::vector<MessageBodyComponent> m_components;
};
} // namespace Vellum::QuillEditorMessages
