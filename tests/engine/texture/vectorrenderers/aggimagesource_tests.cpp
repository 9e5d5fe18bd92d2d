// Rasterising vector images with AGG: the corpus against rsvg-convert, the exact bytes and placement of
// simple images, opacity, strokes, gradients and their colour tables, and image sizes.
#include "engine/texture/vectorrenderers/aggimagesource.h"
#include "engine/texture/vectorrenderers/gradientcolourtable.h"
#include "engine/texture/vectorrenderers/svgparser.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/texture/vectorrenderers/rasterhelpers.h"
#include "tests/engine/texture/vectorrenderers/svgcostlydocuments.h"
#include "tests/engine/texture/vectorrenderers/svgtestcorpus.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

using namespace Vellum;
using namespace VectorImageTest;
using VellumTest::ReportCapture;
using VellumTest::TempFolder;

namespace
{
// Builds SVG text, renders it through the engine and checks single pixels or whole buffers, mostly
// on drawings small enough to work out by hand. SizedSvg makes one user unit one pixel when the
// image is rendered at the same size, so shape coordinates can be read as pixel coordinates.
// RenderWithEngine returns an image whose raw bytes run blue, green, red, alpha, while At numbers
// the channels red, green, blue, alpha. Tests that need bounds or the layer data itself drive
// AggImageSource directly and release what Render returns.
std::string SizedSvg(int width, int height, const std::string& body)
{
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
           " " + h + "\">" + body + "</svg>";
}

// Opaque pixels (alpha above half) in row y.
int CoveredInRow(const Image& image, u32 y)
{
    int count = 0;
    for (u32 x = 0; x < image.width; ++x)
        count += image.At(x, y, 3) > 127 ? 1 : 0;
    return count;
}

std::filesystem::path OutputFolder()
{
    // The folder lies under the working directory of the test run. A failure to create it is
    // ignored here and would show when the picture is written.
    const std::filesystem::path folder = std::filesystem::current_path() / "test-output" / "svgraster";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}
} // namespace

// Antialiasing differs at edges between the two renderers; 30 dB means an average error of about 8 levels in
// 255 per channel, far below any misplaced shape, wrong colour or missing gradient.
TEST(AggImageSource, RendersTheCorpusAsRsvgConvertDoes)
{
    constexpr double kMinimumPsnr = 30.0;
    TempFolder folder;
    // Starts high so that the first ordinary result replaces it; the name stays empty if no
    // document falls below 99 dB.
    double worst = 99.0;
    std::string worstName;
    for (const SvgCorpusDocument& entry : kSvgCorpus)
    {
        SCOPED_TRACE(entry.name);
        const std::string text = entry.text;
        std::unique_ptr<VectorImageDOM::Document> document =
            SVGParser::ParseSVGText(text.c_str(), u32(text.size()), entry.name);
        ASSERT_NE(document, nullptr);
        const VellumRectangleT<float> bounds = document->GetBounds();
        // One pixel per user unit, with fractions cut off. Both renderers get the same size, as
        // the comparison goes pixel by pixel.
        const u32 width = u32(bounds.right - bounds.left);
        const u32 height = u32(bounds.bottom - bounds.top);

        const Image ours = RenderWithEngine(text, width, height);
        const Image theirs = RenderWithRsvg(text, width, height, folder.Path(), entry.name);
        // Ends the whole test, because without a reference image there is nothing to measure the
        // other documents against.
        ASSERT_FALSE(theirs.bytes.empty()) << "rsvg-convert (librsvg2-bin) did not render the file";
        const double psnr = Psnr(ours, theirs);
        if (psnr < worst)
        {
            worst = psnr;
            worstName = entry.name;
        }
        EXPECT_GE(psnr, kMinimumPsnr);
        // The expectation above has already failed the test; this branch adds a picture to look
        // at, and the loop goes on to the next document.
        if (psnr < kMinimumPsnr)
        {
            const std::filesystem::path picture = OutputFolder() / (std::string(entry.name) + "-engine-rsvg-diff.png");
            WriteComparison(picture, ours, theirs);
            ADD_FAILURE() << "engine | rsvg-convert | difference x4 written to " << picture;
        }
    }
    // Recorded on success too, so a result creeping towards the limit can be noticed before it
    // fails.
    RecordProperty("worst_psnr_db", std::to_string(worst));
    std::printf("worst PSNR against rsvg-convert: %.1f dB (%s)\n", worst, worstName.c_str());
}

