// A typed value of an editor message: building, copying, the typed getters and the checked reader.
#include "engine/comms/editormessages/messagebodycomponent.h"

#include "engine/comms/commsreport.h"
#include "engine/file/datastreamwriter.h"

#include <cstring>
#include <utility>

namespace Vellum::QuillEditorMessages
{
namespace
{
// Holds one typed value as the big-endian bytes that travel, whether it came from a plain number
// or text, a copy, or received bytes through Read. Building ends in Set, which replaces the old
// bytes with a fresh allocation; numbers reach it through SetNumber and are decoded by ReadNumber
// only when Holds agrees. The size in the header and m_data change together: size 0 goes with a
// null pointer, any other size with that many owned bytes. Moves hand the pointer over instead of
// copying.
u32 ReadBigEndian32(const u8* bytes)
{
    return u32(bytes[0]) << 24 | u32(bytes[1]) << 16 | u32(bytes[2]) << 8 | u32(bytes[3]);
}
} // namespace

MessageBodyComponent::MessageBodyComponent(u32 value)
{
    SetNumber(COMPONENT_TYPE_U32, value, 4);
}

MessageBodyComponent::MessageBodyComponent(s32 value)
{
    SetNumber(COMPONENT_TYPE_S32, u32(value), 4);
}

MessageBodyComponent::MessageBodyComponent(float value)
{
    u32 bits = 0;
    // Copies the bit pattern, not the numeric value; a cast would turn 1.5 into 1.
    std::memcpy(&bits, &value, sizeof(bits));
    SetNumber(COMPONENT_TYPE_DEC32, bits, 4);
}

MessageBodyComponent::MessageBodyComponent(Bool32 value)
{
    SetNumber(COMPONENT_TYPE_U32, value ? 1u : 0u, 4);
}

MessageBodyComponent::MessageBodyComponent(u64 value)
{
    SetNumber(COMPONENT_TYPE_U64, value, 8);
}

MessageBodyComponent::MessageBodyComponent(const AsciiString& text) : MessageBodyComponent(text.c_str(), text.Length())
{
}

MessageBodyComponent::MessageBodyComponent(const char* text, u32 length)
{
    if (text == nullptr || length == 0)
    {
        Set(COMPONENT_TYPE_STRING, 0, nullptr);
        return;
    }
    // One byte more than the text, for the terminator: "abc" with length 3 is stored as 4 bytes.
    Set(COMPONENT_TYPE_STRING, length + 1, nullptr);
    std::memcpy(m_data, text, length);
    m_data[length] = 0;
}

MessageBodyComponent::MessageBodyComponent(u32 type, u32 dataSize, const void* data)
{
    Set(type, dataSize, data);
}

MessageBodyComponent::MessageBodyComponent(const MessageBodyComponent& other)
{
    // Set touches only kind and size, so these two are copied here; with the same header length
    // the copy has the same total size.
    m_header.signature = other.m_header.signature;
    m_header.headerLength = other.m_header.headerLength;
    Set(other.m_header.type, other.m_header.dataSize, other.m_data);
}

// The source is left as an empty DATA value, so its destructor deletes null and its size still
// agrees with its bytes.
MessageBodyComponent::MessageBodyComponent(MessageBodyComponent&& other) noexcept
    : m_header(other.m_header), m_data(std::exchange(other.m_data, nullptr))
{
    other.m_header.dataSize = 0;
    other.m_header.type = COMPONENT_TYPE_DATA;
}

MessageBodyComponent::~MessageBodyComponent()
{
    delete[] m_data;
}

MessageBodyComponent& MessageBodyComponent::operator=(const MessageBodyComponent& other)
{
    // Set frees the current bytes before it copies, so with the same object on both sides it would
    // read freed memory.
    if (this == &other)
    {
        DEBUG_PANIC("Should not be assigning to self.");
        return *this;
    }
    Set(other.m_header.type, other.m_header.dataSize, other.m_data);
    m_header.headerLength = other.m_header.headerLength;
    return *this;
}

MessageBodyComponent& MessageBodyComponent::operator=(MessageBodyComponent&& other) noexcept
{
    if (this != &other)
    {
        // The old bytes are released before the pointer is overwritten, or they would leak. The
        // test above keeps a self-move from freeing the bytes it is about to keep.
        delete[] m_data;
        m_header = other.m_header;
        m_data = std::exchange(other.m_data, nullptr);
        other.m_header.dataSize = 0;
        other.m_header.type = COMPONENT_TYPE_DATA;
    }
    return *this;
}

void MessageBodyComponent::Set(u32 type, u32 dataSize, const void* data)
{
    // The old bytes go first, so data must not point into this value's own buffer.
    Clear();
    m_header.type = type;
    m_header.dataSize = dataSize;
    if (dataSize != 0)
    {
        m_data = new u8[dataSize];
        if (data != nullptr)
        {
            std::memcpy(m_data, data, dataSize);
        }
        else
        {
            // A size without data gives zeros, so no byte is left undefined; the text constructor
            // allocates this way and then fills the bytes in.
            std::memset(m_data, 0, dataSize);
        }
    }
}

void MessageBodyComponent::Clear()
{
    delete[] m_data;
    m_data = nullptr;
    m_header.type = COMPONENT_TYPE_DATA;
    m_header.dataSize = 0;
}

bool MessageBodyComponent::Holds(MessageBodyComponentType type) const
{
    if (m_header.type != u32(type))
    {
        return false;
    }
    switch (type)
    {
    case COMPONENT_TYPE_U32:
    case COMPONENT_TYPE_S32:
    case COMPONENT_TYPE_DEC32:
        // A longer number is accepted too; the getters then decode only its first bytes.
        return m_header.dataSize >= 4;
    case COMPONENT_TYPE_U64:
        return m_header.dataSize >= 8;
    case COMPONENT_TYPE_STRING:
    case COMPONENT_TYPE_DATA:
        return true;
    }
    // Reached only for a type that is none of the enumerators.
    return false;
}

u64 MessageBodyComponent::ReadNumber(MessageBodyComponentType type, u32 width, const char* condition) const
{
    if (!Holds(type))
    {
        COMMS_REPORT_ASSERTION(condition, "A value of kind %u and %u bytes was read as kind %u.", m_header.type,
                               m_header.dataSize, u32(type));
        return 0;
    }
    // The first four bytes are the upper half. That half is widened before the shift, since
    // shifting a u32 by 32 is undefined.
    return width == 8 ? u64(ReadBigEndian32(m_data)) << 32 | ReadBigEndian32(m_data + 4) : ReadBigEndian32(m_data);
}

void MessageBodyComponent::SetNumber(MessageBodyComponentType type, u64 value, u32 width)
{
    u8 bytes[8];
    for (u32 i = 0; i < width; ++i)
    {
        // Highest byte first: for 0x01020304 with width 4, i = 0 shifts by 24 and stores 01, and i
        // = 3 shifts by 0 and stores 04.
        bytes[i] = u8(value >> (8 * (width - 1 - i)));
    }
    Set(type, width, bytes);
}

u32 MessageBodyComponent::GetU32() const
{
    return u32(ReadNumber(COMPONENT_TYPE_U32, 4, "this->header.type == COMPONENT_TYPE_U32"));
}

s32 MessageBodyComponent::GetS32() const
{
    // Narrowed to 32 bits first and then taken as signed, so FF FF FF FF reads as -1.
    return s32(u32(ReadNumber(COMPONENT_TYPE_S32, 4, "this->header.type == COMPONENT_TYPE_S32")));
}

float MessageBodyComponent::GetDec32() const
{
    const u32 bits = u32(ReadNumber(COMPONENT_TYPE_DEC32, 4, "this->header.type == COMPONENT_TYPE_DEC32"));
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

u64 MessageBodyComponent::GetU64() const
{
    return ReadNumber(COMPONENT_TYPE_U64, 8, "this->header.type == COMPONENT_TYPE_U64");
}

bool MessageBodyComponent::GetBool32() const
{
    return ReadNumber(COMPONENT_TYPE_U32, 4, "this->header.type == COMPONENT_TYPE_U32") != 0;
}

const char* MessageBodyComponent::GetString() const
{
    if (m_header.type != COMPONENT_TYPE_STRING)
    {
        COMMS_REPORT_ASSERTION("this->header.type == COMPONENT_TYPE_STRING",
                               "A value of kind %u was read as a string.", m_header.type);
        return "";
    }
    // A received string was checked for its terminator; one built here always has it.
    return m_data != nullptr ? reinterpret_cast<const char*>(m_data) : "";
}

MessageCheck MessageBodyComponent::Read(const u8* data, u32 available, MessageBodyComponent& result)
{
    result.Clear();
    // Clear leaves the header length alone, so a reused object would otherwise keep the one from
    // an earlier read.
    result.m_header.headerLength = kMessageBodyComponentHeaderLength;
    if (available < kMessageBodyComponentHeaderLength)
    {
        return MessageCheck::ComponentHeader;
    }
    const u32 signature = ReadBigEndian32(data);
    const u32 headerLength = ReadBigEndian32(data + 4);
    const u32 dataSize = ReadBigEndian32(data + 8);
    const u32 type = ReadBigEndian32(data + 12);
    if (signature != MessageBodyComponentHeaderSignature)
    {
        return MessageCheck::ComponentSignature;
    }
    // Compared without adding, so that neither word can wrap the sum.
    if (headerLength < kMessageBodyComponentHeaderLength || headerLength > available ||
        dataSize > available - headerLength)
    {
        return MessageCheck::ComponentHeader;
    }
    const u8* value = data + headerLength;
    // The size is tested before the last byte is looked at, because dataSize - 1 would wrap for an
    // empty string.
    if (type == COMPONENT_TYPE_STRING && dataSize != 0 && value[dataSize - 1] != 0)
    {
        return MessageCheck::StringTerminator;
    }
    // The bytes are copied, so the result does not depend on the received buffer afterwards.
    // Unknown kinds are accepted here; Holds turns them down when a getter asks for a number.
    result.Set(type, dataSize, value);
    // Kept as received, because the body reader advances by GetTotalSize, which must cover the
    // header's extra words.
    result.m_header.headerLength = headerLength;
    return MessageCheck::Passed;
}

void MessageBodyComponent::Write(DataStreamWriter& writer) const
{
    writer << m_header.signature << m_header.headerLength << m_header.dataSize << m_header.type;
    // A received header longer than ours keeps its length; its unknown words go out as zeros.
    static constexpr u8 kZeros[16] = {};
    // Never wraps, as the length starts at 16 and Read refuses less. A length of 36 leaves 20
    // bytes, written as 16 and then 4; the usual 16 writes none.
    for (u32 extra = m_header.headerLength - kMessageBodyComponentHeaderLength; extra != 0;)
    {
        const u32 step = extra < 16 ? extra : 16;
        writer.Write(kZeros, step);
        extra -= step;
    }
    if (m_header.dataSize != 0)
    {
        writer.Write(m_data, m_header.dataSize);
    }
}
} // namespace Vellum::QuillEditorMessages
