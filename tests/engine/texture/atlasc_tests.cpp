// The atlasc tool end to end: 200 pictures of random sizes packed into pages where no two entries overlap,
// every entry found under its name's key and drawn back from its page texture texel for texel on an EGL
// pbuffer, also after a context rebuild; page files, Tex3 inputs, the listing, and the usage errors.
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/texture/textureatlas.h"
#include "engine/types/asciistring.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/texture/pngwrite.h"
#include "tests/engine/texture/texturedraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::Rgba;
using VellumTest::ToolRunner;

namespace
{
// Each test runs the atlasc program in a scratch folder and checks its exit status, its messages
// and the files it leaves. The packing tests write random PNG files, pass them on the command
// line, mount the scratch folder and load the result through TextureAtlas, so the tool's output is
// checked by the engine's own reader against the pictures kept in memory. The mount has to exist
// before LoadAtlas, which opens files by bare name. The skip is a macro because GTEST_SKIP returns
// from the function it stands in, which must be the test itself.
#define REQUIRE_ATLASC(tool)                                                                                 \
    if (!(tool).Found())                                                                                     \
    {                                                                                                        \
        GTEST_SKIP() << "atlasc is not built";                                                               \
    }

struct Entry
{
    // The name the atlas key is made from: the file name with its extension, or the part before
    // "=" in the tool's argument.
    std::string name;
    u32 width;
    u32 height;
    // Four bytes per texel, row by row from the top without row padding, so it compares directly
    // with TexelsInPage.
    std::vector<u8> rgba;
};

// count pictures of 1 to maxSide texels each way with random texels, written as PNG files p<i>.png in the
// tool's scratch folder; every other one gets an entry name of its own ("ui/icon_<i>").
std::vector<Entry> WritePictures(const ToolRunner& tool, u32 count, u32 maxSide, std::string& arguments)
{
    // The fixed seed gives the same pictures on each run, so a failure can be repeated.
    std::mt19937 random(77);
    std::vector<Entry> entries;
    for (u32 i = 0; i < count; ++i)
    {
        Entry entry;
        // The remainder runs from 0 to maxSide - 1, so adding 1 rules out empty pictures: with
        // maxSide 70 the sides are 1 to 70.
        entry.width = 1 + random() % maxSide;
        entry.height = 1 + random() % maxSide;
        entry.rgba.resize(size_t(entry.width) * entry.height * 4);
        for (u8& value : entry.rgba)
        {
            value = u8(random());
        }
        const std::string file = "p" + std::to_string(i) + ".png";
        EXPECT_TRUE(VellumTest::WritePng(tool.Scratch() / file, entry.width, entry.height, entry.rgba));
        entry.name = i % 2 == 0 ? file : "ui/icon_" + std::to_string(i);
        // Picture 0 is passed as "p0.png" and picture 1 as "ui/icon_1=p1.png". The leading space
        // lets callers append the string straight after their options.
        arguments += " " + (i % 2 == 0 ? file : entry.name + "=" + file);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The scratch folder mounted ahead of the build folder while it lives.
class ScratchMount
{
public:
    // The pointer is kept because the destructor must unmount the same file system. Declared after
    // the ToolRunner in a test, the mount is destroyed before it.
    explicit ScratchMount(const ToolRunner& tool) : m_fs(CreateHostFileSystem(tool.Scratch().c_str(), true))
    {
        FileSystemManager::GetInstance()->Mount(m_fs, HashStringNoCase("atlasctest"), 500);
    }
    ~ScratchMount() { FileSystemManager::GetInstance()->Unmount(m_fs); }

private:
    IFileSystem* m_fs;
};

// Returns null when the file does not open or does not load, so callers assert on the result
// before using it. The File ends with this function while the atlas lives on.
std::unique_ptr<TextureAtlas> LoadAtlas(const char* name)
{
    File file(name);
    auto atlas = std::make_unique<TextureAtlas>();
    if (!file.Open() || !atlas->Load(file))
    {
        return nullptr;
    }
    return atlas;
}

// The entry's texels as they lie in its page buffer.
std::vector<u8> TexelsInPage(const TextureAtlasRec& record)
{
    const TextureAtlasPage& page = *record.GetPage();
    // Adding 0.5 before the cast rounds to the nearest texel; a product of 2.9999998 would
    // otherwise be cut to 2 instead of 3.
    const s32 left = s32(record.GetUV0().x * float(page.GetWidth()) + 0.5f);
    const s32 top = s32(record.GetUV0().y * float(page.GetHeight()) + 0.5f);
    std::vector<u8> texels;
    for (s32 y = 0; y < record.GetHeight(); ++y)
    {
        // With a page 256 texels wide, left 10 and top 2, the row starts at byte (2 * 256 + 10) *
        // 4 = 2088.
        const u8* row = page.GetBuffer() + (size_t(top + y) * page.GetWidth() + left) * 4;
        texels.insert(texels.end(), row, row + size_t(record.GetWidth()) * 4);
    }
    return texels;
}

// Right and bottom lie outside the rectangle, so neighbours may share an edge: a cell ending at 10
// and one starting at 10 do not overlap.
bool Overlap(const VellumRectangleT<s32>& a, const VellumRectangleT<s32>& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
} // namespace

namespace
{
// Draws the entry's part of its page texture and compares it with the picture, texel for texel.
void ExpectDrawnBack(const TextureAtlasRec& record, const Entry& entry)
{
    SCOPED_TRACE(entry.name);
    const SmartPtr<Texture2D> page = record.GetTexture();
    // An ASSERT here leaves only this helper, so the calling test still goes on to its next entry.
    ASSERT_TRUE(page);
    // The target has the picture's own size and the UV corners span just its part of the page, so
    // one drawn pixel stands for one texel and an exact comparison is possible.
    const std::vector<Rgba> drawn =
        VellumTest::DrawTextureRegion(*page, s32(entry.width), s32(entry.height), record.GetUV0().x,
                                      record.GetUV0().y, record.GetUV1().x, record.GetUV1().y);
    ASSERT_EQ(drawn.size(), size_t(entry.width) * entry.height);
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        const Rgba expected = {entry.rgba[i * 4], entry.rgba[i * 4 + 1], entry.rgba[i * 4 + 2],
                               entry.rgba[i * 4 + 3]};
        ASSERT_EQ(drawn[i], expected) << "texel " << i % entry.width << "," << i / entry.width;
    }
}
} // namespace

TEST(AtlascTool, TwoHundredPicturesPackWithoutOverlapAndDrawBackExactly)
{
    ToolRunner tool("atlasc");
    REQUIRE_ATLASC(tool);
    REQUIRE_PBUFFER_DISPLAY(display);
    std::string arguments;
    const std::vector<Entry> entries = WritePictures(tool, 200, 70, arguments);
    const auto run = tool.Run("--page 256x256 --padding 1 -o packed.atlas" + arguments);
    ASSERT_EQ(run.status, 0) << run.err;

    ScratchMount mount(tool);
    std::unique_ptr<TextureAtlas> atlas = LoadAtlas("packed.atlas");
    ASSERT_NE(atlas, nullptr);
    // Sides average 35.5 texels, so 200 pictures cover about 252,000 texels against 65,536 in a
    // page. Several pages are needed for the check across pages to mean anything.
    EXPECT_GT(atlas->GetPageCount(), 2u);
    EXPECT_EQ(atlas->GetPadding(), 1);
    // Done before the first ExpectDrawnBack, which needs a page texture; TexelsInPage reads only
    // the page buffer.
    atlas->UpdateTextures();

    std::vector<const TextureAtlasRec*> records;
    for (const Entry& entry : entries)
    {
        SCOPED_TRACE(entry.name);
        const TextureAtlasRec* record =
            atlas->Find(TextureAtlasRecHashType::FromName(AsciiString(entry.name.c_str())));
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->GetWidth(), s32(entry.width));
        ASSERT_EQ(record->GetHeight(), s32(entry.height));
        // Comparing with the earlier records covers each pair once, 19,900 in all. Equal cells on
        // different pages are no clash, hence the page test.
        for (const TextureAtlasRec* other : records)
        {
            ASSERT_FALSE(other->GetPage() == record->GetPage() &&
                         Overlap(other->GetCell(), record->GetCell()))
                << "overlaps the entry in cell " << other->GetCell().left << "," << other->GetCell().top;
        }
        records.push_back(record);
        // The buffer is compared before drawing, so a packing fault shows up apart from a drawing
        // fault.
        ASSERT_EQ(TexelsInPage(*record), entry.rgba);
        ExpectDrawnBack(*record, entry);
    }

    // The page textures are made again from the page buffers when the context is rebuilt.
    {
        VellumTest::ReportCapture quiet;
        display->RebuildWindow();
    }
    ASSERT_TRUE(display->IsContextReady());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // The record pointers date from before the rebuild, so this also relies on the records
        // staying in place. Indices match because records were pushed in entry order.
        ExpectDrawnBack(*records[i], entries[i]);
    }
}

