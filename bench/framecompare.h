// Benchmark helper: comparing the picture a benchmark drew with its peer's, each saved by its own process as
// raw RGBA bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace FrameCompare
{
// The file's bytes; empty when it cannot be read.
inline std::vector<unsigned char> ReadFrameFile(const std::string& path)
{
    std::vector<unsigned char> data;
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        unsigned char buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        {
            data.insert(data.end(), buffer, buffer + got);
        }
        std::fclose(file);
    }
    return data;
}

// The share of RGBA pixels whose colour channels all lie within tolerance of the other picture's; 0 when the
// pictures differ in size or are empty.
inline double Agreement(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                        int tolerance)
{
    if (a.size() != b.size() || a.empty())
    {
        return 0.0;
    }
    size_t same = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
    {
        bool near = true;
        for (size_t c = 0; c < 3; ++c)
        {
            near = near && std::abs(int(a[i + c]) - int(b[i + c])) <= tolerance;
        }
        same += near ? 1 : 0;
    }
    return double(same) / double(a.size() / 4);
}
} // namespace FrameCompare
