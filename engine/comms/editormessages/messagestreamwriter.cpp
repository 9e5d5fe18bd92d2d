// Editor messages written straight into their stream: each value's header and its bytes go into room taken
// once for both, as big-endian words.
#include "engine/comms/editormessages/messagestreamwriter.h"

#include "engine/comms/editormessages/messagebody.h"
#include "engine/comms/editormessages/messageheader.h"

#include <bit>
#include <cstring>

namespace Vellum::QuillEditorMessages
{
namespace
{
// Writes a message front to back in one pass, appending to the caller's stream and filling in
// afterwards the words that depend on what follows them. The constructor puts out both headers
// with zeros for the body size and the count, each value passes through Open, which counts it, and
// Finish replaces the two zeros. Places to fill in are remembered as stream offsets, which stay
// right while the stream grows. A value begun with BeginValue must be closed by EndValue before
// the next one starts.
void PutBigEndian32(u8* out, u32 value)
{
    const u32 ordered = std::endian::native == std::endian::little ? __builtin_bswap32(value) : value;
    std::memcpy(out, &ordered, sizeof(ordered));
}

// The words in order, big-endian, into out.
template <typename... Words> void PutWords(u8* out, Words... words)
{
    // The comma fold runs left to right, so the words land at 0, 4, 8 and so on.
    u32 at = 0;
    ((PutBigEndian32(out + at, u32(words)), at += 4), ...);
}

// Where the words put in last lie, from the message's start.
constexpr u32 kBodySizeOffset = 16;
// 20 + 8 = 28: the count is the third body word, after signature and header length.
constexpr u32 kCountOffset = kMessageHeaderLength + 8;
constexpr u32 kValueHeader = kMessageBodyComponentHeaderLength;
} // namespace

// The start is taken before anything is added, so a message may follow other content in the same
// stream.
MessageStreamWriter::MessageStreamWriter(DataStreamWriter& writer, u32 timeStamp, u32 messageId)
    : m_writer(writer), m_start(writer.GetSize())
{
    DEBUG_ASSERT_MSG(writer.GetEndianMarker() == kEndianMarkerBig, "editor messages travel big-endian");
    if (u8* heads = m_writer.Extend(kMessageHeaderLength + kMessageBodyHeaderLength))
    {
        PutWords(heads, MessageHeaderSignature, kMessageHeaderLength, timeStamp, messageId, 0u,
                 MessageBodyHeaderSignature, kMessageBodyHeaderLength, 0u);
    }
}

u8* MessageStreamWriter::Open(u32 type, u32 dataSize, u32 written)
{
    ++m_count;
    // The stated size and the room taken differ only for BeginValue, whose bytes are appended
    // later.
    u8* header = m_writer.Extend(kValueHeader + written);
    if (header == nullptr)
    {
        return nullptr;
    }
    PutWords(header, MessageBodyComponentHeaderSignature, kValueHeader, dataSize, type);
    return header + kValueHeader;
}

void MessageStreamWriter::Value(u32 type, u32 size, const void* bytes)
{
    // Without bytes the header must not announce any, or a reader would take the next value's
    // header for data.
    if (bytes == nullptr)
    {
        size = 0;
    }
    u8* value = Open(type, size, size);
    if (value != nullptr && size != 0)
    {
        std::memcpy(value, bytes, size);
    }
}

void MessageStreamWriter::U32(u32 value)
{
    if (u8* bytes = Open(COMPONENT_TYPE_U32, 4, 4))
    {
        PutBigEndian32(bytes, value);
    }
}

void MessageStreamWriter::S32(s32 value)
{
    if (u8* bytes = Open(COMPONENT_TYPE_S32, 4, 4))
    {
        PutBigEndian32(bytes, u32(value));
    }
}

void MessageStreamWriter::U64(u64 value)
{
    if (u8* bytes = Open(COMPONENT_TYPE_U64, 8, 8))
    {
        // Upper half first, the order in which ReadNumber puts it together.
        PutWords(bytes, u32(value >> 32), u32(value));
    }
}

void MessageStreamWriter::String(const char* text, u32 length)
{
    if (text == nullptr || length == 0)
    {
        Open(COMPONENT_TYPE_STRING, 0, 0);
        return;
    }
    if (u8* characters = Open(COMPONENT_TYPE_STRING, length + 1, length + 1))
    {
        std::memcpy(characters, text, length);
        characters[length] = 0;
    }
}

void MessageStreamWriter::String(const AsciiString& text)
{
    // The string's own terminator goes with its characters.
    const u32 size = text.IsEmpty() ? 0u : text.Length() + 1;
    if (u8* characters = Open(COMPONENT_TYPE_STRING, size, size); characters != nullptr && size != 0)
    {
        std::memcpy(characters, text.c_str(), size);
    }
}

u32 MessageStreamWriter::BeginValue(u32 type)
{
    // Taken before Open extends the stream, so it is the offset of the header itself.
    const u32 header = m_writer.GetSize();
    Open(type, 0, 0);
    return header;
}

u32 MessageStreamWriter::EndValue(u32 header)
{
    // With the header at 32 and a 10-byte record the stream ends at 58, and 58 - 32 - 16 gives 10.
    const u32 size = m_writer.GetSize() - header - kValueHeader;
    // The data size is the header's third word, 8 bytes in.
    PutWord(header + 8, size);
    return size;
}

void MessageStreamWriter::PutWord(u32 offset, u32 value)
{
    u8 bytes[4];
    PutBigEndian32(bytes, value);
    m_writer.Overwrite(offset, bytes, 4);
}

void MessageStreamWriter::Finish()
{
    // The body size leaves out the message header: one U32 makes 20 + 12 + 20 = 52 bytes and a
    // body size of 32, the same as MessageBody::GetSize gives.
    PutWord(m_start + kBodySizeOffset, m_writer.GetSize() - m_start - kMessageHeaderLength);
    PutWord(m_start + kCountOffset, m_count);
}
} // namespace Vellum::QuillEditorMessages
