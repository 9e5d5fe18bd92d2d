// Open-file handles: registration with the owning file system, and the XML scramble table.
#include "engine/file/ifile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/ifilesystem.h"

#include <array>
#include <cstddef>

namespace Vellum
{
namespace
{
// Runs a 32-bit xorshift from a fixed seed and keeps the top byte of each state. Changing the
// seed, a shift or their order would make existing scrambled files unreadable.
constexpr std::array<u8, kScrambleTableSize> MakeScrambleTable()
{
    std::array<u8, kScrambleTableSize> table{};
    u32 state = 0x2545F491u;
    for (u32 i = 0; i < kScrambleTableSize; ++i)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        table[i] = u8(state >> 24);
    }
    return table;
}

constexpr std::array<u8, kScrambleTableSize> kScrambleTable = MakeScrambleTable();
} // namespace

u8 ScrambleByte(u32 position)
{
    // Position 254 takes the last entry and 255 wraps to entry 0; the period is not a power of
    // two, so a mask cannot replace the modulo.
    return kScrambleTable[position % kScrambleTableSize];
}

IFile::IFile(IFileSystem* parent) : m_parent(parent)
{
    DEBUG_ASSERT_MSG(parent != NULL, "Invalid IFileSystem parent passed to IFile constructor.");
    if (m_parent != nullptr)
    {
        m_parent->RegisterIFile(this);
    }
}

IFile::~IFile()
{
    if (m_parent != nullptr)
    {
        // Skipped when ~IFileSystem ran first and nulled m_parent.
        m_parent->DeregisterIFile(this);
    }
}

bool IFile::WriteScrambled(const void* src, u32 len)
{
    (void)src;
    (void)len;
    DEBUG_PANIC("Not implemented for this filesystem");
    return false;
}
} // namespace Vellum
