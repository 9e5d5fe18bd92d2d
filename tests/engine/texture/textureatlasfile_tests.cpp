// Atlas files: what Save and SaveWithPageFiles write (sizes, embedded images, page file names), loading them
// back record for record, short keys, the legacy format code, Reload, and the refusal of damaged files:
// inconsistent counts, indices, cells, keys and page images, unsafe page file names, every truncation and a
// few hundred random damages.
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/file/file.h"
#include "engine/texture/fileformats/tex3reader.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/textureatlas.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/texturesourcelock.h"
#include "engine/texture/writer/tex3writer.h"
#include "tests/engine/file/memorymount.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::MemoryMount;
using VellumTest::ReportCapture;

namespace
{
using AtlasBytes = std::vector<u8>;

// Builds a key from one number. The tests use numbers other than 0, because the loader is expected
// to refuse an all-zero key. The number's bytes sit at the front of the key with zeros behind
// them, which is what the short-key test leans on.
TextureAtlasRecHashType AtlasFileKey(u32 value)
{
    return TextureAtlasRecHashType::FromWord(value);
}

// Fills a tightly packed four-byte-per-pixel image with byte i = i * 31 + seed * 17 + 1, cut to 8
// bits. Since 31 is odd, the values repeat only after 256 bytes, so pixels copied to a shifted
// place show up in a comparison; the seed moves the whole sequence, so that images differ from
// each other. With seed 2, the first bytes are 35, 66, 97.
AtlasBytes Pattern(s32 width, s32 height, u32 seed)
{
    AtlasBytes pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        pixels[i] = u8(i * 31 + seed * 17 + 1);
    }
    return pixels;
}

// A 32 x 32 RGBA atlas with padding 1 over two pages, with user vectors on every image.
std::unique_ptr<TextureAtlas> SampleAtlas()
{
    auto atlas = std::make_unique<TextureAtlas>(32, 32, 1, kTextureAtlasRGBA8, false);
    // With its one-pixel margin an image takes (w + 2) x (h + 2) pixels: 308 + 100 + 77 + 512 + 25
    // + 104 = 1126. One page has only 1024, so the six images need a second page whatever the
    // packing does. Keep the sum above 1024 when changing a size, or the tests lose their
    // multi-page case.
    const s32 sizes[][2] = {{20, 12}, {8, 8}, {5, 9}, {30, 14}, {3, 3}, {11, 6}};
    for (u32 i = 0; i < 6; ++i)
    {
        const AtlasBytes pixels = Pattern(sizes[i][0], sizes[i][1], i);
        TextureAtlasRec* record = atlas->Add(pixels.data(), sizes[i][0], sizes[i][1], AtlasFileKey(100 + i));
        EXPECT_NE(record, nullptr);
        // The loop index goes into both vectors, so two records swapped on the way through a file
        // do not compare equal: image 3 has (3, 0.5) and (-1, 6).
        record->m_userA = Vector2(float(i), 0.5f);
        record->m_userB = Vector2(-1.0f, float(i) * 2);
    }
    // EXPECT rather than ASSERT, since GoogleTest's fatal checks can only be used in functions
    // that return void.
    EXPECT_EQ(atlas->GetPageCount(), 2u);
    return atlas;
}

// Copies by length, so zero bytes inside the file are kept.
AtlasBytes ToBytes(const std::string& text)
{
    return AtlasBytes(text.begin(), text.end());
}

// Saves with the page images inside the file and returns the bytes written. The File is opened by
// path alone and ends up in the mount, so a mount has to exist before the call. The file also
// stays there afterwards: the Reload test saves over a path to change what a loaded atlas will
// reread.
AtlasBytes SaveEmbedded(TextureAtlas& atlas, MemoryMount& mount, const char* path = "atlases/sample.atlas")
{
    File file(path, File::WRITE | File::CREATE | File::TRUNCATE);
    EXPECT_TRUE(file.Open());
    EXPECT_TRUE(atlas.Save(file));
    EXPECT_TRUE(file.Close());
    return ToBytes(mount.Contents(path));
}

// Loads the bytes stored at path into a new atlas; null when Load refuses them (the atlas must then be
// empty).
std::unique_ptr<TextureAtlas> LoadAt(MemoryMount& mount, const char* path, const AtlasBytes& bytes)
{
    // Stores the bytes under the path first, taking the place of what an earlier call left there;
    // the loops over damaged files reuse one path this way.
    mount.Add(path, bytes);
    File file(path);
    EXPECT_TRUE(file.Open());
    auto atlas = std::make_unique<TextureAtlas>();
    if (!atlas->Load(file))
    {
        EXPECT_EQ(atlas->GetPageCount(), 0u);
        return nullptr;
    }
    return atlas;
}

