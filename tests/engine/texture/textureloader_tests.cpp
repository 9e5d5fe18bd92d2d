// The texture loader: probing order, counted locks over files and memory, name variants and the proxy.
#include "engine/file/datastreamwriter.h"
#include "engine/texture/fileformats/svgtexturereader.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texturefilenamedecoration.h"
#include "engine/texture/textureformatreaders.h"
#include "engine/texture/textureloader.h"
#include "engine/texture/texturesourceproxy.h"
#include "engine/texture/utils/texturedatabuffer.h"
#include "engine/texture/writer/tex3writer.h"
#include "tests/engine/file/memorymount.h"
#include "tests/engine/texture/texturefilefixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Vellum;
using VellumTest::Bytes;
using VellumTest::MemoryMount;
using VellumTest::ReportCapture;

namespace
{
// A Tex3 file of a w x h RGBA picture.
std::vector<u8> LoaderTex3File(u16 width, u16 height, u32 imageWidth, u32 imageHeight)
{
    // The texture size and the picture size are passed separately, so a test can store a picture
    // smaller than its texture, such as 3 x 2 in 4 x 2.
    TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, width, height, 1, 1);
    info.imageWidth = imageWidth;
    info.imageHeight = imageHeight;
    // Four bytes per texel for RGBA8888. Widening the first factor makes the whole product size_t.
    std::vector<u8> pixels(size_t(width) * height * 4, 0x7F);
    MemoryBlockTextureSource source(info, pixels.data(), u32(pixels.size()), false, "fixture");
    DataStreamWriter writer(0, kEndianMarkerLittle);
    EXPECT_TRUE(WriteTex3Data(writer, *source.Lock()));
    // The bytes are copied out because the writer and its buffer end with this function.
    return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
}

// A Tex1 file of 2 x 2 R8 G8 B8 texels.
std::vector<u8> Tex1File()
{
    Bytes bytes;
    // The fields add up to a 12-byte header (4 + 4 + 4), and the 12 filled bytes are 2 x 2 texels
    // of 3 bytes.
    bytes.U8(1).U8(1).U8(0).U8(0).U16(2).U16(2).U32(0).Fill(12);
    return bytes.data;
}

// Restores the decorations after a test.
struct DecorationScope
{
    ~DecorationScope()
    {
        TextureFileNamePrefix() = "";
        TextureFileNameSuffix() = "";
    }
};

// Counts the calls per kind of event. The rectangle of a region event is ignored, as the test is
// about whether the event arrives.
struct EventCount
{
    void OnChanged() { ++changes; }
    void OnRegion(VellumRectangleT<s32>) { ++regions; }
    int changes = 0;
    int regions = 0;
};
} // namespace

TEST(TextureFormatReaders, TableOrderIsTex3DdsVectorTex2Tex1)
{
    EXPECT_NE(g_textureFormatReaders[0], nullptr);
    EXPECT_EQ(g_textureFormatReaders[2], &ReadSVGTexture) << "the vector-image slot";
    const std::vector<u8> tex1 = Tex1File();
    // The caller owns what probing returns, hence the unique_ptr.
    std::unique_ptr<TextureData> probed(ProbeTextureFormats(tex1.data(), u32(tex1.size())));
    ASSERT_NE(probed, nullptr);
    EXPECT_EQ(probed->m_info.width, 2);
    // Only the Tex1 reader, last in the table, accepts it.
    for (u32 i = 0; i + 1 < kTextureFormatReaderCount; ++i)
    {
        // Slots may be empty, so an entry has to be checked before it is called.
        if (g_textureFormatReaders[i] != nullptr)
        {
            // Wrapping the result releases it even if a reader unexpectedly accepts the data.
            EXPECT_EQ(std::unique_ptr<TextureData>(g_textureFormatReaders[i](tex1.data(), u32(tex1.size()))),
                      nullptr)
                << "reader " << i;
        }
    }
    const u8 junk[] = {1, 2, 3};
    EXPECT_EQ(ProbeTextureFormats(junk, 3), nullptr);
}

