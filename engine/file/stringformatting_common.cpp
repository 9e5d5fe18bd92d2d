// The engine's own printf-style formatter and scanf-style parser.
#include "engine/file/stringformatting_common.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/file/stringfunctions_internal.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Vellum
{
namespace
{
// A conversion's text as up to eight runs, each a piece of text or a repeated character, so that large
// widths and precisions cost no buffer.
struct Run
{
    const char* text; // null: `length` copies of fill
    size_t length;
    char fill;
};

// Collects the pieces of one conversion before any is written, because the padding depends on
// their total length. Runs point at their text without copying it, so that text must live until
// Put has written it. The longest case, a float, uses six runs: sign, digits, zeros, point,
// digits, zeros.
struct Converted
{
    Run runs[8];
    int count = 0;
    size_t prefixRuns = 0; // runs holding the sign or "0x"; zero fill goes after them

    void Text(const char* text, size_t length)
    {
        // Empty pieces take no slot, so prefixRuns, taken from count, stays 0 when there is no
        // sign or prefix.
        if (length > 0)
        {
            runs[count++] = {text, length, 0};
        }
    }
    void Repeat(char fill, size_t length)
    {
        if (length > 0)
        {
            runs[count++] = {nullptr, length, fill};
        }
    }
    size_t Length() const
    {
        size_t total = 0;
        for (int i = 0; i < count; ++i)
        {
            total += runs[i].length;
        }
        return total;
    }
};

// The caller's buffer and how much of it is filled. count may reach size while formatting;
// Vsnprintf takes the last byte back for the terminating zero.
struct Output
{
    char* buffer;
    int size;
    int count;

    size_t Room() const { return size_t(size - count); }
    void Put(const Run& run)
    {
        // Cuts the run at the end of the buffer, so a huge repeat count costs no more steps than
        // there is room.
        for (size_t i = 0; i < run.length && count < size; ++i)
        {
            buffer[count++] = run.text != nullptr ? run.text[i] : run.fill;
        }
    }
};

enum Flags : unsigned
{
    kFlagBlank = 1,
    kFlagAlternate = 2,
    kFlagPlus = 4,
    kFlagLeft = 8,
    kFlagZero = 16,
};

constexpr int kNumberLimit = 0x3FFFFFFF;

// Decimal digits of a format field, saturating instead of overflowing.
int ReadFieldNumber(const char*& format)
{
    int value = 0;
    for (; IsDigit(*format); ++format)
    {
        // Tests before multiplying, so the int cannot overflow: the largest value still multiplied
        // is 107374181, giving at most 1073741819. A further digit then gives kNumberLimit.
        value = value < kNumberLimit / 10 ? value * 10 + (*format - '0') : kNumberLimit;
    }
    return value;
}

// Digits of value in the base, most significant first, into the end of digits; returns where they start.
// A value of 0 gives no digits: the precision supplies the zeros.
char* UnsignedDigits(u64 value, unsigned base, bool upper, char* end)
{
    // Writes backwards from end, which must have room before it for every digit: 16 for a 64-bit
    // value in hexadecimal. 255 in base 16 stores 'f', then 'f' in front of it.
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char* p = end;
    while (value != 0)
    {
        *--p = alphabet[value % base];
        value /= base;
    }
    return p;
}

const char* SignText(bool negative, unsigned flags)
{
    // A minus comes before either flag, and '+' wins over a blank.
    if (negative)
    {
        return "-";
    }
    if (flags & kFlagPlus)
    {
        return "+";
    }
    return (flags & kFlagBlank) ? " " : "";
}

// The seven significant digits of x > 0 (finite) and its decimal exponent floor(log10(x)), cut, not
// rounded.
void SignificantDigits(double x, char digits[8], int& exponent)
{
    int e = int(std::floor(std::log10(x)));
    u32 significant = 0;
    // log10 may land one off next to a power of ten; the digit count settles it.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // Scales x to eight integer digits; the division by 10 below leaves seven. For 123.456, e
        // is 2, scaled about 12345600 and significant 1234560. The two forms keep the exponent
        // given to pow from being negative, as negative powers of ten have no exact double.
        const double scaled = e <= 7 ? x * std::pow(10.0, 7 - e) : x / std::pow(10.0, e - 7);
        significant = u32(scaled / 10.0);
        if (significant >= 10000000u)
        {
            ++e;
        }
        else if (significant < 1000000u)
        {
            --e;
        }
        else
        {
            break;
        }
    }
    for (int i = 6; i >= 0; --i)
    {
        // Fills from the last place forward, since the remainder gives the lowest digit first.
        digits[i] = char('0' + significant % 10);
        significant /= 10;
    }
    digits[7] = 0;
    exponent = e;
}

// %f: storage for the runs lives in the caller's digits buffer.
void ConvertFloat(Converted& out, double argument, int precision, unsigned flags, char digits[8])
{
    // The value is printed at float precision, and sign and zero are judged after narrowing: a
    // negative double too small for a float prints as an unsigned 0.
    const float narrowed = float(argument);
    out.Text(SignText(narrowed < 0.0f, flags), std::strlen(SignText(narrowed < 0.0f, flags)));
    out.prefixRuns = size_t(out.count);
    if (std::isnan(narrowed))
    {
        out.Text("nan", 3);
        return;
    }
    if (std::isinf(narrowed))
    {
        out.Text("inf", 3);
        return;
    }
    const size_t fraction = size_t(precision);
    const bool point = precision > 0 || (flags & kFlagAlternate);
    const double x = std::fabs(double(narrowed));
    // Zero must be handled here because SignificantDigits takes a logarithm.
    if (x == 0.0)
    {
        out.Text("0", 1);
        out.Text(".", point ? 1 : 0);
        out.Repeat('0', fraction);
        return;
    }
    int e = 0;
    SignificantDigits(x, digits, e);
    if (e >= 0)
    {
        // e + 1 integer digits, then the fraction continues the same digit sequence.
        const size_t integerDigits = size_t(e) + 1;
        // At most seven integer digits come from the sequence and zeros fill the rest: 123456789
        // prints as 123456700 before the point. What is left of the seven goes to the fraction, so
        // 3.14159 with precision 2 takes "3", then "14".
        const size_t fromSequence = integerDigits < 7 ? integerDigits : 7;
        out.Text(digits, fromSequence);
        out.Repeat('0', integerDigits - fromSequence);
        out.Text(".", point ? 1 : 0);
        const size_t left = 7 - fromSequence;
        const size_t fractionDigits = fraction < left ? fraction : left;
        out.Text(digits + fromSequence, fractionDigits);
        out.Repeat('0', fraction - fractionDigits);
        return;
    }
    // x < 1: "0.", -e - 1 zeros, the significant digits, then zeros up to the precision.
    out.Text("0", 1);
    out.Text(".", point ? 1 : 0);
    // The precision also limits the leading zeros. 0.00123 has e = -3, so two zeros: precision 4
    // leaves room for two digits and gives "0.0012", precision 1 gives "0.0".
    const size_t leadingZeros = size_t(-e - 1) < fraction ? size_t(-e - 1) : fraction;
    out.Repeat('0', leadingZeros);
    const size_t left = fraction - leadingZeros;
    const size_t fractionDigits = left < 7 ? left : 7;
    out.Text(digits, fractionDigits);
    out.Repeat('0', left - fractionDigits);
}
} // namespace

