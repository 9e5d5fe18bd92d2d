// The engine's numbered-placeholder formatter: "{0}" stands for the first argument, "{1}" for the second,
// and each argument's text comes from its type. Also turns printf-style formats into placeholder form.
#pragma once

#include "engine/types/basictypes.h"

#include <string>
#include <type_traits>

namespace Vellum
{
// Where formatted text goes. Append receives a run of characters that is not zero-terminated.
class FormatSink
{
public:
    virtual void Append(const char* text, size_t length) = 0;
    virtual void AppendChar(char c) { Append(&c, 1); }

protected:
    ~FormatSink() = default;
};

// A fixed caller buffer: a cursor and the bytes that remain behind it. Text that does not fit is dropped, and
// the last byte is always kept free: call TerminateFormatBuffer afterwards to write the terminating zero
// there. A buffer of 0 bytes receives nothing, not even the terminator.
struct FormatBuffer
{
    char* cursor;
    u32 remaining;
};
void TerminateFormatBuffer(FormatBuffer& buffer);

// Text of one argument, chosen by its type.
void FormatAppend(FormatSink& sink, char value);
void FormatAppend(FormatSink& sink, signed char value);
void FormatAppend(FormatSink& sink, unsigned char value); // the number 0..255, not the character
void FormatAppend(FormatSink& sink, bool value);          // "true" or "false"
void FormatAppend(FormatSink& sink, short value);
void FormatAppend(FormatSink& sink, unsigned short value);
void FormatAppend(FormatSink& sink, int value);
void FormatAppend(FormatSink& sink, unsigned int value);
void FormatAppend(FormatSink& sink, long value);
void FormatAppend(FormatSink& sink, unsigned long value);
void FormatAppend(FormatSink& sink, long long value);
void FormatAppend(FormatSink& sink, unsigned long long value);
void FormatAppend(FormatSink& sink, float value);  // "%f"
void FormatAppend(FormatSink& sink, double value); // "%f"
void FormatAppend(FormatSink& sink, const char* text); // "<NULL>" for a null pointer
void FormatAppend(FormatSink& sink, char* text);
void FormatAppend(FormatSink& sink, const std::string& text);
void FormatAppend(FormatSink& sink, const void* pointer); // "0x" and 16 upper-case hexadecimal digits

template <typename E>
    requires std::is_enum_v<E>
void FormatAppend(FormatSink& sink, E value)
{
    FormatAppend(sink, static_cast<long long>(value));
}

template <typename P>
    requires(!std::is_same_v<std::remove_cv_t<P>, char>)
void FormatAppend(FormatSink& sink, P* pointer)
{
    FormatAppend(sink, static_cast<const void*>(pointer));
}

// One type-erased argument; it refers to the caller's value, which must outlive the call.
struct FormatArg
{
    const void* value;
    void (*append)(FormatSink& sink, const void* value);
};

template <typename T>
FormatArg MakeFormatArg(const T& value)
{
    using Decayed = std::decay_t<T>;
    if constexpr (std::is_array_v<T>)
    {
        return {static_cast<const void*>(value), [](FormatSink& sink, const void* v) {
                    FormatAppend(sink, static_cast<const char*>(v));
                }};
    }
    else
    {
        return {static_cast<const void*>(&value),
                [](FormatSink& sink, const void* v) { FormatAppend(sink, *static_cast<const Decayed*>(v)); }};
    }
}

constexpr int kMaxFormatArgs = 12;

// At '{', decimal digits and '}' returns the index and moves the cursor past the '}'; otherwise returns -1
// and leaves the cursor where it was.
int ParseFormatPlaceholder(const char*& cursor);

// Appends the formatted text to the sink. A placeholder without an argument is written back as "{k}".
void FormatStringArgs(FormatSink& sink, const char* format, const FormatArg* args, int count);

// Appends the placeholder form of a printf-style format to out; returns the argument positions it used.
int ConvertPrintfFormat(const char* printfFormat, std::string& out);
int ConvertPrintfFormat(const char* printfFormat, FormatSink& out);

// Formats a printf-style format as the log printers do: the arguments fill positions 0..count-1, and a
// placeholder {k} for a missing argument (count <= k <= 11) prints as "{k+1}".
void FormatPrintfArgs(std::string& out, const char* printfFormat, const FormatArg* args, int count);
// The same into any sink. A format of up to 511 characters in placeholder form is converted on the stack, so
// with a sink that does not allocate nothing is allocated.
void FormatPrintfArgs(FormatSink& out, const char* printfFormat, const FormatArg* args, int count);

class StdStringFormatSink final : public FormatSink
{
public:
    explicit StdStringFormatSink(std::string& target) : m_target(target) {}
    void Append(const char* text, size_t length) override { m_target.append(text, length); }
    void AppendChar(char c) override { m_target.push_back(c); }

private:
    std::string& m_target;
};

class BufferFormatSink final : public FormatSink
{
public:
    explicit BufferFormatSink(FormatBuffer& buffer) : m_buffer(buffer) {}
    void Append(const char* text, size_t length) override;
    void AppendChar(char c) override;

private:
    FormatBuffer& m_buffer;
};

// Text gathered into the caller's fixed buffer while it fits; a text that outgrows it moves to the heap whole,
// so nothing is ever cut short. Text() is always zero-terminated.
class SpillFormatSink final : public FormatSink
{
public:
    SpillFormatSink(char* buffer, size_t size); // size of at least 1
    SpillFormatSink(const SpillFormatSink&) = delete;
    SpillFormatSink& operator=(const SpillFormatSink&) = delete;

    void Append(const char* text, size_t length) override;
    const char* Text() const { return m_spilled ? m_spill.c_str() : m_buffer; }
    size_t Length() const { return m_spilled ? m_spill.size() : m_length; }
    bool Spilled() const { return m_spilled; }

private:
    char* m_buffer;
    size_t m_size;
    size_t m_length = 0;
    bool m_spilled = false;
    std::string m_spill;
};

template <typename... Args>
std::string& FormatString(std::string& out, const char* format, const Args&... args)
{
    static_assert(sizeof...(Args) <= kMaxFormatArgs, "at most twelve arguments");
    const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{nullptr, nullptr}};
    StdStringFormatSink sink(out);
    FormatStringArgs(sink, format, list, int(sizeof...(Args)));
    return out;
}

template <typename... Args>
FormatBuffer& FormatString(FormatBuffer& out, const char* format, const Args&... args)
{
    static_assert(sizeof...(Args) <= kMaxFormatArgs, "at most twelve arguments");
    const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{nullptr, nullptr}};
    BufferFormatSink sink(out);
    FormatStringArgs(sink, format, list, int(sizeof...(Args)));
    return out;
}

// printf-style format with arguments into a standard string, as DebugPrintf formats it.
template <typename... Args>
std::string FormatPrintf(const char* printfFormat, const Args&... args)
{
    static_assert(sizeof...(Args) <= kMaxFormatArgs, "at most twelve arguments");
    const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{nullptr, nullptr}};
    std::string out;
    FormatPrintfArgs(out, printfFormat, list, int(sizeof...(Args)));
    return out;
}
} // namespace Vellum
