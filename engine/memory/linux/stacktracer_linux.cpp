// The stack tracer on Linux x86-64: a frame-pointer walk bounded by the thread's stack, glibc's backtrace for
// printed reports where that walk is cut short, and dladdr with the C++ demangler for names. Nothing here
// calls operator new: the memory tracker captures a stack inside every allocation.
#include "engine/memory/stacktracer.h"

#include "engine/memory/linux/stacktracer_internal.h"

#include "engine/debug/debugoutput.h"
#include "engine/debug/debugreport.h"
#include "engine/threading/criticalsection.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <emmintrin.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

namespace Vellum
{
namespace
{
constexpr char kNoParamsMarker[32] = "NoParamsForFastStackFrame";
static_assert(sizeof(kNoParamsMarker) == sizeof(StackFrameInfo::params));

// 0 not initialised, 1 initialisation under way, 2 ready.
std::atomic<u32> g_stackTracerInitialised{0};
std::atomic<u64> g_unwinderUses{0};

// Serialises symbol look-ups and the fallback walk. Never destroyed: reports may run during exit.
CriticalSection& TracerLock()
{
    alignas(CriticalSection) static unsigned char storage[sizeof(CriticalSection)];
    static CriticalSection* lock = new (storage) CriticalSection();
    return *lock;
}

// The calling thread's stack range, read once per thread.
struct StackBounds
{
    uintptr_t low;
    uintptr_t high;
    bool known;
};
thread_local StackBounds t_stackBounds{0, 0, false};
// The chain of the thread's last allocation capture.
thread_local StackTracerInternal::FrameChainMemo t_captureChain{};

const StackBounds& CurrentStackBounds()
{
    if (!t_stackBounds.known)
    {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0)
        {
            void* base = nullptr;
            size_t size = 0;
            if (pthread_attr_getstack(&attr, &base, &size) == 0)
            {
                t_stackBounds.low = reinterpret_cast<uintptr_t>(base);
                t_stackBounds.high = t_stackBounds.low + size;
            }
            pthread_attr_destroy(&attr);
        }
        t_stackBounds.known = true;
    }
    return t_stackBounds;
}

void ClearFrame(StackFrameInfo& frame)
{
    frame.address = 0;
    SetNoParams(frame);
}

// The walk behind both forms of the list: calls record(i, returnAddress) for the frames it keeps, i from 0,
// and sets *recorded to their number. It runs inside every tracked allocation, so the loop is kept short:
// a link must lie above the frame that holds it (the chain only climbs, so it ends), below the top of the
// stack with room for a frame, and be aligned.
template <typename Record>
StackTracerInternal::WalkEnd WalkChain(uintptr_t frame, uintptr_t low, uintptr_t high, int skip, int count,
                                       int* recorded, Record record)
{
    using StackTracerInternal::WalkEnd;
    *recorded = 0;
    if (count <= 0)
    {
        return WalkEnd::Filled;
    }
    if (!StackTracerInternal::IsFrameInStack(frame, low, high))
    {
        return WalkEnd::Cut;
    }
    const uintptr_t top = high - 2 * sizeof(uintptr_t);
    // Moves frame to the next frame of the chain, or says how the chain ends.
    auto climb = [&frame, top]
    {
        const uintptr_t next = reinterpret_cast<const uintptr_t*>(frame)[0];
        if (next == 0)
        {
            return WalkEnd::StackBase;
        }
        if (next <= frame || next > top || next % sizeof(uintptr_t) != 0)
        {
            return WalkEnd::Cut;
        }
        frame = next;
        return WalkEnd::Filled;
    };
    for (int i = 0; i < skip; ++i)
    {
        const WalkEnd end = climb();
        if (end != WalkEnd::Filled)
        {
            return end;
        }
    }
    for (int i = 0;;)
    {
        // The return address belongs to this frame: it is right even when the saved link beside it is not.
        record(i, reinterpret_cast<const uintptr_t*>(frame)[1]);
        *recorded = ++i;
        if (i == count)
        {
            return WalkEnd::Filled;
        }
        const WalkEnd end = climb();
        if (end != WalkEnd::Filled)
        {
            return end;
        }
    }
}

// Copies text into out[*used .. size-1], keeping the terminator inside the buffer.
void AppendCut(char* out, int size, int* used, const char* text)
{
    if (*used >= size - 1)
    {
        return;
    }
    const int room = size - 1 - *used;
    const int n = int(std::strlen(text));
    const int take = n < room ? n : room;
    std::memcpy(out + *used, text, size_t(take));
    *used += take;
    out[*used] = 0;
}

// Writes the return addresses of the n frames expected lists (each beside the link the last walk found in
// it) to out, reading each frame's link and return address together, and says whether the links of all but
// the last frame are still the expected ones; the last frame's link is not compared.
__attribute__((always_inline)) inline bool CopyReturnsComparingLinks(const StackTracerInternal::FrameChainMemo::Entry* expected,
                                                                    u64* out, int n)
{
    // Records frame t's return address; the result's low half is zero when its link is as expected.
    auto compare = [expected, out](int t)
    {
        const __m128i seen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(expected[t].frame));
        _mm_storeh_pd(reinterpret_cast<double*>(out + t), _mm_castsi128_pd(seen));
        return _mm_xor_si128(seen, _mm_load_si128(reinterpret_cast<const __m128i*>(expected + t)));
    };
    __m128i differs = _mm_setzero_si128();
    __m128i differsToo = _mm_setzero_si128();
    int t = 0;
    for (; t + 8 < n; t += 8)
    {
        differs = _mm_or_si128(differs, _mm_or_si128(_mm_or_si128(compare(t), compare(t + 1)),
                                                     _mm_or_si128(compare(t + 2), compare(t + 3))));
        differsToo = _mm_or_si128(differsToo, _mm_or_si128(_mm_or_si128(compare(t + 4), compare(t + 5)),
                                                           _mm_or_si128(compare(t + 6), compare(t + 7))));
    }
    for (; t + 4 < n; t += 4)
    {
        differs = _mm_or_si128(differs, _mm_or_si128(compare(t), compare(t + 1)));
        differsToo = _mm_or_si128(differsToo, _mm_or_si128(compare(t + 2), compare(t + 3)));
    }
    for (; t + 1 < n; ++t)
    {
        differs = _mm_or_si128(differs, compare(t));
    }
    out[n - 1] = reinterpret_cast<const uintptr_t*>(expected[n - 1].frame)[1];
    // Only the low halves hold links; the high ones compare return addresses with frames.
    return _mm_cvtsi128_si64(_mm_or_si128(differs, differsToo)) == 0;
}
} // namespace