// Each conversion is parsed, turned into runs, then padded and written. The result is the number
// of characters stored without the zero, so a cut text returns its cut length and not the length
// it would have needed. A null buffer or a size below 1 writes nothing.
int Vsnprintf(char* buffer, int size, const char* format, va_list args)
{
    if (buffer == nullptr || size <= 0)
    {
        return 0;
    }
    Output output{buffer, size, 0};
    const char* const wholeFormat = format != nullptr ? format : "";
    const char* f = wholeFormat;
    while (output.count < size && *f != 0)
    {
        if (*f != '%')
        {
            buffer[output.count++] = *f++;
            continue;
        }
        if (f[1] == '%')
        {
            buffer[output.count++] = '%';
            f += 2;
            continue;
        }
        ++f;
        unsigned flags = 0;
        // Flags may come in any order and repeat. A leading '0' is taken here as a flag, so a
        // width starts at its first digit from 1 to 9.
        for (;; ++f)
        {
            if (*f == ' ')
                flags |= kFlagBlank;
            else if (*f == '#')
                flags |= kFlagAlternate;
            else if (*f == '+')
                flags |= kFlagPlus;
            else if (*f == '-')
                flags |= kFlagLeft;
            else if (*f == '0')
                flags |= kFlagZero;
            else
                break;
        }
        int width = 0;
        if (*f == '*')
        {
            width = va_arg(args, int);
            if (width < 0)
            {
                flags |= kFlagLeft; // as in C: a negative width left-justifies
                // INT32_MIN has no positive counterpart in an int, so it becomes the limit instead
                // of being negated.
                width = width == INT32_MIN ? kNumberLimit : -width;
            }
            ++f;
        }
        else
        {
            width = ReadFieldNumber(f);
        }
        int precision = -1; // not given
        if (*f == '.')
        {
            ++f;
            if (*f == '*')
            {
                precision = va_arg(args, int); // negative: as if not given
                ++f;
            }
            else if (IsDigit(*f))
            {
                precision = ReadFieldNumber(f);
            }
        }
        const char letter = *f;
        // Refused because the cases below read arguments of one fixed size. Formatting stops here,
        // and the text written so far is still terminated.
        if (letter == 'h' || letter == 'l' || letter == 'L')
        {
            DEBUG_PANIC("Vsnprintf> length modifier '%c' is not supported in \"%s\"", letter, wholeFormat);
            break;
        }
        if (letter == 0)
        {
            DEBUG_PANIC("Vsnprintf> format \"%s\" ends inside a conversion", wholeFormat);
            break;
        }
        ++f;

        Converted converted;
        // Shared by the prefix at the front and the digits at the end. Sixteen hexadecimal digits
        // fill places 8 to 23, so the two characters of the prefix are never overwritten.
        char digits[24];
        char* const digitsEnd = digits + sizeof(digits);
        // Declared outside the switch because a run points at it until the output is written
        // below.
        char single = 0;
        bool unsupported = false;
        switch (std::tolower(static_cast<unsigned char>(letter)))
        {
        case 'x':
        case 'p':
        {
            // %p prints the whole 64-bit address; %x its unsigned int.
            const u64 value = letter == 'p' ? u64(reinterpret_cast<uintptr_t>(va_arg(args, void*)))
                                            : u64(va_arg(args, unsigned int));
            if ((flags & kFlagAlternate) && value != 0)
            {
                digits[0] = '0';
                digits[1] = letter;
                converted.Text(digits, 2);
            }
            converted.prefixRuns = size_t(converted.count);
            const char* start = UnsignedDigits(value, 16, letter == 'X', digitsEnd);
            const size_t length = size_t(digitsEnd - start);
            // Without a precision at least one digit is printed, which supplies the "0" for a zero
            // value. 255 with "%.4x" has two digits, gets two zeros and prints "00ff"; zero with
            // precision 0 prints no digits.
            const size_t minimum = precision < 0 ? 1 : size_t(precision);
            converted.Repeat('0', minimum > length ? minimum - length : 0);
            converted.Text(start, length);
            break;
        }
        case 'c':
            single = char(va_arg(args, int));
            converted.Text(&single, 1);
            break;
        case 'd':
        case 'i':
        {
            const int value = va_arg(args, int);
            const char* sign = SignText(value < 0, flags);
            converted.Text(sign, std::strlen(sign));
            converted.prefixRuns = size_t(converted.count);
            // Negates in unsigned arithmetic, so INT_MIN gives 2147483648 without signed overflow.
            const u32 magnitude = value < 0 ? 0u - u32(value) : u32(value);
            const char* start = UnsignedDigits(magnitude, 10, false, digitsEnd);
            const size_t length = size_t(digitsEnd - start);
            const size_t minimum = precision < 0 ? 1 : size_t(precision);
            converted.Repeat('0', minimum > length ? minimum - length : 0);
            converted.Text(start, length);
            break;
        }
        case 'f':
            ConvertFloat(converted, va_arg(args, double), precision < 0 ? 6 : precision, flags, digits);
            break;
        case 'n':
            *va_arg(args, int*) = output.count;
            // Goes straight to the next piece of the format, past the padding code, so %n prints
            // nothing.
            continue;
        case 's':
        {
            const char* text = va_arg(args, const char*);
            if (text != nullptr)
            {
                // With a precision the text need not be terminated within that many characters. A
                // null text adds no run, leaving just the padding.
                converted.Text(text, precision < 0 ? std::strlen(text) : strnlen(text, size_t(precision)));
            }
            break;
        }
        default:
            DEBUG_PANIC("Vsnprintf> unsupported conversion '%c' in \"%s\"", letter, wholeFormat);
            unsupported = true;
            break;
        }
        // The break inside the switch leaves only the switch; this flag carries the stop out to
        // the main loop.
        if (unsupported)
        {
            break; // the argument's type is unknown, so nothing after it can be read safely
        }

        const size_t length = converted.Length();
        // width is never negative by now, so the cast is exact; a text wider than the field gets
        // no padding and is not shortened.
        const size_t padding = size_t(width) > length ? size_t(width) - length : 0;
        // Padded and unpadded text end differently: a padded conversion too long for the room is
        // left out whole and ends the output, while an unpadded one is written as far as it fits.
        // "%10d" into 8 bytes gives an empty string.
        if (padding > 0 && length + padding > output.Room())
        {
            break; // the widened text would not fit
        }
        const bool zeroFill = (flags & kFlagZero) != 0;
        if ((flags & kFlagLeft) && !zeroFill)
        {
            for (int i = 0; i < converted.count; ++i)
                output.Put(converted.runs[i]);
            output.Put({nullptr, padding, ' '});
        }
        else
        {
            // Zeros go between the sign or prefix and the digits: -42 with "%06d" writes "-",
            // three zeros, then "42". For %c and %s prefixRuns is 0, so zeros come first. Zero
            // fill takes this branch even when '-' is given.
            const size_t before = zeroFill ? converted.prefixRuns : 0;
            for (size_t i = 0; i < before; ++i)
                output.Put(converted.runs[i]);
            output.Put({nullptr, padding, zeroFill ? '0' : ' '});
            for (size_t i = before; i < size_t(converted.count); ++i)
                output.Put(converted.runs[i]);
        }
    }
    // A full buffer gives up its last character for the zero: "hello" into 4 bytes stores "hell",
    // then becomes "hel" and returns 3.
    if (output.count == size)
    {
        --output.count;
    }
    buffer[output.count] = 0;
    return output.count;
}

