// The packet string: storage rules, transfer of ownership and the stream form.
#include "engine/userinterface/serialization/serializedpacketstring.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum::QuillUI::Serialization
{
SerializedPacketString::SerializedPacketString(const SerializedPacketString& other)
{
    *this = other;
}

SerializedPacketString::SerializedPacketString(SerializedPacketString&& other) noexcept
{
    Take(other);
}

SerializedPacketString::SerializedPacketString(const AsciiString& text)
{
    Set(text.c_str(), text.Length());
}

SerializedPacketString::SerializedPacketString(const char* text)
{
    *this = text;
}

SerializedPacketString::~SerializedPacketString()
{
    Clear();
}

SerializedPacketString& SerializedPacketString::operator=(const SerializedPacketString& other)
{
    if (this == &other)
    {
        DEBUG_PANIC("Should not assign to self.");
        return *this;
    }
    Set(other.GetData(), other.GetLength());
    return *this;
}

SerializedPacketString& SerializedPacketString::operator=(SerializedPacketString&& other) noexcept
{
    if (this != &other)
    {
        Take(other);
    }
    return *this;
}

SerializedPacketString& SerializedPacketString::operator=(const char* text)
{
    Set(text, text != nullptr ? u32(std::strlen(text)) : 0);
    return *this;
}

void SerializedPacketString::Set(const char* text, u32 length)
{
    // The text may lie inside this string's own block: copy it aside before the block is freed.
    if (length == 0 || text == nullptr)
    {
        Clear();
        return;
    }
    const u32 needed = length + 1;
    if (needed < kInlineSize)
    {
        std::memmove(inlineBuffer, text, length);
        if (!isInline)
        {
            Clear();
        }
        inlineBuffer[length] = 0;
        size = needed;
        data = inlineBuffer;
        isInline = true;
        return;
    }
    const u32 rounded = (needed + 3u) & ~3u;
    char* block = new char[rounded];
    std::memcpy(block, text, length);
    std::memset(block + length, 0, rounded - length);
    Clear();
    size = rounded;
    data = block;
    isInline = false;
}

void SerializedPacketString::Take(SerializedPacketString& other)
{
    if (this == &other)
    {
        return;
    }
    Clear();
    size = other.size;
    isInline = other.isInline;
    if (other.isInline)
    {
        // Only the stored block counts; the rest of the buffer is never read.
        std::memcpy(inlineBuffer, other.inlineBuffer, other.size <= kInlineSize ? other.size : kInlineSize);
        data = size != 0 ? inlineBuffer : nullptr;
    }
    else
    {
        data = other.data;
    }
    other.size = 0;
    other.data = nullptr;
    other.isInline = false;
}

void SerializedPacketString::Clear()
{
    if (!isInline)
    {
        delete[] data;
    }
    size = 0;
    data = nullptr;
    isInline = false;
}

u32 SerializedPacketString::GetLength() const
{
    if (data == nullptr)
    {
        return 0;
    }
    const void* zero = std::memchr(data, 0, size);
    return zero != nullptr ? u32(static_cast<const char*>(zero) - data) : size;
}

AsciiString SerializedPacketString::ToAsciiString() const
{
    return data != nullptr ? AsciiString(data, GetLength()) : AsciiString();
}

void FailPacketRead(DataStreamReader& reader)
{
    reader.Skip(reader.GetRemaining());
    reader.Skip(1);
}

DataStreamReader& operator>>(DataStreamReader& reader, SerializedPacketString& packet)
{
    packet.Clear();
    u32 size = 0;
    reader >> size;
    if (size == 0)
    {
        return reader;
    }
    if (size > reader.GetRemaining())
    {
        FailPacketRead(reader);
        return reader;
    }
    char* block = size < SerializedPacketString::kInlineSize ? packet.inlineBuffer : new char[size];
    reader.Read(block, size);
    packet.size = size;
    packet.data = block;
    packet.isInline = block == packet.inlineBuffer;
    return reader;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const SerializedPacketString& packet)
{
    const u32 size = packet.data != nullptr ? packet.size : 0;
    writer << size;
    if (size != 0)
    {
        writer.Write(packet.data, size);
    }
    return writer;
}
} // namespace Vellum::QuillUI::Serialization
