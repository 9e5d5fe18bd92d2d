// Writing and in-place reading of editor-link messages.
#include "engine/comms/pipemessage.h"

#include "engine/debug/debugreport.h"
#include "engine/types/asciistring.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace Vellum
{
// The read block: a reference count, the size, then the bytes and one zero byte.
struct PipeMessage::ReadBlock
{
    // A plain counter, not an atomic one: messages that share a block must not be copied or
    // destroyed on two threads at once.
    u32 references;
    u32 size;
};

namespace
{
// The five characters that make a text need its length in front.
struct SpecialCharacters
{
    bool table[256] = {};
    SpecialCharacters()
    {
        for (const unsigned char c : {'(', ')', '{', '}', ','})
        {
            table[c] = true;
        }
    }
};

// The two u32 skipped here are ReadBlock's fields; a field added there must be added to this
// offset too, or the bytes would overlap it.
u8* BlockBytes(void* block)
{
    return static_cast<u8*>(block) + sizeof(u32) * 2;
}
} // namespace

PipeMessage::PipeMessage() = default;

PipeMessage::PipeMessage(u32 n) : m_reading(true)
{
    // For n = 5 this takes 8 + 5 + 1 = 14 bytes. The last is the zero that ends a final text with
    // no "," behind it. The size_t sum keeps a large n from wrapping in 32 bits.
    void* raw = ::operator new(sizeof(ReadBlock) + size_t(n) + 1);
    m_readData = static_cast<ReadBlock*>(raw);
    m_readData->references = 1;
    m_readData->size = n;
    BlockBytes(m_readData)[n] = 0;
}

PipeMessage::PipeMessage(const char* text) : PipeMessage(u32(text != nullptr ? std::strlen(text) : 0))
{
    if (text != nullptr)
    {
        std::memcpy(GetReadData(), text, GetReadSize());
    }
}

PipeMessage::PipeMessage(const PipeMessage& other)
{
    *this = other;
}

PipeMessage& PipeMessage::operator=(const PipeMessage& other)
{
    if (this == &other)
    {
        return *this;
    }
    // The self check above matters here: releasing first would free a block that this message
    // alone holds.
    ReleaseBlock();
    m_buffer.Clear();
    if (!other.m_reading)
    {
        DEBUG_ASSERT_MSG(other.m_reading, "a message being written is moved, not copied");
        m_reading = false;
        m_readPosition = 0;
        m_lastType = NO_ELEMENT;
        m_lastLength = -1;
        return *this;
    }
    m_readData = other.m_readData;
    if (m_readData != nullptr)
    {
        ++m_readData->references;
    }
    m_reading = true;
    m_readPosition = other.m_readPosition;
    m_lastType = other.m_lastType;
    m_lastLength = other.m_lastLength;
    return *this;
}

PipeMessage::PipeMessage(PipeMessage&& other) noexcept
{
    *this = std::move(other);
}

PipeMessage& PipeMessage::operator=(PipeMessage&& other) noexcept
{
    if (this == &other)
    {
        return *this;
    }
    ReleaseBlock();
    m_readData = other.m_readData;
    m_buffer = std::move(other.m_buffer);
    m_reading = other.m_reading;
    m_readPosition = other.m_readPosition;
    m_lastType = other.m_lastType;
    m_lastLength = other.m_lastLength;
    // The reference moved along with the pointer and the count is unchanged, so the source must
    // forget the block, or its destructor would give up a reference it no longer has.
    other.m_readData = nullptr;
    other.m_reading = false;
    other.m_readPosition = 0;
    other.m_lastType = NO_ELEMENT;
    other.m_lastLength = -1;
    return *this;
}

PipeMessage::~PipeMessage()
{
    ReleaseBlock();
}

void PipeMessage::ReleaseBlock()
{
    if (m_readData != nullptr && --m_readData->references == 0)
    {
        ::operator delete(m_readData);
    }
    m_readData = nullptr;
}

u8* PipeMessage::GetReadData()
{
    return m_readData != nullptr ? BlockBytes(m_readData) : nullptr;
}

u32 PipeMessage::GetReadSize() const
{
    return m_readData != nullptr ? m_readData->size : 0;
}

bool PipeMessage::CheckWriting() const
{
    DEBUG_ASSERT_MSG(!m_reading, "this message handler is in read mode!");
    return true;
}

bool PipeMessage::NeedsLengthPrefix(const char* text)
{
    static const SpecialCharacters s_special;
    // Unsigned, so that a byte above 127 indexes the table's upper half and not a negative place.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
    {
        if (s_special.table[*c])
        {
            return true;
        }
    }
    return false;
}

PipeMessage& PipeMessage::BeginGroup()
{
    CheckWriting();
    m_buffer.AppendByte('{');
    return *this;
}

PipeMessage& PipeMessage::EndGroup()
{
    CheckWriting();
    m_buffer.AppendByte('}');
    return *this;
}

PipeMessage& PipeMessage::WriteString(const char* text)
{
    CheckWriting();
    if (text == nullptr)
    {
        text = "";
    }
    // "a,b" becomes "(3)a,b," while "ab" becomes "ab,". Without the length the reader would end
    // the first text at its inner comma.
    if (NeedsLengthPrefix(text))
    {
        char prefix[16];
        std::snprintf(prefix, sizeof(prefix), "(%d)", int(std::strlen(text)));
        m_buffer.AppendString(prefix);
    }
    m_buffer.AppendString(text);
    m_buffer.AppendByte(',');
    return *this;
}

PipeMessage& PipeMessage::WriteString(const AsciiString& text)
{
    return WriteString(text.c_str());
}

// The length is written whatever the bytes are, so commas, braces and zeros in the data need no
// escaping. With n = 0 the element is "(d0)," and bytes is not used.
PipeMessage& PipeMessage::WriteData(const void* bytes, u32 n)
{
    CheckWriting();
    char prefix[24];
    std::snprintf(prefix, sizeof(prefix), "(d%u)", n);
    m_buffer.AppendString(prefix);
    if (n > 0)
    {
        m_buffer.Append(bytes, n);
    }
    m_buffer.AppendByte(',');
    return *this;
}

// Moves m_readPosition past one element and returns a pointer into the block, which is valid only
// as long as the block. The type, not the returned text, tells a brace from an empty text.
// m_lastLength is set for texts alone, so it is meaningful only right after a STRING.
const char* PipeMessage::ReadElement()
{
    DEBUG_ASSERT_MSG(m_reading, "this message handler is in write mode!");
    if (!m_reading || m_readData == nullptr)
    {
        m_lastType = END_OF_DATA;
        return nullptr;
    }
    char* bytes = reinterpret_cast<char*>(BlockBytes(m_readData));
    const u32 size = m_readData->size;
    u32& position = m_readPosition;

    for (;;)
    {
        if (position >= size)
        {
            m_lastType = END_OF_DATA;
            return nullptr;
        }
        const char c = bytes[position];
        if (c == '{' || c == '}')
        {
            ++position;
            m_lastType = c == '{' ? BEGIN_GROUP : END_GROUP;
            return "";
        }
        // "},{" and "}{" thus read alike. After any other element a "," with nothing before it is
        // an empty text.
        if (c == ',' && m_lastType == END_GROUP)
        {
            ++position; // the separator after a group's end
            continue;
        }
        break;
    }

    m_lastType = STRING;
    m_lastLength = -1;
    char* text = nullptr;
    if (bytes[position] == '(')
    {
        ++position;
        // The d is skipped and not recorded: "(d3)" and "(3)" read the same.
        if (position < size && bytes[position] == 'd')
        {
            ++position;
        }
        // The length: an optional sign and decimal digits, read within the message.
        bool negative = false;
        if (position < size && (bytes[position] == '-' || bytes[position] == '+'))
        {
            negative = bytes[position] == '-';
            ++position;
        }
        u64 length = 0;
        while (position < size && bytes[position] >= '0' && bytes[position] <= '9')
        {
            length = length * 10 + u64(bytes[position] - '0');
            // In a message of 100 bytes "99999" runs 9, 99, then 999, which is cut to 101 and held
            // there. That still exceeds what is left, so the element takes the rest, and no run of
            // digits can overflow the u64.
            if (length > size)
            {
                length = u64(size) + 1; // already past the end; keep the value bounded
            }
            ++position;
        }
        while (position < size && bytes[position] != ')')
        {
            ++position;
        }
        if (position < size)
        {
            ++position; // past ")"
        }
        const u32 available = size - position;
        // "(50)" with 3 bytes behind it takes 3 and reports 3; a negative length takes all that is
        // left. Either way position cannot pass size.
        const u32 taken = negative ? available : u32(length < available ? length : available);
        text = bytes + position;
        position += taken;
        m_lastLength = s32(taken);
    }
    else
    {
        text = bytes + position;
        while (position < size && bytes[position] != ',')
        {
            ++position;
        }
    }
    // In "(3)a,b," the text runs from offset 3 to 6, where the comma becomes its zero, and reading
    // goes on at 7. A text that reaches size is ended by the block's own extra zero byte.
    if (position < size)
    {
        bytes[position] = 0; // the element's ",", or whatever stands there
        ++position;
    }
    return text;
}
} // namespace Vellum