TEST(TextureLoader, FileLoaderReadsOnTheFirstLockAndDropsEverythingOnTheLast)
{
    MemoryMount mount;
    mount.Add("textures/ui/button.tex", LoaderTex3File(4, 2, 3, 2));
    // A missing file already shows at creation and doesn't wait for the first lock.
    EXPECT_EQ(TextureLoader::CreateFromFile("textures/ui/missing.tex"), nullptr);
    // The backslashes become forward slashes in the stored name. The hash goes further and ignores
    // case too, so the upper-case spelling below gives the same value.
    SmartPtr<TextureSource> source = TextureLoader::CreateFromFile("textures\\ui\\button.tex");
    ASSERT_NE(source, nullptr);
    TextureLoader* loader = static_cast<TextureLoader*>(source.Get());
    EXPECT_EQ(loader->GetName(), AsciiString("textures/ui/button.tex"));
    EXPECT_EQ(source->GetNameHash(), HashFileName("TEXTURES\\UI\\BUTTON.TEX"));
    EXPECT_EQ(source->Describe(), AsciiString("(TextureLoader)textures/ui/button.tex"));

    TextureData* first = source->Lock();
    ASSERT_NE(first, nullptr);
    // The second lock hands out the same block and raises the count to 2, so two unlocks are
    // needed. After the second one, first must no longer be used.
    EXPECT_EQ(source->Lock(), first);
    EXPECT_EQ(first->m_info.imageWidth, 3u);
    source->Unlock(first);
    EXPECT_EQ(loader->GetLockCount(), 1);
    source->Unlock(first);
    EXPECT_EQ(loader->GetLockCount(), 0);

    ReportCapture capture;
    // This block didn't come from the loader. The count is already 0, and the stray unlock has to
    // be reported without taking it to -1.
    TextureDataBuffer foreign;
    source->Unlock(&foreign);
    EXPECT_TRUE(capture.HasMessage(
        "TextureLoader: recieved an unlock instruction pointing to an unknown data block"));
    EXPECT_EQ(loader->GetLockCount(), 0);
}

TEST(TextureLoader, MemoryLoaderThatNoReaderAcceptsFailsToLockAndCanTryAgain)
{
    static const u8 junk[] = {9, 9, 9, 9};
    int deleted = 0;
    // The lambda captures nothing, so it reaches the counter through a static pointer, which can
    // be used without a capture.
    static int* s_deleted = nullptr;
    s_deleted = &deleted;
    {
        SmartPtr<TextureSource> source =
            TextureLoader::CreateFromMemory(junk, 4, TextureLoader::Deleter([](const u8*) { ++*s_deleted; }));
        ReportCapture capture;
        EXPECT_EQ(source->Lock(), nullptr);
        // The name contains the address of the block, which changes from run to run. The message
        // is therefore built from the name, and the name itself is checked by its start and by the
        // size 4 at its end.
        const AsciiString name = static_cast<TextureLoader*>(source.Get())->GetName();
        EXPECT_TRUE(capture.HasMessage(std::string("Failed to lock '") + name.c_str() + "'"));
        EXPECT_EQ(std::string(name.c_str()).rfind("TextureLoader(0x", 0), 0u) << name.c_str();
        EXPECT_NE(std::string(name.c_str()).find(",4)"), std::string::npos);
        // A failed lock isn't counted, so there is nothing to unlock and a later attempt starts
        // from 0 again.
        EXPECT_EQ(static_cast<TextureLoader*>(source.Get())->GetLockCount(), 0);
        // There is no file name to hash for a block of memory.
        EXPECT_EQ(source->GetNameHash(), 0u);
        EXPECT_EQ(std::string(source->Describe().c_str()).rfind("(TextureLoader) mem: 0x", 0), 0u);
    }
    // Exactly once, and after the failed lock as well: the loader owned the block the whole time.
    EXPECT_EQ(deleted, 1) << "the deleter gets the bytes back when the loader dies";

    // A copy leaves the caller's block alone.
    std::vector<u8> file = LoaderTex3File(2, 2, 2, 2);
    SmartPtr<TextureSource> copied = TextureLoader::CreateFromMemoryCopy(file.data(), u32(file.size()));
    // The caller's bytes are wiped before the first lock, which is when the data gets read. A
    // loader that had kept the pointer would find zeros and fail.
    std::fill(file.begin(), file.end(), 0);
    TextureData* data = copied->Lock();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_info.width, 2);
    copied->Unlock(data);
}

