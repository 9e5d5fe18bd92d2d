// Placeholder formatting and the printf-to-placeholder conversion behind the engine's log printers.
#include "engine/types/stringformat.h"

#include "engine/debug/debugreport.h"

#include <cstdio>
#include <cstring>

namespace Vellum
{
namespace
{
void AppendText(FormatSink& sink, const char* text)
{
    sink.Append(text, std::strlen(text));
}

// Decimal digits are produced from the lowest upwards into a local buffer and appended in one piece.
void AppendUnsigned(FormatSink& sink, unsigned long long value, bool negative)
{
    char digits[24];
    char* end = digits + sizeof(digits);
    char* p = end;
    do
    {
        *--p = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative)
    {
        *--p = '-';
    }
    sink.Append(p, size_t(end - p));
}

void AppendSigned(FormatSink& sink, long long value)
{
    // The magnitude of the most negative value does not fit the signed type: negate in unsigned arithmetic.
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    AppendUnsigned(sink, magnitude, negative);
}

void AppendFloat(FormatSink& sink, double value)
{
    char text[64];
    const int written = std::snprintf(text, sizeof(text), "%f", value);
    if (written < 0 || written >= int(sizeof(text)))
    {
        DEBUG_PANIC("Failed to convert!");
        AppendText(sink, "<Error printing float>");
        return;
    }
    sink.Append(text, size_t(written));
}

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

void TerminateFormatBuffer(FormatBuffer& buffer)
{
    // Appends keep the last byte free, so the cursor still lies inside any buffer of at least one byte.
    if (buffer.remaining > 0)
    {
        *buffer.cursor = 0;
    }
}

void BufferFormatSink::Append(const char* text, size_t length)
{
    const size_t room = m_buffer.remaining > 0 ? m_buffer.remaining - 1 : 0; // one byte for the terminator
    const size_t n = length < room ? length : room;
    std::memcpy(m_buffer.cursor, text, n);
    m_buffer.cursor += n;
    m_buffer.remaining -= u32(n);
}

void BufferFormatSink::AppendChar(char c)
{
    // A single character keeps one byte free for the terminator.
    if (m_buffer.remaining >= 2)
    {
        *m_buffer.cursor++ = c;
        --m_buffer.remaining;
    }
}

void FormatAppend(FormatSink& sink, char value)
{
    sink.AppendChar(value);
}
void FormatAppend(FormatSink& sink, signed char value)
{
    AppendSigned(sink, value);
}
void FormatAppend(FormatSink& sink, unsigned char value)
{
    AppendUnsigned(sink, value, false);
}
void FormatAppend(FormatSink& sink, bool value)
{
    AppendText(sink, value ? "true" : "false");
}
void FormatAppend(FormatSink& sink, short value)
{
    AppendSigned(sink, value);
}
void FormatAppend(FormatSink& sink, unsigned short value)
{
    AppendUnsigned(sink, value, false);
}
void FormatAppend(FormatSink& sink, int value)
{
    AppendSigned(sink, value);
}
void FormatAppend(FormatSink& sink, unsigned int value)
{
    AppendUnsigned(sink, value, false);
}
void FormatAppend(FormatSink& sink, long value)
{
    AppendSigned(sink, value);
}
void FormatAppend(FormatSink& sink, unsigned long value)
{
    AppendUnsigned(sink, value, false);
}
void FormatAppend(FormatSink& sink, long long value)
{
    AppendSigned(sink, value);
}
void FormatAppend(FormatSink& sink, unsigned long long value)
{
    AppendUnsigned(sink, value, false);
}
void FormatAppend(FormatSink& sink, float value)
{
    AppendFloat(sink, value);
}
void FormatAppend(FormatSink& sink, double value)
{
    AppendFloat(sink, value);
}
void FormatAppend(FormatSink& sink, const char* text)
{
    AppendText(sink, text != nullptr ? text : "<NULL>");
}
void FormatAppend(FormatSink& sink, char* text)
{
    FormatAppend(sink, static_cast<const char*>(text));
}
void FormatAppend(FormatSink& sink, const std::string& text)
{
    sink.Append(text.data(), text.size());
}
void FormatAppend(FormatSink& sink, const void* pointer)
{
    char text[2 + 16 + 1];
    std::snprintf(text, sizeof(text), "0x%016llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
    AppendText(sink, text);
}

int ParseFormatPlaceholder(const char*& cursor)
{
    const char* p = cursor;
    if (*p != '{')
    {
        return -1;
    }
    ++p;
    if (!IsDigitChar(*p))
    {
        return -1;
    }
    // Indexes too large for 32 bits stop growing at the limit; no argument ever has such an index.
    s64 value = 0;
    while (IsDigitChar(*p))
    {
        if (value < 0x7FFFFFFF)
        {
            value = value * 10 + (*p - '0');
        }
        ++p;
    }
    if (*p != '}')
    {
        return -1;
    }
    cursor = p + 1;
    return value > 0x7FFFFFFF ? 0x7FFFFFFF : int(value);
}

namespace
{
void FormatWithPlaceholders(FormatSink& sink, const char* format, const FormatArg* args, int count,
                            bool shiftMissing)
{
    if (format == nullptr)
    {
        return;
    }
    const char* p = format;
    while (*p != 0)
    {
        const char* start = p;
        const int index = ParseFormatPlaceholder(p);
        if (index < 0)
        {
            // Copy the literal run up to the next '{' in one piece.
            const char* next = start + 1;
            while (*next != 0 && *next != '{')
            {
                ++next;
            }
            sink.Append(start, size_t(next - start));
            p = next;
            continue;
        }
        if (index < count)
        {
            args[index].append(sink, args[index].value);
            continue;
        }
        const long long shown = (shiftMissing && index < kMaxFormatArgs) ? index + 1 : index;
        sink.AppendChar('{');
        AppendSigned(sink, shown);
        sink.AppendChar('}');
    }
}

// Past a printf width or precision at q: a '*' (counted in stars, as it takes an argument) or digits.
const char* SkipWidth(const char* q, int& stars)
{
    if (*q == '*')
    {
        ++stars;
        return q + 1;
    }
    while (IsDigitChar(*q))
    {
        ++q;
    }
    return q;
}
} // namespace

void FormatStringArgs(FormatSink& sink, const char* format, const FormatArg* args, int count)
{
    FormatWithPlaceholders(sink, format, args, count, false);
}

int ConvertPrintfFormat(const char* printfFormat, std::string& out)
{
    StdStringFormatSink sink(out);
    return ConvertPrintfFormat(printfFormat, sink);
}

int ConvertPrintfFormat(const char* printfFormat, FormatSink& out)
{
    int position = 0;
    if (printfFormat == nullptr)
    {
        return 0;
    }
    const char* p = printfFormat;
    while (*p != 0)
    {
        if (*p != '%')
        {
            // The literal run up to the next '%' in one piece.
            const char* next = p + 1;
            while (*next != 0 && *next != '%')
            {
                ++next;
            }
            out.Append(p, size_t(next - p));
            p = next;
            continue;
        }
        if (p[1] == '%')
        {
            out.AppendChar('%');
            p += 2;
            continue;
        }
        const char* q = p + 1;
        int stars = 0;
        while (*q == '-' || *q == '+' || *q == ' ' || *q == '#' || *q == '0')
        {
            ++q;
        }
        q = SkipWidth(q, stars);
        if (*q == '.')
        {
            q = SkipWidth(q + 1, stars);
        }
        if ((q[0] == 'h' && q[1] == 'h') || (q[0] == 'l' && q[1] == 'l'))
        {
            q += 2;
        }
        else if (*q == 'h' || *q == 'l' || *q == 'L' || *q == 'j' || *q == 'z' || *q == 't')
        {
            ++q;
        }
        if (*q != 0 && std::strchr("diuoxXfFeEgGaAcspn", *q) != nullptr)
        {
            position += stars;
            out.AppendChar('{');
            AppendSigned(out, position);
            out.AppendChar('}');
            ++position;
            p = q + 1;
        }
        else
        {
            // Not a conversion: the '%' is literal and what follows it is plain text.
            out.AppendChar('%');
            ++p;
        }
    }
    return position;
}

void FormatPrintfArgs(std::string& out, const char* printfFormat, const FormatArg* args, int count)
{
    out.reserve(out.size() + (printfFormat != nullptr ? std::strlen(printfFormat) : 0) + 128);
    StdStringFormatSink sink(out);
    FormatPrintfArgs(sink, printfFormat, args, count);
}

void FormatPrintfArgs(FormatSink& out, const char* printfFormat, const FormatArg* args, int count)
{
    char converted[512];
    SpillFormatSink convertedSink(converted, sizeof(converted));
    ConvertPrintfFormat(printfFormat, convertedSink);
    FormatWithPlaceholders(out, convertedSink.Text(), args, count, true);
}

SpillFormatSink::SpillFormatSink(char* buffer, size_t size) : m_buffer(buffer), m_size(size), m_spilled(size == 0)
{
    // A buffer without room for the terminator is never written: the text goes to the heap from the start.
    if (!m_spilled)
    {
        m_buffer[0] = 0;
    }
}

void SpillFormatSink::Append(const char* text, size_t length)
{
    if (m_spilled)
    {
        m_spill.append(text, length);
        return;
    }
    if (length < m_size - m_length)
    {
        std::memcpy(m_buffer + m_length, text, length);
        m_length += length;
        m_buffer[m_length] = 0;
        return;
    }
    // It no longer fits with its terminator: the whole text moves to the heap.
    m_spill.reserve(m_length + length + 64);
    m_spill.assign(m_buffer, m_length);
    m_spill.append(text, length);
    m_spilled = true;
}
} // namespace Vellum
