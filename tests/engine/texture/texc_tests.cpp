// The texc tool end to end: PNG pictures become Tex3 files whose texels are the picture's, --info describes
// every texture format, and a picture that cannot be read leaves no output behind.
#include "engine/texture/fileformats/tex3reader.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/texture/pngwrite.h"
#include "tests/engine/texture/texturefilefixtures.h"
#include "tests/engine/texture/vectorrenderers/rasterhelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace Vellum;
using VellumTest::Bytes;
using VellumTest::ToolRunner;
using VellumTest::WritePng;

namespace
{
// A width x height RGBA picture whose texels all differ, alpha included.
std::vector<u8> Picture(u32 width, u32 height)
{
    // Widened before multiplying, so the byte count is not computed in 32 bits.
    std::vector<u8> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
    {
        // 37 is odd, so the values repeat after 256 bytes, or 64 texels; the largest picture made
        // here has 15. The first texel is (11, 48, 85, 122) and the next starts at 159. A larger
        // picture would start to repeat its texels.
        rgba[i] = u8(i * 37 + 11);
    }
    return rgba;
}

std::vector<u8> ReadOutputBytes(const ToolRunner& tool, const std::string& name)
{
    // The text may hold zeros and bytes above 127; copying from begin to end keeps them all.
    // Callers hold the result in a variable for as long as they use the texture read from it,
    // because its layers point into these bytes.
    const std::string text = tool.ReadFile(name);
    return std::vector<u8>(text.begin(), text.end());
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: it has to
// leave the test body itself. Use it before the first Run.
#define REQUIRE_TOOL(tool)                                                                                   \
    if (!(tool).Found())                                                                                     \
    {                                                                                                        \
        GTEST_SKIP() << "texc is not built";                                                                 \
    }
} // namespace

TEST(TexcTool, HelpAndUsageErrors)
{
    ToolRunner tool("texc");
    REQUIRE_TOOL(tool);
    const auto help = tool.Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: texc"), std::string::npos);
    // Status 2 stands for a wrong command line; the tests below expect 1 for a file that cannot be
    // used.
    EXPECT_EQ(tool.Run("only.png").status, 2);
    EXPECT_EQ(tool.Run("--bogus a.png b.tex").status, 2);
    EXPECT_EQ(tool.Run("--info").status, 2);
    // The two ways of fitting exclude each other. No in.png was written, so getting 2 and not 1
    // shows that the options are judged before the picture is opened.
    EXPECT_EQ(tool.Run("--pot --pot-pad in.png out.tex").status, 2);
    EXPECT_FALSE(std::filesystem::exists(tool.Scratch() / "out.tex"));
}

TEST(TexcTool, PngBecomesARgbaTex3WithThePicturesTexels)
{
    ToolRunner tool("texc");
    REQUIRE_TOOL(tool);
    // Neither side is a power of two, so the checks below also show that the size is left alone
    // when no fitting is asked for.
    const std::vector<u8> picture = Picture(5, 3);
    ASSERT_TRUE(WritePng(tool.Scratch() / "in.png", 5, 3, picture));
    const auto run = tool.Run("in.png out.tex");
    // Stops the test with the tool's own error text, as there would be no output to read.
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<u8> file = ReadOutputBytes(tool, "out.tex");
    std::unique_ptr<TextureData> texture(ReadTex3(file.data(), u32(file.size())));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_info.format, TextureInfo::kFormatRGBA8888);
    EXPECT_EQ(texture->m_info.width, 5);
    EXPECT_EQ(texture->m_info.height, 3);
    EXPECT_EQ(texture->m_info.imageWidth, 5u);
    EXPECT_EQ(texture->m_info.mipmaps, 1);
    u32 size = 0;
    const u8* texels = texture->GetLayer(0, 0, size);
    // Compared before the texels are copied with this size. 5 * 3 * 4 gives 60 bytes, the number
    // that --info prints below.
    ASSERT_EQ(size, picture.size());
    EXPECT_EQ(std::vector<u8>(texels, texels + size), picture);

    // Describes the file the tool has just written, so the printed values can be checked against
    // the picture above.
    const auto info = tool.Run("--info out.tex");
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("out.tex: Tex3 texture file\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Type : 2D, 5 x 3 texels, 1 layers, 1 mip levels, picture 5 x 3\n"),
              std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find("Channel 3 : Unsigned Alpha, 8 Bits\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Level layer 0 mip 0 : 5 x 3, 60 bytes\n"), std::string::npos) << info.out;
}

