// Turning the premultiplied drawing buffer back to straight alpha: translucent pixels hidden among runs of
// transparent and opaque ones, repeated values, a run's limits, and a drawn image finished only where its
// paint may have left translucent pixels.
#include "engine/texture/vectorrenderers/aggrendersink.h"
#include "engine/texture/vectorrenderers/svgparser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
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

TEST(DemultiplyPixels, FindsEveryTranslucentPixelAndLeavesTheRestAlone)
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
        DemultiplyPixels(reinterpret_cast<u8*>(image.data() + kWidth + 1), 43);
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

TEST(DemultiplyPixels, ClampsChannelsAboveTheirAlpha)
{
    Pixel pixel{200, 10, 255, 100}; // not a valid premultiplied pixel, but must not wrap around
    DemultiplyPixels(reinterpret_cast<u8*>(&pixel), 1);
    EXPECT_EQ(255, pixel.b);
    EXPECT_EQ(Straight(10, 100), pixel.g);
    EXPECT_EQ(255, pixel.r);
}

// The sink makes its image straight only in the blocks its paint may have left translucent: edges, translucent
// colours and gradients, translucent paint over opaque. That is the image made straight everywhere. Over a
// buffer that holds anything, the sink writes every pixel itself: the same image.
TEST(AggRenderSink, FinishingMakesEveryTranslucentPixelStraightAndOverwritesAnUnwrittenBuffer)
{
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='61' height='37' viewBox='0 0 61 37'>"
        "<defs><linearGradient id='l'><stop offset='0' stop-color='#f00'/><stop offset='1' stop-color='#00f'/>"
        "</linearGradient><radialGradient id='r'><stop offset='0' stop-color='#0f0' stop-opacity='0.3'/>"
        "<stop offset='1' stop-color='#ff0'/></radialGradient></defs>"
        "<rect x='2.3' y='1.6' width='40.2' height='20.7' fill='#336699'/>"
        "<rect x='30.5' y='3.25' width='28' height='14' fill='url(#l)'/>"
        "<circle cx='20' cy='24' r='11.3' fill='url(#r)'/>"
        "<ellipse cx='44' cy='27' rx='15' ry='8' fill='#c0c0c0' fill-opacity='0.45'/>"
        "<path d='M 3 33 L 58 20' stroke='#000' stroke-width='1.5'/>"
        "<rect x='0' y='30' width='61' height='7' fill='#fff'/></svg>";
    const std::unique_ptr<VectorImageDOM::Document> document =
        SVGParser::ParseSVGText(svg.c_str(), u32(svg.size()), "finish.svg");
    ASSERT_NE(document, nullptr);
    constexpr u32 kImageWidth = 61;
    constexpr u32 kImageHeight = 37;
    enum class Way
    {
        Finish,
        DemultiplyAll,
        OverUnwritten,
    };
    const auto draw = [&](Way way)
    {
        std::vector<u8> pixels(size_t(kImageWidth) * kImageHeight * 4, way == Way::OverUnwritten ? 0xCD : 0);
        agg::rendering_buffer buffer(pixels.data(), kImageWidth, kImageHeight, int(kImageWidth * 4));
        AggPixelFormat format(buffer);
        AggBaseRenderer renderer(format);
        AggRasterizer rasterizer;
        rasterizer.clip_box(0.0, 0.0, double(kImageWidth), double(kImageHeight));
        AggScanline scanline;
        AggRenderSink sink(renderer, rasterizer, scanline,
                           way == Way::OverUnwritten ? AggRenderSink::Buffer::Unwritten
                                                     : AggRenderSink::Buffer::Cleared);
        VectorImageDOM::RenderContext context;
        document->Render(context, sink);
        if (way == Way::DemultiplyAll)
            DemultiplyPixels(pixels.data(), kImageWidth * kImageHeight);
        else
            sink.FinishImage();
        return pixels;
    };
    const std::vector<u8> finished = draw(Way::Finish);
    EXPECT_TRUE(finished == draw(Way::DemultiplyAll));
    EXPECT_TRUE(finished == draw(Way::OverUnwritten));
    u32 translucent = 0;
    u32 opaque = 0;
    for (size_t i = 3; i < finished.size(); i += 4)
    {
        translucent += finished[i] != 0 && finished[i] != 255 ? 1 : 0;
        opaque += finished[i] == 255 ? 1 : 0;
    }
    EXPECT_GT(translucent, 100u);
    EXPECT_GT(opaque, 500u);
}