TEST(AggImageSource, RedRectangleGivesOpaqueBgraBytes)
{
    const Image image =
        RenderWithEngine(SizedSvg(4, 2, "<rect width=\"4\" height=\"2\" fill=\"red\"/>"), 4, 2);
    // 4 x 2 pixels of 4 bytes are 32 bytes, with no padding at the end of a row.
    ASSERT_EQ(32u, image.bytes.size());
    for (size_t i = 0; i < image.bytes.size(); i += 4)
    {
        EXPECT_EQ(0x00, image.bytes[i]);
        EXPECT_EQ(0x00, image.bytes[i + 1]);
        // Red sits at offset 2 of each pixel, because the buffer is in BGRA order.
        EXPECT_EQ(0xFF, image.bytes[i + 2]);
        EXPECT_EQ(0xFF, image.bytes[i + 3]);
    }
}

TEST(AggImageSource, LayerDataDescribesOneBgraLevel)
{
    AggImageSource source;
    RenderParams params;
    params.width = 3;
    params.height = 2;
    TextureData* data = source.Render(params); // no document: a transparent image all the same
    const TextureInfo& info = data->m_info;
    EXPECT_EQ(TextureInfo::TT_2D, info.type);
    EXPECT_EQ(32u, info.GetBitsPerPixel());
    EXPECT_EQ(u8(TextureCompression::Raw), info.format.compression);
    // The channel list follows the order in memory: entry 0 describes the first byte of a pixel.
    EXPECT_EQ(TextureChannelType::Blue, info.format.channels[0].GetType());
    EXPECT_EQ(TextureChannelType::Green, info.format.channels[1].GetType());
    EXPECT_EQ(TextureChannelType::Red, info.format.channels[2].GetType());
    EXPECT_EQ(TextureChannelType::Alpha, info.format.channels[3].GetType());
    EXPECT_EQ(3, info.width);
    EXPECT_EQ(2, info.height);
    EXPECT_EQ(1, info.layers);
    EXPECT_EQ(1, info.mipmaps);
    u32 size = 0;
    const u8* bytes = data->GetLayer(0, 0, size);
    // 3 x 2 pixels of 4 bytes are 24 bytes.
    ASSERT_EQ(24u, size);
    for (u32 i = 0; i < size; ++i)
        EXPECT_EQ(0, bytes[i]);
    // Whoever calls Render hands the result back to the same source; null is accepted as well.
    source.ReleaseLayerData(data);
    source.ReleaseLayerData(nullptr);
}

// Bounds (10, 10)-(30, 20) on 40 x 20 pixels: one unit is two pixels, (10, 10) lands on pixel corner (0, 0).
TEST(AggImageSource, BoundsFillTheImageExactly)
{
    const std::string text = "<svg viewBox=\"10 10 20 10\"><rect x=\"10\" y=\"10\" width=\"5\" height=\"5\"/>"
                             "<rect x=\"29\" y=\"19\" width=\"1\" height=\"1\" fill=\"blue\"/></svg>";
    const Image image = RenderWithEngine(text, 40, 20);
    ASSERT_EQ(40u, image.width);
    // The 5-unit square becomes 10 pixels wide, so it covers columns and rows 0 to 9 and pixel 10
    // is already outside. Full alpha on the last pixel shows that the edge falls exactly between
    // two pixels.
    EXPECT_EQ(255, image.At(0, 0, 3));
    EXPECT_EQ(255, image.At(9, 9, 3));
    EXPECT_EQ(0, image.At(10, 9, 3));
    EXPECT_EQ(0, image.At(9, 10, 3));
    // The blue unit square starts at (29 - 10) * 2 = 38 across and (19 - 10) * 2 = 18 down, so it
    // takes the last two columns and rows of the image.
    EXPECT_EQ(255, image.At(38, 18, 2));
    EXPECT_EQ(255, image.At(39, 19, 3));
    EXPECT_EQ(0, image.At(37, 17, 3));
}

