// The stack tracer's walks, shared with its tests; nothing else includes it.
#pragma once

#include "engine/memory/stacktracer.h"

#include <cstdint>

namespace Vellum::StackTracerInternal
{
// True when next can be a saved frame pointer of a thread whose stack is [low, high): aligned, inside the
// stack, with room above it for the saved pointer and the return address.
bool IsFrameInStack(uintptr_t next, uintptr_t low, uintptr_t high);

// Where a walk of the chain of saved frame pointers ended.
enum class WalkEnd
{
    Filled,    // count frames were recorded
    StackBase, // a null link: the thread's outermost frame
    Cut,       // a link that cannot be a frame of this stack: main's caller and library code built without
               // frame pointers leave such values behind
};

// Records the return addresses of the chain of frames that starts at frame (the address of a saved frame
// pointer, the return address above it) inside the stack [low, high): newest first, the first skip left
// out, at most count, the list ending with address 0 when shorter. Reads nothing outside the stack.
WalkEnd WalkFrameChain(uintptr_t frame, uintptr_t low, uintptr_t high, StackFrameInfo* frames, int skip, int count);
// The same walk recording bare return addresses.
WalkEnd WalkFrameChain(uintptr_t frame, uintptr_t low, uintptr_t high, u64* addresses, int skip, int count);

// What one thread's previous walk found: the frames whose return addresses it recorded, innermost first,
// each beside the link that leads from it to the next one (the frame after it), laid out as a frame's own
// two words are so that a frame is compared in one step. Zero-initialised it remembers nothing.
struct FrameChainMemo
{
    static constexpr int kDepth = int(kMaxStackFrames);
    struct alignas(16) Entry
    {
        uintptr_t link;  // the next entry's frame; not used in the last entry
        uintptr_t frame; // the frame's address
    };
    Entry entries[kDepth];
    int frameCount;
};

// The same walk as WalkFrameChain with the same result, reading the links of the frames the previous walk
// on this stack (memo) also passed through all at once rather than each from the one before: a capture
// deep in a program shares most of its outer frames with the last one. Every link is still read from the
// stack and compared, so a changed chain is followed as it is now. memo then holds this walk; it must come
// from walks of the same stack [low, high). A count above FrameChainMemo::kDepth walks without it. Unlike
// the plain walk it may write any of the count entries after the list's end mark.
WalkEnd WalkFrameChainWithMemo(uintptr_t frame, uintptr_t low, uintptr_t high, u64* addresses, int skip, int count,
                               FrameChainMemo& memo);

// The same capture as CaptureStackTrace (frame 0 is the caller of this function when skip is 0), taken
// with glibc's unwinder under the tracer's lock: slower, but it reads unwind tables and so passes through
// library code built without frame pointers.
void CaptureWithUnwinder(StackFrameInfo* frames, int skip, int count);

// How many captures have called glibc's unwinder since the process started (its warm-up excluded).
u64 UnwinderUseCount();
} // namespace Vellum::StackTracerInternal
