// The stack heap: block headers, guard words, marks and the heap report.
#include "engine/memory/stackheap.h"

#include "engine/debug/debugreport.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace Vellum
{
namespace
{
struct StackHeapBlock
{
    u32 blockSize; // the whole block: header, guard areas and data
    u32 spare;
    const char* owner;
};
static_assert(sizeof(StackHeapBlock) == kStackHeapHeaderSize);
static_assert(kStackHeapGuardSize / 2 % 16 == 0, "guard areas keep data 16-byte aligned");

constexpr std::align_val_t kBufferAlignment{16};
constexpr u32 kGuardAreaSize = kStackHeapGuardSize / 2;

u64 RoundUp(u64 value, u64 granule)
{
    return (value + granule - 1) / granule * granule;
}

void FillGuardArea(u8* area)
{
    for (u32 offset = 0; offset < kGuardAreaSize; offset += 4)
    {
        std::memcpy(area + offset, &kStackHeapGuardWord, 4);
    }
}

bool IsGuardAreaIntact(const u8* area)
{
    for (u32 offset = 0; offset < kGuardAreaSize; offset += 4)
    {
        u32 word;
        std::memcpy(&word, area + offset, 4);
        if (word != kStackHeapGuardWord)
        {
            return false;
        }
    }
    return true;
}

// Each report text is followed by a line break of its own.
void PrintText(const char* text)
{
    DebugPrintMessage(text);
    DebugPrintMessage("\n");
}

template <typename... Args> void PrintValues(const char* printfFormat, const Args&... args)
{
    DebugPrintf(printfFormat, args...);
    DebugPrintMessage("\n");
}
} // namespace

StackHeap::StackHeap(u32 size, bool liteMode)
    : m_index(0), m_marks{}, m_guardSize(0), m_liteMode(liteMode ? 1 : 0)
{
    if (size < kStackHeapMinSize)
    {
        DEBUG_PANIC("Requested stack heap size of %i bytes is too small.\nThe minimum size is %i", size,
                    kStackHeapMinSize);
    }
    // The largest size that still rounds up inside 32 bits.
    const u64 rounded = RoundUp(size, kStackHeapGranule);
    m_size = rounded > 0xFFFFFFFFull ? 0xFFFFFFFFu / kStackHeapGranule * kStackHeapGranule : u32(rounded);
    m_buffer = static_cast<u8*>(::operator new[](m_size, kBufferAlignment));
    m_top = m_buffer;
    m_end = m_buffer + m_size;
}

StackHeap::~StackHeap()
{
    ::operator delete[](m_buffer, kBufferAlignment);
}

void* StackHeap::Alloc(u32 size, const char* owner)
{
    if (size == 0)
    {
        DEBUG_PANIC("A stack heap cannot allocate a zero sized block.");
    }
    const u64 dataSize = RoundUp(size, kStackHeapGranule);
    const u64 room = u64(m_end - m_top);
    if (m_liteMode != 0)
    {
        if (dataSize >= room)
        {
            return nullptr;
        }
        u8* data = m_top;
        m_top += dataSize;
        return data;
    }

    const u64 needed = kStackHeapHeaderSize + m_guardSize + dataSize;
    if (needed >= room)
    {
        DebugPrintMessage("ERROR!!\n");
        DebugPrintMessage("\n");
        PrintStats(true);
        return nullptr;
    }
    StackHeapBlock* block = reinterpret_cast<StackHeapBlock*>(m_top);
    block->blockSize = u32(needed);
    block->spare = 0;
    block->owner = owner;
    if (m_guardSize != 0)
    {
        FillGuardArea(m_top + kStackHeapHeaderSize);
        FillGuardArea(m_top + needed - kGuardAreaSize);
    }
    u8* data = m_top + kStackHeapHeaderSize + m_guardSize / 2;
    m_top += needed;
    return data;
}

void StackHeap::PushMark()
{
    DEBUG_ASSERT(m_index < SH_STACK_SIZE);
    if (m_index >= SH_STACK_SIZE)
    {
        return;
    }
    m_marks[m_index] = m_top;
    ++m_index;
}

void StackHeap::PopMark()
{
    if (m_index <= 0)
    {
        m_top = m_buffer;
        m_index = 0;
        return;
    }
    --m_index;
    m_top = m_marks[m_index];
}

void StackHeap::Reset()
{
    m_top = m_buffer;
    m_index = 0;
}

u32 StackHeap::GetFreeSize() const
{
    return u32(m_end - m_top);
}

void StackHeap::EnableBoundsCheck(bool enable)
{
    if (m_top != m_buffer || m_liteMode != 0)
    {
        DEBUG_WARNING("You can only enable bounds checking when a stack heap is empty.");
        return;
    }
    m_guardSize = enable ? u16(kStackHeapGuardSize) : u16(0);
}

void StackHeap::CheckBounds() const
{
    if (m_guardSize == 0 || m_liteMode != 0)
    {
        return;
    }
    const u8* block = m_buffer;
    while (block < m_top)
    {
        const u32 blockSize = reinterpret_cast<const StackHeapBlock*>(block)->blockSize;
        // An underrun of the previous block can reach this header: a size that does not fit ends the walk.
        if (blockSize < kStackHeapHeaderSize + m_guardSize || blockSize > u64(m_top - block))
        {
            DEBUG_PANIC("Bounds check failed at block start.");
            return;
        }
        if (!IsGuardAreaIntact(block + kStackHeapHeaderSize))
        {
            DEBUG_PANIC("Bounds check failed at block start.");
        }
        if (!IsGuardAreaIntact(block + blockSize - kGuardAreaSize))
        {
            DEBUG_PANIC("Bounds check failed at block end.");
        }
        block += blockSize;
    }
}

bool StackHeap::IsValidBlock(const void* pointer) const
{
    if (pointer == nullptr || m_liteMode != 0)
    {
        return false;
    }
    const u8* candidate = static_cast<const u8*>(pointer) - kStackHeapHeaderSize - m_guardSize / 2;
    if (static_cast<const u8*>(pointer) < m_buffer + kStackHeapHeaderSize + m_guardSize / 2 ||
        candidate >= m_end)
    {
        return false;
    }
    const u8* block = m_buffer;
    while (block < m_top)
    {
        if (block == candidate)
        {
            return true;
        }
        const u32 blockSize = reinterpret_cast<const StackHeapBlock*>(block)->blockSize;
        if (blockSize == 0 || blockSize > u64(m_top - block))
        {
            return false;
        }
        block += blockSize;
    }
    return false;
}

void StackHeap::PrintStats(bool listBlocks) const
{
    PrintText(
        "\nStack heap: =============================================================================\n");
    s32 blocksUsed = 0;
    if (listBlocks)
    {
        if (m_liteMode != 0)
        {
            PrintText("(heap in lite mode, no block info)\n");
        }
        else
        {
            PrintText("\n");
            const u8* block = m_buffer;
            while (block < m_top)
            {
                const StackHeapBlock* header = reinterpret_cast<const StackHeapBlock*>(block);
                if (header->blockSize < kStackHeapHeaderSize + m_guardSize ||
                    header->blockSize > u64(m_top - block))
                {
                    break;
                }
                const u8* data = block + kStackHeapHeaderSize + m_guardSize / 2;
                const u32 dataSize = header->blockSize - m_guardSize - kStackHeapHeaderSize;
                PrintValues("Start: %08x, Block size: %06i, Data size: %06i, Func: %s\n",
                            u64(reinterpret_cast<std::uintptr_t>(data)), header->blockSize, dataSize,
                            header->owner != nullptr ? header->owner : "Unknown");
                ++blocksUsed;
                block += header->blockSize;
            }
        }
    }
    const u32 freeSize = GetFreeSize();
    const u32 usedSize = m_size - freeSize;
    PrintText("\n");
    PrintValues("Marks placed : %i\n", m_index);
    PrintValues("Blocks used  : %i\n", blocksUsed);
    PrintValues("Bounds check : %s\n", m_guardSize != 0 ? "true" : "false");
    PrintValues("Heap size    : %i K and %i bytes.\n", m_size / 1024, m_size % 1024);
    PrintValues("Used memory  : %i K and %i bytes.\n", usedSize / 1024, usedSize % 1024);
    PrintValues("Free memory  : %i K and %i bytes.\n", freeSize / 1024, freeSize % 1024);
    PrintText("=========================================================================================\n");
}
} // namespace Vellum