// SetBounds picks the part of the image that fills the pixels; null goes back to the image's own bounds.
TEST(AggImageSource, SetBoundsOverridesTheImagesBounds)
{
    const std::string text = "<svg viewBox=\"0 0 40 20\"><rect x=\"10\" y=\"10\" width=\"5\" height=\"5\"/></svg>";
    AggImageSource source;
    std::unique_ptr<VectorImageDOM::Document> document = SVGParser::ParseSVGText(text.c_str(), u32(text.size()), "b");
    // False leaves the document with the unique_ptr, which therefore has to stay alive for as long
    // as the source renders.
    source.SetDocument(document.get(), false);
    // 10 x 5 units on 20 x 10 pixels double the scale, and the window's corner lies on the
    // square's corner.
    const VellumRectangleT<float> window(10.0f, 10.0f, 20.0f, 15.0f);
    source.SetBounds(&window);
    RenderParams params;
    params.width = 20;
    params.height = 10;
    TextureData* zoomed = source.Render(params);
    u32 size = 0;
    const u8* pixels = zoomed->GetLayer(0, 0, size);
    // Index of row 9, column 9 in rows of 20 pixels; the final + 3 picks the alpha byte.
    EXPECT_EQ(255, pixels[(9 * 20 + 9) * 4 + 3]) << "the 5 x 5 square covers 10 x 10 pixels";
    EXPECT_EQ(0, pixels[(9 * 20 + 10) * 4 + 3]);
    source.ReleaseLayerData(zoomed);

    source.SetBounds(nullptr);
    TextureData* whole = source.Render(params);
    // Fetched again, since the earlier pointer belonged to the image that has been released.
    pixels = whole->GetLayer(0, 0, size);
    // The full 40 x 20 units now share 20 x 10 pixels, so the square runs from pixel 5 to 7.5 and
    // pixel 4 stays empty.
    EXPECT_EQ(255, pixels[(5 * 20 + 5) * 4 + 3]);
    EXPECT_EQ(0, pixels[(4 * 20 + 4) * 4 + 3]);
    source.ReleaseLayerData(whole);
}

TEST(AggImageSource, FillOpacityIsClampedAndLeavesGradientsAndStrokesAlone)
{
    struct Case
    {
        const char* shape;
        int alpha;
    };
    const std::string gradient = "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
                                 "<stop offset=\"1\" stop-color=\"red\"/></linearGradient>";
    // Half opacity gives 0.5 * 255 = 127.5, cut to 127. Values outside 0 to 1 are clamped to 255
    // and 0. In the last row the stroke reaches 4 units to each side of the outline, so it covers
    // the sampled pixel although there is no fill.
    const Case cases[] = {
        {"fill=\"red\" fill-opacity=\"0.5\"", 127},
        {"fill=\"red\" fill-opacity=\"1.5\"", 255},
        {"fill=\"red\" fill-opacity=\"-0.2\"", 0},
        {"fill=\"url(#g)\" fill-opacity=\"0.5\"", 255},
        {"fill=\"none\" stroke=\"red\" stroke-width=\"8\" fill-opacity=\"0.1\"", 255},
    };
    for (const Case& c : cases)
    {
        const Image image = RenderWithEngine(
            SizedSvg(4, 4, gradient + "<rect width=\"4\" height=\"4\" " + c.shape + "/>"), 4, 4);
        EXPECT_EQ(c.alpha, image.At(1, 1, 3)) << c.shape;
    }
}