TEST(TexcTool, RgbWithMipLevelsAveragesEachTwoByTwoBox)
{
    ToolRunner tool("texc");
    REQUIRE_TOOL(tool);
    const std::vector<u8> picture = Picture(4, 2);
    ASSERT_TRUE(WritePng(tool.Scratch() / "in.png", 4, 2, picture));
    ASSERT_EQ(tool.Run("--rgb --mips in.png out.tex").status, 0);
    const std::vector<u8> file = ReadOutputBytes(tool, "out.tex");
    std::unique_ptr<TextureData> texture(ReadTex3(file.data(), u32(file.size())));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_info.format, TextureInfo::kFormatRGB888);
    // 4 x 2, 2 x 1 and 1 x 1. It must stop here if it fails, because levels 1 and 2 are read
    // below.
    ASSERT_EQ(texture->m_info.mipmaps, 3);
    u32 sizes[3] = {};
    const u8* level0 = texture->GetLayer(0, 0, sizes[0]);
    const u8* level1 = texture->GetLayer(0, 1, sizes[1]);
    const u8* level2 = texture->GetLayer(0, 2, sizes[2]);
    // Three bytes a texel with no padding: 8 texels give 24, 2 give 6 and 1 gives 3. The row of 6
    // bytes is not filled up to a multiple of four.
    EXPECT_EQ(sizes[0], 24u);
    EXPECT_EQ(sizes[1], 6u);
    EXPECT_EQ(sizes[2], 3u);
    for (u32 i = 0; i < 8; ++i)
    {
        for (u32 c = 0; c < 3; ++c)
        {
            // The source moves by four bytes a texel and the result by three, so alpha is passed
            // over.
            EXPECT_EQ(level0[i * 3 + c], picture[i * 4 + c]) << "alpha is dropped, colour kept";
        }
    }
    // Level 1 texel 1 averages texels (2,0), (3,0), (2,1), (3,1) of level 0, rounded to nearest.
    for (u32 c = 0; c < 3; ++c)
    {
        // Texel (x, y) has index y * 4 + x, which makes the four 2, 3, 6 and 7. In red they are
        // 51, 199, 131 and 23 with a sum of 404, so level 1 holds 101.
        const u32 sum = level0[2 * 3 + c] + level0[3 * 3 + c] + level0[6 * 3 + c] + level0[7 * 3 + c];
        EXPECT_EQ(level1[3 + c], (sum + 2) / 4);
        // Level 1 is one texel high, so level 2 averages two texels and not four, again rounded.
        // In red that is (125 + 101 + 1) / 2 = 113. It is computed from level 1, not from level 0.
        EXPECT_EQ(level2[c], (level1[c] + level1[3 + c] + 1) / 2);
    }
}

TEST(TexcTool, AnUnreadablePictureNamesTheFileAndLeavesNoOutput)
{
    ToolRunner tool("texc");
    REQUIRE_TOOL(tool);
    tool.WriteFile("bad.png", "this is not a picture");
    const auto bad = tool.Run("bad.png out.tex");
    EXPECT_EQ(bad.status, 1);
    // The message must name the file as it was given on the command line.
    EXPECT_NE(bad.err.find("texc: cannot read 'bad.png'"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(tool.Scratch() / "out.tex"));
    const auto missing = tool.Run("missing.png out.tex");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("missing.png"), std::string::npos);

    // An existing output is left as it was.
    tool.WriteFile("keep.tex", "old");
    // The tool must have read the picture before it opens the output for writing; opening it first
    // would empty the old file.
    EXPECT_EQ(tool.Run("bad.png keep.tex").status, 1);
    EXPECT_EQ(tool.ReadFile("keep.tex"), "old");
}