// Walks both atlases in step and compares layout, keys, vectors and pixels. The counts are checked
// with ASSERT before they are used as loop bounds for both sides. A failed ASSERT leaves only this
// helper, so the calling test goes on after it.
void ExpectSameAtlas(const TextureAtlas& a, const TextureAtlas& b)
{
    ASSERT_EQ(a.GetPageCount(), b.GetPageCount());
    EXPECT_EQ(a.GetPageWidth(), b.GetPageWidth());
    EXPECT_EQ(a.GetPageHeight(), b.GetPageHeight());
    EXPECT_EQ(a.GetPadding(), b.GetPadding());
    EXPECT_EQ(a.GetFormatCode(), b.GetFormatCode());
    for (u32 p = 0; p < a.GetPageCount(); ++p)
    {
        const TextureAtlasPage& pa = *a.GetPage(p);
        const TextureAtlasPage& pb = *b.GetPage(p);
        ASSERT_EQ(pa.GetRecordCount(), pb.GetRecordCount());
        EXPECT_EQ(pa.GetKeyCount(), pb.GetKeyCount());
        for (u32 i = 0; i < pa.GetRecordCount(); ++i)
        {
            const TextureAtlasRec& ra = *pa.GetRecord(i);
            const TextureAtlasRec& rb = *pb.GetRecord(i);
            EXPECT_EQ(ra.GetCell(), rb.GetCell());
            EXPECT_EQ(ra.GetWidth(), rb.GetWidth());
            EXPECT_EQ(ra.GetHeight(), rb.GetHeight());
            EXPECT_EQ(ra.GetUV0(), rb.GetUV0());
            EXPECT_EQ(ra.GetUV1(), rb.GetUV1());
            EXPECT_EQ(ra.m_userA, rb.m_userA);
            EXPECT_EQ(ra.m_userB, rb.m_userB);
            EXPECT_EQ(ra.GetKey(), rb.GetKey());
            EXPECT_EQ(ra.IsLeaf(), rb.IsLeaf());
            // Children are compared by index, because the two atlases hold separate records and
            // their addresses differ. Leaves are skipped, as they have no child to ask for an
            // index.
            if (!ra.IsLeaf())
            {
                EXPECT_EQ(ra.GetFirstChild()->GetIndex(), rb.GetFirstChild()->GetIndex());
                EXPECT_EQ(ra.GetSecondChild()->GetIndex(), rb.GetSecondChild()->GetIndex());
            }
        }
        ASSERT_NE(pb.GetBuffer(), nullptr);
        // Compares whole pages, margins and free space included. The byte count comes from the
        // first page; the equal page sizes and format codes expected above are what make it fit
        // the second.
        EXPECT_EQ(std::memcmp(pa.GetBuffer(), pb.GetBuffer(), pa.GetBufferSize()), 0);
    }
}

// A complete Tex3 file of a width x height image in format.
AtlasBytes Tex3File(s32 width, s32 height, const TexturePixelFormat& format, u32 bytesPerPixel, u32 seed = 3)
{
    // One layer and one mip level, as an atlas page image has.
    const TextureInfo info(TextureInfo::TT_2D, format, u16(width), u16(height), 1, 1);
    // The caller has to pass the bytes per pixel that belong to the format, such as 4 for RGBA8 or
    // 2 for A8L8; nothing here derives it.
    AtlasBytes pixels(size_t(width) * height * bytesPerPixel);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // With the default seed byte 5 is 5 * 7 + 3 = 38, a value the legacy format test looks up
        // after loading.
        pixels[i] = u8(i * 7 + seed);
    }
    MemoryBlockTextureSource source(info, pixels.data(), u32(pixels.size()), "test");
    DataStreamWriter writer(0, kEndianMarkerLittle);
    EXPECT_TRUE(WriteTex3Data(writer, *source.Lock()));
    // The bytes are copied out because the writer, and its buffer with it, ends with this
    // function.
    return AtlasBytes(writer.GetData(), writer.GetData() + writer.GetSize());
}

// An atlas file written field by field, to plant one inconsistency at a time. By default: one 8 x 8 RGBA
// page whose root holds the whole page under key 0x1234, embedded.
struct FileSpec
{
    // One node of the page's tree of cells: image size, cell edges (right and bottom exclusive),
    // its own index and the indices of its two children. In the file it takes 68 bytes: six
    // numbers (24), eight floats (32) and three numbers (12), which puts the index 56 bytes into
    // the record.
    struct Record
    {
        s32 width, height, left, top, right, bottom;
        u32 index;
        // -1 in both means a leaf. The children of a split record have to come later in the list
        // than the record itself.
        s32 first, second;
    };
    // Ties a key to a record index. A full key takes 1 + 12 + 4 = 17 bytes in the file; a shorter
    // length stores only the leading bytes of the key.
    struct KeyEntry
    {
        u8 length;
        TextureAtlasRecHashType key;
        u32 record;
    };

