// The GL upload format table built from given extension and compressed-format lists, and the extension list
// itself: which compressed rows each device gets, their sorted place, and exact extension matching.
#include "engine/texture/opengl/apihelper_opengl.h"
#include "engine/texture/opengles2/compressedformatlist.h"
#include "engine/texture/opengles2/gles2textureformatlist.h"
#include "tests/engine/texture/compressedimages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Vellum;

namespace
{
std::vector<u32> GlFormats(const GLES2TextureFormatList& list)
{
    std::vector<u32> formats;
    for (u32 i = 0; i < list.GetMappingCount(); ++i)
    {
        formats.push_back(list.GetMappings()[i].glFormat);
    }
    return formats;
}
} // namespace

TEST(APIHelper_OpenGL, FindsWholeNamesExactly)
{
    const APIHelper_OpenGL list("GL_OES_a  GL_EXT_texture_compression_s3tc\tGL_OES_b ");
    EXPECT_EQ(list.GetExtensionCount(), 3u);
    EXPECT_TRUE(list.IsExtensionSupported("GL_EXT_texture_compression_s3tc"));
    EXPECT_TRUE(list.IsExtensionSupported("GL_OES_b"));
    EXPECT_FALSE(list.IsExtensionSupported("GL_EXT_texture_compression"));
    EXPECT_FALSE(list.IsExtensionSupported("gl_oes_a"));
    EXPECT_FALSE(list.IsExtensionSupported(""));
    EXPECT_EQ(APIHelper_OpenGL(nullptr).GetExtensionCount(), 0u);
    EXPECT_EQ(APIHelper_OpenGL(" \t ").GetExtensionCount(), 0u);
}

TEST(GLES2TextureFormatList, CompressedRowsFollowTheDevicesLists)
{
    const u32 kBase[] = {0x1906, 0x1908, 0x1908, 0x1907, 0x190A, 0x1907, 0x1908};
    struct Case
    {
        const char* device;
        const char* extensions;
        std::vector<u32> compressed;
        std::vector<u32> rowsAfterTheBase; // GL formats in sorted order
    };
    const Case cases[] = {
        {"nothing", "", {}, {}},
        {"S3TC", "GL_EXT_texture_compression_s3tc", {}, {0x83F1, 0x83F2, 0x83F3}},
        {"DXT1 only", "GL_EXT_texture_compression_dxt1", {0x83F1, 0x83F3}, {0x83F1}},
        // Sorted by method (DXT 1, PVR 2, ETC 3, ATC 5), then settings; unknown enums are ignored.
        {"everything",
         "GL_EXT_texture_compression_dxt1 GL_EXT_texture_compression_s3tc",
         {0x87EE, 0x8C93, 0x8C92, 0x8D64, 0x8C02, 0x8C03, 0x8C00, 0x8C01, 0x1234},
         {0x83F1, 0x83F2, 0x83F3, 0x8C01, 0x8C03, 0x8C00, 0x8C02, 0x8D64, 0x8C92, 0x8C93, 0x87EE}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.device);
        const GLES2TextureFormatList list(APIHelper_OpenGL(c.extensions), CompressedFormatList(c.compressed));
        std::vector<u32> expected(std::begin(kBase), std::end(kBase));
        expected.insert(expected.end(), c.rowsAfterTheBase.begin(), c.rowsAfterTheBase.end());
        EXPECT_EQ(GlFormats(list), expected);
        for (u32 i = GLES2TextureFormatList::kBaseRowCount; i < list.GetMappingCount(); ++i)
        {
            EXPECT_EQ(list.GetMappings()[i].glType, 0u);
            EXPECT_TRUE(list.GetMappings()[i].format.IsCompressed());
        }
    }
}

TEST(GLES2TextureFormatList, CompressedDataFindsItsOwnRowOrTheNearestRawOne)
{
    const GLES2TextureFormatList withRows(APIHelper_OpenGL("GL_EXT_texture_compression_s3tc"),
                                          CompressedFormatList({0x8D64}));
    const GLES2TextureFormatList without(APIHelper_OpenGL(""), CompressedFormatList({}));
    struct Case
    {
        const char* name;
        TexturePixelFormat format;
        u32 ownRow;
        u32 rawRow; // GL format of the nearest raw row
        u32 rawType;
    };
    const Case cases[] = {
        {"DXT1", VellumTest::Dxt(1), 0x83F1, 0x1907, 0x1401},
        {"DXT5", VellumTest::Dxt(5), 0x83F3, 0x1908, 0x1401},
        // Described without channels, ETC1 is measured by its decoded R8 G8 B8 texels.
        {"ETC1", VellumTest::Etc1(), 0x8D64, 0x1907, 0x1401},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withRows.FindBestFormat(c.format)->glFormat, c.ownRow);
        const FormatMapping* raw = without.FindBestFormat(c.format);
        ASSERT_NE(raw, nullptr);
        EXPECT_EQ(raw->glFormat, c.rawRow);
        EXPECT_EQ(raw->glType, c.rawType);
    }
    // An empty alpha slot (0 bits, as DDS files without an alpha mask describe it) does not pull 8-bit RGB
    // to a row with alpha.
    using T = TextureChannelType;
    const TexturePixelFormat rgbWithEmptyAlpha{
        0,
        0,
        TextureNumberFormat::MakeInteger(1, 3),
        {TextureChannel::Make(T::Red, 8), TextureChannel::Make(T::Green, 8), TextureChannel::Make(T::Blue, 8),
         TextureChannel::Make(T::Alpha, 0)}};
    EXPECT_EQ(without.FindBestFormat(rgbWithEmptyAlpha)->glFormat, 0x1907u);
    EXPECT_EQ(without.FindBestFormat(rgbWithEmptyAlpha)->glType, 0x1401u);
}