TEST(TexcTool, InfoDescribesEveryFormatTheEngineReads)
{
    ToolRunner tool("texc");
    REQUIRE_TOOL(tool);
    // 2 x 2 texels of 3 bytes, the 12 bytes that the exact length rule of Tex1 asks for.
    Bytes tex1;
    tex1.U8(1).U8(1).U8(0).U8(0).U16(2).U16(2).U32(0).Fill(12);
    // One level of 2 x 2 at 2 bytes a texel, so 8 bytes of data.
    Bytes tex2;
    tex2.U16(0).U16(4).U32((1 << 8) | 5).U8(1).U8(1).U8(0).U8(1).U16(2).U16(2).Fill(8);
    // A DDS header of 4 + 124 bytes, in which the height 4 comes before the width 8. The loop
    // writes the eleven reserved words. The DXT1 data is two blocks of 4 x 4 texels at 8 bytes
    // each, 16 in all.
    Bytes dds;
    dds.U32(0x20534444).U32(124).U32(0).U32(4).U32(8).U32(0).U32(0).U32(0);
    for (int i = 0; i < 11; ++i)
    {
        dds.U32(0);
    }
    dds.U32(32).U32(4).U32(0x31545844).Fill(20).U32(0).U32(0).U32(0).U32(0).U32(0).Fill(16);
    // Tex1 and Tex2 files share an extension here, so the tool has to tell them apart by their
    // content.
    tool.WriteFile("a.tex", std::string(tex1.data.begin(), tex1.data.end()));
    tool.WriteFile("b.tex", std::string(tex2.data.begin(), tex2.data.end()));
    tool.WriteFile("c.dds", std::string(dds.data.begin(), dds.data.end()));
    tool.WriteFile("d.bin", "junk");
    struct Case
    {
        const char* file;
        const char* expected;
    };
    // expected is a part of the output: for the first two the line that names the format, for the
    // DDS file the compression read from its header.
    const Case cases[] = {
        {"a.tex", "a.tex: Tex1 texture file"},
        {"b.tex", "b.tex: Tex2 texture file"},
        {"c.dds", "Compression : DXT, Settings : 1"},
    };
    for (const Case& c : cases)
    {
        const auto info = tool.Run(std::string("--info ") + c.file);
        EXPECT_EQ(info.status, 0) << info.err;
        EXPECT_NE(info.out.find(c.expected), std::string::npos) << info.out;
    }
    const auto junk = tool.Run("--info d.bin");
    EXPECT_EQ(junk.status, 1);
    // The reason goes to the error stream with the file's name, and the status is 1, not the 2 of
    // a wrong command line.
    EXPECT_NE(junk.err.find("'d.bin' is not a texture file"), std::string::npos) << junk.err;
}

TEST(TexcTool, PowerOfTwoFittingScalesOrPadsAndKeepsThePictureSize)
{
    ToolRunner tool("texc");
    REQUIRE_TOOL(tool);
    std::vector<u8> flat(3 * 5 * 4);
    for (size_t i = 0; i < flat.size(); ++i)
    {
        flat[i] = u8(40 + 50 * (i % 4)); // every texel (40, 90, 140, 190)
    }
    ASSERT_TRUE(WritePng(tool.Scratch() / "flat.png", 3, 5, flat));
    // Each side goes up to the next power of two by itself: 3 becomes 4 and 5 becomes 8.
    ASSERT_EQ(tool.Run("--pot flat.png scaled.tex").status, 0);
    const std::vector<u8> scaledFile = ReadOutputBytes(tool, "scaled.tex");
    std::unique_ptr<TextureData> scaled(ReadTex3(scaledFile.data(), u32(scaledFile.size())));
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->m_info.width, 4);
    EXPECT_EQ(scaled->m_info.height, 8);
    // The picture size stays 3 x 5 while the texture grows, so the original proportions can still
    // be found in the file.
    EXPECT_EQ(scaled->m_info.imageWidth, 3u);
    EXPECT_EQ(scaled->m_info.imageHeight, 5u);
    u32 size = 0;
    const u8* texels = scaled->GetLayer(0, 0, size);
    ASSERT_EQ(size, 4u * 8 * 4);
    for (u32 i = 0; i < size; ++i)
    {
        // Averaging equal texels gives the same value again. A filter that mixed in zeros from
        // beyond the edge would darken the border and fail here.
        EXPECT_EQ(texels[i], 40 + 50 * (i % 4)) << "a flat picture scales to the same colour, byte " << i;
    }

    // Now with texels that differ, since padding must leave each of them unchanged and in its
    // place.
    const std::vector<u8> picture = Picture(3, 3);
    ASSERT_TRUE(WritePng(tool.Scratch() / "in.png", 3, 3, picture));
    ASSERT_EQ(tool.Run("--pot-pad in.png padded.tex").status, 0);
    const std::vector<u8> paddedFile = ReadOutputBytes(tool, "padded.tex");
    std::unique_ptr<TextureData> padded(ReadTex3(paddedFile.data(), u32(paddedFile.size())));
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->m_info.width, 4);
    EXPECT_EQ(padded->m_info.imageWidth, 3u);
    texels = padded->GetLayer(0, 0, size);
    ASSERT_EQ(size, 4u * 4 * 4);
    for (u32 y = 0; y < 4; ++y)
    {
        for (u32 x = 0; x < 4; ++x)
        {
            for (u32 c = 0; c < 4; ++c)
            {
                // The picture sits in the top left corner; column 3 and row 3 are zero, alpha
                // included. The two row lengths differ: texel (2, 1) is at byte (3 + 2) * 4 = 20
                // of the picture and at (4 + 2) * 4 = 24 of the texture.
                const u8 expected = x < 3 && y < 3 ? picture[(y * 3 + x) * 4 + c] : 0;
                EXPECT_EQ(texels[(y * 4 + x) * 4 + c], expected) << x << "," << y;
            }
        }
    }
}