    s32 width = 8, height = 8, padding = 0;
    u32 format = kTextureAtlasRGBA8;
    // 1 puts the page images into the file, 0 stores page file names instead; other values are
    // there to be refused.
    u8 storage = 1;
    // Wider than the u32 that is written, so that -1 can stand for the default while 0xFFFFFFFF
    // remains a count a case can plant.
    s64 pageCount = -1; // -1: the number of pages below
    std::vector<Record> records = {{8, 8, 0, 0, 8, 8, 0, -1, -1}};
    std::vector<KeyEntry> keys = {{12, AtlasFileKey(0x1234), 0}};
    AtlasBytes image = Tex3File(8, 8, GetTextureAtlasPixelFormat(kTextureAtlasRGBA8), 4);
    std::string pageName = "page_0.tex"; // with storage 0

    // Writes header, records, keys and page image in file order without checking anything, so that
    // a planted contradiction reaches the loader as it is. Only one page is written whatever
    // pageCount says; a larger count therefore promises pages that do not follow.
    AtlasBytes Build() const
    {
        DataStreamWriter w(0, kEndianMarkerLittle);
        // Five 4-byte numbers and the storage byte make the 21-byte header, with the storage byte
        // at offset 16.
        w << width << height << padding << format << storage << u32(pageCount < 0 ? 1 : pageCount);
        w << u32(records.size());
        for (const Record& r : records)
        {
            w << r.width << r.height << r.left << r.top << r.right << r.bottom;
            for (int i = 0; i < 8; ++i)
            {
                // The default file loads with 0.25 in all eight floats, so a refusal in the damage
                // cases does not come from them.
                w << 0.25f;
            }
            w << r.index << r.first << r.second;
        }
        w << u32(keys.size());
        for (const KeyEntry& k : keys)
        {
            w << k.length;
            w.Write(k.key.bytes, k.length);
            w << k.record;
        }
        if (storage == 1)
        {
            w << u32(image.size());
            w.Write(image.data(), u32(image.size()));
        }
        else
        {
            // A string is stored as a 4-byte length and its characters, 14 bytes for the default
            // name. A storage byte of 2 takes this branch too.
            w << pageName;
        }
        return AtlasBytes(w.GetData(), w.GetData() + w.GetSize());
    }
};
} // namespace

// Checks the file's exact size and its embedded images, then loads it and compares. After that
// both atlases grow by the same images, which shows that the free cells were restored as well as
// the used ones.
TEST(TextureAtlasFile, EmbeddedSaveLoadsBackRecordForRecord)
{
    MemoryMount mount;
    std::unique_ptr<TextureAtlas> original = SampleAtlas();
    const AtlasBytes bytes = SaveEmbedded(*original, mount);

    // Sizes: the 21-byte header, per page 4 + 68 R + 4 + 17 K, then per page a count S and S bytes of Tex3.
    u32 expected = 21;
    // A page with one record and one key, for example, adds 4 + 68 + 4 + 17 = 93 bytes.
    for (u32 p = 0; p < original->GetPageCount(); ++p)
    {
        const TextureAtlasPage* page = original->GetPage(p);
        expected += 4 + 68 * page->GetRecordCount() + 4 + 17 * page->GetKeyCount();
    }
    DataStreamReader reader(bytes.data(), u32(bytes.size()), kEndianMarkerLittle);
    // The page blocks of all pages come before the first image, so one skip over the sum so far
    // lands on the first image size.
    reader.Skip(expected);
    for (u32 p = 0; p < original->GetPageCount(); ++p)
    {
        u32 size = 0;
        reader >> size;
        // Has to hold before the next line, which hands ReadTex3 a bare pointer and this size.
        ASSERT_LE(size, reader.GetRemaining());
        std::unique_ptr<TextureData> image(ReadTex3(bytes.data() + reader.GetPosition(), size));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->m_info.width, 32);
        EXPECT_EQ(image->m_info.format, GetTextureAtlasPixelFormat(kTextureAtlasRGBA8));
        reader.Skip(size);
        expected += 4 + size;
    }
    // Equality also rules out stray bytes after the last image.
    EXPECT_EQ(bytes.size(), expected);

    std::unique_ptr<TextureAtlas> loaded = LoadAt(mount, "atlases/sample.atlas", bytes);
    ASSERT_NE(loaded, nullptr);
    ExpectSameAtlas(*original, *loaded);
    EXPECT_EQ(loaded->GetFileName(), AsciiString("atlases/sample.atlas"));
    for (u32 i = 0; i < 6; ++i)
    {
        // Goes through the key lookup, which the record-by-record comparison above does not use.
        const TextureAtlasRec* record = loaded->Find(AtlasFileKey(100 + i));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_userA, Vector2(float(i), 0.5f));
    }
    // Compared before the additions below, since those change the record count of the original's
    // pages.
    EXPECT_EQ(loaded->GetPage(0)->GetLoadedRecordCount(), original->GetPage(0)->GetRecordCount());
    // The cells left free take new images: a small one goes into the first page.
    const AtlasBytes small = Pattern(2, 2, 9);
    const TextureAtlasRec* added = loaded->Add(small.data(), 2, 2, AtlasFileKey(500));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetPage(), loaded->GetPage(0));
    EXPECT_EQ(loaded->GetPageCount(), 2u);
    // Images added after the load land where they land in the atlas that was saved.
    const s32 later[][2] = {{2, 2}, {9, 4}, {14, 6}, {4, 12}};
    for (u32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const AtlasBytes pixels = Pattern(later[i][0], later[i][1], i);
        const TextureAtlasRec* inOriginal =
            original->Add(pixels.data(), later[i][0], later[i][1], AtlasFileKey(500 + i));
        // The loaded atlas already took its 2 x 2 image under key 500 above, so the first round
        // reuses that record instead of adding the key a second time. Its pixels came from another
        // seed, which does no harm here: only cells and record counts are compared.
        const TextureAtlasRec* inLoaded =
            i == 0 ? added : loaded->Add(pixels.data(), later[i][0], later[i][1], AtlasFileKey(500 + i));
        ASSERT_NE(inOriginal, nullptr);
        ASSERT_NE(inLoaded, nullptr);
        EXPECT_EQ(inLoaded->GetCell(), inOriginal->GetCell());
        // Equal record counts mean that the free cells were split into as many pieces on both
        // sides.
        EXPECT_EQ(inLoaded->GetPage()->GetRecordCount(), inOriginal->GetPage()->GetRecordCount());
    }
    EXPECT_EQ(loaded->GetPageCount(), original->GetPageCount());
    // And saving the loaded atlas again gives a file that loads the same.
    const AtlasBytes again = SaveEmbedded(*loaded, mount, "atlases/again.atlas");
    std::unique_ptr<TextureAtlas> reloaded = LoadAt(mount, "atlases/again.atlas", again);
    ASSERT_NE(reloaded, nullptr);
    // The comparison is with the loaded atlas, not the original, because their 2 x 2 images have
    // different pixels.
    ExpectSameAtlas(*loaded, *reloaded);
}

