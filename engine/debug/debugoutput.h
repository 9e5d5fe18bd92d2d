// The engine's console output: every log line and report passes through these functions, which write to
// standard output or standard error, and to the log file while one is open. Tests may redirect the text to a
// sink of their own.
//
// Routine lines of the developer log (what was compiled, cached, loaded) go through DebugPrintDetail: a
// quiet console leaves them out, so that a player's terminal shows warnings, errors and the few lines that
// say where things are, while the log file keeps every line.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
enum class DebugChannel
{
    Output, // standard output
    Error,  // standard error
};

// Writes the text exactly (no formatting, no newline added) to standard output.
void DebugPrint(const char* text);
// Writes the text exactly to standard error.
void DebugPrintError(const char* text);
// The message of a log line or warning; same as DebugPrint.
void DebugPrintMessage(const char* text);
// The message of an assertion or panic report; same as DebugPrintError.
void AssertPrint(const char* text);
// A routine line (or part of one): to standard output unless the console is quiet, to the log file always. A
// sink receives it as standard output.
void DebugPrintDetail(const char* text);

enum class ConsoleVerbosity
{
    Everything, // every line on the console (the default)
    Quiet,      // routine lines only in the log file
};
void SetConsoleVerbosity(ConsoleVerbosity verbosity);
ConsoleVerbosity GetConsoleVerbosity();

// From now on every line of both streams is also written to the host file at path (created with mode 0600);
// a log file already open is closed first. A file already at path (the previous run's log) is kept as
// path + kPreviousLogSuffix, in place of the one kept there before. False, with no log file, when it cannot
// be opened. Main thread, while no other thread prints.
constexpr const char* kPreviousLogSuffix = ".1";
bool OpenLogFile(const char* path);
// Closes the log file, if one is open. Main thread, while no other thread prints.
void CloseLogFile();
// Keeps what is printed from now on (at most kHeldLogBytes of it) until OpenLogFile writes it at the start of
// the log file, or DropHeldLog forgets it: for the lines a program prints before it knows where its log goes.
constexpr u32 kHeldLogBytes = 64u << 10;
void HoldLogUntilOpened();
void DropHeldLog();

// Receives console text instead of the two streams while it is installed (tests capture reports with it).
class DebugOutputSink
{
public:
    virtual void Write(DebugChannel channel, const char* text) = 0;

protected:
    ~DebugOutputSink() = default;
};

// Installs a sink (null restores the streams); returns the previous one. Not thread-safe against output
// that is being written at the same time.
DebugOutputSink* SetDebugOutputSink(DebugOutputSink* sink);

// True when a debugger is tracing this process.
bool IsDebuggerAttached();
// Stops in the attached debugger; does nothing without one.
void DebugBreak();
} // namespace Vellum