// Translucent paint over a background of differing pixels, then a second paint over the first: each pixel
// gets its own blend (channels B, G, R at At 0, 1, 2).
TEST(AggImageSource, TranslucentPaintBlendsOverEachBackgroundPixel)
{
    std::string stripes;
    // Columns 0, 3, 6 and 9 are red and the rest blue, so neighbouring pixels of one painted row
    // need different blends.
    for (int x = 0; x < 12; ++x)
        stripes += "<rect x=\"" + std::to_string(x) + "\" width=\"1\" height=\"4\" fill=\"" +
                   (x % 3 == 0 ? "#f00" : "#00f") + "\"/>";
    // Green covers rows 0 and 1 and white covers row 0 alone, so row 1 shows one coat and row 0
    // shows two.
    const std::string green = "<rect width=\"12\" height=\"2\" fill=\"#0f0\" fill-opacity=\"0.5\"/>";
    const std::string white = "<rect width=\"12\" height=\"1\" fill=\"#fff\" fill-opacity=\"0.25\"/>";
    const std::string fade = "<linearGradient id=\"f\"><stop offset=\"0\" stop-color=\"#000\" stop-opacity=\"0.5\"/>"
                             "<stop offset=\"1\" stop-color=\"#000\" stop-opacity=\"0.5\"/></linearGradient>"
                             "<rect y=\"3\" width=\"12\" height=\"1\" fill=\"url(#f)\"/>";
    // At counts from red, unlike the raw bytes, where blue comes first.
    constexpr int R = 0, G = 1, B = 2, A = 3;
    const Image image = RenderWithEngine(SizedSvg(12, 4, stripes + green + white + fade), 12, 4);
    for (u32 x = 0; x < 12; ++x)
    {
        const bool red = x % 3 == 0;
        SCOPED_TRACE("column " + std::to_string(x));
        // Row 1: half green over the stripe.
        EXPECT_NEAR(red ? 128 : 0, image.At(x, 1, R), 1);
        // Half of 255 is 127.5, so each channel may land on either side of it; the tolerance of 1
        // allows for both roundings.
        EXPECT_NEAR(127, image.At(x, 1, G), 1);
        EXPECT_NEAR(red ? 0 : 128, image.At(x, 1, B), 1);
        // Row 0: a quarter white over that.
        EXPECT_NEAR((red ? 128 : 0) * 0.75 + 64, image.At(x, 0, R), 2);
        // Three quarters of the first result stay and a quarter of white adds about 64: 127 * 0.75
        // + 64 is about 159. Two blends round twice, hence the tolerance of 2.
        EXPECT_NEAR(127 * 0.75 + 64, image.At(x, 0, G), 2);
        EXPECT_NEAR((red ? 0 : 128) * 0.75 + 64, image.At(x, 0, B), 2);
        // Row 3: a half-black gradient over the bare stripe.
        EXPECT_NEAR(red ? 128 : 0, image.At(x, 3, R), 1);
        EXPECT_NEAR(red ? 0 : 128, image.At(x, 3, B), 1);
        // Translucent paint over an opaque stripe leaves the result opaque.
        EXPECT_EQ(255, image.At(x, 3, A));
    }
}

// Stroke widths scale with the shape; a width of 0 is a hairline of under a pixel whatever the scale.
TEST(AggImageSource, StrokeWidthScalesButHairlinesDoNot)
{
    const std::string thick =
        "<line x1=\"0\" y1=\"5\" x2=\"10\" y2=\"5\" stroke=\"black\" stroke-width=\"2\" transform=\"scale(10)\"/>";
    const std::string hair =
        "<line x1=\"0\" y1=\"5\" x2=\"10\" y2=\"5\" stroke=\"black\" stroke-width=\"0\" transform=\"scale(10)\"/>";
    // At scale 10 the thick line is 2 * 10 = 20 pixels wide around y = 50, so it should fill
    // exactly 20 rows.
    int thickRows = 0;
    int hairAlpha = 0;
    const Image a = RenderWithEngine(SizedSvg(100, 100, thick), 100, 100);
    const Image b = RenderWithEngine(SizedSvg(100, 100, hair), 100, 100);
    for (u32 y = 0; y < 100; ++y)
    {
        thickRows += CoveredInRow(a, y) > 50 ? 1 : 0;
        // Summed down one column, because a thin line may spread its coverage over two
        // neighbouring rows.
        hairAlpha += b.At(50, y, 3);
    }
    EXPECT_EQ(20, thickRows);
    EXPECT_GT(hairAlpha, 100);
    // Allows coverage of at most 0.6 pixel, 153 levels, plus 8 for rounding; the lower limit above
    // proves that something was drawn.
    EXPECT_LE(hairAlpha, 0.6 * 255 + 8);
}