TEST(AtlascTool, PageFilesTex3InputsAndTheListing)
{
    ToolRunner tool("atlasc");
    REQUIRE_ATLASC(tool);
    ToolRunner texc("texc");
    std::string arguments;
    const std::vector<Entry> entries = WritePictures(tool, 12, 40, arguments);
    // One Tex3 input, made from the first picture by texc in the same folder.
    const auto converted = texc.Run("'" + (tool.Scratch() / "p0.png").string() + "' '" +
                                    (tool.Scratch() / "first.tex").string() + "'");
    // Stops here on failure, since first.tex is an input of the atlasc run below.
    ASSERT_EQ(converted.status, 0) << converted.err;
    // The first picture goes in twice, as "p0.png" and, converted, as "tex".
    const auto run = tool.Run("--page 64x64 --sort --page-files -o ui.atlas" + arguments + " tex=first.tex");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(tool.Scratch() / "ui_0.tex"));
    EXPECT_TRUE(std::filesystem::exists(tool.Scratch() / "ui_1.tex"));

    ScratchMount mount(tool);
    std::unique_ptr<TextureAtlas> atlas = LoadAtlas("ui.atlas");
    ASSERT_NE(atlas, nullptr);
    const TextureAtlasRec* fromTex3 = atlas->Find(TextureAtlasRecHashType::FromName(AsciiString("tex")));
    ASSERT_NE(fromTex3, nullptr);
    // The route through texc and atlasc must leave the first picture's bytes unchanged.
    EXPECT_EQ(TexelsInPage(*fromTex3), entries[0].rgba);

    const auto list = tool.Run("--list ui.atlas");
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.err, "") << "reading an atlas file takes no GL";
    EXPECT_NE(list.out.find("ui.atlas: pages 64 x 64, padding 1, format 2, " +
                            std::to_string(atlas->GetPageCount()) + " pages, page images in page files"),
              std::string::npos)
        << list.out;
    const TextureAtlasRec* icon = atlas->Find(TextureAtlasRecHashType::FromName(AsciiString("ui/icon_1")));
    ASSERT_NE(icon, nullptr);
    char line[160];
    // The expected line is built from the loaded atlas, so the listing has to agree with the
    // engine's reader. It stops after the first UV number; the rest of the listed line is not
    // compared.
    std::snprintf(line, sizeof(line),
                  "  key %08X 00000000 00000000  cell %d %d %d %d  image %d x %d  uv %.6f",
                  icon->GetKey().GetWord(0), icon->GetCell().left, icon->GetCell().top, icon->GetCell().right,
                  icon->GetCell().bottom, icon->GetWidth(), icon->GetHeight(), icon->GetUV0().x);
    EXPECT_NE(list.out.find(line), std::string::npos) << line << "\n" << list.out;
}

