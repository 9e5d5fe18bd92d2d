// UTF-8 decoding, code-point counting and the forward code-point iterator.
#include "engine/types/utf8string.h"

#include "engine/debug/debugreport.h"

#include <cstring>

namespace Vellum
{
// Turns zero-terminated UTF-8 into code points and back, and builds a counted view and a forward
// cursor on the decoder. Utf8StringProxy::Set measures the bytes, then runs DecodeUtf8 to the end
// to count code points; Utf8StringIterator takes its start from a proxy and calls the same decoder
// for each step, so both agree on where characters begin and where the text ends. A result of 0 is
// the shared end signal, which is why malformed bytes yield U+FFFD instead.
u32 DecodeUtf8(const char*& cursor)
{
    const u8 lead = u8(*cursor);
    if (lead == 0)
    {
        return 0;
    }
    ++cursor;
    if (lead < 0x80)
    {
        return lead;
    }

    u32 continuations;
    u32 value;
    if ((lead & 0xE0) == 0xC0)
    {
        continuations = 1;
        value = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        continuations = 2;
        value = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        continuations = 3;
        value = lead & 0x07;
    }
    else if ((lead & 0xFC) == 0xF8)
    {
        continuations = 4;
        value = lead & 0x03;
    }
    else if ((lead & 0xFE) == 0xFC)
    {
        continuations = 5;
        value = lead & 0x01;
    }
    else
    {
        // A stray continuation byte, 0xFE or 0xFF: that one byte is consumed.
        return kUnicodeReplacement;
    }

    for (u32 i = 0; i < continuations; ++i)
    {
        const u8 byte = u8(*cursor);
        if (byte == 0)
        {
            return 0; // the terminator cuts the sequence: end of text, cursor on the zero byte
        }
        if ((byte & 0xC0) != 0x80)
        {
            return kUnicodeReplacement; // this byte starts the next decode
        }
        // Each continuation byte adds six low bits: E2 82 AC starts at 0x02, becomes 0x82, then
        // 0x20AC.
        value = (value << 6) | (byte & 0x3F);
        ++cursor;
    }

    // The smallest value each length may carry; anything below is an overlong form.
    static const u32 kMinimum[6] = {0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
    // Without this test C0 80 would decode to 0, and callers would take it for the end of the
    // text.
    if (value < kMinimum[continuations])
    {
        return kUnicodeReplacement;
    }
    // Only the three-byte length needs checking, because longer forms of these values have already
    // failed the minimum test.
    if (continuations == 2 && ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF))
    {
        return kUnicodeReplacement;
    }
    if (value > kUnicodeLast)
    {
        return kUnicodeReplacement;
    }
    return value;
}

void EncodeUtf8(char* buffer, u32& index, u32 codePoint)
{
    if (codePoint < 0x80)
    {
        buffer[index++] = char(codePoint);
        return;
    }
    // The lead byte of each length and the smallest value that needs one more byte.
    static const u8 kLead[6] = {0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    static const u32 kLimit[6] = {0x80, 0x800, 0x10000, 0x200000, 0x4000000, 0x80000000};
    u32 continuations = 1;
    while (continuations < 6 && codePoint >= kLimit[continuations])
    {
        ++continuations;
    }
    if (continuations == 6)
    {
        return; // the top bit is set: no form holds it
    }
    // For 0x20AC the loop stops at two continuations, so the lead is 0xE0 | 0x02 = E2, and the
    // loop below adds 82 and AC.
    buffer[index] = char(kLead[continuations] | (codePoint >> (6 * continuations)));
    for (u32 i = 1; i <= continuations; ++i)
    {
        buffer[index + i] = char(0x80 | ((codePoint >> (6 * (continuations - i))) & 0x3F));
    }
    index += continuations + 1;
}

Utf8StringProxy::Utf8StringProxy(const char* text) : m_text(nullptr), m_codePointCount(0), m_byteLength(0)
{
    // The qualified name makes plain that this class's Set runs, since an override is not reached
    // during construction.
    Utf8StringProxy::Set(text);
}

Utf8StringProxy::Utf8StringProxy(const Utf8StringProxy& other)
    : m_text(other.m_text), m_codePointCount(other.m_codePointCount), m_byteLength(other.m_byteLength)
{
}

const char* Utf8StringProxy::GetText() const
{
    return m_text;
}

void Utf8StringProxy::Set(const char* text)
{
    m_text = text;
    m_codePointCount = 0;
    m_byteLength = 0;
    if (text == nullptr)
    {
        return;
    }
    m_byteLength = u32(std::strlen(text));
    const char* cursor = text;
    while (DecodeUtf8(cursor) != 0)
    {
        ++m_codePointCount;
    }
}

Utf8StringProxy& Utf8StringProxy::operator=(const Utf8StringProxy& other)
{
    m_text = other.m_text;
    m_codePointCount = other.m_codePointCount;
    m_byteLength = other.m_byteLength;
    return *this;
}

Utf8StringIterator::Utf8StringIterator(const Utf8StringProxy& proxy)
    : m_current(nullptr), m_next(nullptr), m_codePoint(0)
{
    Position(proxy);
}

Utf8StringIterator::Utf8StringIterator(const char* text) : m_current(nullptr), m_next(nullptr), m_codePoint(0)
{
    const Utf8StringProxy proxy(text);
    Position(proxy);
}

void Utf8StringIterator::Position(const Utf8StringProxy& proxy)
{
    m_current = proxy.GetText();
    m_next = m_current;
    m_codePoint = 0;
    // Empty text skips the first step, because Advance reports a call made on the terminator.
    if (proxy.GetByteLength() != 0)
    {
        Advance(1);
    }
}

void Utf8StringIterator::Advance(int count)
{
    if (m_current == nullptr)
    {
        DEBUG_PANIC("Tried to advance a NULL string!");
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        if (*m_current == 0)
        {
            DEBUG_PANIC("Tried to advance past the end of the string!");
            continue;
        }
        // m_next already lies one code point ahead, so the step moves onto it and decodes from
        // there. In "aé" the positions go from 0 and 1 to 1 and 3, then both rest on the
        // terminator at 3.
        m_current = m_next;
        m_codePoint = DecodeUtf8(m_next);
        if (m_codePoint == 0)
        {
            m_current = m_next; // a sequence cut by the terminator: the text ends here
        }
    }
}

Utf8StringIterator Utf8StringIterator::Advanced(int count) const
{
    Utf8StringIterator copy(*this);
    copy.Advance(count);
    return copy;
}
} // namespace Vellum