// Even-odd leaves the overlap of two sub-paths unfilled, but a stroke is painted where it crosses itself.
TEST(AggImageSource, EvenOddAppliesToFillsOnly)
{
    // The inner square lies inside the outer one, so its centre is enclosed twice and even-odd
    // leaves it empty, while (2, 2) is enclosed once and filled.
    const std::string fill = "<path d=\"M0 0 H20 V20 H0 Z M5 5 H15 V15 H5 Z\" fill-rule=\"evenodd\"/>";
    const Image filled = RenderWithEngine(SizedSvg(20, 20, fill), 20, 20);
    EXPECT_EQ(255, filled.At(2, 2, 3));
    EXPECT_EQ(0, filled.At(10, 10, 3));

    const std::string stroke = "<path d=\"M2 10 H18 M10 2 V18\" fill=\"none\" stroke=\"black\" stroke-width=\"4\" "
                               "fill-rule=\"evenodd\"/>";
    const Image stroked = RenderWithEngine(SizedSvg(20, 20, stroke), 20, 20);
    // Both arms of the cross cover this pixel. Under even-odd the two layers would cancel out and
    // leave a hole.
    EXPECT_EQ(255, stroked.At(10, 10, 3));
}

TEST(AggImageSource, GradientsWithFewStopsOrNoExtentPaintSolidly)
{
    struct Case
    {
        const char* gradient;
        int red;
        int alpha;
    };
    // One stop paints its colour everywhere and no stops paint nothing. A line whose ends coincide
    // and a circle of radius 0 take the last stop's colour. So does a radius of 1e-9 with repeat,
    // where the bands would be far finer than a pixel.
    const Case cases[] = {
        {"<linearGradient id=\"g\"><stop offset=\"0.5\" stop-color=\"#f00\"/></linearGradient>", 255, 255},
        {"<linearGradient id=\"g\"/>", 0, 0},
        {"<linearGradient id=\"g\" x2=\"0\"><stop offset=\"0\" stop-color=\"#000\"/>"
         "<stop offset=\"1\" stop-color=\"#f00\"/></linearGradient>",
         255, 255},
        {"<radialGradient id=\"g\" r=\"0\"><stop offset=\"0\" stop-color=\"#000\"/>"
         "<stop offset=\"1\" stop-color=\"#f00\"/></radialGradient>",
         255, 255},
        {"<radialGradient id=\"g\" r=\"1e-9\" spreadMethod=\"repeat\"><stop offset=\"0\" stop-color=\"#000\"/>"
         "<stop offset=\"1\" stop-color=\"#f00\"/></radialGradient>",
         255, 255},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        const Image image = RenderWithEngine(
            SizedSvg(8, 8, std::string(c.gradient) + "<rect width=\"8\" height=\"8\" fill=\"url(#g)\"/>"), 8,
            8);
        // Left edge, middle and right edge: three equal samples show that the paint is flat and
        // does not run along a ramp.
        for (u32 x : {0u, 4u, 7u})
        {
            EXPECT_EQ(c.red, image.At(x, 4, 0)) << c.gradient << " at x " << x;
            EXPECT_EQ(c.alpha, image.At(x, 4, 3)) << c.gradient << " at x " << x;
        }
        EXPECT_EQ(0u, capture.Panics());
    }
}

