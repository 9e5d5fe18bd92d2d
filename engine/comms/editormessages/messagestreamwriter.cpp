// Editor messages written straight into their stream: each value's header and a short value go out as one
// write of big-endian words.
#include "engine/comms/editormessages/messagestreamwriter.h"

#include "engine/comms/editormessages/messagebody.h"
#include "engine/comms/editormessages/messageheader.h"

#include <bit>
#include <cstring>

namespace Vellum::QuillEditorMessages
{
namespace
{
void PutBigEndian32(u8* out, u32 value)
{
    const u32 ordered = std::endian::native == std::endian::little ? __builtin_bswap32(value) : value;
    std::memcpy(out, &ordered, sizeof(ordered));
}

// The words in order, big-endian, into out.
template <size_t N> void PutWords(u8* out, const u32 (&words)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        PutBigEndian32(out + 4 * i, words[i]);
    }
}

// Where the words put in last lie, from the message's start.
constexpr u32 kBodySizeOffset = 16;
constexpr u32 kCountOffset = kMessageHeaderLength + 8;
constexpr u32 kValueHeader = kMessageBodyComponentHeaderLength;
} // namespace

MessageStreamWriter::MessageStreamWriter(DataStreamWriter& writer, u32 timeStamp, u32 messageId)
    : m_writer(writer), m_start(writer.GetSize())
{
    DEBUG_ASSERT_MSG(writer.GetEndianMarker() == kEndianMarkerBig, "editor messages travel big-endian");
    u8 heads[kMessageHeaderLength + kMessageBodyHeaderLength];
    PutWords(heads, {MessageHeaderSignature, kMessageHeaderLength, timeStamp, messageId, 0u,
                     MessageBodyHeaderSignature, kMessageBodyHeaderLength, 0u});
    m_writer.Write(heads, sizeof(heads));
}

void MessageStreamWriter::Header(u32 dataSize, u32 type)
{
    u8 header[kValueHeader];
    PutWords(header, {MessageBodyComponentHeaderSignature, kValueHeader, dataSize, type});
    m_writer.Write(header, sizeof(header));
    ++m_count;
}

void MessageStreamWriter::Value(u32 type, u32 size, const void* bytes)
{
    Header(size, type);
    m_writer.Write(bytes, size);
}

void MessageStreamWriter::Number(u32 type, u64 value, u32 width)
{
    u8 bytes[kValueHeader + 8];
    PutWords(bytes, {MessageBodyComponentHeaderSignature, kValueHeader, width, type});
    if (width == 8)
    {
        PutBigEndian32(bytes + kValueHeader, u32(value >> 32));
        PutBigEndian32(bytes + kValueHeader + 4, u32(value));
    }
    else
    {
        PutBigEndian32(bytes + kValueHeader, u32(value));
    }
    m_writer.Write(bytes, kValueHeader + width);
    ++m_count;
}

void MessageStreamWriter::U32(u32 value)
{
    Number(COMPONENT_TYPE_U32, value, 4);
}

void MessageStreamWriter::S32(s32 value)
{
    Number(COMPONENT_TYPE_S32, u32(value), 4);
}

void MessageStreamWriter::U64(u64 value)
{
    Number(COMPONENT_TYPE_U64, value, 8);
}

void MessageStreamWriter::String(const char* text, u32 length)
{
    if (text == nullptr || length == 0)
    {
        Header(0, COMPONENT_TYPE_STRING);
        return;
    }
    Header(length + 1, COMPONENT_TYPE_STRING);
    m_writer.Write(text, length);
    m_writer << u8(0);
}

void MessageStreamWriter::String(const AsciiString& text)
{
    if (text.IsEmpty())
    {
        Header(0, COMPONENT_TYPE_STRING);
        return;
    }
    // The string's own terminator goes with its characters.
    Header(text.Length() + 1, COMPONENT_TYPE_STRING);
    m_writer.Write(text.c_str(), text.Length() + 1);
}

u32 MessageStreamWriter::BeginValue(u32 type)
{
    const u32 header = m_writer.GetSize();
    Header(0, type);
    return header;
}

u32 MessageStreamWriter::EndValue(u32 header)
{
    const u32 size = m_writer.GetSize() - header - kValueHeader;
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
    PutWord(m_start + kBodySizeOffset, m_writer.GetSize() - m_start - kMessageHeaderLength);
    PutWord(m_start + kCountOffset, m_count);
}
} // namespace Vellum::QuillEditorMessages
