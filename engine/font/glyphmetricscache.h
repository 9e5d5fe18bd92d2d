// This thread's copy of the glyph advances and kerning pairs it has measured, per font and size: measuring
// text again (a text box trying its sizes, a label given a new string) answers from here without the font's
// FreeType lock, which the font shares with the loading thread. Only what this thread has not measured yet
// is asked of the font (FontCacheObjectTTF::MeasureAdvance and GetKerning, under their lock).
//
//   GlyphMetricsCache& metrics = GlyphMetricsCache::ForThisThread();
//   metrics.Select(font, 24.0f);
//   const float step = metrics.Advance('A') + metrics.Kerning('A', 'V');
#pragma once

#include "engine/types/basictypes.h"

#include <memory>
#include <vector>

namespace Vellum
{
class FontCacheObjectTTF;

// Fonts are not owned; a font's destruction, a change of its metrics (FontCacheObjectTTF::GetMetricsEpoch)
// or a change of its manager's dpi empties the copy at the next Select. One per thread: never share one.
class GlyphMetricsCache
{
public:
    GlyphMetricsCache();
    ~GlyphMetricsCache();
    GlyphMetricsCache(const GlyphMetricsCache&) = delete;
    GlyphMetricsCache& operator=(const GlyphMetricsCache&) = delete;

    // The calling thread's cache (made on first use, freed when the thread ends).
    static GlyphMetricsCache& ForThisThread();

    // The font (may be null) and size the next Advance and Kerning calls answer for.
    void Select(FontCacheObjectTTF* font, float size);
    // The advance FontCacheObjectTTF::MeasureAdvance gives code at the selected size, 0 where it gives none
    // (and with no font).
    float Advance(u32 code);
    // FontCacheObjectTTF::GetKerning from left to right at the selected size; 0 with no font.
    float Kerning(u32 left, u32 right);

    // The width each of count codes adds to a line with spacing extra after every glyph, as Advance and
    // Kerning give them: at the line's start (advance + spacing + 1) into firstSteps, and after the code
    // before it (advance + kerning + spacing + 1; the first code's first step) into nextSteps.
    void MeasureSteps(const u32* codes, size_t count, float spacing, float* firstSteps, float* nextSteps);

    // Forgets every font and size.
    void Clear();

private:
    struct SizeMetrics;

    std::vector<std::unique_ptr<SizeMetrics>> m_sizes;
    SizeMetrics* m_selected = nullptr;
    u32 m_epoch = 0;
};
} // namespace Vellum