bool StackTracerInternal::IsFrameInStack(uintptr_t next, uintptr_t low, uintptr_t high)
{
    // Compared without adding to next: code built without frame pointers may leave any value in the
    // frame-pointer register, even one near the top of the address space.
    return next % sizeof(uintptr_t) == 0 && next >= low && high >= 2 * sizeof(uintptr_t) &&
           next <= high - 2 * sizeof(uintptr_t);
}

StackTracerInternal::WalkEnd StackTracerInternal::WalkFrameChain(uintptr_t frame, uintptr_t low, uintptr_t high,
                                                                 StackFrameInfo* frames, int skip, int count)
{
    int recorded = 0;
    const WalkEnd end = WalkChain(frame, low, high, skip, count, &recorded, [frames](int i, uintptr_t address) {
        frames[i].address = address;
        SetNoParams(frames[i]);
    });
    if (recorded < count)
    {
        ClearFrame(frames[recorded]);
    }
    return end;
}

StackTracerInternal::WalkEnd StackTracerInternal::WalkFrameChain(uintptr_t frame, uintptr_t low, uintptr_t high,
                                                                 u64* addresses, int skip, int count)
{
    int recorded = 0;
    const WalkEnd end = WalkChain(frame, low, high, skip, count, &recorded,
                                  [addresses](int i, uintptr_t address) { addresses[i] = address; });
    if (recorded < count)
    {
        addresses[recorded] = 0;
    }
    return end;
}