int Snprintf(char* buffer, int size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = Vsnprintf(buffer, size, format, args);
    va_end(args);
    return written;
}

int Vsprintf(char* buffer, const char* format, va_list args)
{
    // The size is just the largest int, not a real limit: buffer must hold the whole result and
    // its zero.
    return Vsnprintf(buffer, 0x7FFFFFFF, format, args);
}

int Sprintf(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = Vsnprintf(buffer, 0x7FFFFFFF, format, args);
    va_end(args);
    return written;
}

namespace
{
inline bool IsScanSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns -1 for the terminating zero as for other characters that are not digits, which is what
// stops ScanInteger at the end of the input.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits in the base accumulated in the unsigned type of the target width (wrapping, no overflow check).
// Decimal reads an optional sign first; hexadecimal an optional "0x".
template <typename U> U ScanInteger(const char*& input, int base)
{
    bool negative = false;
    if (base == 10 && (*input == '+' || *input == '-'))
    {
        negative = *input == '-';
        ++input;
    }
    // The prefix is skipped even when no digit follows it; the value is then 0.
    if (base == 16 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X'))
    {
        input += 2;
    }
    U value = 0;
    for (;;)
    {
        const int digit = HexValue(*input);
        // One digit table serves every base: 'a' ends a decimal number and '8' an octal one.
        // Without digits the result is 0 and input has moved past no more than a sign or prefix.
        if (digit < 0 || digit >= base)
        {
            break;
        }
        // The cast brings a promoted unsigned short back to its width: "70000" wraps to 4464.
        value = U(value * U(base) + U(digit));
        ++input;
    }
    // Negating in the unsigned type keeps the bit pattern: "-5" read as unsigned int is
    // 4294967291, which the caller turns into the int -5.
    return negative ? U(U(0) - value) : value;
}
} // namespace

// Walks input and format together until either ends, a literal differs or a conversion is refused.
// Results stored before that point stay stored, and the return value counts the conversions
// passed.
int Sscanf(const char* input, const char* format, ...)
{
    if (input == nullptr || format == nullptr)
    {
        return 0;
    }
    va_list args;
    va_start(args, format);
    const char* const wholeFormat = format;
    int count = 0;
    for (;;)
    {
        // White space is skipped before each item, literals and %c included, so %c does not read a
        // blank. Stopping at the end of input means each conversion below starts on a real
        // character, which is why %c can step forward without a test.
        while (IsScanSpace(*input))
            ++input;
        if (*input == 0)
            break;
        while (IsScanSpace(*format))
            ++format;
        if (*format == 0)
            break;
        // Handles literal characters and "%%", which uses two characters of the format but matches
        // one of the input.
        if (*format != '%' || format[1] == '%')
        {
            const char expected = *format;
            format += expected == '%' ? 2 : 1;
            if (*input != expected)
                break;
            ++input;
            continue;
        }
        ++format;
        bool store = true;
        if (*format == '*')
        {
            store = false;
            ++format;
        }
        char length = 0;
        if (*format == 'h' || *format == 'l' || *format == 'L')
        {
            // Takes a single letter, so "%lld" finds the second 'l' where the conversion should be
            // and is refused as unsupported.
            length = *format++;
        }
        const char letter = *format;
        if (IsDigit(letter))
        {
            DEBUG_PANIC("Sscanf> field widths are not supported in \"%s\"", wholeFormat);
            break;
        }
        const bool wide = length == 'l' || length == 'L';
        const bool narrow = length == 'h';
        bool supported = true;
        switch (letter)
        {
        case 'd':
        case 'i':
        case 'x':
        case 'X':
        case 'o':
        {
            // %i reads decimal just as %d does, without choosing a base from a prefix.
            const int base = (letter == 'x' || letter == 'X') ? 16 : letter == 'o' ? 8 : 10;
            if (wide)
            {
                // The type follows the length letter and must match the caller's pointer. With '*'
                // the text is still consumed, but no pointer is taken from args.
                const long value = long(ScanInteger<unsigned long>(input, base));
                if (store)
                    *va_arg(args, long*) = value;
            }
            else if (narrow)
            {
                const short value = short(ScanInteger<unsigned short>(input, base));
                if (store)
                    *va_arg(args, short*) = value;
            }
            else
            {
                const int value = int(ScanInteger<unsigned int>(input, base));
                if (store)
                    *va_arg(args, int*) = value;
            }
            break;
        }
        case 'u':
            if (wide)
            {
                const unsigned long value = ScanInteger<unsigned long>(input, 10);
                if (store)
                    *va_arg(args, unsigned long*) = value;
            }
            else if (narrow)
            {
                const unsigned short value = ScanInteger<unsigned short>(input, 10);
                if (store)
                    *va_arg(args, unsigned short*) = value;
            }
            else
            {
                const unsigned int value = ScanInteger<unsigned int>(input, 10);
                if (store)
                    *va_arg(args, unsigned int*) = value;
            }
            break;
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G':
            if (wide)
            {
                const double value = ParseDecimalDouble(input);
                if (store)
                    *va_arg(args, double*) = value;
            }
            else if (narrow)
            {
                // Nothing is read or stored; the caller's pointer is still taken so later ones line up.
                if (store)
                    (void)va_arg(args, void*);
            }
            else
            {
                const float value = ParseDecimalFloat(input);
                if (store)
                    *va_arg(args, float*) = value;
            }
            break;
        case 'c':
        {
            const char value = *input++;
            if (store)
                *va_arg(args, char*) = value;
            break;
        }
        case 's':
        {
            // Copies up to the next white space with no limit on length, so the caller's array
            // must hold the longest word and its zero. With '*' out is null and the word is just
            // skipped.
            char* out = store ? va_arg(args, char*) : nullptr;
            while (*input != 0 && !IsScanSpace(*input))
            {
                if (out != nullptr)
                    *out++ = *input;
                ++input;
            }
            if (out != nullptr)
                *out = 0;
            break;
        }
        default:
            supported = false;
            break;
        }
        // A break in the switch would leave only the switch, so the flag is needed to end the
        // scan.
        if (!supported)
        {
            if (letter == 0)
                DEBUG_PANIC("Sscanf> format \"%s\" ends inside a conversion", wholeFormat);
            else
                DEBUG_PANIC("Sscanf> unsupported conversion '%c' in \"%s\"", letter, wholeFormat);
            break;
        }
        ++format;
        // A conversion skipped with '*' is counted too, so the result can exceed the number of
        // pointers filled.
        ++count;
    }
    // Every way out of the loop is a break, so va_end is always reached; a return added inside the
    // loop would miss it.
    va_end(args);
    return count;
}
} // namespace Vellum