// Zero pages is a valid file and not a refusal, so LoadAt has to return an atlas here, and the
// header settings have to survive without any page to carry them.
TEST(TextureAtlasFile, AnAtlasWithoutPagesIsTheHeaderAlone)
{
    MemoryMount mount;
    TextureAtlas empty(64, 32, 2, kTextureAtlasA8, false);
    const AtlasBytes bytes = SaveEmbedded(empty, mount, "empty.atlas");
    ASSERT_EQ(bytes.size(), 21u);
    // Width 64, height 32, padding 2, format code 0, storage byte 1 and page count 0, the numbers
    // stored low byte first.
    const AtlasBytes header = {64, 0, 0, 0, 32, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(bytes, header);
    std::unique_ptr<TextureAtlas> loaded = LoadAt(mount, "empty.atlas", bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetPageCount(), 0u);
    EXPECT_EQ(loaded->GetPageWidth(), 64);
    EXPECT_EQ(loaded->GetFormatCode(), u32(kTextureAtlasA8));
}

// The prefix given to SaveWithPageFiles includes a folder, but the record file keeps only the bare
// names. Loading then has to look in the record file's own folder, which lets the files be moved
// together.
TEST(TextureAtlasFile, PageFilesAreNamedWithoutTheirFolderAndFoundBesideTheRecordFile)
{
    MemoryMount mount;
    std::unique_ptr<TextureAtlas> original = SampleAtlas();
    {
        File file("out/sample.atlas", File::WRITE | File::CREATE | File::TRUNCATE);
        ASSERT_TRUE(file.Open());
        EXPECT_TRUE(original->SaveWithPageFiles(file, "out/atlas_"));
        EXPECT_TRUE(file.Close());
    }
    ASSERT_TRUE(mount.Has("out/atlas_0.tex"));
    ASSERT_TRUE(mount.Has("out/atlas_1.tex"));
    const std::string record = mount.Contents("out/sample.atlas");
    EXPECT_EQ(record[16], 0); // page images in separate files
    // The length is given explicitly because the literal contains zero bytes, where a plain
    // conversion would stop. Each name takes 4 + 11 = 15 bytes, twice that is 30.
    const std::string names = std::string("\x0b\0\0\0atlas_0.tex\x0b\0\0\0atlas_1.tex", 30);
    ASSERT_GE(record.size(), names.size());
    // The names are the last thing in the file, so they are compared from its end.
    EXPECT_EQ(record.substr(record.size() - names.size()), names);

    std::unique_ptr<TextureAtlas> loaded = LoadAt(mount, "out/sample.atlas", ToBytes(record));
    ASSERT_NE(loaded, nullptr);
    ExpectSameAtlas(*original, *loaded);

    // The debugging dump writes a page as the numbered Tex3 file atlas_<n>.tex, n counting the process's
    // dumps from 0: two dumps in a row are numbered one after the other.
    ASSERT_TRUE(loaded->GetPage(1)->DumpToFile());
    // Page 1 is dumped before page 0, so the lower dump number has to match atlas_1.tex: the
    // number follows the order of the dumps, not the page index.
    ASSERT_TRUE(loaded->GetPage(0)->DumpToFile());
    int n = 0;
    // Other tests in the same process may have dumped pages already, so the first number is
    // searched for. The mount is new to this test, hence the first file found is its own first
    // dump. The limit ends the search if no dump was written.
    while (n < 1000 && !mount.Has(("atlas_" + std::to_string(n) + ".tex").c_str()))
    {
        ++n;
    }
    const AtlasBytes dump = ToBytes(mount.Contents(("atlas_" + std::to_string(n) + ".tex").c_str()));
    EXPECT_EQ(dump, ToBytes(mount.Contents("out/atlas_1.tex"))) << "dump " << n;
    const AtlasBytes next = ToBytes(mount.Contents(("atlas_" + std::to_string(n + 1) + ".tex").c_str()));
    EXPECT_EQ(next, ToBytes(mount.Contents("out/atlas_0.tex"))) << "dump " << n + 1;
}

// Stores only the first two bytes of the key, an entry of 1 + 2 + 4 = 7 bytes. Looking up the full
// 12-byte key finds the record only if the loader clears the bytes that the file leaves out.
TEST(TextureAtlasFile, ShortKeysArePaddedWithZeros)
{
    MemoryMount mount;
    FileSpec spec;
    spec.keys = {{2, AtlasFileKey(0x1234), 0}};
    std::unique_ptr<TextureAtlas> loaded = LoadAt(mount, "short.atlas", spec.Build());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Find(AtlasFileKey(0x1234)), loaded->GetPage(0)->GetRoot());
}

