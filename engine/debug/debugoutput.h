// The engine's console output: every log line and report passes through these functions, which write to
// standard output or standard error. Tests may redirect the text to a sink of their own.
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
