// The stack tracer: captures the calling thread's return addresses and turns each into a printable line.
// Reports print call stacks with it, and the memory tracker records where each block was allocated.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// One captured frame. An address of 0 ends a captured list. Frames captured on this platform carry no
// argument words: params then holds the "NoParamsForFastStackFrame" marker.
struct StackFrameInfo
{
    u64 address;
    u64 params[4];
};

constexpr u32 kMaxStackFrames = 64;
constexpr int kStackFrameLineSize = 2048;

// Brings the tracer to its ready state; safe against concurrent first use. Before it has run, captures
// yield empty lists.
void InitStackTracer();
bool IsStackTracerReady();

// Fills frames[0..count) with the calling thread's stack, newest first, leaving out the first skip frames
// (with skip 0, frame 0 is the caller of CaptureStackTrace). A list shorter than count ends with address 0.
// Follows the chain of frame pointers only, takes no lock and allocates nothing, so that the memory tracker
// can capture inside every allocation: the list ends at the thread's outermost frame, or earlier where code
// built without frame pointers (a system library's) cut the chain.
void CaptureStackTrace(StackFrameInfo* frames, int skip, int count);
// The same capture as bare return addresses: addresses[0..count), a shorter list ending with 0. This is
// the form the memory tracker keeps in every block header.
void CaptureReturnAddresses(u64* addresses, int skip, int count);

// Writes one printable line, ending in a newline, for the frame; always terminated when bufferSize >= 1.
void FormatStackFrame(char* buffer, int bufferSize, const StackFrameInfo& frame);

// True when the frame's params are the no-arguments marker.
bool HasNoParams(const StackFrameInfo& frame);
// Marks the frame as having no argument words.
void SetNoParams(StackFrameInfo& frame);

// Start of the function that contains the address, or the address itself when no symbol is known.
u64 GetSymbolStart(u64 address);
// Always 0 (the leak report prints this value).
u64 GetModuleBase(u64 address);

// Prints the calling thread's stack, at most min(frameLimit, 64) frames, one line and an empty line each.
// Where the chain of frame pointers is cut, glibc's unwinder takes the list instead (slower, but whole).
void PrintCallStack(u32 frameLimit);
} // namespace Vellum
