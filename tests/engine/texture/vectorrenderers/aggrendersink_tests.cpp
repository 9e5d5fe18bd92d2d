// Turning the premultiplied drawing buffer back to straight alpha: translucent pixels hidden among runs of
// transparent and opaque ones, repeated values, and the rectangle's limits.
#include "engine/texture/vectorrenderers/aggrendersink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Vellum;

namespace
{
constexpr u32 kWidth = 45; // not a multiple of the blocks skipped at once
constexpr u32 kHeight = 3;

struct Pixel
{
    u8 b, g, r, a;
};

// Fills row 1 with opaque and transparent pixels in turn, and everything else with a marker value.
std::vector<Pixel> MakeImage()
{
    std::vector<Pixel> image(kWidth * kHeight, Pixel{7, 8, 9, 100});
    for (u32 x = 0; x < kWidth; ++x)
        image[kWidth + x] = (x / 3) % 2 ? Pixel{10, 20, 30, 255} : Pixel{0, 0, 0, 0};
    return image;
}

u8 Straight(u8 premultiplied, u8 alpha)
{
    return u8(std::lround(std::min(255.0, premultiplied * 255.0 / alpha)));
}
} // namespace

TEST(DemultiplyImage, FindsEveryTranslucentPixelAndLeavesTheRestAlone)
{
    struct Case
    {
        const char* what;
        std::vector<u32> translucent; // columns of row 1 made translucent
    };
    const Case cases[] = {
        {"one inside a block of sixteen", {21}},
        {"first and last of the rectangle", {1, 43}},
        {"in the tail after the last whole block", {40}},
        {"a run of one value then another", {16, 17, 18, 19, 20, 22}},
    };
    for (const Case& c : cases)
    {
        std::vector<Pixel> image = MakeImage();
        for (u32 x : c.translucent)
            image[kWidth + x] = x == 22 ? Pixel{40, 50, 60, 90} : Pixel{20, 40, 64, 128};
        const std::vector<Pixel> before = image;
        DemultiplyImage(reinterpret_cast<u8*>(image.data()), kWidth, 1, 1, 43, 1);
        for (u32 i = 0; i < image.size(); ++i)
        {
            const u32 x = i % kWidth;
            const bool inside = i / kWidth == 1 && x >= 1 && x <= 43;
            const Pixel& was = before[i];
            const Pixel& now = image[i];
            SCOPED_TRACE(std::string(c.what) + ", pixel " + std::to_string(i));
            if (!inside || was.a == 0 || was.a == 255)
            {
                EXPECT_EQ(was.b, now.b);
                EXPECT_EQ(was.r, now.r);
                EXPECT_EQ(was.a, now.a);
                continue;
            }
            EXPECT_NEAR(Straight(was.b, was.a), now.b, 1);
            EXPECT_NEAR(Straight(was.g, was.a), now.g, 1);
            EXPECT_NEAR(Straight(was.r, was.a), now.r, 1);
            EXPECT_EQ(was.a, now.a);
        }
    }
}

TEST(DemultiplyImage, ClampsChannelsAboveTheirAlpha)
{
    Pixel pixel{200, 10, 255, 100}; // not a valid premultiplied pixel, but must not wrap around
    DemultiplyImage(reinterpret_cast<u8*>(&pixel), 1, 0, 0, 0, 0);
    EXPECT_EQ(255, pixel.b);
    EXPECT_EQ(Straight(10, 100), pixel.g);
    EXPECT_EQ(255, pixel.r);
}