TEST(AggImageSource, GradientTableHoldsStopColoursAtTheirOffsets)
{
    using Stop = VectorImageDOM::ComplexPaintMethod::ColourStop;
    const Colour red(255, 0, 0, 255);
    const Colour blue(0, 0, 255, 255);
    const Colour green(0, 255, 0, 255);
    Colour table[256];

    BuildGradientColourTable({Stop{0.3f, red}, Stop{0.8f, blue}}, table);
    // Offset 0.3 lies at 0.3 * 255 = 76.5, so entry 76 is still before the first stop and 77 is
    // the first blend. Offset 0.8 lies at 204, so entry 203 is the last blend and 204 is pure
    // blue.
    EXPECT_EQ(red, table[0]);
    EXPECT_EQ(red, table[76]);
    EXPECT_NE(red, table[77]);
    EXPECT_NE(blue, table[203]);
    EXPECT_EQ(blue, table[204]);
    EXPECT_EQ(blue, table[255]);
    // Halfway between the stops (entry 140 of 77..204 at x = 1120 of 612..1632) the channels meet halfway.
    EXPECT_EQ(Colour(127, 0, 127, 255), table[140]) << "truncated: 255 * 0.5";

    // Both stops lie beyond the end of the table, so each entry comes before the first stop and
    // takes its green; the red stop has no effect.
    BuildGradientColourTable({Stop{1.5f, green}, Stop{2.0f, red}}, table);
    for (const Colour& entry : table)
        EXPECT_EQ(green, entry);

    // Two stops at one offset make a hard edge: past it the table leaves from the second of them.
    BuildGradientColourTable({Stop{0.0f, red}, Stop{0.5f, red}, Stop{0.5f, blue}, Stop{1.0f, green}}, table);
    // The double stop lies at 0.5 * 255 = 127.5. Entry 127 is on the red side, and entry 128 is
    // just past it on the way from blue to green, with no red left and blue barely below 255.
    EXPECT_EQ(red, table[127]);
    EXPECT_EQ(0, table[128].r);
    EXPECT_GT(table[128].b, 250);
    EXPECT_EQ(green, table[255]);

    // A channel the stops share keeps its value all along: opaque stops make an opaque table.
    BuildGradientColourTable({Stop{0.0f, Colour(200, 10, 0, 255)}, Stop{0.37f, Colour(3, 10, 250, 255)},
                              Stop{1.0f, Colour(90, 10, 17, 255)}},
                             table);
    // Blending between equal values must not lose a level to rounding; an alpha of 254 would make
    // an opaque gradient slightly see-through.
    for (const Colour& entry : table)
    {
        EXPECT_EQ(255, entry.a);
        EXPECT_EQ(10, entry.g);
    }
}

