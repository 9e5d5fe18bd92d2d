// Reads resource bytes from an open File, never asking for more than the file has left.
#include "engine/file/filedatareader.h"

namespace Vellum
{
FileDataReader::FileDataReader(const char* path) : m_file(path, 0, 0), m_opened(m_file.Open(nullptr)) {}

std::vector<u8> FileDataReader::Read(u32 n)
{
    std::vector<u8> bytes;
    if (!m_opened)
    {
        return bytes;
    }
    const u32 size = m_file.GetSize();
    const u32 position = m_file.GetPosition();
    const u32 left = position <= size ? size - position : 0;
    const u32 count = n < left ? n : left;
    if (count == 0)
    {
        return bytes;
    }
    bytes.resize(count);
    if (!m_file.Read(bytes.data(), count))
    {
        bytes.clear();
    }
    return bytes;
}
} // namespace Vellum
