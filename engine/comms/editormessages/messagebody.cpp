// Writing and the checked reading of an editor message's body.
#include "engine/comms/editormessages/messagebody.h"

#include "engine/file/datastreamwriter.h"

namespace Vellum::QuillEditorMessages
{
// Packs a list of values into one message body and unpacks received bytes into such a list. When
// sending, the constructor takes over the list, GetSize works out the length and Write puts out
// the header and then each value. When receiving, Read checks the three header words and walks the
// values with a position and a remaining byte count that move in step. Both the constructor and
// Read keep the header's count equal to the list's length.
MessageBody::MessageBody(std::vector<MessageBodyComponent> components) : m_components(std::move(components))
{
    m_header.componentCount = u32(m_components.size());
}

const MessageBodyComponent* MessageBody::GetComponent(u32 index) const
{
    return index < m_components.size() ? &m_components[index] : nullptr;
}

u32 MessageBody::GetSize() const
{
    // An empty body is 12 bytes; one U32 value adds 16 + 4 and makes it 32.
    u32 size = m_header.headerLength;
    for (const MessageBodyComponent& component : m_components)
    {
        size += component.GetTotalSize();
    }
    return size;
}

void MessageBody::Write(DataStreamWriter& writer) const
{
    const u32 start = writer.GetSize();
    writer << m_header.signature << m_header.headerLength << u32(m_components.size());
    for (const MessageBodyComponent& component : m_components)
    {
        component.Write(writer);
    }
    const u32 calculatedSize = GetSize();
    const u32 writtenBytes = writer.GetSize() - start;
    DEBUG_ASSERT_MSG(calculatedSize == writtenBytes, "The body wrote %u bytes where its size is %u.", writtenBytes,
                     calculatedSize);
}

MessageCheck MessageBody::Read(const u8* data, u32 size, MessageBody& result)
{
    // Emptied first, so that each early return below leaves an empty body.
    result = MessageBody();
    if (size < kMessageBodyHeaderLength)
    {
        return MessageCheck::BodyHeaderLength;
    }
    const auto word = [data](u32 offset) {
        return u32(data[offset]) << 24 | u32(data[offset + 1]) << 16 | u32(data[offset + 2]) << 8 |
               u32(data[offset + 3]);
    };
    if (word(0) != MessageBodyHeaderSignature)
    {
        return MessageCheck::BodySignature;
    }
    const u32 headerLength = word(4);
    const u32 componentCount = word(8);
    if (headerLength < kMessageBodyHeaderLength || headerLength > size)
    {
        return MessageCheck::BodyHeaderLength;
    }
    // Cannot wrap, since headerLength was just held to size at most.
    u32 remaining = size - headerLength;
    // Divided rather than multiplied: a count of 0x10000000 times 16 would wrap to 0 and pass.
    // With 40 bytes remaining, at most 2 values are accepted, which also bounds the allocation
    // below.
    if (componentCount > remaining / kMessageBodyComponentHeaderLength)
    {
        return MessageCheck::ComponentCount;
    }
    std::vector<MessageBodyComponent> components(componentCount);
    // Steps over the header by its own stated length, so extra words in a longer header are
    // skipped.
    const u8* position = data + headerLength;
    for (MessageBodyComponent& component : components)
    {
        const MessageCheck check = MessageBodyComponent::Read(position, remaining, component);
        if (check != MessageCheck::Passed)
        {
            return check;
        }
        // Read has checked that the whole value lies within remaining.
        position += component.GetTotalSize();
        remaining -= component.GetTotalSize();
    }
    // Stored only once each value has passed. The header length stays 12 even if the received one
    // was longer, which matches the three words Write puts out.
    result.m_components = std::move(components);
    result.m_header.componentCount = componentCount;
    return MessageCheck::Passed;
}
} // namespace Vellum::QuillEditorMessages