TEST(AggImageSource, ImageSizesFromExtentsAreCheckedAndClamped)
{
    struct Case
    {
        double width;
        double height;
        bool accepted;
        u32 outWidth;
        u32 outHeight;
    };
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // Fractions are cut off, so 64.9 gives 64, and 0.5 falls below one pixel and is refused. A
    // large finite extent such as 1e9 is clamped to 4096 and still accepted, whereas NaN and
    // infinity are refused.
    const Case cases[] = {
        {64.9, 32.5, true, 64, 32},   {1.0, 1.0, true, 1, 1},         {1e9, 10.0, true, 4096, 10},
        {0.5, 10.0, false, 0, 0},     {10.0, 0.0, false, 0, 0},       {-64.0, 32.0, false, 0, 0},
        {nan, 32.0, false, 0, 0},     {32.0, inf, false, 0, 0},       {-inf, -inf, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        // Starts at a value no row expects, so a refusal has to write the zeros itself to pass.
        u32 w = 7;
        u32 h = 7;
        EXPECT_EQ(c.accepted, VectorImageRenderer::ImageSizeFromExtent(c.width, c.height, w, h, "Test"))
            << c.width << " x " << c.height;
        EXPECT_EQ(c.outWidth, w);
        EXPECT_EQ(c.outHeight, h);
        // The log must be empty exactly for rows accepted without a clamp; the 1e9 row is accepted
        // and still has to leave a report.
        EXPECT_EQ(c.accepted && c.width <= 4096, capture.Reports().empty()) << "refusals and clamps are logged";
    }
}

TEST(AggImageSource, HugeOrEmptyRequestsAndBoundsGiveSafeImages)
{
    ReportCapture capture;
    const std::string square = SizedSvg(4, 4, "<rect width=\"4\" height=\"4\"/>");
    // A width of 0 yields an image without any bytes, not one rounded up to a single pixel.
    const Image empty = RenderWithEngine(square, 0, 16);
    EXPECT_EQ(0u, empty.width);
    EXPECT_TRUE(empty.bytes.empty());

    // The width alone is cut down to the limit. The small height keeps the buffer small: 4096 x 2
    // x 4 bytes.
    const Image clamped = RenderWithEngine(square, 100000, 2);
    EXPECT_EQ(VectorImageRenderer::kMaxImageSize, clamped.width);
    EXPECT_TRUE(capture.MessageContains("clamped"));

    // A document whose bounds have no area, or are not finite, draws nothing.
    for (const char* body : {"<svg viewBox=\"0 0 0 10\"><rect width=\"4\" height=\"4\"/></svg>",
                             "<svg><rect width=\"3e38\" height=\"4\" transform=\"scale(1e10)\"/></svg>"})
    {
        const Image image = RenderWithEngine(body, 8, 8);
        // The image still has its full 8 x 8 x 4 = 256 bytes, all transparent. In the second
        // document 3e38 scaled by 1e10 is beyond the range of a float, so the bounds are not
        // finite.
        ASSERT_EQ(256u, image.bytes.size()) << body;
        for (u8 byte : image.bytes)
            EXPECT_EQ(0, byte) << body;
    }
}

TEST(AggImageSource, ShapesWithoutAreaDrawNothingAndEllipsesDoNotRedrawThePath)
{
    // The path moves and closes without drawing a segment, so even its stroke has no outline to
    // follow.
    const Image moveOnly = RenderWithEngine(SizedSvg(8, 8, "<path d=\"M 4 4 Z\" stroke=\"black\"/>"), 8, 8);
    for (u8 byte : moveOnly.bytes)
        EXPECT_EQ(0, byte);

    // A translucent path, then an ellipse elsewhere: the path keeps its single coat.
    const Image both =
        RenderWithEngine(SizedSvg(20, 10,
                                  "<rect width=\"8\" height=\"8\" fill=\"red\" fill-opacity=\"0.5\"/>"
                                  "<circle cx=\"15\" cy=\"5\" r=\"4\" fill=\"blue\"/>"),
                         20, 10);
    // One coat at half opacity gives 127. Painting the rectangle again along with the circle would
    // raise it, to about 191 for a second equal coat.
    EXPECT_EQ(127, both.At(4, 4, 3));
    EXPECT_EQ(255, both.At(15, 5, 2));
}

// Curves are flattened for the pixels they reach: a drawing shrunk by 1e-30 (so that its user units are far
// below a pixel) gives the same pixels as the drawing at its plain size, and is flattened as few times.
TEST(AggImageSource, DrawingsShrunkFarDownFlattenAsTheirPixelsAsk)
{
    struct Case
    {
        const char* shrunk;
        const char* plain;
    };
    // Each pair holds the same drawing twice: coordinates, radii and stroke widths multiplied by
    // 1e30 and scaled back down, and the plain numbers. The pairs cover a cubic curve, a stroked
    // quadratic, an arc and a stroked circle.
    const Case cases[] = {
        {"<path transform=\"scale(1e-30)\" d=\"M0 0C9e30 9e30 0 9e30 9e30 0\"/>",
         "<path d=\"M0 0C9 9 0 9 9 0\"/>"},
        {"<path transform=\"scale(1e-30)\" d=\"M0 0Q9e30 9e30 9e30 0\" fill=\"none\" stroke=\"red\" "
         "stroke-width=\"1e30\"/>",
         "<path d=\"M0 0Q9 9 9 0\" fill=\"none\" stroke=\"red\" stroke-width=\"1\"/>"},
        {"<path transform=\"scale(1e-30)\" d=\"M1e30 8e30A3e30 3e30 0 1 1 8e30 8e30\" fill=\"blue\"/>",
         "<path d=\"M1 8A3 3 0 1 1 8 8\" fill=\"blue\"/>"},
        {"<circle transform=\"scale(1e-30)\" cx=\"4e30\" cy=\"4e30\" r=\"3e30\" fill=\"none\" stroke=\"red\" "
         "stroke-width=\"1e30\"/>",
         "<circle cx=\"4\" cy=\"4\" r=\"3\" fill=\"none\" stroke=\"red\" stroke-width=\"1\"/>"},
    };
    for (const Case& c : cases)
    {
        const Image shrunk =
            RenderWithEngine(std::string("<svg viewBox=\"0 0 9 9\">") + c.shrunk + "</svg>", 64, 64);
        const Image plain =
            RenderWithEngine(std::string("<svg viewBox=\"0 0 9 9\">") + c.plain + "</svg>", 64, 64);
        // Checked first, so that a drawing that gave no image is not mistaken for one that
        // matches.
        ASSERT_EQ(64u * 64u * 4u, plain.bytes.size()) << c.plain;
        // Equal byte for byte, with no tolerance: both versions must be cut into the same
        // segments, or the antialiased edges would differ.
        EXPECT_EQ(plain.bytes, shrunk.bytes) << c.shrunk;
        // Two blank images would also compare equal, so at least one byte must differ from zero.
        EXPECT_NE(std::string::npos,
                  std::string(plain.bytes.begin(), plain.bytes.end()).find_first_not_of('\0'))
            << "something is drawn: " << c.plain;
    }
}

// 65,536 draws of a red half between a blue square and a green one: more drawing than one image may take.
TEST(AggImageSource, AnImageThatTakesTooMuchDrawingIsReturnedAsDrawnSoFar)
{
    ReportCapture capture;
    const Image image = RenderWithEngine(kRepeatedHalves, 256, 256);
    // Running out of budget does not shrink the image; it keeps the size that was asked for, with
    // the undrawn parts left transparent.
    ASSERT_EQ(256u, image.width);
    EXPECT_EQ(255, image.At(60, 60, 2)) << "the blue square, drawn first";
    EXPECT_EQ(255, image.At(200, 128, 0)) << "the red half, drawn before the budget ran out";
    EXPECT_EQ(0, image.At(60, 200, 3)) << "the green square, after the cut";
    // The cut is reported, and the check below makes sure that the report is not a panic.
    EXPECT_TRUE(capture.MessageContains("returned as drawn so far"));
    EXPECT_EQ(0u, capture.Panics());
}

// The same document with 16 draws of the red half, at the largest size: far below the budget, drawn whole.
TEST(AggImageSource, AnOverdrawnImageOfTheLargestSizeIsDrawnWhole)
{
    std::string text = kRepeatedHalves;
    // Finds the first use of #g that is followed directly by another use, which marks the start of
    // a run of such tags.
    const size_t cut = text.find("<use xlink:href=\"#g\"/><use");
    // If the shared document's text changes, the search fails here; replace would otherwise throw
    // on the position npos.
    ASSERT_NE(std::string::npos, cut);
    // Removes the length of four such tags and puts a single use of #b in their place, which takes
    // away most of the repeated drawing.
    text.replace(cut, std::string("<use xlink:href=\"#g\"/>").size() * 4, "<use xlink:href=\"#b\"/>");
    ReportCapture capture;
    // 4096 is the largest side an image may have, so this buffer takes 4096 x 4096 x 4 bytes, or
    // 64 MiB.
    const Image image = RenderWithEngine(text, 4096, 4096);
    ASSERT_EQ(4096u, image.width);
    // The sample points lie in opposite corners: red at the top right, green at the bottom left.
    // Green comes after all the red draws, so finding it shows that drawing reached the end.
    EXPECT_EQ(255, image.At(4000, 100, 0));
    EXPECT_EQ(255, image.At(100, 4000, 1)) << "the green square, drawn last";
    EXPECT_FALSE(capture.MessageContains("returned as drawn so far"));
}
