// Test helpers for comparing what windows show: a rectangle of an X screen dump (xwd) as a picture, a box
// filter that brings a larger picture down to a smaller size, and how far two pictures lie apart.
#pragma once

#include "tests/support/xsession.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace VellumTest
{
// Pixels as red, green, blue; rows from the top.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::array<int, 3>> pixels;

    const std::array<int, 3>& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// width x height pixels of an xwd dump from its pixel (left, top); pixels outside the dump read (-1, -1, -1).
inline Picture GrabXwd(const std::string& dump, int left, int top, int width, int height)
{
    Picture picture{width, height, {}};
    picture.pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            picture.pixels.push_back(XwdPixel(dump, unsigned(left + x), unsigned(top + y))
                                         .value_or(std::array<int, 3>{-1, -1, -1}));
        }
    }
    return picture;
}

// The picture brought down to width x height by a box filter: each pixel the area-weighted mean of the source
// pixels it covers (any ratio, whole or not).
inline Picture Shrink(const Picture& source, int width, int height)
{
    Picture out{width, height, std::vector<std::array<int, 3>>(size_t(width) * size_t(height))};
    const double sx = double(source.width) / width;
    const double sy = double(source.height) / height;
    for (int y = 0; y < height; ++y)
    {
        const int v0 = int(std::floor(y * sy));
        const int v1 = std::min(source.height, int(std::ceil((y + 1) * sy)));
        for (int x = 0; x < width; ++x)
        {
            const int u0 = int(std::floor(x * sx));
            const int u1 = std::min(source.width, int(std::ceil((x + 1) * sx)));
            double sum[3] = {};
            double area = 0.0;
            for (int v = v0; v < v1; ++v)
            {
                const double h = std::min((y + 1) * sy, v + 1.0) - std::max(y * sy, double(v));
                for (int u = u0; u < u1; ++u)
                {
                    const double w = std::min((x + 1) * sx, u + 1.0) - std::max(x * sx, double(u));
                    for (int c = 0; c < 3; ++c)
                    {
                        sum[c] += source.At(u, v)[c] * w * h;
                    }
                    area += w * h;
                }
            }
            for (int c = 0; c < 3; ++c)
            {
                out.pixels[size_t(y) * size_t(width) + size_t(x)][c] = int(std::lround(sum[c] / area));
            }
        }
    }
    return out;
}

// How far two pictures of one size lie apart: the mean of every channel's difference (0 to 255), and the
// share of pixels (0 to 1) where a channel differs by more than the tolerance.
struct Difference
{
    double mean = 0.0;
    double beyondTolerance = 0.0;
};
inline Difference Compare(const Picture& a, const Picture& b, int tolerance)
{
    Difference d;
    size_t beyond = 0;
    const size_t count = std::min(a.pixels.size(), b.pixels.size());
    for (size_t i = 0; i < count; ++i)
    {
        int largest = 0;
        for (int c = 0; c < 3; ++c)
        {
            const int delta = std::abs(a.pixels[i][c] - b.pixels[i][c]);
            d.mean += delta;
            largest = std::max(largest, delta);
        }
        beyond += largest > tolerance ? 1 : 0;
    }
    if (count > 0)
    {
        d.mean /= 3.0 * double(count);
        d.beyondTolerance = double(beyond) / double(count);
    }
    return d;
}
} // namespace VellumTest
