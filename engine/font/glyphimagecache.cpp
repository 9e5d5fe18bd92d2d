// The per-thread glyph copies: one run of glyphs per font, size and effect, found by code through a plain
// array for ASCII and open addressing for the rest.
#include "engine/font/glyphimagecache.h"

#include "engine/containers/probetable.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/font/glyphkey.h"

#include <algorithm>
#include <iterator>

namespace Vellum
{
namespace
{
// Past this many runs, or this many glyphs in one run, the copy starts afresh (much text in many sizes and
// styles); the atlas still holds every image.
constexpr size_t kMaxRuns = 64;
constexpr size_t kMaxGlyphs = 16384;
constexpr u32 kAsciiCount = 128;
} // namespace

struct GlyphImageCache::Run
{
    FontCacheObjectTTF* font = nullptr;
    GlyphKey key; // the code left 0: size, effect and scale as the atlas keys them
    float size = 0.0f;
    GlyphEffect effect;
    std::vector<GlyphTTF> glyphs;
    u32 ascii[kAsciiCount] = {}; // index + 1 into glyphs, 0 when not fetched yet
    ProbeTable<u32> others;      // code + 1 to index + 1
};

GlyphImageCache::GlyphImageCache() = default;
GlyphImageCache::~GlyphImageCache() = default;

GlyphImageCache& GlyphImageCache::ForThisThread()
{
    static thread_local GlyphImageCache cache;
    return cache;
}

void GlyphImageCache::Clear()
{
    m_runs.clear();
    m_selected = nullptr;
}

void GlyphImageCache::Select(FontCacheObjectTTF* font, float size, const GlyphEffect& effect)
{
    const u32 epoch = FontCacheObjectTTF::GetMetricsEpoch();
    const u32 generation = FontInterface::GetAtlasGeneration();
    if (epoch != m_epoch || generation != m_atlasGeneration)
    {
        Clear();
        m_epoch = epoch;
        m_atlasGeneration = generation;
    }
    const GlyphKey key = FontCacheObjectTTF::MakeGlyphKey(0, size, font->GetFontId(), effect, font->GetScale());
    if (m_selected != nullptr && m_selected->font == font && m_selected->key == key)
    {
        return;
    }
    for (const std::unique_ptr<Run>& run : m_runs)
    {
        if (run->font == font && run->key == key)
        {
            m_selected = run.get();
            return;
        }
    }
    if (m_runs.size() >= kMaxRuns)
    {
        m_runs.clear();
    }
    std::unique_ptr<Run> run = std::make_unique<Run>();
    run->font = font;
    run->key = key;
    run->size = size;
    run->effect = effect;
    m_selected = run.get();
    m_runs.push_back(std::move(run));
}

bool GlyphImageCache::Append(u32 code, std::vector<GlyphTTF>& glyphs)
{
    Run& run = *m_selected;
    u32 index = 0;
    if (code < kAsciiCount)
    {
        index = run.ascii[code];
    }
    else
    {
        run.others.Find(u64(code) + 1, index);
    }
    if (index == 0)
    {
        std::unique_ptr<GlyphTTF> glyph = run.font->GetGlyph(code, run.size, run.effect);
        if (!glyph)
        {
            return false; // not kept: the next bake asks again
        }
        if (run.glyphs.size() >= kMaxGlyphs)
        {
            run.glyphs.clear();
            run.others.Clear();
            std::fill(std::begin(run.ascii), std::end(run.ascii), 0u);
        }
        run.glyphs.push_back(*glyph);
        index = u32(run.glyphs.size());
        if (code < kAsciiCount)
        {
            run.ascii[code] = index;
        }
        else
        {
            run.others.Insert(u64(code) + 1, index);
        }
    }
    glyphs.push_back(run.glyphs[index - 1]);
    return true;
}
} // namespace Vellum