namespace
{
// The same rule as the plain walk's: a link climbs, stays below the top and is aligned.
inline StackTracerInternal::WalkEnd LinkEnd(uintptr_t top, uintptr_t from, uintptr_t next)
{
    using StackTracerInternal::WalkEnd;
    if (next == 0)
    {
        return WalkEnd::StackBase;
    }
    if (next <= from || next > top || next % sizeof(uintptr_t) != 0)
    {
        return WalkEnd::Cut;
    }
    return WalkEnd::Filled;
}

inline uintptr_t LinkOf(uintptr_t at)
{
    return reinterpret_cast<const uintptr_t*>(at)[0];
}

inline uintptr_t ReturnOf(uintptr_t at)
{
    return reinterpret_cast<const uintptr_t*>(at)[1];
}

// The rest of the remembered walk where its quick case (the same chain as last time, to the same end) does
// not hold: frame is the walk's first kept frame, top the highest address a frame can have, memoFrames the
// number of the memo's entries that hold frames. Kept apart so that the quick case does not pay for this
// part's locals.
__attribute__((noinline)) StackTracerInternal::WalkEnd WalkChangedChain(uintptr_t frame, uintptr_t top, u64* addresses,
                                                                       int count,
                                                                       StackTracerInternal::FrameChainMemo& memo,
                                                                       int memoFrames)
{
    using StackTracerInternal::FrameChainMemo;
    using StackTracerInternal::WalkEnd;
    // This walk's frames from the first one that differs from the memo's (index firstChanged) on; before it
    // the memo already holds them.
    uintptr_t frames[FrameChainMemo::kDepth];
    int firstChanged = FrameChainMemo::kDepth;
    int recorded = 0;
    int j = 0;
    WalkEnd end = WalkEnd::Filled;
    for (;;)
    {
        // The memo's frames only climb, as the chain does: the first one not below this frame is the only
        // one that can be it.
        while (j < memoFrames && memo.entries[j].frame < frame)
        {
            ++j;
        }
        uintptr_t next = 0;
        if (j < memoFrames && memo.entries[j].frame == frame)
        {
            // A frame the last walk passed: its frames above are the expected chain. Each frame's link and
            // return address are read together and the links compared all at once; the frames are kept up
            // to the first link that differs.
            const int n = count - recorded < memoFrames - j ? count - recorded : memoFrames - j;
            const FrameChainMemo::Entry* expected = memo.entries + j;
            int kept = n;
            if (!CopyReturnsComparingLinks(expected, addresses + recorded, n))
            {
                kept = 1;
                while (LinkOf(expected[kept - 1].frame) == expected[kept - 1].link)
                {
                    ++kept;
                }
            }
            if (j != recorded || kept != n)
            {
                firstChanged = recorded < firstChanged ? recorded : firstChanged;
            }
            if (recorded >= firstChanged)
            {
                for (int t = 0; t < kept; ++t)
                {
                    frames[recorded + t] = expected[t].frame;
                }
            }
            recorded += kept;
            j += kept;
            frame = expected[kept - 1].frame;
            if (recorded == count)
            {
                break;
            }
            next = LinkOf(frame);
        }
        else
        {
            firstChanged = recorded < firstChanged ? recorded : firstChanged;
            addresses[recorded] = ReturnOf(frame);
            frames[recorded] = frame;
            if (++recorded == count)
            {
                break;
            }
            next = LinkOf(frame);
        }
        end = LinkEnd(top, frame, next);
        if (end != WalkEnd::Filled)
        {
            break;
        }
        frame = next;
    }
    if (recorded < count)
    {
        addresses[recorded] = 0;
    }
    if (firstChanged < recorded)
    {
        for (int k = firstChanged; k < recorded; ++k)
        {
            memo.entries[k].frame = frames[k];
        }
        for (int k = firstChanged > 0 ? firstChanged - 1 : 0; k + 1 < recorded; ++k)
        {
            memo.entries[k].link = memo.entries[k + 1].frame;
        }
    }
    memo.frameCount = recorded;
    return end;
}
} // namespace

namespace
{
// The remembered walk, built into the allocation's capture as well as the walk's own entry point.
__attribute__((always_inline)) inline StackTracerInternal::WalkEnd WalkWithMemo(
    uintptr_t frame, uintptr_t low, uintptr_t high, u64* addresses, int skip, int count,
    StackTracerInternal::FrameChainMemo& memo)
{
    using StackTracerInternal::FrameChainMemo;
    using StackTracerInternal::IsFrameInStack;
    using StackTracerInternal::WalkEnd;
    using StackTracerInternal::WalkFrameChain;
    if (count <= 0 || count > FrameChainMemo::kDepth)
    {
        return WalkFrameChain(frame, low, high, addresses, skip, count);
    }
    if (!IsFrameInStack(frame, low, high))
    {
        addresses[0] = 0;
        return WalkEnd::Cut;
    }
    const uintptr_t top = high - 2 * sizeof(uintptr_t);
    for (int i = 0; i < skip; ++i)
    {
        const uintptr_t next = LinkOf(frame);
        const WalkEnd end = LinkEnd(top, frame, next);
        if (end != WalkEnd::Filled)
        {
            addresses[0] = 0;
            return end;
        }
        frame = next;
    }

    const int memoFrames = memo.frameCount < 0                        ? 0
                           : memo.frameCount > FrameChainMemo::kDepth ? FrameChainMemo::kDepth
                                                                      : memo.frameCount;
    // The usual case: the walk starts in the frame the last one started in, and the chain above is as it
    // was, up to the same end (or this walk's count).
    if (memoFrames > 0 && memo.entries[0].frame == frame)
    {
        const int n = count < memoFrames ? count : memoFrames;
        if (CopyReturnsComparingLinks(memo.entries, addresses, n))
        {
            const uintptr_t last = memo.entries[n - 1].frame;
            const WalkEnd end = n == count ? WalkEnd::Filled : LinkEnd(top, last, LinkOf(last));
            if (n == count || end != WalkEnd::Filled)
            {
                if (n < count)
                {
                    addresses[n] = 0;
                }
                memo.frameCount = n;
                return end;
            }
        }
        // Otherwise the chain changed or goes on further.
    }
    return WalkChangedChain(frame, top, addresses, count, memo, memoFrames);
}
} // namespace

