// The growable text buffer behind long texts such as prefixed multi-line reports.
#include "engine/types/asciistringbuilder.h"

#include "engine/debug/debugreport.h"
#include "engine/types/asciistring.h"
#include "engine/types/numbertext.h"

#include <cstdint>
#include <cstring>

namespace Vellum
{
AsciiStringBuilder::AsciiStringBuilder(u32 dataCapacity)
    : m_capacity(dataCapacity), m_length(0), m_data(nullptr)
{
    DEBUG_ASSERT_MSG(dataCapacity > 0, "Data capacity must be non-zero.");
    if (m_capacity == 0)
    {
        m_capacity = 1; // room for the terminator
    }
    m_data = new char[m_capacity];
    m_data[0] = 0;
}

AsciiStringBuilder::~AsciiStringBuilder()
{
    delete[] m_data;
    m_data = nullptr;
    m_capacity = 0;
}

void AsciiStringBuilder::Reserve(u64 needed)
{
    if (needed <= m_capacity)
    {
        return;
    }
    u64 grown = needed * 3 / 2 + 1;
    if (grown > 0xFFFFFFFFu)
    {
        grown = 0xFFFFFFFFu;
    }
    char* data = new char[grown];
    std::memcpy(data, m_data, m_capacity);
    delete[] m_data;
    m_data = data;
    m_capacity = u32(grown);
}

void AsciiStringBuilder::AppendData(const char* data, u32 length)
{
    if (length == 0 || data == nullptr)
    {
        return;
    }
    const u64 needed = u64(m_length) + length + 1;
    if (needed > 0xFFFFFFFFu)
    {
        DEBUG_ASSERT_MSG(needed <= 0xFFFFFFFFu, "AsciiStringBuilder::AppendData> text would exceed 4 GiB");
        return;
    }
    // Growing frees the old buffer, so bytes taken from this builder are located by offset.
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(m_data);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(data);
    const bool own = address >= begin && address < begin + m_capacity;
    const std::uintptr_t offset = address - begin;
    Reserve(needed);
    if (own)
    {
        data = m_data + offset;
    }
    std::memmove(m_data + m_length, data, length);
    m_length += length;
    m_data[m_length] = 0;
}

void AsciiStringBuilder::Append(const char* text)
{
    if (text != nullptr)
    {
        AppendData(text, u32(std::strlen(text)));
    }
}

void AsciiStringBuilder::Append(const AsciiString& s)
{
    AppendData(s.c_str(), s.Length());
}

void AsciiStringBuilder::Append(const AsciiStringBuilder& other)
{
    AppendData(other.m_data, other.m_length);
}

void AsciiStringBuilder::Append(char c)
{
    AppendData(&c, 1);
}

void AsciiStringBuilder::Append(bool value)
{
    Append(value ? "true" : "false");
}

void AsciiStringBuilder::Append(u32 value)
{
    Append(NumberText(value).c_str());
}

void AsciiStringBuilder::Append(int value)
{
    Append(NumberText(value).c_str());
}

void AsciiStringBuilder::Append(float value)
{
    Append(NumberText(value).c_str());
}

void AsciiStringBuilder::Clear()
{
    m_length = 0;
    m_data[0] = 0;
}

AsciiString AsciiStringBuilder::ToAsciiString() const
{
    return AsciiString(m_data, m_length);
}
} // namespace Vellum
