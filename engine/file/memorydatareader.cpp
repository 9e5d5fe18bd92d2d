// Hands out an owned block of memory piece by piece.
#include "engine/file/memorydatareader.h"

namespace Vellum
{
std::vector<u8> MemoryDataReader::Read(u32 n)
{
    const u32 count = n < GetRemaining() ? n : GetRemaining();
    std::vector<u8> bytes(m_bytes.begin() + m_position, m_bytes.begin() + m_position + count);
    m_position += count;
    return bytes;
}
} // namespace Vellum