TEST(TextureNameVariants, DecorationWrapsTheFilePartAndAProxyReportsThePlainSize)
{
    DecorationScope restore;
    MemoryMount mount;
    // The two sizes of the plain file and those of its variant are all different (4 and 3 against
    // 8 and 6), so the checks can tell which file a value came from. only.tex has no variant.
    mount.Add("textures/ui/button.tex", LoaderTex3File(4, 4, 3, 3));
    mount.Add("textures/ui/hd_button.tex.x", LoaderTex3File(8, 8, 6, 6));
    mount.Add("textures/only.tex", LoaderTex3File(2, 2, 2, 2));

    // No decoration: exactly the plain loader.
    SmartPtr<TextureSource> plain = CreateTextureSource("textures/ui/button.tex");
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(dynamic_cast<TextureLoader*>(plain.Get()), nullptr);

    TextureFileNamePrefix() = "hd_";
    TextureFileNameSuffix() = ".x";
    EXPECT_EQ(DecorateTextureFileName("textures/ui/button.tex"), AsciiString("textures/ui/hd_button.tex.x"));
    // The last separator of either kind marks where the file part begins, and the directories stay
    // as they are. The suffix goes behind the extension, not in front of it.
    EXPECT_EQ(DecorateTextureFileName("a\\b/c\\d.tex"), AsciiString("a\\b/c\\hd_d.tex.x"));
    EXPECT_EQ(DecorateTextureFileName("d.tex"), AsciiString("hd_d.tex.x"));

    SmartPtr<TextureSource> variant = CreateTextureSource("textures/ui/button.tex");
    ASSERT_NE(variant, nullptr);
    TextureData* data = variant->Lock();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_info.width, 8) << "pixels from the variant";
    // The variant's own picture size is 6. Reporting 3 lets code that lays out by picture size
    // work the same with either file.
    EXPECT_EQ(data->m_info.imageWidth, 3u) << "picture size from the plain file";
    u32 size = 0;
    EXPECT_NE(data->GetLayer(0, 0, size), nullptr);
    // The full texture of the variant: 8 x 8 texels of 4 bytes, 256 in total.
    EXPECT_EQ(size, 8u * 8 * 4);
    variant->Unlock(data);
    EXPECT_EQ(variant->GetNameHash(), HashFileName("textures/ui/hd_button.tex.x"));

    // textures/hd_only.tex.x doesn't exist, so the plain file is used and its name gives the hash.
    SmartPtr<TextureSource> onlyPlain = CreateTextureSource("textures/only.tex");
    ASSERT_NE(onlyPlain, nullptr);
    EXPECT_EQ(onlyPlain->GetNameHash(), HashFileName("textures/only.tex"));
    // Neither the decorated nor the plain name exists, so no source is made.
    EXPECT_EQ(CreateTextureSource("textures/none.tex"), nullptr);
}

