// The HUD font as the build bakes it: the default font's printable ASCII and Latin-1 letters at a 32-pixel
// line, in one page, read back by the engine's bitmap font.
#include "engine/font/font.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
std::string ReadBuilt(const char* relative)
{
    const char* dir = std::getenv("VELLUM_TEST_BINARY_DIR");
    std::ifstream in(std::string(dir != nullptr ? dir : ".") + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

TEST(HudFont, TheBakedDescriptorHoldsEveryPrintableLetterOnOneLineOf32Pixels)
{
    const std::string descriptor = ReadBuilt("fonts/hudfont.fnt");
    ASSERT_FALSE(descriptor.empty()) << "fonts/hudfont.fnt is made by the build";
    VellumTest::ReportCapture quiet;
    Vellum::Font font;
    ASSERT_TRUE(font.LoadFromMemory(descriptor.data(), Vellum::u32(descriptor.size()), "hudfont"));
    EXPECT_EQ(font.GetLineHeight(), 32.0f);
    EXPECT_EQ(font.GetPageCount(), 1);
    EXPECT_EQ(font.GetPage(0).fileName, "fonts/hudfont_0.tex");
    for (Vellum::s32 code : {0x20, 0x30, 0x39, 0x41, 0x57, 0x67, 0x7E, 0xA9, 0xE9, 0xFF})
    {
        SCOPED_TRACE(code);
        const Vellum::FontChar* letter = font.FindChar(code);
        ASSERT_NE(letter, nullptr);
        EXPECT_GT(letter->xadvance, 0.0f);
        // Inside the line: its box between the line's top and bottom.
        EXPECT_GE(letter->yoffset, 0.0f);
        EXPECT_LE(letter->yoffset + letter->height, 1.0f + 1e-6f);
    }
    EXPECT_EQ(font.FindChar(0x7F), nullptr);
    EXPECT_EQ(font.FindChar(0x9F), nullptr);
    EXPECT_GT(font.MeasureTextWidth("WWW"), font.MeasureTextWidth("iii"));
}