// An SVG drawing is rasterised as rsvg-convert draws it: at its viewBox size, or at --size stretched over the
// picture (as rsvg-convert stretches a drawing that asks for no aspect ratio); a file that is no drawing, or a
// drawing with no size and no --size, leaves no output.
TEST(TexcTool, SvgDrawingBecomesATex3AsRsvgConvertDrawsIt)
{
    ToolRunner tool("texc");
    REQUIRE_TOOL(tool);
    // preserveAspectRatio='none' makes both programs stretch the drawing to the size asked for.
    // The half transparent circle on top of the rect brings blending into the comparison.
    const std::string drawing =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 32' width='64' height='32' preserveAspectRatio='none'>"
        "<rect x='4' y='4' width='56' height='24' fill='#FF8A1F'/>"
        "<circle cx='32' cy='16' r='10' fill='#3AB0FF' fill-opacity='0.5'/></svg>";
    tool.WriteFile("in.svg", drawing);
    struct Case
    {
        const char* arguments;
        u32 width;
        u32 height;
    };
    // First the drawing's own size, then twice that, then 20 x 40, which shrinks the width and
    // stretches the height, so a renderer with one scale for both sides would fail.
    for (const Case& c : {Case{"in.svg out.tex", 64, 32}, Case{"--size 128x64 in.svg out.tex", 128, 64},
                          Case{"--size 20x40 in.svg out.tex", 20, 40}})
    {
        SCOPED_TRACE(c.arguments);
        const auto run = tool.Run(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<u8> file = ReadOutputBytes(tool, "out.tex");
        std::unique_ptr<TextureData> texture(ReadTex3(file.data(), u32(file.size())));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->m_info.format, TextureInfo::kFormatRGBA8888);
        // These stop the test, because the width and height go into the image below together with
        // bytes taken from the file; a mismatch would describe more pixels than it holds.
        ASSERT_EQ(texture->m_info.width, c.width);
        ASSERT_EQ(texture->m_info.height, c.height);
        u32 size = 0;
        const u8* texels = texture->GetLayer(0, 0, size);
        VectorImageTest::Image ours;
        ours.width = c.width;
        ours.height = c.height;
        // Tex3 texels of this format are in R, G, B, A order, and the flag tells the comparison
        // so.
        ours.bgra = false;
        ours.bytes.assign(texels, texels + size);
        const VectorImageTest::Image reference =
            VectorImageTest::RenderWithRsvg(drawing, c.width, c.height, tool.Scratch(), "reference");
        // A width of zero means there is no reference. The skip ends the whole test, so the checks
        // below the loop are not run either.
        if (reference.width == 0)
        {
            GTEST_SKIP() << "rsvg-convert is not installed";
        }
        // The two rasterisers may differ a little along edges, so equal bytes are not asked for.
        // With a peak of 255, 30 dB is a root mean square error of about 8 levels.
        EXPECT_GT(VectorImageTest::Psnr(ours, reference), 30.0);
    }

    // The loop left its last output behind; without removing it, the check for no output below
    // would fail.
    std::filesystem::remove(tool.Scratch() / "out.tex");
    tool.WriteFile("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect");
    EXPECT_EQ(tool.Run("broken.svg out.tex").status, 1);
    tool.WriteFile("sizeless.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    const auto sizeless = tool.Run("sizeless.svg out.tex");
    EXPECT_EQ(sizeless.status, 1);
    // The message has to point to --size, the way to draw a document that gives no size.
    EXPECT_NE(sizeless.err.find("--size"), std::string::npos) << sizeless.err;
    EXPECT_FALSE(std::filesystem::exists(tool.Scratch() / "out.tex"));
    // A side of zero, a missing height, trailing text, a side of 5000 and an option without its
    // value. The drawing itself is good, so the refusal must come from the arguments, and with
    // status 2.
    for (const char* bad : {"--size 0x4 in.svg out.tex", "--size 12 in.svg out.tex", "--size 8x8x in.svg out.tex",
                            "--size 5000x8 in.svg out.tex", "in.svg out.tex --size"})
    {
        EXPECT_EQ(tool.Run(bad).status, 2) << bad;
    }
}
