// A resource byte source over a file opened for reading through the engine's file systems.
#pragma once

#include "engine/file/datareader.h"
#include "engine/file/file.h"

namespace Vellum
{
// Opens the path (mode 0, any mount) on construction and closes it on destruction.
class FileDataReader : public DataReader
{
public:
    explicit FileDataReader(const char* path);
    ~FileDataReader() override = default;

    bool IsOpen() const { return m_opened; }
    // Up to n bytes from the current position (none when the file did not open or a read fails).
    std::vector<u8> Read(u32 n) override;

private:
    File m_file;
    bool m_opened;
};
} // namespace Vellum