// Both the header's format code and the page image carry the legacy label, while the pixels are
// plain four-byte texels. The loaded atlas has to report RGBA8 and keep the pixel bytes unchanged.
TEST(TextureAtlasFile, LegacyPvrLabelledPagesLoadAsRgba)
{
    MemoryMount mount;
    FileSpec spec;
    spec.format = kTextureAtlasLegacyPvr;
    spec.image = Tex3File(8, 8, GetTextureAtlasLegacyPvrFormat(), 4);
    std::unique_ptr<TextureAtlas> loaded = LoadAt(mount, "legacy.atlas", spec.Build());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetFormatCode(), u32(kTextureAtlasRGBA8));
    EXPECT_EQ(loaded->GetPage(0)->GetBuffer()[5], u8(5 * 7 + 3));
}

// Each case changes a fresh default spec and expects Load to refuse the result with the damage
// report. The unchanged spec is loaded first, so a refusal can be put down to the planted change.
TEST(TextureAtlasFile, InconsistentFilesAreRefused)
{
    struct DamageCase
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*plant)(FileSpec&);
    };
    using R = FileSpec::Record;
    const DamageCase cases[] = {
        {"a key longer than 12 bytes", [](FileSpec& s) { s.keys[0].length = 13; }},
        {"an all-zero key", [](FileSpec& s) { s.keys[0].key = TextureAtlasRecHashType(); }},
        {"a key naming no record", [](FileSpec& s) { s.keys[0].record = 1; }},
        {"a repeated key",
         [](FileSpec& s)
         {
             // Splits the page into two 8 x 4 leaves, each with its image, so that two keys have
             // two valid records to name and only their being equal is wrong.
             s.records = {
                 {0, 0, 0, 0, 8, 8, 0, 1, 2}, {8, 4, 0, 0, 8, 4, 1, -1, -1}, {8, 4, 0, 4, 8, 8, 2, -1, -1}};
             s.keys = {{12, AtlasFileKey(1), 1}, {12, AtlasFileKey(1), 2}};
         }},
        {"two keys on one record",
         [](FileSpec& s) {
             s.keys = {{12, AtlasFileKey(1), 0}, {12, AtlasFileKey(2), 0}};
         }},
        {"a key on a split record",
         [](FileSpec& s) {
             // The default key still names record 0, which is now split; an image can belong to a
             // leaf only.
             s.records = {
                 {8, 8, 0, 0, 8, 8, 0, 1, 2}, {0, 0, 0, 0, 8, 4, 1, -1, -1}, {0, 0, 0, 4, 8, 8, 2, -1, -1}};
         }},
        {"an image larger than its cell", [](FileSpec& s) { s.records[0].width = 9; }},
        {"no records",
         [](FileSpec& s)
         {
             s.records.clear();
             // The keys go too, otherwise the file would be refused for a key naming a missing
             // record.
             s.keys.clear();
         }},
        {"a record stored under another index", [](FileSpec& s) { s.records[0].index = 3; }},
        {"a root that does not cover the page", [](FileSpec& s) { s.records[0].right = 7; }},
        {"a child out of range",
         [](FileSpec& s)
         {
             // Child 1 is already out of range as well, since the root is the only record.
             s.records[0].first = 1;
             s.records[0].second = 7;
         }},
        {"one child only",
         [](FileSpec& s)
         {
             s.records.push_back(R{0, 0, 0, 0, 8, 8, 1, -1, -1});
             s.records[0].first = 1;
         }},
        {"a child before its parent",
         [](FileSpec& s)
         {
             // Without keys the split root is not refused for carrying one. What remains is record
             // 1 naming record 0, its own parent, as its first child, a loop in the tree.
             s.keys.clear();
             s.records = {
                 {0, 0, 0, 0, 8, 8, 0, 1, 2}, {0, 0, 0, 0, 8, 4, 1, 0, 2}, {0, 0, 0, 4, 8, 8, 2, -1, -1}};
         }},
        {"a record with two parents",
         [](FileSpec& s)
         {
             // Record 2 is the root's second child and also the first child of record 1.
             s.keys.clear();
             s.records = {{0, 0, 0, 0, 8, 8, 0, 1, 2},
                          {0, 0, 0, 0, 8, 4, 1, 2, 3},
                          {0, 0, 0, 4, 8, 8, 2, -1, -1},
                          {0, 0, 0, 4, 8, 8, 3, -1, -1}};
         }},
        {"children that do not split the cell",
         [](FileSpec& s)
         {
             // The halves cover rows 0 to 3 and 5 to 7, so row 4 belongs to neither.
             s.keys.clear();
             s.records = {
                 {0, 0, 0, 0, 8, 8, 0, 1, 2}, {0, 0, 0, 0, 8, 4, 1, -1, -1}, {0, 0, 0, 5, 8, 8, 2, -1, -1}};
         }},
        {"a cell outside the page",
         [](FileSpec& s)
         {
             // The two cells still meet at row 12, so a check of the shared edge alone would
             // accept them; the page has only 8 rows.
             s.keys.clear();
             s.records = {
                 {0, 0, 0, 0, 8, 8, 0, 1, 2}, {0, 0, 0, 0, 8, 12, 1, -1, -1}, {0, 0, 0, 12, 8, 8, 2, -1, -1}};
         }},
        {"more pages than the file holds", [](FileSpec& s) { s.pageCount = 3; }},
        {"a huge page count", [](FileSpec& s) { s.pageCount = 0xFFFFFFFF; }},
        {"pages of no size", [](FileSpec& s) { s.width = 0; }},
        {"pages too large for a texture", [](FileSpec& s) { s.width = 70000; }},
        {"a negative padding", [](FileSpec& s) { s.padding = -1; }},
        {"an unknown storage byte", [](FileSpec& s) { s.storage = 2; }},
        {"a page image of another size",
         [](FileSpec& s) { s.image = Tex3File(8, 4, GetTextureAtlasPixelFormat(kTextureAtlasRGBA8), 4); }},
        {"a page image of another format",
         [](FileSpec& s) { s.image = Tex3File(8, 8, GetTextureAtlasPixelFormat(kTextureAtlasA8L8), 2); }},
        {"a page image that is no texture", [](FileSpec& s) { s.image = AtlasBytes(40, 0x33); }},
        {"a page image past the end", [](FileSpec& s) { s.image.resize(4); }},
    };
    MemoryMount mount;
    // Page files the unsafe names would reach if they were followed.
    const AtlasBytes page = Tex3File(8, 8, GetTextureAtlasPixelFormat(kTextureAtlasRGBA8), 4);
    // With real page files waiting at the places these names lead to, a refusal has to come from
    // the name itself and not from a missing file.
    for (const char* path : {"dir/page_0.tex", "page_0.tex", "dir/sub/page_0.tex", "dir/..page_0.tex"})
    {
        mount.Add(path, page);
    }
    {
        // The unchanged spec loads, with embedded and with separate pages.
        FileSpec good;
        EXPECT_NE(LoadAt(mount, "dir/good.atlas", good.Build()), nullptr);
        good.storage = 0;
        // The page is now read from dir/page_0.tex, beside the record file.
        EXPECT_NE(LoadAt(mount, "dir/good.atlas", good.Build()), nullptr);
    }
    // Page file names that are not plain names, or name no file.
    const char* const pageNames[] = {"..page_0.tex",   "../page_0.tex",   "/page_0.tex",
                                     "sub/page_0.tex", "sub\\page_0.tex", "",
                                     "absent.tex"};
    // One loop runs the planted cases first and then the page names, with the index past the cases
    // selecting the name.
    for (size_t i = 0; i < std::size(cases) + std::size(pageNames); ++i)
    {
        FileSpec spec;
        if (i < std::size(cases))
        {
            cases[i].plant(spec);
        }
        else
        {
            spec.storage = 0;
            spec.pageName = pageNames[i - std::size(cases)];
        }
        SCOPED_TRACE(i < std::size(cases) ? cases[i].name : spec.pageName.c_str());
        // A new capture each round, so that the message of an earlier case cannot satisfy the
        // check for this one.
        ReportCapture capture;
        EXPECT_EQ(LoadAt(mount, "dir/bad.atlas", spec.Build()), nullptr);
        EXPECT_TRUE(
            capture.MessageContains("TextureAtlas::Load> Error: the atlas file 'dir/bad.atlas' is damaged"));
    }
}

