// The memory tracker: live-block list, markers, queries, the <Minidump> and the leak report at exit.
#include "engine/memory/memorytracker.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/memorytracker_internal.h"
#include "engine/memory/processbarrier.h"
#include "engine/types/stringformat.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <sched.h>
#include <vector>

namespace Vellum
{
using namespace MemoryInternal;

namespace
{
constexpr int kDumpLineSize = 1024;
constexpr int kDescriptionSize = 10240;

// Copies text with the XML special characters escaped and line breaks dropped. As in the engine's other
// escaping, one unit of the count goes per source character and copying stops when it falls to 10; the
// output is also kept inside its buffer.
void EscapeXml(char* out, int outSize, const char* text)
{
    int count = kDescriptionSize;
    int used = 0;
    for (const char* p = text; *p != 0 && count > 10; ++p, --count)
    {
        const char* replacement = nullptr;
        switch (*p)
        {
        case '\r':
        case '\n':
            continue;
        case '\'': replacement = "&apos;"; break;
        case '"': replacement = "&quot;"; break;
        case '&': replacement = "&amp;"; break;
        case '<': replacement = "&lt;"; break;
        case '>': replacement = "&gt;"; break;
        default: break;
        }
        const int length = replacement != nullptr ? int(std::strlen(replacement)) : 1;
        if (used + length >= outSize)
        {
            break;
        }
        if (replacement != nullptr)
        {
            std::memcpy(out + used, replacement, size_t(length));
        }
        else
        {
            out[used] = *p;
        }
        used += length;
    }
    out[used] = 0;
}

template <typename... Args>
void PrintDumpLine(const char* format, const Args&... args)
{
    char line[kDumpLineSize];
    FormatBuffer buffer{line, sizeof(line)};
    FormatString(buffer, format, args...);
    TerminateFormatBuffer(buffer);
    DebugPrint(line);
    DebugPrint("\n");
}

const void* AsAddress(u64 value)
{
    return reinterpret_cast<const void*>(uintptr_t(value));
}

// Which blocks are the program's own. A block belongs to the code that asked for it: the first recorded
// frame outside the C++ runtime library (whose string and container code allocates on its callers' behalf).
// Blocks that a library asked for itself (a GL driver's compiler, the runtime's own start-up) are the
// library's to keep until exit and are not the program's leaks.
struct BlockOwners
{
    const void* program = nullptr;
    const void* runtime = nullptr;
};

const void* ImageBase(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

BlockOwners FindBlockOwners()
{
    BlockOwners owners;
    owners.program = ImageBase(reinterpret_cast<const void*>(&MemoryTracker::GetInstance));
    owners.runtime = ImageBase(reinterpret_cast<const void*>(&std::terminate));
    return owners;
}

// Whether the frame's function is the standard library's own code instantiated into the program (a
// string's or container's template member): such code allocates on its caller's behalf like the runtime's,
// and a library that calls it through the program's exported copy is still the caller.
bool IsStandardLibraryFrame(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_sname == nullptr)
    {
        return false;
    }
    const char* name = info.dli_sname;
    return std::strncmp(name, "_ZNSt", 5) == 0 || std::strncmp(name, "_ZNKSt", 6) == 0 ||
           std::strncmp(name, "_ZSt", 4) == 0;
}

bool IsProgramBlock(const Block* block, const BlockOwners& owners)
{
    for (u32 i = 0; i < kBlockStackDepth && block->returnAddresses[i] != 0; ++i)
    {
        const void* frame = reinterpret_cast<const void*>(uintptr_t(block->returnAddresses[i] - 1));
        const void* base = ImageBase(frame);
        if (base == owners.runtime && owners.runtime != owners.program)
        {
            continue;
        }
        if (base == owners.program && IsStandardLibraryFrame(frame))
        {
            continue;
        }
        return base == owners.program;
    }
    return false;
}
} // namespace

namespace MemoryInternal
{
void PrintDump(const Block* const* blocks, size_t count, u32 firstMarker, u32 lastMarker)
{
    DebugPrint("<Minidump>");
    DebugPrint("\n");
    static char description[kDescriptionSize];
    static char escaped[kDescriptionSize];
    for (size_t b = 0; b < count; ++b)
    {
        const Block* block = blocks[b];
        if (block->markerId < firstMarker || block->markerId > lastMarker)
        {
            continue;
        }
        PrintDumpLine("\t<Block size=\"{0}\" address=\"{1}\" marker_id=\"{2}\">", block->size,
                      static_cast<const void*>(block), block->markerId);
        PrintDumpLine("\t\t<Callstack>");
        for (u32 i = 0; i < kBlockStackDepth && block->returnAddresses[i] != 0; ++i)
        {
            const u64 address = block->returnAddresses[i];
            PrintDumpLine("\t\t\t<Function address=\"{0}\" function_start=\"{1}\" module_base=\"{2}\">",
                          AsAddress(address), AsAddress(GetSymbolStart(address)),
                          AsAddress(GetModuleBase(address)));
            StackFrameInfo frame{address, {0, 0, 0, 0}};
            std::memcpy(description, "\t\t\t\t", 4);
            FormatStackFrame(description + 4, kDescriptionSize - 4, frame);
            EscapeXml(escaped, kDescriptionSize, description);
            DebugPrint(escaped);
            DebugPrint("\n");
            PrintDumpLine("\t\t\t</Function>");
        }
        PrintDumpLine("\t\t</Callstack>");
        PrintDumpLine("\t</Block>");
    }
    DebugPrint("</Minidump>");
    DebugPrint("\n");
}
} // namespace MemoryInternal

namespace
{
// The block header's last word: the low half is how far the header lies from the start of its system
// block, the high half the number of the list that holds the block (0: none).
constexpr u64 kOffsetMask = 0xFFFFFFFFu;

u32 ListIdOf(const Block* header)
{
    return u32(header->systemOffset >> 32);
}

// Whether the listings' side runs a process-wide barrier; without one every list update pays a full fence
// instead.
std::atomic<bool> g_processBarrier{false};

inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// The owner's side of a list update. Marks the list busy, then looks for a listing: the order of the two
// is kept by the listing's process-wide barrier (or, without one, by a full fence here).
inline void EnterList(MemoryTracker::ThreadList& list, bool listingsBarrier)
{
    for (;;)
    {
        list.busy.store(1, std::memory_order_relaxed);
        if (listingsBarrier)
        {
            std::atomic_signal_fence(std::memory_order_seq_cst);
        }
        else
        {
            std::atomic_thread_fence(std::memory_order_seq_cst);
        }
        if (list.stopped.load(std::memory_order_acquire) == 0)
        {
            return;
        }
        list.busy.store(0, std::memory_order_release);
        for (int spins = 0; list.stopped.load(std::memory_order_acquire) != 0; ++spins)
        {
            if (spins < 64)
            {
                Pause();
            }
            else
            {
                sched_yield();
            }
        }
    }
}

inline void LeaveList(MemoryTracker::ThreadList& list)
{
    list.busy.store(0, std::memory_order_release);
}

inline void Link(MemoryTracker::ThreadList& list, Block* header)
{
    header->systemOffset = (header->systemOffset & kOffsetMask) | (u64(list.id) << 32);
    header->previous = &list.live;
    header->next = list.live.next;
    list.live.next->previous = header;
    list.live.next = header;
    ++list.count;
}

inline void Unlink(MemoryTracker::ThreadList& list, Block* header)
{
    header->next->previous = header->previous;
    header->previous->next = header->next;
    header->previous = nullptr;
    header->next = nullptr;
    header->systemOffset &= kOffsetMask;
    --list.count;
}

// Takes the blocks other threads freed out of the list and gives them back to the system heap; by the
// list's thread inside an update, or by whoever holds the list otherwise.
void TakeRemoteFrees(MemoryTracker::ThreadList& list)
{
    if (list.remoteFrees.load(std::memory_order_relaxed) == nullptr)
    {
        return;
    }
    Block* block = list.remoteFrees.exchange(nullptr, std::memory_order_acquire);
    while (block != nullptr)
    {
        Block* next = reinterpret_cast<Block*>(uintptr_t(block->returnAddresses[0]));
        Unlink(list, block);
        std::free(reinterpret_cast<unsigned char*>(block) - (block->systemOffset & kOffsetMask));
        block = next;
    }
}

// The calling thread's list; gives it up when the thread ends.
struct ThreadListHolder
{
    MemoryTracker::ThreadList* list = nullptr;
    bool ended = false;
    ~ThreadListHolder()
    {
        ended = true;
        if (list != nullptr && g_tracking.load())
        {
            MemoryTracker::GetInstance().ReleaseThreadList(list);
        }
        list = nullptr;
    }
};
thread_local ThreadListHolder t_list;
} // namespace

MemoryTracker::MemoryTracker()
{
    m_shared.live.previous = &m_shared.live;
    m_shared.live.next = &m_shared.live;
    m_shared.id = 1;
    m_lists[0].store(&m_shared);
    m_listCount.store(1);
    g_processBarrier.store(RegisterProcessBarrier());
    g_tracking.store(true);
    InitStackTracer();
}

MemoryTracker::~MemoryTracker()
{
    BlockList leaks;
    if (g_leakReport.load())
    {
        StopAll();
        leaks.resize(CountBlocks());
        leaks.resize(CollectBlocks(leaks.data(), 0, 0xFFFFFFFF));
        ResumeAll();
        const BlockOwners owners = FindBlockOwners();
        leaks.erase(std::remove_if(leaks.begin(), leaks.end(),
                                   [&owners](const Block* block) { return !IsProgramBlock(block, owners); }),
                    leaks.end());
    }
    // Nothing is tracked from here on: the report's own allocations must not change the list it prints.
    g_tracking.store(false);
    if (!leaks.empty())
    {
        u32 total = 0;
        for (const Block* block : leaks)
        {
            total += block->size;
        }
        DEBUG_PANIC("%i Leaks detected totaling %i bytes, dumping stack traces to LOG", u32(leaks.size()), total);
        PrintDump(leaks.data(), leaks.size(), 0, 0xFFFFFFFF);
    }
}

MemoryTracker::ThreadList* MemoryTracker::ListOfThisThread()
{
    ThreadListHolder& holder = t_list;
    if (holder.list != nullptr || holder.ended)
    {
        return holder.list;
    }
    m_registryLock.lock();
    const u32 lists = m_listCount.load(std::memory_order_relaxed);
    ThreadList* list = nullptr;
    // A list whose thread has ended is taken over with the blocks still in it.
    for (u32 i = 1; i < lists && list == nullptr; ++i)
    {
        ThreadList* candidate = m_lists[i].load(std::memory_order_relaxed);
        if (!candidate->owned.load(std::memory_order_relaxed))
        {
            list = candidate;
        }
    }
    if (list == nullptr && lists < kMaxLists)
    {
        void* memory = std::aligned_alloc(alignof(ThreadList), sizeof(ThreadList));
        if (memory != nullptr)
        {
            list = new (memory) ThreadList();
            list->live.previous = &list->live;
            list->live.next = &list->live;
            list->id = lists + 1;
            m_lists[lists].store(list, std::memory_order_release);
            m_listCount.store(lists + 1, std::memory_order_release);
        }
    }
    if (list != nullptr)
    {
        list->owned.store(true, std::memory_order_release);
        TakeRemoteFrees(*list);
    }
    m_registryLock.unlock();
    holder.list = list;
    return list;
}

void MemoryTracker::ReleaseThreadList(ThreadList* list)
{
    m_registryLock.lock();
    TakeRemoteFrees(*list);
    list->owned.store(false, std::memory_order_release);
    m_registryLock.unlock();
}

void MemoryTracker::StopAll()
{
    m_registryLock.lock();
    const u32 lists = m_listCount.load(std::memory_order_relaxed);
    for (u32 i = 0; i < lists; ++i)
    {
        m_lists[i].load(std::memory_order_relaxed)->stopped.store(1, std::memory_order_relaxed);
    }
    // Every thread has now either seen its list stopped or made its busy mark visible here.
    ProcessBarrier();
    for (u32 i = 0; i < lists; ++i)
    {
        ThreadList& list = *m_lists[i].load(std::memory_order_relaxed);
        while (list.busy.load(std::memory_order_acquire) != 0)
        {
            Pause();
        }
        TakeRemoteFrees(list);
    }
}

void MemoryTracker::ResumeAll()
{
    const u32 lists = m_listCount.load(std::memory_order_relaxed);
    for (u32 i = 0; i < lists; ++i)
    {
        m_lists[i].load(std::memory_order_relaxed)->stopped.store(0, std::memory_order_release);
    }
    m_registryLock.unlock();
}

size_t MemoryTracker::CountBlocks() const
{
    size_t count = 0;
    const u32 lists = m_listCount.load(std::memory_order_relaxed);
    for (u32 i = 0; i < lists; ++i)
    {
        count += m_lists[i].load(std::memory_order_relaxed)->count;
    }
    return count;
}

size_t MemoryTracker::CollectBlocks(Block** out, u32 firstMarker, u32 lastMarker) const
{
    size_t n = 0;
    const u32 lists = m_listCount.load(std::memory_order_relaxed);
    for (u32 i = 0; i < lists; ++i)
    {
        const ThreadList& list = *m_lists[i].load(std::memory_order_relaxed);
        for (Block* block = list.live.next; block != &list.live; block = block->next)
        {
            if (block->markerId >= firstMarker && block->markerId <= lastMarker)
            {
                out[n++] = block;
            }
        }
    }
    std::sort(out, out + n);
    return n;
}

__attribute__((noinline)) void MemoryTracker::AddBlock(Block* header, u32 size)
{
    if (!g_tracking.load())
    {
        return;
    }
    header->size = size;
    header->markerId = s_disableMarkers.load() != 0 ? 0 : m_currentMarker;
    // Leaves out AddBlock and the allocation function, so the list starts in the caller of operator new. What
    // lies after the list's end mark is not part of it: every reader stops at the first 0.
    CaptureReturnAddresses(header->returnAddresses, 2, kBlockStackDepth);
    if (ThreadList* list = ListOfThisThread())
    {
        EnterList(*list, g_processBarrier.load(std::memory_order_relaxed));
        TakeRemoteFrees(*list);
        Link(*list, header);
        LeaveList(*list);
        return;
    }
    m_registryLock.lock();
    Link(m_shared, header);
    m_registryLock.unlock();
}

bool MemoryTracker::RemoveBlock(Block* header)
{
    // A block that is in no list (allocated while nothing was tracked) is left alone.
    const u32 id = ListIdOf(header);
    if (!g_tracking.load() || id == 0 || id > m_listCount.load(std::memory_order_acquire))
    {
        return true;
    }
    ThreadList& list = *m_lists[id - 1].load(std::memory_order_acquire);
    if (&list == t_list.list)
    {
        EnterList(list, g_processBarrier.load(std::memory_order_relaxed));
        TakeRemoteFrees(list);
        Unlink(list, header);
        LeaveList(list);
        return true;
    }
    if (!list.owned.load(std::memory_order_acquire))
    {
        m_registryLock.lock();
        if (!list.owned.load(std::memory_order_relaxed))
        {
            TakeRemoteFrees(list);
            Unlink(list, header);
            m_registryLock.unlock();
            return true;
        }
        m_registryLock.unlock();
    }
    // Another live thread's list: that thread takes it out at its next update.
    Block* head = list.remoteFrees.load(std::memory_order_relaxed);
    do
    {
        header->returnAddresses[0] = u64(reinterpret_cast<uintptr_t>(head));
    } while (!list.remoteFrees.compare_exchange_weak(head, header, std::memory_order_release,
                                                     std::memory_order_relaxed));
    return false;
}

u32 MemoryTracker::PushMarker()
{
    return ++m_currentMarker;
}

void MemoryTracker::ReleaseMarker(u32 markerID, bool dump)
{
    DEBUG_ASSERT_MSG(markerID <= m_currentMarker, "Specified marker has already been released, you must release "
                                                  "markers in order (though it is fine to skip some)!");
    if (markerID == 0)
    {
        DEBUG_ASSERT_MSG(markerID > 0, "Can't release the '0' marker!");
        return;
    }
    if (dump)
    {
        Dump(markerID, 0xFFFFFFFF);
    }
    ClearMarkers(markerID);
    m_currentMarker = markerID - 1;
}

void MemoryTracker::ClearMarkers(u32 markerID)
{
    if (!g_tracking.load())
    {
        return;
    }
    StopAll();
    const u32 lists = m_listCount.load(std::memory_order_relaxed);
    for (u32 i = 0; i < lists; ++i)
    {
        ThreadList& list = *m_lists[i].load(std::memory_order_relaxed);
        for (Block* block = list.live.next; block != &list.live; block = block->next)
        {
            if (block->markerId >= markerID)
            {
                block->markerId = 0;
            }
        }
    }
    ResumeAll();
}

MemoryBlockInfo* MemoryTracker::GetBlocks(u32& count, u32 firstMarker, u32 lastMarker)
{
    if (!g_tracking.load())
    {
        return nullptr;
    }
    StopAll();
    const size_t live = CountBlocks();
    Block** sorted = live != 0 ? static_cast<Block**>(std::malloc(live * sizeof(Block*))) : nullptr;
    const size_t matching = sorted != nullptr ? CollectBlocks(sorted, firstMarker, lastMarker) : 0;
    MemoryBlockInfo* result =
        matching != 0 ? static_cast<MemoryBlockInfo*>(std::malloc(matching * sizeof(MemoryBlockInfo))) : nullptr;
    // None match, or the system heap could not supply the arrays: the result is null.
    count = result != nullptr ? u32(matching) : 0;
    for (u32 i = 0; i < count; ++i)
    {
        const Block* block = sorted[i];
        MemoryBlockInfo& info = result[i];
        info.pointer = const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(block)) + kBlockHeaderSize;
        info.size = block->size;
        bool ended = false;
        for (u32 f = 0; f < kBlockStackDepth; ++f)
        {
            ended = ended || block->returnAddresses[f] == 0;
            info.frames[f] = StackFrameInfo{ended ? 0 : block->returnAddresses[f], {0, 0, 0, 0}};
        }
    }
    ResumeAll();
    std::free(sorted);
    return result;
}

void MemoryTracker::Dump(u32 firstMarker, u32 lastMarker)
{
    if (!g_tracking.load())
    {
        return;
    }
    // Snapshot the lists so that allocations made while printing do not disturb the walk. The snapshot's
    // memory comes from the system heap, so taking it inside the stop is safe.
    StopAll();
    BlockList blocks(CountBlocks());
    blocks.resize(CollectBlocks(blocks.data(), firstMarker, lastMarker));
    ResumeAll();
    PrintDump(blocks.data(), blocks.size(), firstMarker, lastMarker);
}

u32 MemoryTracker::GetBlockCount()
{
    if (!g_tracking.load())
    {
        return 0;
    }
    StopAll();
    const u32 count = u32(CountBlocks());
    ResumeAll();
    return count;
}
} // namespace Vellum
