// Log lines, warnings, assertion and panic reports. Each report site is a macro with its own source
// location and its own silence flag; reports never end the program and never throw: the code after the
// site runs on. A message is one plain text, or a printf-style format with one to twelve arguments.
//
//   DEBUG_LOG("Texture '%s' not found", name);
//   DEBUG_LOG_DETAIL("Shader '%s' compiled", name);   // routine: a quiet console leaves it out
//   DEBUG_WARNING("Falling back to the default font");
//   DEBUG_ASSERT(index < count);
//   DEBUG_ASSERT_MSG(m_depth > 0, "Pop() without Push()");
//   DEBUG_PANIC("The justifyStyle is unrecognized. %d", style);
#pragma once

#include "engine/debug/debugoutput.h"
#include "engine/types/stringformat.h"

#include <atomic>
#include <string>

namespace Vellum
{
enum class ReportKind
{
    Log,
    Warning,
    Assertion,
    Panic,
};

// What one report said; valid only during the listener call.
struct ReportRecord
{
    ReportKind kind;
    const char* condition; // the condition's source text for assertions, else null
    const char* message;   // the formatted message
    const char* file;
    int line;
};

// Hears every report before it is printed (tests count and inspect them).
class ReportListener
{
public:
    virtual void OnReport(const ReportRecord& record) = 0;

protected:
    ~ReportListener() = default;
};

// Installs a listener (null removes it); returns the previous one.
ReportListener* SetReportListener(ReportListener* listener);

// Whether the prompt after an assertion or panic may wait for a key. It never waits when standard input is
// not a terminal, when the CI environment variable is set, or when this switch is off (tests turn it off).
void SetAssertPromptAllowed(bool allowed);

// Asked on the main thread at every poll of the prompt (about every 50 ms) for an answer from the program's
// own input devices: 1 continue, 2 continue and silence the site, 0 nothing yet. The input manager installs
// one (Backspace and Page Up) while it has created devices.
using AssertionPromptReader = int (*)();
// Installs the reader (null removes it); returns the previous one. Main thread only.
AssertionPromptReader SetAssertionPromptReader(AssertionPromptReader reader);

// The interactive stop after an assertion or panic: 0 break into the debugger, 1 continue, 2 continue and
// silence this site. Reads the terminal and, on the main thread, the installed prompt reader.
int AssertPrompt();

// printf-style formatting through the placeholder formatter, printed without a newline.
template <typename... Args>
void DebugPrintf(const char* printfFormat, const Args&... args)
{
    DebugPrint(FormatPrintf(printfFormat, args...).c_str());
}

template <typename... Args>
void AssertPrintf(const char* printfFormat, const Args&... args)
{
    DebugPrintError(FormatPrintf(printfFormat, args...).c_str());
}

namespace Report
{
void Log(const char* file, int line, const char* message);
// A routine log line: heard like any other, printed through DebugPrintDetail.
void LogDetail(const char* file, int line, const char* message);
void Warning(const char* file, int line, const char* message);
// Returns true when the caller should break into the debugger.
bool Assertion(const char* condition, const char* message, const char* file, int line,
               std::atomic<bool>& silenced);
bool Panic(const char* message, const char* file, int line, std::atomic<bool>& silenced);

// A report's message, formatted where the report is made into a buffer of its own on the stack: a log line
// allocates nothing unless its text outgrows the buffer (it then moves to the heap whole, never cut short).
// Made as a temporary by the report macros; c_str() lives as long as it does.
class MessageText
{
public:
    template <typename... Args>
    explicit MessageText(const char* format, const Args&... args) : m_sink(m_buffer, sizeof(m_buffer))
    {
        if constexpr (sizeof...(Args) == 0)
        {
            m_plain = format != nullptr ? format : "";
        }
        else
        {
            static_assert(sizeof...(Args) <= kMaxFormatArgs, "at most twelve arguments");
            const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{nullptr, nullptr}};
            FormatPrintfArgs(m_sink, format, list, int(sizeof...(Args)));
        }
    }
    MessageText(const MessageText&) = delete;
    MessageText& operator=(const MessageText&) = delete;

    const char* c_str() const { return m_plain != nullptr ? m_plain : m_sink.Text(); }

private:
    const char* m_plain = nullptr; // a message without arguments is its format, as it stands
    char m_buffer[512];
    SpillFormatSink m_sink;
};

// The message as a string of its own, for callers that keep it.
template <typename... Args>
std::string Message(const char* format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
    {
        return format != nullptr ? std::string(format) : std::string();
    }
    else
    {
        return FormatPrintf(format, args...);
    }
}
} // namespace Report
} // namespace Vellum

#define DEBUG_LOG(...)                                                                                             \
    ::Vellum::Report::Log(__FILE__, __LINE__, ::Vellum::Report::MessageText(__VA_ARGS__).c_str())

// A routine line of the developer log (what was compiled, cached or loaded as expected): in the log file,
// and on the console unless it is quiet. Listeners hear it as a log line.
#define DEBUG_LOG_DETAIL(...)                                                                                      \
    ::Vellum::Report::LogDetail(__FILE__, __LINE__, ::Vellum::Report::MessageText(__VA_ARGS__).c_str())

#define DEBUG_WARNING(...)                                                                                         \
    ::Vellum::Report::Warning(__FILE__, __LINE__, ::Vellum::Report::MessageText(__VA_ARGS__).c_str())

#define DEBUG_ASSERT(condition)                                                                                    \
    do                                                                                                             \
    {                                                                                                              \
        if (!(condition))                                                                                          \
        {                                                                                                          \
            static std::atomic<bool> s_vellumSiteSilenced{false};                                                  \
            if (::Vellum::Report::Assertion(#condition, #condition, __FILE__, __LINE__, s_vellumSiteSilenced))    \
                ::Vellum::DebugBreak();                                                                            \
        }                                                                                                          \
    } while (false)

#define DEBUG_ASSERT_MSG(condition, ...)                                                                           \
    do                                                                                                             \
    {                                                                                                              \
        if (!(condition))                                                                                          \
        {                                                                                                          \
            static std::atomic<bool> s_vellumSiteSilenced{false};                                                  \
            if (::Vellum::Report::Assertion(#condition, ::Vellum::Report::MessageText(__VA_ARGS__).c_str(), __FILE__, \
                                            __LINE__, s_vellumSiteSilenced))                                       \
                ::Vellum::DebugBreak();                                                                            \
        }                                                                                                          \
    } while (false)

#define DEBUG_PANIC(...)                                                                                           \
    do                                                                                                             \
    {                                                                                                              \
        static std::atomic<bool> s_vellumSiteSilenced{false};                                                      \
        if (::Vellum::Report::Panic(::Vellum::Report::MessageText(__VA_ARGS__).c_str(), __FILE__, __LINE__,        \
                                    s_vellumSiteSilenced))                                                         \
            ::Vellum::DebugBreak();                                                                                \
    } while (false)
