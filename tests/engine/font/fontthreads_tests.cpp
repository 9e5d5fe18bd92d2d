// Fonts shared between threads: four threads fetching and measuring the same glyphs of DejaVu Sans at once
// get what one thread alone gets, with every glyph its own advance, margins and picture.
#include "engine/font/glyphimagecache.h"
#include "engine/font/glyphmetricscache.h"
#include "engine/font/linesplitter.h"
#include "tests/engine/font/fontfixture.h"

#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace Vellum;
using VellumTest::FontTest;

namespace
{
// Repeats many letters, so the threads meet on the same glyphs, and includes two-byte UTF-8
// letters, which the test decodes itself.
constexpr const char* kThreadsText =
    "Slice three melons, two kiwis and a pomegranate before the blade goes cold! "
    "Quick wizards jump over 0123456789 lazy foxes; \xC3\xA9t\xC3\xA9 \xC3\xA0 Z\xC3\xBCrich.";
constexpr float kSizes[] = {14.0f, 18.0f, 23.0f, 31.0f};

// What a thread saw of the text: every glyph's fields a baked string reads, every advance, and the lines
// the splitter cut at a few widths.
struct Seen
{
    // The record is kept as a pointer, so comparing it asks for the same atlas entry and not
    // merely for an equal image.
    struct Glyph
    {
        u32 code;
        Vector2 advance;
        Vector2 offset;
        Vector2 pixelSize;
        const TextureAtlasRec* record;
        Vector2 uvTopLeft;
        Vector2 uvBottomRight;
    };
    std::vector<Glyph> glyphs;
    std::vector<float> advances;
    std::vector<size_t> lineCounts;
};

// Works on the calling thread's own caches, so what is shared between callers is the font and the
// atlas behind it. Results are appended in a fixed order, size by size, which lets two runs be
// compared index by index.
Seen FetchAndMeasure(FontCacheObjectTTF* font, const std::vector<u32>& codes)
{
    Seen seen;
    GlyphImageCache& images = GlyphImageCache::ForThisThread();
    GlyphMetricsCache& metrics = GlyphMetricsCache::ForThisThread();
    for (float size : kSizes)
    {
        std::vector<GlyphTTF> glyphs;
        // Append is given only a code, so font, size and effect come from this call, which must be
        // repeated for each size. The metrics cache below works the same way.
        images.Select(font, size, MakeNoEffect());
        for (u32 code : codes)
        {
            images.Append(code, glyphs);
        }
        for (const GlyphTTF& g : glyphs)
        {
            seen.glyphs.push_back(
                {g.m_codePoint, g.m_advance, g.m_offset, g.m_pixelSize, g.m_imageRecord, g.m_uvTopLeft,
                 g.m_uvBottomRight});
        }
        metrics.Select(font, size);
        for (u32 code : codes)
        {
            seen.advances.push_back(metrics.Advance(code));
        }
        LineSplitter splitter;
        splitter.SetText(kThreadsText);
        // Text first, then measuring at this size, then splitting: one measurement serves all
        // three widths.
        splitter.Measure(font, size, 0);
        for (s32 width : {120, 300, 640})
        {
            size_t count = 0;
            splitter.Split(width, 0, nullptr, nullptr, &count);
            seen.lineCounts.push_back(count);
        }
    }
    return seen;
}

void ExpectSame(const Seen& got, const Seen& expected)
{
    // Also guards the indexing below, as a failed ASSERT leaves this function at once.
    ASSERT_EQ(got.glyphs.size(), expected.glyphs.size());
    for (size_t i = 0; i < got.glyphs.size(); ++i)
    {
        const Seen::Glyph& g = got.glyphs[i];
        const Seen::Glyph& e = expected.glyphs[i];
        SCOPED_TRACE("glyph " + std::to_string(i) + ", U+" + std::to_string(e.code));
        EXPECT_EQ(g.code, e.code);
        // Compared exactly, without tolerance: the same glyph has to give identical values on
        // whichever thread it was fetched.
        EXPECT_EQ(g.advance, e.advance);
        EXPECT_EQ(g.offset, e.offset);
        EXPECT_EQ(g.pixelSize, e.pixelSize);
        EXPECT_EQ(g.record, e.record);
        EXPECT_EQ(g.uvTopLeft, e.uvTopLeft);
        EXPECT_EQ(g.uvBottomRight, e.uvBottomRight);
    }
    EXPECT_EQ(got.advances, expected.advances);
    EXPECT_EQ(got.lineCounts, expected.lineCounts);
}
} // namespace

TEST_F(FontTest, FourThreadsFetchingAndMeasuringTheSameGlyphsGetWhatOneThreadGets)
{
    FontCacheObjectTTF* sans = Load(VellumTest::kSans);
    ASSERT_NE(sans, nullptr);
    // Used here only to find where each character starts and ends in the UTF-8 bytes.
    LineSplitter reader;
    reader.SetText(kThreadsText);
    std::vector<u32> codes;
    for (size_t i = 0; i < reader.GetCharacterCount(); ++i)
    {
        const std::string text = reader.GetText();
        const size_t from = reader.GetByteOffset(i);
        const size_t to = reader.GetByteOffset(i + 1);
        u32 code = u8(text[from]);
        if (to - from == 2)
        {
            // Joins the low five bits of the first byte to the low six of the second: C3 A9 gives
            // (3 << 6) | 0x29 = 0xE9. Longer sequences are not handled, and the text has none.
            code = ((code & 0x1Fu) << 6) | (u8(text[from + 1]) & 0x3Fu);
        }
        codes.push_back(code);
    }

    // Every thread starts at once on glyphs nobody has rendered yet.
    constexpr int kThreads = 4;
    // Each thread writes only its own element, and they are read after the joins, so no lock is
    // needed.
    std::array<Seen, kThreads> seen;
    // A starting gate: each thread takes one off and yields until it reads 0, so the initial value
    // must equal the number of threads started or they would wait forever.
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The index is captured by value because the loop changes it while threads are running.
        threads.emplace_back(
            [&, t]
            {
                waiting.fetch_sub(1);
                while (waiting.load() > 0)
                {
                    std::this_thread::yield();
                }
                seen[size_t(t)] = FetchAndMeasure(sans, codes);
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    // One thread alone, with copies of its own, against glyphs now complete in the atlas.
    Seen alone;
    std::thread([&] { alone = FetchAndMeasure(sans, codes); }).join();
    // One glyph per character and size. Without this check, two equally incomplete results would
    // compare as the same.
    ASSERT_EQ(alone.glyphs.size(), codes.size() * std::size(kSizes));
    for (const Seen::Glyph& g : alone.glyphs)
    {
        if (g.code != ' ')
        {
            // Rules out threads that agree only because every advance is zero.
            EXPECT_GT(g.advance.x, 0.0f) << "U+" << g.code;
        }
    }
    for (int t = 0; t < kThreads; ++t)
    {
        SCOPED_TRACE("thread " + std::to_string(t));
        ExpectSame(seen[size_t(t)], alone);
    }
}