// Cuts the file at each length from 0 up to one byte short, for both ways of storing pages. The
// loader therefore has to notice the end of the data at whatever field it falls on.
TEST(TextureAtlasFile, EveryTruncationIsRefused)
{
    MemoryMount mount;
    std::unique_ptr<TextureAtlas> original = SampleAtlas();
    const AtlasBytes embedded = SaveEmbedded(*original, mount);
    {
        File file("cut/pages.atlas", File::WRITE | File::CREATE | File::TRUNCATE);
        ASSERT_TRUE(file.Open());
        EXPECT_TRUE(original->SaveWithPageFiles(file, "cut/pages_"));
        EXPECT_TRUE(file.Close());
    }
    const AtlasBytes separate = ToBytes(mount.Contents("cut/pages.atlas"));
    ReportCapture capture;
    for (const AtlasBytes* whole : {&embedded, &separate})
    {
        for (size_t size = 0; size < whole->size(); ++size)
        {
            const AtlasBytes cut(whole->begin(), whole->begin() + long(size));
            ASSERT_EQ(LoadAt(mount, "cut/cut.atlas", cut), nullptr) << "cut to " << size << " bytes";
        }
        // The full bytes load from the same path, which shows that the refusals came from the
        // cuts. It also works for separate pages, because cut.atlas lies in the folder where the
        // page files were written.
        EXPECT_NE(LoadAt(mount, "cut/cut.atlas", *whole), nullptr);
    }
}

