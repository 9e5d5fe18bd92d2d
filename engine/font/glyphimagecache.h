// This thread's copy of the glyphs it has fetched from the glyph atlas, per font, size and effect: baking a
// line again (a label given a new string, a text box rebuilt with its new lines) takes every glyph already
// resident in the atlas from here, without the manager's glyph-table lock, which the loading thread shares.
// Only a glyph this thread has not fetched yet is asked of the font (FontCacheObjectTTF::GetGlyph, under
// its locks, rendering it into the atlas when it is new).
//
//   GlyphImageCache& images = GlyphImageCache::ForThisThread();
//   images.Select(font, 24.0f, MakeNoEffect());
//   std::vector<GlyphTTF> glyphs;
//   images.Append('A', glyphs);   // the glyph GetGlyph gives, copied onto the end
#pragma once

#include "engine/font/glypheffect.h"
#include "engine/font/glyphttf.h"
#include "engine/types/basictypes.h"

#include <memory>
#include <vector>

namespace Vellum
{
class FontCacheObjectTTF;

// Atlas records never move or go while their atlas lives (TextureAtlas), so a copy stays right until the
// atlas is replaced or the fonts' metrics change: a move of FontInterface::GetAtlasGeneration or of
// FontCacheObjectTTF::GetMetricsEpoch (a font destroyed, a fallback added, a new scale) empties the copy at
// the next Select. Fonts are not owned. One per thread: never share one.
class GlyphImageCache
{
public:
    GlyphImageCache();
    ~GlyphImageCache();
    GlyphImageCache(const GlyphImageCache&) = delete;
    GlyphImageCache& operator=(const GlyphImageCache&) = delete;

    // The calling thread's cache (made on first use, freed when the thread ends).
    static GlyphImageCache& ForThisThread();

    // The font, size and effect the next Append calls fetch for (font not null).
    void Select(FontCacheObjectTTF* font, float size, const GlyphEffect& effect);
    // Appends the glyph font->GetGlyph gives code at the selected size and effect (placed at the origin,
    // unturned, character index 0) to glyphs; false, with glyphs untouched, when GetGlyph gives none.
    bool Append(u32 code, std::vector<GlyphTTF>& glyphs);

    // Forgets every font, size and effect.
    void Clear();

private:
    struct Run;

    std::vector<std::unique_ptr<Run>> m_runs;
    Run* m_selected = nullptr;
    u32 m_epoch = 0;
    u32 m_atlasGeneration = 0;
};
} // namespace Vellum