StackTracerInternal::WalkEnd StackTracerInternal::WalkFrameChainWithMemo(uintptr_t frame, uintptr_t low,
                                                                         uintptr_t high, u64* addresses, int skip,
                                                                         int count, FrameChainMemo& memo)
{
    return WalkWithMemo(frame, low, high, addresses, skip, count, memo);
}

bool HasNoParams(const StackFrameInfo& frame)
{
    return std::memcmp(frame.params, kNoParamsMarker, sizeof(kNoParamsMarker)) == 0;
}

void SetNoParams(StackFrameInfo& frame)
{
    std::memcpy(frame.params, kNoParamsMarker, sizeof(kNoParamsMarker));
}

void InitStackTracer()
{
    u32 expected = 0;
    if (g_stackTracerInitialised.compare_exchange_strong(expected, 1))
    {
        TracerLock();
        CurrentStackBounds();
        // backtrace loads the unwinder on its first call; do that now rather than inside a report.
        void* warmUp[2];
        backtrace(warmUp, 2);
        g_stackTracerInitialised.store(2);
        return;
    }
    switch (expected)
    {
    case 1:
        while (g_stackTracerInitialised.load() != 2)
        {
            usleep(10 * 1000);
        }
        return;
    case 2:
        return;
    default:
        DEBUG_PANIC("Uninitialised variable or wierd wackiness going on, 'g_stackTracerInitialised' should be a "
                    "value from 0->2!");
        return;
    }
}

bool IsStackTracerReady()
{
    return g_stackTracerInitialised.load(std::memory_order_acquire) == 2;
}

__attribute__((noinline)) void CaptureStackTrace(StackFrameInfo* frames, int skip, int count)
{
    if (count <= 0)
    {
        return;
    }
    if (!IsStackTracerReady())
    {
        frames[0].address = 0;
        return;
    }
    // This function's own frame holds the return address into its caller, which is frame 0.
    const StackBounds& bounds = CurrentStackBounds();
    StackTracerInternal::WalkFrameChain(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)), bounds.low,
                                        bounds.high, frames, skip, count);
    // Keeps this frame on the stack while the walk reads it (no tail call).
    __asm__ volatile("" ::: "memory");
}

__attribute__((noinline)) void CaptureReturnAddresses(u64* addresses, int skip, int count)
{
    if (count <= 0)
    {
        return;
    }
    if (!IsStackTracerReady())
    {
        addresses[0] = 0;
        return;
    }
    const StackBounds& bounds = CurrentStackBounds();
    WalkWithMemo(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)), bounds.low, bounds.high, addresses, skip,
                 count, t_captureChain);
    // Keeps this frame on the stack while the walk reads it (no tail call).
    __asm__ volatile("" ::: "memory");
}