TEST(AtlascTool, UsageAndInputErrors)
{
    ToolRunner tool("atlasc");
    REQUIRE_ATLASC(tool);
    std::string arguments;
    WritePictures(tool, 2, 20, arguments);
    // The picture alone would fit a 40 x 40 page, but one texel of padding on both sides makes it
    // 41 wide.
    ASSERT_TRUE(VellumTest::WritePng(tool.Scratch() / "wide.png", 39, 2, std::vector<u8>(39 * 2 * 4, 9)));
    struct Case
    {
        const char* arguments;
        // 2 for a wrong command line, 1 for an input that cannot be used, 0 for success.
        int status;
        // A part of the error output. An empty string is found in any text, so the --help case
        // checks only the status and the absent output file.
        const char* message;
    };
    const Case cases[] = {
        {"--help", 0, ""},
        {"-o out.atlas", 2, "give either -o OUTPUT with pictures"},
        {"--list x.atlas -o out.atlas p0.png", 2, "give either"},
        {"--page 0x4 -o out.atlas p0.png", 2, "--page takes WxH"},
        {"--padding -1 -o out.atlas p0.png", 2, "--padding takes"},
        {"--bogus -o out.atlas p0.png", 2, "unknown option"},
        {"-o out.atlas a=p0.png a=p1.png", 2, "is taken by 'a'"},
        {"-o out.atlas missing.png", 1, "'missing.png' cannot be read"},
        {"--page 40x40 -o out.atlas wide.png", 1, "'wide.png' (39 x 2) does not fit a 40 x 40 page"},
        {"--list p0.png", 1, "is not an atlas file that loads"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        const auto run = tool.Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The cases share one scratch folder, so a file left by one would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists(tool.Scratch() / "out.atlas"));
    }
}
