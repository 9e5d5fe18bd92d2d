// The stack heap: block headers, guard words, marks and the heap report.
#include "engine/memory/stackheap.h"

#include "engine/memory/heaputilities_internal.h"

#include "engine/debug/debugreport.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace Vellum
{
namespace
{
// Sits in front of each block in normal mode; lite-mode blocks have none. Blocks lie back to back
// from m_buffer to m_top, so adding blockSize to one header's address gives the next, which is how
// CheckBounds, IsValidBlock and PrintStats walk the heap.
struct StackHeapBlock
{
    u32 blockSize; // the whole block: header, guard areas and data
    u32 spare;
    const char* owner;
};
static_assert(sizeof(StackHeapBlock) == kStackHeapHeaderSize);
static_assert(kStackHeapGuardSize / 2 % 16 == 0, "guard areas keep data 16-byte aligned");

// The constructor's new[] and the destructor's delete[] must both use this alignment, as aligned
// memory has to go back through the matching form.
constexpr std::align_val_t kBufferAlignment{16};
constexpr u32 kGuardAreaSize = kStackHeapGuardSize / 2;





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
    const u64 rounded = HeapInternal::RoundUp(size, kStackHeapGranule);
    // Sizes above 0xFFFFFFF0 would round to 2^32 and become 0 in 32 bits, so they are cut to
    // 0xFFFFFFF0; a size of 100 becomes 112.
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
    const u64 dataSize = HeapInternal::RoundUp(size, kStackHeapGranule);
    const u64 room = u64(m_end - m_top);
    if (m_liteMode != 0)
    {
        // Equality is refused too, so an allocation leaves m_top below m_end: a lite heap of 64
        // bytes can serve 48 bytes but not 64.
        if (dataSize >= room)
        {
            return nullptr;
        }
        u8* data = m_top;
        m_top += dataSize;
        return data;
    }

    // With guards, 20 bytes round to 32 and need 16 + 32 + 32 = 80: header at 0, front guard at
    // 16, data at 32, back guard at 64. The sum is 64-bit, so a request near 4 GB cannot wrap and
    // pass the test below.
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
        HeapInternal::FillGuardWords(m_top + kStackHeapHeaderSize, kGuardAreaSize, kStackHeapGuardWord);
        HeapInternal::FillGuardWords(m_top + needed - kGuardAreaSize, kGuardAreaSize, kStackHeapGuardWord);
    }
    u8* data = m_top + kStackHeapHeaderSize + m_guardSize / 2;
    m_top += needed;
    return data;
}

void StackHeap::PushMark()
{
    DEBUG_ASSERT(m_index < SH_STACK_SIZE);
    // Keeps the write inside m_marks when execution goes on after the assert.
    if (m_index >= SH_STACK_SIZE)
    {
        return;
    }
    m_marks[m_index] = m_top;
    ++m_index;
}

// Marks nest: with marks at offsets 0 and 80 and the top at 128, the first pop returns to 80 and
// the second to 0. No destructors run, so objects in the released part must be finished with
// before the call.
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

// Raw bytes, out of which headers, guards and rounding still come; the largest request that
// succeeds is smaller.
u32 StackHeap::GetFreeSize() const
{
    return u32(m_end - m_top);
}

void StackHeap::EnableBoundsCheck(bool enable)
{
    // The guard size is kept once for the whole heap, not per block, so changing it with blocks in
    // place would shift where their data and guards are expected.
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
            // Without a usable size the next header cannot be found, so the walk stops here;
            // damaged guard words below leave the size usable and the walk goes on.
            DEBUG_PANIC("Bounds check failed at block start.");
            return;
        }
        if (!HeapInternal::AreGuardWordsIntact(block + kStackHeapHeaderSize, kGuardAreaSize, kStackHeapGuardWord))
        {
            DEBUG_PANIC("Bounds check failed at block start.");
        }
        if (!HeapInternal::AreGuardWordsIntact(block + blockSize - kGuardAreaSize, kGuardAreaSize, kStackHeapGuardWord))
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
    // The header address that pointer would have if it were block data; it is only compared, not
    // read.
    const u8* candidate = static_cast<const u8*>(pointer) - kStackHeapHeaderSize - m_guardSize / 2;
    if (static_cast<const u8*>(pointer) < m_buffer + kStackHeapHeaderSize + m_guardSize / 2 ||
        candidate >= m_end)
    {
        return false;
    }
    const u8* block = m_buffer;
    while (block < m_top)
    {
        // Only an exact match counts, so a pointer into the middle of a block, or at or above
        // m_top, gives false.
        if (block == candidate)
        {
            return true;
        }
        const u32 blockSize = reinterpret_cast<const StackHeapBlock*>(block)->blockSize;
        // A size of 0 would keep the loop on the same block forever.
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
    HeapInternal::PrintReportLine(
        "\nStack heap: =============================================================================\n");
    // Stays 0 unless the blocks are listed, as only the walk counts them.
    s32 blocksUsed = 0;
    if (listBlocks)
    {
        if (m_liteMode != 0)
        {
            HeapInternal::PrintReportLine("(heap in lite mode, no block info)\n");
        }
        else
        {
            HeapInternal::PrintReportLine("\n");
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
                // The rounded size, not the requested one: a 20-byte request shows as 32.
                const u32 dataSize = header->blockSize - m_guardSize - kStackHeapHeaderSize;
                HeapInternal::PrintReportValues("Start: %08x, Block size: %06i, Data size: %06i, Func: %s\n",
                            u64(reinterpret_cast<std::uintptr_t>(data)), header->blockSize, dataSize,
                            header->owner != nullptr ? header->owner : "Unknown");
                ++blocksUsed;
                block += header->blockSize;
            }
        }
    }
    const u32 freeSize = GetFreeSize();
    const u32 usedSize = m_size - freeSize;
    HeapInternal::PrintReportLine("\n");
    HeapInternal::PrintReportValues("Marks placed : %i\n", m_index);
    HeapInternal::PrintReportValues("Blocks used  : %i\n", blocksUsed);
    HeapInternal::PrintReportValues("Bounds check : %s\n", m_guardSize != 0 ? "true" : "false");
    HeapInternal::PrintReportValues("Heap size    : %i K and %i bytes.\n", m_size / 1024, m_size % 1024);
    HeapInternal::PrintReportValues("Used memory  : %i K and %i bytes.\n", usedSize / 1024, usedSize % 1024);
    HeapInternal::PrintReportValues("Free memory  : %i K and %i bytes.\n", freeSize / 1024, freeSize % 1024);
    HeapInternal::PrintReportLine("=========================================================================================\n");
}
} // namespace Vellum