TEST(TextureSourceProxy, WiresEventsAndDescribesItsSize)
{
    TextureSourceProxy empty;
    EXPECT_EQ(empty.Describe(), AsciiString("<NULL> (apparentSize: 0, 0)"));
    // Without a primary source there is nothing to lock, and the result is null.
    EXPECT_EQ(empty.Lock(), nullptr);

    const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 2, 2, 1, 1);
    // 2 x 2 texels of 4 bytes make the 16 that are passed as the size.
    const u8 pixels[16] = {};
    SmartPtr<MemoryBlockTextureSource> primary =
        MakeSmartPtr(new MemoryBlockTextureSource(info, pixels, 16, "p"));
    SmartPtr<TextureSourceProxy> proxy = MakeSmartPtr(new TextureSourceProxy(primary, 5, 7));
    // Declared after the proxy, so it is destroyed first. That is why the handlers are removed at
    // the end of the test: the proxy must not keep pointers to an object that is gone.
    EventCount events;
    proxy->m_onChanged.Add(&events, &EventCount::OnChanged);
    proxy->m_onRegionChanged.Add(&events, &EventCount::OnRegion);
    proxy->SetApparentSize(10, 20);
    EXPECT_EQ(events.changes, 1);
    // The update is made on the primary, while the handler is registered on the proxy, so the
    // count rises only if the proxy forwards the event.
    primary->UpdateData(pixels, 16, false);
    EXPECT_EQ(events.regions, 1) << "the primary's region events pass through";
    EXPECT_EQ(proxy->Describe(), AsciiString("<MemoryBlockTextureSource: p> (apparentSize: 10, 20)"));
    TextureData* data = proxy->Lock();
    ASSERT_NE(data, nullptr);
    // The locked data carries the apparent size set last, not the 5 x 7 from construction or the 2
    // x 2 of the pixels.
    EXPECT_EQ(data->m_info.imageWidth, 10u);
    EXPECT_EQ(data->m_info.imageHeight, 20u);
    proxy->Unlock(data);
    proxy->m_onChanged.Remove(&events, &EventCount::OnChanged);
    proxy->m_onRegionChanged.Remove(&events, &EventCount::OnRegion);
}

TEST(TextureNameVariants, KeyedNumbersAreReadUpToTheNextBlank)
{
    struct Case
    {
        const char* text;
        char key;
        bool parsed;
        Vellum::u32 value;
        const char* logged; // the message, or "" for none
    };
    // A blank, tab, newline or the end of the text closes a number. The eleven nines exceed the
    // u32 maximum of 4294967295, and the report names the digit that no longer fits. A missing
    // key, or one without '=', is simply not found and logs nothing.
    const Case cases[] = {
        {"w=128 h=64", 'h', true, 64, ""},
        {"w=128 h=64", 'w', true, 128, ""},
        {"w=128\th=7\n", 'h', true, 7, ""},
        {"h=6x", 'h', false, 0, "Sorry, could not parse 6x. Unexpected character x"},
        {"h=99999999999", 'h', false, 0, "Sorry, could not parse 99999999999. Unexpected character 9"},
        {"w=128 h64", 'h', false, 0, ""},
        {"", 'h', false, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ReportCapture capture;
        // A marker value: on failure the output must be left as it was, which the check after the
        // call confirms.
        Vellum::u32 value = 12345;
        EXPECT_EQ(Vellum::ParseKeyedNumber(c.text, Vellum::u32(std::strlen(c.text)), c.key, value), c.parsed);
        EXPECT_EQ(value, c.parsed ? c.value : 12345u);
        if (*c.logged != '\0')
        {
            EXPECT_TRUE(capture.HasMessage(c.logged)) << capture.Output();
        }
        else
        {
            EXPECT_EQ(capture.Logs(), 0u) << capture.Output();
        }
    }
    // Only the given length is read: the number ends where the length does.
    Vellum::u32 value = 0;
    // Four characters are "h=64", so the trailing 999 stays out of the number.
    EXPECT_TRUE(Vellum::ParseKeyedNumber("h=64999", 4, 'h', value));
    EXPECT_EQ(value, 64u);
}
