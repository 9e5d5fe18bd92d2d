// A resource byte source over a block of memory that it owns.
#pragma once

#include "engine/file/datareader.h"

namespace Vellum
{
class MemoryDataReader : public DataReader
{
public:
    explicit MemoryDataReader(std::vector<u8> bytes) : m_bytes(std::move(bytes)) {}

    // The next min(n, bytes left) bytes.
    std::vector<u8> Read(u32 n) override;
    u32 GetRemaining() const { return u32(m_bytes.size()) - m_position; }

private:
    std::vector<u8> m_bytes;
    u32 m_position = 0;
};
} // namespace Vellum
