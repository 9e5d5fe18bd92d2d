// The memory tracker: live-block list, markers, queries, the <Minidump> and the leak report at exit.
#include "engine/memory/memorytracker.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/memorytracker_internal.h"
#include "engine/types/stringformat.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <exception>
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

MemoryTracker::MemoryTracker()
{
    m_live.previous = &m_live;
    m_live.next = &m_live;
    g_tracking.store(true);
    InitStackTracer();
}

MemoryTracker::~MemoryTracker()
{
    BlockList leaks;
    if (g_leakReport.load() && m_blockCount != 0)
    {
        m_lock.lock();
        leaks.resize(m_blockCount);
        leaks.resize(CollectBlocks(leaks.data(), 0, 0xFFFFFFFF));
        m_lock.unlock();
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

size_t MemoryTracker::CollectBlocks(Block** out, u32 firstMarker, u32 lastMarker) const
{
    size_t n = 0;
    for (Block* block = m_live.next; block != &m_live; block = block->next)
    {
        if (block->markerId >= firstMarker && block->markerId <= lastMarker)
        {
            out[n++] = block;
        }
    }
    std::sort(out, out + n);
    return n;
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
    m_lock.lock();
    for (Block* block = m_live.next; block != &m_live; block = block->next)
    {
        if (block->markerId >= markerID)
        {
            block->markerId = 0;
        }
    }
    m_lock.unlock();
}

MemoryBlockInfo* MemoryTracker::GetBlocks(u32& count, u32 firstMarker, u32 lastMarker)
{
    if (!g_tracking.load())
    {
        return nullptr;
    }
    m_lock.lock();
    size_t matching = 0;
    for (const Block* block = m_live.next; block != &m_live; block = block->next)
    {
        matching += (block->markerId >= firstMarker && block->markerId <= lastMarker) ? 1 : 0;
    }
    MemoryBlockInfo* result = nullptr;
    Block** sorted = nullptr;
    if (matching != 0)
    {
        result = static_cast<MemoryBlockInfo*>(std::malloc(matching * sizeof(MemoryBlockInfo)));
        sorted = static_cast<Block**>(std::malloc(m_blockCount * sizeof(Block*)));
    }
    if (result == nullptr || sorted == nullptr)
    {
        // None match, or the system heap could not supply the arrays.
        std::free(result);
        result = nullptr;
        count = 0;
    }
    else
    {
        count = u32(CollectBlocks(sorted, firstMarker, lastMarker));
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
    }
    m_lock.unlock();
    std::free(sorted);
    return result;
}

void MemoryTracker::Dump(u32 firstMarker, u32 lastMarker)
{
    if (!g_tracking.load())
    {
        return;
    }
    // Snapshot the list so that allocations made while printing do not disturb the walk.
    m_lock.lock();
    BlockList blocks(m_blockCount);
    blocks.resize(CollectBlocks(blocks.data(), firstMarker, lastMarker));
    m_lock.unlock();
    PrintDump(blocks.data(), blocks.size(), firstMarker, lastMarker);
}

u32 MemoryTracker::GetBlockCount()
{
    m_lock.lock();
    const u32 count = u32(m_blockCount);
    m_lock.unlock();
    return count;
}
} // namespace Vellum
