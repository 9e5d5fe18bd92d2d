// One TrueType font: the font file held in memory as a FreeType face, and everything that turns a character,
// a size and an effect into a glyph image in the font manager's shared glyph atlas, with the glyph's
// metrics and the kerning between characters.
//
// Every answer is in logical units: glyphs are rendered at size x the font's glyph scale and every metric is
// divided by it. A rendered glyph is kept in the atlas under its full key (GlyphKey), so each distinct
// character, font, size, effect and scale is rendered once until the manager recreates the atlas.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/font/discstampcache.h"
#include "engine/font/edgepixellist.h"
#include "engine/font/glypheffect.h"
#include "engine/font/glyphkey.h"
#include "engine/font/glyphttf.h"
#include "engine/threading/criticalsection.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace Vellum
{
class FontInterface;
class TextureAtlasRec;

// Fonts loaded through FontInterface::LoadFont belong to the manager; fonts constructed directly belong to
// their creator (the manager's shutdown unloads them, since FreeType ends with it). Fallback fonts are not
// owned and must outlive this font. Main thread; FreeType work runs under the manager's FreeType lock.
class FontCacheObjectTTF
{
public:
    // Loads the whole file at path (through the mounted file systems) as face 0 and selects its Unicode
    // charmap (platform 3, encoding 1), else its first. A missing, empty or unreadable file, or one that is
    // not a font, leaves the font unloaded with the reason logged; so does a manager that is null or not
    // initialised. The two integers are kept and unused. The scale becomes the manager's.
    FontCacheObjectTTF(const char* path, FontInterface* owner, s32 unusedA = 256, s32 unusedB = 256);
    // Releases the face, the file data and the effect tables.
    ~FontCacheObjectTTF();
    FontCacheObjectTTF(const FontCacheObjectTTF&) = delete;
    FontCacheObjectTTF& operator=(const FontCacheObjectTTF&) = delete;

    // The face loaded and the manager initialised: only then does the font answer with glyphs.
    bool IsValid() const;
    bool IsLoaded() const { return m_loaded; }
    const char* GetPath() const { return m_path; }
    s32 GetFontId() const { return m_fontId; }
    // The manager whose atlas holds this font's glyphs; null for a font made without one.
    FontInterface* GetOwner() const { return m_owner; }

    // Display pixels per logical unit; a scale that is not positive is ignored.
    void SetScale(float scale);
    float GetScale() const { return m_scale; }
    float GetInverseScale() const { return m_inverseScale; }
    // Sets the face's character size (size x scale points at the manager's dpi) when it or the dpi
    // changed. The caller holds the FreeType lock. A size FreeType refuses is reported and not retried.
    void SetSize(float size);
    // The next SetSize reaches FreeType even for the same size.
    void InvalidateSize();
    // Whether the face maps code to a glyph (false for an unloaded font).
    bool HasGlyph(u32 code) const;
    // Appends a font that supplies characters this face lacks (not owned; no duplicate check).
    void AddFallbackFont(FontCacheObjectTTF* fallback);
    const std::vector<FontCacheObjectTTF*>& GetFallbacks() const { return m_fallbacks; }

    // The glyph of code at size (logical units) with effect, rendered into the atlas on first request: from
    // this face, else from the first fallback that has it, else this face's missing-glyph shape. A glyph
    // too large for an atlas page is logged and drawn blank (a 1 x 1 transparent image) with its true
    // advance. Null when the font is not valid or no image could be stored (reported).
    std::unique_ptr<GlyphTTF> GetGlyph(u32 code, float size, const GlyphEffect& effect);
    // The glyph's metrics alone (advance and the margin of an unadorned image; no image, page or texture
    // coordinates). Null when the font is not valid.
    std::unique_ptr<GlyphTTF> MeasureGlyph(u32 code, float size);
    // The horizontal advance of the glyph MeasureGlyph gives, without making one (measuring text for line
    // breaks); false when MeasureGlyph gives none.
    bool MeasureAdvance(u32 code, float size, float& advanceOut);
    // Where the image of the glyph MeasureGlyph gives starts from the glyph's origin (FreeType's left bearing
    // of the rendered glyph, logical units; negative where the image reaches left of the origin, as the
    // linking stroke of a joined Arabic letter does). 0 when the glyph cannot be measured.
    float MeasureLeftBearing(u32 code, float size);
    // The kerning from left to right at size, in logical units; 0 for faces without kerning data. Only when
    // FreeType reports an error are the fallbacks' faces asked (the first non-zero answer). 0 for an unloaded
    // font.
    float GetKerning(u32 left, u32 right, float size);

    // The full key of the image of code at size with effect, rendered by the font fontId at scale.
    static GlyphKey MakeGlyphKey(u32 code, float size, s32 fontId, const GlyphEffect& effect, float scale);
    // Renders the glyph with its effect into the atlas under this font's key and returns the record (its
    // user vectors hold the advance and the margin in pixels); null when the face is missing, FreeType
    // fails or the atlas cannot store even a blank image.
    TextureAtlasRec* RenderGlyph(u32 code, float size, const GlyphEffect& effect);
    // Metrics of code in this face alone.
    std::unique_ptr<GlyphTTF> MeasureGlyphInFace(u32 code, float size);

    // The effects, applied in place to a working image (glyphimage.h) of width x height pixels. Stroke and
    // bevel take the effect lock; the blur tables rely on the FreeType lock, which the caller holds. A soft
    // shadow or inner glow of radius below 1 leaves the image unchanged.
    void ApplyStroke(GlyphPixel* pixels, s32 width, s32 height, s32 radius);
    void ApplySoftShadow(GlyphPixel* pixels, s32 width, s32 height, s32 radius);
    void ApplyInnerGlow(GlyphPixel* pixels, s32 width, s32 height, s32 radius);
    void ApplyBevel(GlyphPixel* pixels, s32 width, s32 height, const GlyphEffect& bevel);

    // Releases the face and the file data; the font is unloaded from then on. detachOwner also forgets the
    // manager (it is being destroyed). Called by the manager's shutdown and destruction.
    void ReleaseFace(bool detachOwner);
    // Forgets the remembered glyph metrics and kerning pairs; the next requests ask FreeType again. The
    // manager calls it when it reloads its fonts; a new scale, a new dpi or a released face drop them too.
    void ForgetMetrics();
    // Moves whenever what some font measures may have changed (its metrics forgotten, a new scale or dpi, a
    // fallback added, its face released or the font destroyed): the per-thread copies of the metrics
    // (GlyphMetricsCache) start afresh when they see it move. Any thread.
    static u32 GetMetricsEpoch();

    // The stroke's stamp cache (for inspection).
    const DiscStampCache& GetDiscStamps() const { return m_discStamps; }

private:
    // Reads the file and creates the face; the caller holds the FreeType lock. False with the reason logged.
    bool LoadFace();
    // Sets the size, then loads and renders the glyph of code into the face's slot; false (logged) on a
    // FreeType error. The caller holds the FreeType lock.
    bool LoadGlyphSlot(u32 code, float size);
    // The glyph audit's test of the glyph in the slot (code's, loaded by LoadGlyphSlot): whether its coverage
    // is this face's notdef glyph's at the same size. Leaves code's glyph in the slot again.
    bool SlotDrawsNotdefBox(u32 code);
    // The kerning of this face alone; false when the font is not valid or FreeType reports an error.
    bool KerningInFace(u32 left, u32 right, float size, float& kerningOut);
    // The blur table of radius r, built on first use. The caller holds the FreeType lock.
    const std::vector<float>& GetBlurTable(s32 radius);
    // Stores the single transparent texel of a blank glyph under key, with its advance.
    TextureAtlasRec* AddBlankGlyph(const GlyphKey& key, const Vector2& advance);
    // The record of code, size and effect rendered by this font, found or rendered here.
    TextureAtlasRec* FindOrRender(u32 code, float size, const GlyphEffect& effect, bool mustHaveGlyph);
    // Drops the remembered metrics when the manager's dpi is not the one they were measured at. The caller
    // holds the FreeType lock.
    void CheckMetricsDpi();

    // What measuring a glyph in this face found: the advance, margin and left bearing in logical units, and
    // whether the face has the character (false: its missing-glyph shape was measured).
    struct MeasuredGlyph
    {
        Vector2 advance;
        Vector2 offset;
        float leftBearing = 0.0f;
        bool hasGlyph = false;
    };
    // The kerning of one pair at one size in this face; failed when FreeType reported an error.
    struct KerningPairKey
    {
        u32 left = 0;
        u32 right = 0;
        u32 sizeBits = 0;
        bool operator==(const KerningPairKey& other) const = default;
    };
    struct KerningPairHasher
    {
        size_t operator()(const KerningPairKey& key) const;
    };
    struct MeasuredKerning
    {
        float kerning = 0.0f;
        bool failed = false;
    };

    bool m_loaded = false;
    char m_path[256] = {};
    s32 m_unusedA;
    s32 m_unusedB;
    FontInterface* m_owner; // not owned
    std::vector<FontCacheObjectTTF*> m_fallbacks;
    std::unique_ptr<u8[]> m_freeTypeData; // the whole file; outlives the face
    FT_FaceRec_* m_face = nullptr;
    float m_currentSize = 0.0f;
    s32 m_currentDpi = 0;
    s32 m_fontId = -1;
    CriticalSection m_effectLock; // guards m_discStamps and m_edgePixels
    DiscStampCache m_discStamps;
    EdgePixelList m_edgePixels;
    float m_scale = 1.0f;
    float m_inverseScale = 1.0f;
    std::map<s32, std::vector<float>> m_blurKernels; // by radius
    // Metrics and kerning measured in this face, so that measuring text loads each glyph once. Keyed by the
    // glyph's full identity (no effect); guarded by the FreeType lock; valid for m_metricsDpi.
    std::unordered_map<GlyphKey, MeasuredGlyph, GlyphKeyHasher> m_measuredGlyphs;
    std::unordered_map<KerningPairKey, MeasuredKerning, KerningPairHasher> m_measuredKerning;
    s32 m_metricsDpi = 0;
};
} // namespace Vellum
