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

// Whether the colour channels of two RGBA pixels all lie within tolerance of each other.
inline bool NearPixel(const unsigned char* a, const unsigned char* b, int tolerance)
{
    for (size_t c = 0; c < 3; ++c)
    {
        if (std::abs(int(a[c]) - int(b[c])) > tolerance)
        {
            return false;
        }
    }
    return true;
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
        same += NearPixel(&a[i], &b[i], tolerance) ? 1 : 0;
    }
    return double(same) / double(a.size() / 4);
}

// The same share over the pixels where either picture is off the plain background (more than 8 levels from
// it in a channel): the drawn part of a mostly empty picture. counted receives how many such pixels there
// are; 0 when there are none or the pictures differ in size.
inline double AgreementOffBackground(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                                     int tolerance, const unsigned char background[3], size_t& counted)
{
    counted = 0;
    if (a.size() != b.size())
    {
        return 0.0;
    }
    size_t same = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
    {
        if (NearPixel(&a[i], background, 8) && NearPixel(&b[i], background, 8))
        {
            continue;
        }
        ++counted;
        same += NearPixel(&a[i], &b[i], tolerance) ? 1 : 0;
    }
    return counted > 0 ? double(same) / double(counted) : 0.0;
}
} // namespace FrameCompare