// Flips random bits in a valid file. Load may refuse or accept the result, but an accepted atlas
// is then put to work, so that a bad cell or index that slipped through has a chance to show.
TEST(TextureAtlasFile, RandomDamageIsRefusedOrLoadsAUsableAtlas)
{
    MemoryMount mount;
    std::unique_ptr<TextureAtlas> original = SampleAtlas();
    const AtlasBytes bytes = SaveEmbedded(*original, mount);
    // The fixed seed makes the same sequence of damages in each run, so a failing round can be
    // repeated.
    std::mt19937 random(2024);
    ReportCapture capture;
    u32 refused = 0;
    for (int round = 0; round < 400; ++round)
    {
        AtlasBytes damaged = bytes;
        const int changes = 1 + int(random() % 4);
        for (int c = 0; c < changes; ++c)
        {
            // Mostly the records (where the structure is), sometimes anywhere.
            const size_t span = round % 3 == 0 ? damaged.size() : std::min<size_t>(damaged.size(), 700);
            // Flips a single bit. Two flips can hit the same bit and cancel out, so a round may
            // even end with the undamaged file.
            damaged[random() % span] ^= u8(1u << (random() % 8));
        }
        std::unique_ptr<TextureAtlas> loaded = LoadAt(mount, "damaged.atlas", damaged);
        if (loaded == nullptr)
        {
            ++refused;
            continue;
        }
        // Whatever was accepted is a consistent atlas: finding and adding work inside its pages.
        for (u32 i = 0; i < 6; ++i)
        {
            // The result is ignored: the damage may have changed a key, and finding nothing is
            // then a correct answer.
            loaded->Find(AtlasFileKey(100 + i));
        }
        const AtlasBytes pixels = Pattern(6, 5, 1);
        for (u32 i = 0; i < 20; ++i)
        {
            // Asks for more cells than the atlas was saved with, which makes it split free cells
            // that came from the damaged file.
            loaded->Add(pixels.data(), 6, 5, AtlasFileKey(900 + i));
        }
        loaded->UpdateTextures();
    }
    // Keeps the test from passing with a loader that accepts whatever it is given. Not all 400
    // rounds can be expected to fail, since a flipped pixel bit need not make a file inconsistent.
    EXPECT_GT(refused, 100u);
}

