// The per-thread glyph metrics: one table of advances and one of kerning pairs per font and size, in open
// addressing, with the ASCII advances and ASCII pairs in plain arrays.
#include "engine/font/glyphmetricscache.h"

#include "engine/containers/probetable.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"

#include <bit>

namespace Vellum
{
namespace
{
// Past this many sizes, or this many entries in one size's table, the copy starts afresh (much text at
// many sizes); the font still holds what it measured.
constexpr size_t kMaxSizes = 64;
constexpr size_t kMaxEntries = 16384;
// Tied to the two 64-bit words of each known bitmap, which cover exactly 128 characters; raising
// it means enlarging those as well.
constexpr u32 kAsciiCount = 128;

// Folds -0 into +0 so that both find the same entry when sizes are compared by bits.
u32 SizeBits(float size)
{
    return size == 0.0f ? 0u : std::bit_cast<u32>(size);
}
} // namespace

// The kerning of one ASCII character before each ASCII character.
struct AsciiKerningRow
{
    float kerning[kAsciiCount] = {};
    // One bit per right-hand character, needed because a kerning of 0 is a valid answer and cannot
    // mark an unmeasured pair.
    u64 known[2] = {0, 0};
};

// Everything measured for one font and size. Select keeps at most one entry per such pair; the dpi
// is no part of that identity, but a change of it discards the entry.
struct GlyphMetricsCache::SizeMetrics
{
    FontCacheObjectTTF* font = nullptr;
    float size = 0.0f;
    u32 sizeBits = 0;
    s32 dpi = 0;
    float ascii[kAsciiCount] = {};
    u64 asciiKnown[2] = {0, 0};
    ProbeTable<float> advances; // code + 1
    // A full set of 128 rows would take over 64 KB per size, so a row is allocated only once its
    // left character is asked for.
    std::unique_ptr<AsciiKerningRow> asciiKerning[kAsciiCount]; // by the left character, made on first use
    ProbeTable<float> kerning;  // (left << 32 | right) + 1
};

GlyphMetricsCache::GlyphMetricsCache() = default;
GlyphMetricsCache::~GlyphMetricsCache() = default;

GlyphMetricsCache& GlyphMetricsCache::ForThisThread()
{
    static thread_local GlyphMetricsCache cache;
    return cache;
}

// The selection points into m_sizes, so it has to be reset along with it; until the next Select,
// advances and kerning come back as 0.
void GlyphMetricsCache::Clear()
{
    m_sizes.clear();
    m_selected = nullptr;
}

void GlyphMetricsCache::Select(FontCacheObjectTTF* font, float size)
{
    const u32 epoch = FontCacheObjectTTF::GetMetricsEpoch();
    // Checked before any stored font pointer is compared, so that entries from an older epoch are
    // gone by then and cannot match.
    if (epoch != m_epoch)
    {
        Clear();
        m_epoch = epoch;
    }
    const u32 sizeBits = SizeBits(size);
    // A null font is accepted: it gets an entry with dpi 0, for which Advance and Kerning return
    // 0.
    const FontInterface* owner = font != nullptr ? font->GetOwner() : nullptr;
    const s32 dpi = owner != nullptr ? owner->GetDpi() : 0;
    if (m_selected != nullptr && m_selected->font == font && m_selected->sizeBits == sizeBits &&
        m_selected->dpi == dpi)
    {
        return;
    }
    m_selected = nullptr;
    for (size_t i = 0; i < m_sizes.size(); ++i)
    {
        SizeMetrics& metrics = *m_sizes[i];
        if (metrics.font == font && metrics.sizeBits == sizeBits)
        {
            if (metrics.dpi != dpi)
            {
                // The measurements belong to the old dpi, so the entry is dropped and a fresh one
                // is made below. Erasing invalidates the reference and shifts the later entries,
                // hence the break.
                m_sizes.erase(m_sizes.begin() + std::ptrdiff_t(i));
                break;
            }
            m_selected = &metrics;
            return;
        }
    }
    if (m_sizes.size() >= kMaxSizes)
    {
        // Drops all entries at once; m_selected is already null here, so nothing is left pointing
        // at them.
        m_sizes.clear();
    }
    std::unique_ptr<SizeMetrics> metrics = std::make_unique<SizeMetrics>();
    metrics->font = font;
    metrics->size = size;
    metrics->sizeBits = sizeBits;
    metrics->dpi = dpi;
    // Taken before the move; the object stays at its heap address when the vector grows or shifts
    // its pointers.
    m_selected = metrics.get();
    m_sizes.push_back(std::move(metrics));
}

float GlyphMetricsCache::Advance(u32 code)
{
    SizeMetrics* metrics = m_selected;
    if (metrics == nullptr || metrics->font == nullptr)
    {
        return 0.0f;
    }
    if (code < kAsciiCount)
    {
        // The upper bit of the code picks the word and the low six pick the bit: 'A' (65) is bit 1
        // of word 1.
        const u64 bit = 1ull << (code & 63);
        u64& known = metrics->asciiKnown[code >> 6];
        if ((known & bit) == 0)
        {
            // Measured straight into the slot; whatever the call leaves there is kept and returned
            // until the entry is dropped.
            metrics->font->MeasureAdvance(code, metrics->size, metrics->ascii[code]);
            known |= bit;
        }
        return metrics->ascii[code];
    }
    const u64 key = u64(code) + 1;
    float advance = 0.0f;
    if (!metrics->advances.Find(key, advance))
    {
        // Checked only on a miss, so a full table still answers for what it holds and is emptied
        // just before a new entry goes in.
        if (metrics->advances.GetCount() >= kMaxEntries)
        {
            metrics->advances.Clear();
        }
        metrics->font->MeasureAdvance(code, metrics->size, advance);
        metrics->advances.Insert(key, advance);
    }
    return advance;
}

// The order of the pair matters: left and right swapped is a separate entry. Only pairs with both
// characters in ASCII use the rows; 'A' before U+0416 goes to the table under key 0x4100000417.
float GlyphMetricsCache::Kerning(u32 left, u32 right)
{
    SizeMetrics* metrics = m_selected;
    if (metrics == nullptr || metrics->font == nullptr)
    {
        return 0.0f;
    }
    if (left < kAsciiCount && right < kAsciiCount)
    {
        std::unique_ptr<AsciiKerningRow>& row = metrics->asciiKerning[left];
        if (!row)
        {
            row = std::make_unique<AsciiKerningRow>();
        }
        const u64 bit = 1ull << (right & 63);
        u64& known = row->known[right >> 6];
        if ((known & bit) == 0)
        {
            row->kerning[right] = metrics->font->GetKerning(left, right, metrics->size);
            known |= bit;
        }
        return row->kerning[right];
    }
    const u64 key = ((u64(left) << 32) | u64(right)) + 1; // code points below 2^31: never 0, never shared
    float kerning = 0.0f;
    if (!metrics->kerning.Find(key, kerning))
    {
        if (metrics->kerning.GetCount() >= kMaxEntries)
        {
            metrics->kerning.Clear();
        }
        kerning = metrics->font->GetKerning(left, right, metrics->size);
        metrics->kerning.Insert(key, kerning);
    }
    return kerning;
}

// Fills both arrays with count steps: firstSteps ignores the character before, nextSteps adds the
// kerning with it. With advance 10, kerning -1 and spacing 2 they are 13 and 12. Without a
// selection each step is spacing + 1.
void GlyphMetricsCache::MeasureSteps(const u32* codes, size_t count, float spacing, float* firstSteps,
                                     float* nextSteps)
{
    SizeMetrics* metrics = m_selected;
    for (size_t i = 0; i < count; ++i)
    {
        const u32 code = codes[i];
        const u32 previous = i > 0 ? codes[i - 1] : 0;
        // ASCII answered in place; anything else, or anything not yet measured, the long way.
        float advance = 0.0f;
        if (metrics != nullptr && code < kAsciiCount &&
            (metrics->asciiKnown[code >> 6] & (1ull << (code & 63))) != 0)
        {
            advance = metrics->ascii[code];
        }
        else
        {
            advance = Advance(code);
        }
        firstSteps[i] = advance + spacing + 1.0f;
        // The first character has no predecessor to kern with, so both steps are equal.
        if (i == 0)
        {
            nextSteps[i] = firstSteps[i];
            continue;
        }
        // The row is null until its left character has been kerned once; Kerning then creates it,
        // and later pairs are read in place.
        const AsciiKerningRow* row =
            metrics != nullptr && code < kAsciiCount && previous < kAsciiCount ? metrics->asciiKerning[previous].get()
                                                                               : nullptr;
        const float kerning = row != nullptr && (row->known[code >> 6] & (1ull << (code & 63))) != 0
                                  ? row->kerning[code]
                                  : Kerning(previous, code);
        nextSteps[i] = advance + kerning + spacing + 1.0f;
    }
}
} // namespace Vellum