void FormatStackFrame(char* buffer, int bufferSize, const StackFrameInfo& frame)
{
    if (bufferSize < 1)
    {
        return;
    }
    buffer[0] = 0;
    if (!IsStackTracerReady() || frame.address == 0)
    {
        return;
    }
    int used = 0;
    TracerLock().Enter();
    // No line tables are read on this platform.
    AppendCut(buffer, bufferSize, &used, "(Line Not Found!):");
    Dl_info info{};
    // A return address points after its call; look up the call itself.
    const void* lookup = reinterpret_cast<const void*>(frame.address - 1);
    if (dladdr(lookup, &info) != 0 && info.dli_sname != nullptr)
    {
        int status = 0;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        const char* name = (status == 0 && demangled != nullptr) ? demangled : info.dli_sname;
        AppendCut(buffer, bufferSize, &used, "\t");
        AppendCut(buffer, bufferSize, &used, name);
        if (HasNoParams(frame))
        {
            AppendCut(buffer, bufferSize, &used, "( --Params Not Available-- )\n");
        }
        else
        {
            char params[128];
            std::snprintf(params, sizeof(params), "(0x%08llx, 0x%08llx, 0x%08llx, 0x%08llx)\n",
                          static_cast<unsigned long long>(frame.params[0]),
                          static_cast<unsigned long long>(frame.params[1]),
                          static_cast<unsigned long long>(frame.params[2]),
                          static_cast<unsigned long long>(frame.params[3]));
            AppendCut(buffer, bufferSize, &used, params);
        }
        std::free(demangled);
    }
    else
    {
        char text[96];
        std::snprintf(text, sizeof(text), "\tFailed to find symbol for address: 0x%016llX (error: 0x%x)\n",
                      static_cast<unsigned long long>(frame.address), 0u);
        AppendCut(buffer, bufferSize, &used, text);
    }
    TracerLock().Leave();
}

__attribute__((noinline)) void StackTracerInternal::CaptureWithUnwinder(StackFrameInfo* frames, int skip, int count)
{
    if (count <= 0)
    {
        return;
    }
    if (!IsStackTracerReady())
    {
        frames[0].address = 0;
        return;
    }
    // glibc's list starts inside the tracer, and where backtrace is interposed (a sanitizer's interceptor)
    // inside that as well: frame 0 is where this function returns to, wherever it lies on the list.
    const void* const caller = __builtin_return_address(0);
    void* addresses[2 * kMaxStackFrames];
    const int room = int(sizeof(addresses) / sizeof(addresses[0]));
    const int wanted = count + skip + 8 < room ? count + skip + 8 : room;
    TracerLock().Enter();
    g_unwinderUses.fetch_add(1, std::memory_order_relaxed);
    const int got = backtrace(addresses, wanted);
    TracerLock().Leave();
    int first = 0;
    while (first < got && addresses[first] != caller)
    {
        ++first;
    }
    // Not found: the unwinder could not leave the tracer, and the list is empty.
    first += skip;
    for (int i = 0; i < count; ++i)
    {
        if (first + i >= got)
        {
            ClearFrame(frames[i]);
            return;
        }
        frames[i].address = reinterpret_cast<uintptr_t>(addresses[first + i]);
        SetNoParams(frames[i]);
    }
}

u64 StackTracerInternal::UnwinderUseCount()
{
    return g_unwinderUses.load(std::memory_order_relaxed);
}

u64 GetSymbolStart(u64 address)
{
    TracerLock().Enter();
    Dl_info info{};
    u64 start = address;
    if (address != 0 && dladdr(reinterpret_cast<const void*>(address - 1), &info) != 0 && info.dli_saddr != nullptr)
    {
        start = reinterpret_cast<uintptr_t>(info.dli_saddr);
    }
    TracerLock().Leave();
    return start;
}

u64 GetModuleBase(u64)
{
    return 0;
}

__attribute__((noinline)) void PrintCallStack(u32 frameLimit)
{
    const int n = int(frameLimit < kMaxStackFrames ? frameLimit : kMaxStackFrames);
    if (n == 0 || !IsStackTracerReady())
    {
        return;
    }
    // Frame 0 is the caller's. A report is rare and should be whole: where the chain of frame pointers is
    // cut before the stack's base (library code built without them, or main's caller), the unwinder, which
    // reads unwind tables, takes the list instead.
    StackFrameInfo frames[kMaxStackFrames];
    const StackBounds& bounds = CurrentStackBounds();
    if (StackTracerInternal::WalkFrameChain(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)), bounds.low,
                                            bounds.high, frames, 0, n) == StackTracerInternal::WalkEnd::Cut)
    {
        StackTracerInternal::CaptureWithUnwinder(frames, 1, n);
    }
    char line[kStackFrameLineSize];
    for (int i = 0; i < n && frames[i].address != 0; ++i)
    {
        FormatStackFrame(line, sizeof(line), frames[i]);
        DebugPrintMessage(line);
        DebugPrint("\n");
    }
}
} // namespace Vellum
