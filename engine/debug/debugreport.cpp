// Report framing, the report listener and the interactive prompt that follows an assertion or a panic.
#include "engine/debug/debugreport.h"

#include "engine/memory/stacktracer.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace Vellum
{
namespace
{
constexpr const char* kDashes = "-------------------------------------------------";

// Whichever thread makes a report reads these three without a lock; the setters below replace them
// whole.
std::atomic<ReportListener*> g_reportListener{nullptr};
std::atomic<bool> g_promptAllowed{true};
std::atomic<AssertionPromptReader> g_promptReader{nullptr};

// Static initialisation runs on the main thread: the prompt asks the prompt reader only there.
const std::thread::id g_mainThreadId = std::this_thread::get_id();

// Runs the listener on the reporting thread and returns before anything is printed. A null message
// reaches it as "", while condition and file are passed on as they are, null included.
void Notify(ReportKind kind, const char* condition, const char* message, const char* file, int line)
{
    if (ReportListener* listener = g_reportListener.load(std::memory_order_acquire))
    {
        const ReportRecord record{kind, condition, message != nullptr ? message : "", file, line};
        listener->OnReport(record);
    }
}

// The print function picks the stream, so warnings and stopping reports share one frame. The text
// gets no newline here: the caller ends the line.
void PrintFramed(void (*print)(const char*), const char* text)
{
    print("\n");
    print(kDashes);
    print("\n");
    print(text);
}

void PrintLocation(void (*print)(const char*), const char* file, int line)
{
    print(kDashes);
    print("\n");
    char location[64];
    std::snprintf(location, sizeof(location), "(%d) :  error : \n", line);
    print(file != nullptr ? file : "");
    print(location);
}

// Prints the body shared by assertions and panics; returns true when the caller should break.
bool FinishStoppingReport(const char* message, const char* file, int line, std::atomic<bool>& silenced)
{
    DebugPrintError("\n");
    DebugPrintError(kDashes);
    DebugPrintError("\n");
    AssertPrint(message != nullptr ? message : "");
    DebugPrint("\n");
    PrintLocation(DebugPrintError, file, line);
    PrintCallStack(0xffff);
    DebugPrintError(kDashes);
    DebugPrintError("\n");
    // Tested after the printing: a silenced site still prints its whole report and only skips the
    // prompt and the break.
    if (silenced.load(std::memory_order_relaxed))
    {
        return false;
    }
    // Answer 0 returns true, so the report macro breaks at its own site rather than in here.
    // Answer 2 sets the flag owned by that site, so other sites keep prompting.
    switch (AssertPrompt())
    {
    case 0:
        return true;
    case 2:
        silenced.store(true, std::memory_order_relaxed);
        return false;
    default:
        return false;
    }
}

bool PromptCanWait()
{
    if (!g_promptAllowed.load(std::memory_order_relaxed))
    {
        return false;
    }
    const char* ci = std::getenv("CI");
    // A CI variable that exists but is empty counts as not set.
    if (ci != nullptr && ci[0] != 0)
    {
        return false;
    }
    return isatty(STDIN_FILENO) == 1;
}

// Puts the terminal into non-canonical, non-echoing, non-blocking mode for the prompt's key reads.
class RawTerminal
{
public:
    RawTerminal()
    {
        // Fails when standard input is not a terminal; m_active then stays false and the
        // destructor leaves the settings alone.
        m_active = tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (m_active)
        {
            termios raw = m_saved;
            // Without ICANON a key arrives before Enter is pressed; without ECHO it is not shown.
            // VMIN and VTIME of 0 make a read return at once, even with nothing typed.
            raw.c_lflag &= ~(ICANON | ECHO);
            raw.c_cc[VMIN] = 0;
            raw.c_cc[VTIME] = 0;
            tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        }
        m_flags = fcntl(STDIN_FILENO, F_GETFL);
        if (m_flags >= 0)
        {
            fcntl(STDIN_FILENO, F_SETFL, m_flags | O_NONBLOCK);
        }
    }
    ~RawTerminal()
    {
        // The non-blocking flag belongs to the open file, which the parent shell may share, so it
        // has to be put back and not left for process exit.
        if (m_flags >= 0)
        {
            fcntl(STDIN_FILENO, F_SETFL, m_flags);
        }
        if (m_active)
        {
            tcsetattr(STDIN_FILENO, TCSANOW, &m_saved);
        }
    }

    // 1 for Backspace, 2 for Page Up, 0 for anything else or nothing typed.
    int ReadKey()
    {
        unsigned char bytes[16];
        // With nothing typed, n is 0 or -1, the loop does not run and the result is 0.
        const ssize_t n = read(STDIN_FILENO, bytes, sizeof(bytes));
        int result = 0;
        for (ssize_t i = 0; i < n; ++i)
        {
            if (bytes[i] == 0x7F || bytes[i] == 0x08)
            {
                return 1; // Backspace wins when both arrive together
            }
            // Page Up arrives as four bytes, ESC [ 5 ~. The test i + 3 < n keeps the look-ahead
            // inside what was read: with n = 4 only i = 0 can match.
            if (bytes[i] == 0x1B && i + 3 < n && bytes[i + 1] == '[' && bytes[i + 2] == '5' && bytes[i + 3] == '~')
            {
                result = 2;
            }
        }
        return result;
    }

private:
    termios m_saved{};
    bool m_active = false;
    int m_flags = -1;
};
} // namespace

ReportListener* SetReportListener(ReportListener* listener)
{
    // The release half of the exchange pairs with the acquire load in Notify, so a thread that
    // sees the new listener also sees it fully built.
    return g_reportListener.exchange(listener, std::memory_order_acq_rel);
}

AssertionPromptReader SetAssertionPromptReader(AssertionPromptReader reader)
{
    return g_promptReader.exchange(reader, std::memory_order_acq_rel);
}

void SetAssertPromptAllowed(bool allowed)
{
    g_promptAllowed.store(allowed, std::memory_order_relaxed);
}

int AssertPrompt()
{
    // Comes before PromptCanWait, so a traced process breaks even when prompting is turned off or
    // there is no terminal.
    if (IsDebuggerAttached())
    {
        return 0;
    }
    if (!PromptCanWait())
    {
        // Nobody can answer: the report stands printed and the program carries on.
        return 1;
    }
    DebugPrintMessage("/--------------------------------------------------------------\\\n");
    DebugPrintMessage("| Assertion triggered. Please report this to QA.               |\n");
    DebugPrintMessage("| Press backspace to continue (at your own risk)               |\n");
    DebugPrintMessage("| Press pageup to disable all break points from this point on  |\n");
    DebugPrintMessage("\\-------------------------------------------------------------/\n");
    DebugPrint("\n");

    // Lives until the function returns, so each way out of the loop restores the terminal.
    RawTerminal terminal;
    const bool onMainThread = std::this_thread::get_id() == g_mainThreadId;
    for (;;)
    {
        // Neither poll is meant to block, so this pause of 50,000 microseconds keeps the loop from
        // using a whole processor core.
        usleep(50 * 1000);
        if (onMainThread)
        {
            // Loaded anew on each round, since the reader may be installed or removed while the
            // prompt waits.
            if (const AssertionPromptReader reader = g_promptReader.load(std::memory_order_acquire);
                reader != nullptr)
            {
                if (const int answer = reader(); answer != 0)
                {
                    return answer;
                }
            }
        }
        // ReadKey's codes are already prompt answers (1 continue, 2 silence), so they are returned
        // untranslated. The reader is asked first and wins when both have an answer.
        if (const int key = terminal.ReadKey(); key != 0)
        {
            return key;
        }
    }
}

namespace Report
{
void Log(const char* file, int line, const char* message)
{
    Notify(ReportKind::Log, nullptr, message, file, line);
    DebugPrintMessage(message != nullptr ? message : "");
    DebugPrint("\n");
}

void LogDetail(const char* file, int line, const char* message)
{
    // The listener gets the same kind as from Log and cannot tell a routine line apart.
    Notify(ReportKind::Log, nullptr, message, file, line);
    DebugPrintDetail(message != nullptr ? message : "");
    // The newline takes the detail path too; otherwise a quiet console would show an empty line
    // for each message it drops.
    DebugPrintDetail("\n");
}

// Takes no silence flag and never prompts, so the program carries on as soon as the text and call
// stack are printed.
void Warning(const char* file, int line, const char* message)
{
    Notify(ReportKind::Warning, nullptr, message, file, line);
    PrintFramed(DebugPrint, "Warning");
    DebugPrint("\n");
    DebugPrint(kDashes);
    DebugPrint("\n");
    DebugPrintMessage(message != nullptr ? message : "");
    DebugPrint("\n");
    PrintLocation(DebugPrint, file, line);
    PrintCallStack(0xffff);
    DebugPrint(kDashes);
    DebugPrint("\n");
}

bool Assertion(const char* condition, const char* message, const char* file, int line,
               std::atomic<bool>& silenced)
{
    Notify(ReportKind::Assertion, condition, message, file, line);
    // A string rather than a fixed buffer, because the condition's source text has no length
    // limit.
    std::string heading = "Assertion failure: (";
    heading += condition != nullptr ? condition : "";
    heading += ")\n";
    PrintFramed(DebugPrintError, heading.c_str());
    return FinishStoppingReport(message, file, line, silenced);
}

bool Panic(const char* message, const char* file, int line, std::atomic<bool>& silenced)
{
    Notify(ReportKind::Panic, nullptr, message, file, line);
    // "Panic" carries no newline; the first one FinishStoppingReport prints ends this line.
    PrintFramed(DebugPrintError, "Panic");
    return FinishStoppingReport(message, file, line, silenced);
}
} // namespace Report
} // namespace Vellum