// Code that holds a record pointer has to be able to keep it over a Reload. The test therefore
// checks the address as well as the contents, and checks that a refused reload leaves the record
// as it was.
TEST(TextureAtlasFile, ReloadRereadsRecordsInPlaceAndRefusesAFileThatDoesNotMatch)
{
    MemoryMount mount;
    std::unique_ptr<TextureAtlas> original = SampleAtlas();
    const AtlasBytes bytes = SaveEmbedded(*original, mount, "live.atlas");
    std::unique_ptr<TextureAtlas> live = LoadAt(mount, "live.atlas", bytes);
    ASSERT_NE(live, nullptr);
    TextureAtlasRec* record = live->Find(AtlasFileKey(102));
    ASSERT_NE(record, nullptr);

    original->Find(AtlasFileKey(102))->m_userA = Vector2(42.0f, 43.0f);
    SaveEmbedded(*original, mount, "live.atlas");
    // Cleared so that the 42, 43 expected below can only come from the file.
    record->m_userA = Vector2(0, 0);
    EXPECT_TRUE(live->Reload());
    EXPECT_EQ(live->Find(AtlasFileKey(102)), record);
    EXPECT_EQ(record->m_userA, Vector2(42.0f, 43.0f));

    // A damaged file, or one with another page size, changes nothing.
    ReportCapture capture;
    AtlasBytes damaged = bytes;
    // 21 bytes of header, 4 of record count and 56 into the first record: the low byte of its
    // index, which becomes 9 instead of 0. The copy is of the first save, where image 102 has
    // other vectors, so applying it in part could show too.
    damaged[21 + 4 + 56] = 9; // record 0's stored index
    mount.Add("live.atlas", damaged);
    EXPECT_FALSE(live->Reload());
    TextureAtlas other(16, 16, 1, kTextureAtlasRGBA8, false);
    const AtlasBytes pixels = Pattern(4, 4, 0);
    other.Add(pixels.data(), 4, 4, AtlasFileKey(1));
    SaveEmbedded(other, mount, "live.atlas");
    EXPECT_FALSE(live->Reload());
    EXPECT_EQ(record->m_userA, Vector2(42.0f, 43.0f));
    EXPECT_EQ(live->Find(AtlasFileKey(102)), record);

    TextureAtlas neverLoaded;
    // An atlas that was not loaded from a file has nothing to reread.
    EXPECT_FALSE(neverLoaded.Reload());
}

// Reloads a page from a block that lists one image fewer. The dropped key has to disappear while
// its pixels stay in the page buffer.
TEST(TextureAtlasFile, ReloadingABlockKeepsThePixelsOfImagesItNoLongerLists)
{
    // The block of a page that holds only the first image.
    TextureAtlas one(32, 32, 1, kTextureAtlasRGBA8, false);
    const AtlasBytes first = Pattern(8, 8, 1);
    ASSERT_NE(one.Add(first.data(), 8, 8, AtlasFileKey(1)), nullptr);
    DataStreamWriter writer(0, kEndianMarkerLittle);
    // Writes just the page's block, without the file header, in the form ReloadBlock reads.
    writer << *one.GetPage(0);
    const AtlasBytes block(writer.GetData(), writer.GetData() + writer.GetSize());

    // A page with both images, its buffer never read before the reload.
    TextureAtlas two(32, 32, 1, kTextureAtlasRGBA8, false);
    const AtlasBytes second = Pattern(6, 5, 2);
    // Added first, as in the other atlas, so that this image has the same cell in both and the
    // block fits the page.
    ASSERT_NE(two.Add(first.data(), 8, 8, AtlasFileKey(1)), nullptr);
    const TextureAtlasRec* gone = two.Add(second.data(), 6, 5, AtlasFileKey(2));
    ASSERT_NE(gone, nullptr);
    // Copied before the reload, since the record is no longer listed afterwards and should not be
    // read through the old pointer.
    const VellumRectangleT<s32> goneCell = gone->GetCell();
    TextureAtlasPage& page = *two.GetPage(0);
    DataStreamReader reader(block.data(), u32(block.size()), kEndianMarkerLittle);
    AsciiString error;
    ASSERT_TRUE(page.ReloadBlock(reader, error)) << error.c_str();
    EXPECT_EQ(two.Find(AtlasFileKey(2)), nullptr);

    // The second image's pixels stay where it was, with zero margins around it; the rest of its old cell's
    // surroundings are zero too.
    const u8* pixels = page.GetBuffer();
    // Covers the whole cell, 8 x 7 pixels for the 6 x 5 image, so that the margins are checked
    // along with the image.
    for (s32 y = goneCell.top; y < goneCell.bottom; ++y)
    {
        for (s32 x = goneCell.left; x < goneCell.right; ++x)
        {
            const bool inside =
                x > goneCell.left && x < goneCell.right - 1 && y > goneCell.top && y < goneCell.bottom - 1;
            for (u32 c = 0; c < 4; ++c)
            {
                // Takes off the one-pixel margin to get back to image coordinates. Three pixels
                // right of the cell's left edge and two below its top is column 2 of row 1, pixel
                // 1 * 6 + 2 = 8, so its bytes start at 32.
                const u8 expected =
                    inside
                        ? second[(size_t(y - goneCell.top - 1) * 6 + size_t(x - goneCell.left - 1)) * 4 + c]
                        : 0;
                ASSERT_EQ(pixels[(size_t(y) * 32 + size_t(x)) * 4 + c], expected) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(pixels[(size_t(31) * 32 + 31) * 4], 0); // space no image ever took
}
