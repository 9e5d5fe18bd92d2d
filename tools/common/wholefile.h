// Whole-file reads and writes on the host's disk for the command-line data tools (not the engine's file
// layer: the tools take paths as the user types them).
#pragma once

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ToolCommon
{
// The file's bytes into bytes (replacing what it held). False when the file cannot be opened or read.
inline bool ReadWholeFile(const std::string& path, std::vector<char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Creates or replaces the file with size bytes of data. The bytes go to a temporary file beside it that
// replaces it only once fully written, so a failed write leaves the old file (or none), never half a file.
// False when it cannot be written.
inline bool WriteWholeFile(const std::string& path, const void* data, size_t size)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
        {
            return false;
        }
        out.write(static_cast<const char*>(data), std::streamsize(size));
        out.close();
        if (out.fail())
        {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
} // namespace ToolCommon
