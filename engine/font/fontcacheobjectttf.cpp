// A TrueType font: loading the face, sizes, fallbacks, glyph requests and kerning.
#include "engine/font/fontcacheobjectttf.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/font/fontinterface.h"
#include "engine/texture/textureatlasrec.h"
#include "engine/threading/scopedcriticalsection.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <atomic>
#include <bit>
#include <cstring>
#include <new>

namespace Vellum
{
namespace
{
// Past this many remembered glyphs or pairs (many sizes of much text), a font starts its memory afresh.
constexpr size_t kMaxMeasuredEntries = 65536;

// One counter shared by all fonts: a change in any of them moves it, so a caller that keeps
// measured results has to compare a saved value with this one before using them again. It starts
// at 1, so a saved 0 counts as out of date.
std::atomic<u32> g_metricsEpoch{1};

// The release here pairs with the acquire in GetMetricsEpoch: a thread that sees the new number
// also sees what was written before the move.
void MoveMetricsEpoch()
{
    g_metricsEpoch.fetch_add(1, std::memory_order_release);
}
} // namespace

u32 FontCacheObjectTTF::GetMetricsEpoch()
{
    return g_metricsEpoch.load(std::memory_order_acquire);
}

// Each field is mixed in by xor and then multiplied, so order counts and the pair (A, V) normally
// hashes differently from (V, A). The last fold brings the high half down, which keeps its bits in
// play where size_t has 32 bits.
size_t FontCacheObjectTTF::KerningPairHasher::operator()(const KerningPairKey& key) const
{
    u64 hash = 14695981039346656037ull;
    for (u32 field : {key.left, key.right, key.sizeBits})
    {
        hash = (hash ^ field) * 1099511628211ull;
    }
    return size_t(hash ^ (hash >> 32));
}

// The font is attached before anything that can fail, so one whose load failed is still known to
// its owner and is detached by the destructor. Such a font stays usable as an object: IsValid is
// false and the measuring calls return nothing or zero.
FontCacheObjectTTF::FontCacheObjectTTF(const char* path, FontInterface* owner, s32 unusedA, s32 unusedB)
    : m_unusedA(unusedA), m_unusedB(unusedB), m_owner(owner)
{
    if (path != nullptr)
    {
        // A longer path is cut to sizeof(m_path) - 1 characters. The last byte is not written
        // here, so the terminator of a cut path has to come from the initial contents of m_path.
        std::strncpy(m_path, path, sizeof(m_path) - 1);
    }
    if (m_owner == nullptr)
    {
        if (m_path[0] != 0)
        {
            DEBUG_LOG("FontCacheObjectTTF::FontCacheObjectTTF> Error: '%s' has no font manager; not loaded",
                      m_path);
        }
        return;
    }
    m_fontId = m_owner->NextFontId();
    m_owner->AttachFont(this);
    if (!m_owner->IsInitialised())
    {
        DEBUG_LOG(
            "FontCacheObjectTTF::FontCacheObjectTTF> Error: FreeType is not initialised; '%s' not loaded",
            m_path);
        return;
    }
    {
        ScopedCriticalSection freeType(m_owner->GetFreeTypeLock());
        m_loaded = LoadFace();
    }
    if (m_loaded)
    {
        // Called after the lock's scope has closed, because SetScale reaches ForgetMetrics, which
        // takes the same lock itself.
        SetScale(m_owner->GetScale());
    }
}

FontCacheObjectTTF::~FontCacheObjectTTF()
{
    // Passing false keeps m_owner, which is still needed for DetachFont below. After an earlier
    // ReleaseFace(true) it is null and the detach is skipped.
    ReleaseFace(false);
    if (m_owner != nullptr)
    {
        m_owner->DetachFont(this);
    }
}

// Expects the caller to hold the FreeType lock, as the constructor does; it takes none itself.
bool FontCacheObjectTTF::LoadFace()
{
    File file(m_path);
    if (!file.Load())
    {
        DEBUG_LOG("FontCacheObjectTTF::LoadFace> Error: the font file '%s' cannot be read", m_path);
        return false;
    }
    const u32 size = file.GetSize();
    if (size == 0 || file.Data() == nullptr)
    {
        DEBUG_LOG("FontCacheObjectTTF::LoadFace> Error: the font file '%s' is empty", m_path);
        return false;
    }
    m_freeTypeData.reset(new (std::nothrow) u8[size]);
    DEBUG_ASSERT(m_freeTypeData);
    if (!m_freeTypeData)
    {
        return false;
    }
    // FreeType does not copy a memory face's data but reads from it as long as the face lives. The
    // font therefore keeps its own copy, and the file can be released at once.
    std::memcpy(m_freeTypeData.get(), file.Data(), size);
    file.Release();

    FT_Face face = nullptr;
    const FT_Error error =
        FT_New_Memory_Face(m_owner->GetLibrary(), m_freeTypeData.get(), FT_Long(size), 0, &face);
    if (error != 0 || face == nullptr)
    {
        DEBUG_LOG(
            "FontCacheObjectTTF::LoadFace> Error: '%s' is not a font FreeType can read (FreeType error %d)",
            m_path, s32(error));
        m_freeTypeData.reset();
        return false;
    }
    m_face = face;
    // The Windows Unicode charmap when the face has one, else its first.
    FT_CharMap chosen = face->num_charmaps > 0 ? face->charmaps[0] : nullptr;
    for (FT_Int i = 0; i < face->num_charmaps; ++i)
    {
        if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 1)
        {
            chosen = face->charmaps[i];
            break;
        }
    }
    if (chosen != nullptr)
    {
        FT_Set_Charmap(face, chosen);
    }
    return true;
}

void FontCacheObjectTTF::ReleaseFace(bool detachOwner)
{
    if (m_face != nullptr)
    {
        // The face goes before its bytes: FreeType may still read m_freeTypeData while closing it.
        FT_Done_Face(m_face);
        m_face = nullptr;
    }
    m_freeTypeData.reset();
    m_loaded = false;
    m_measuredGlyphs.clear();
    m_measuredKerning.clear();
    MoveMetricsEpoch();
    if (detachOwner)
    {
        m_owner = nullptr;
    }
}

bool FontCacheObjectTTF::IsValid() const
{
    return m_owner != nullptr && m_owner->IsInitialised() && m_loaded && m_face != nullptr;
}

// The negated test also turns away NaN, along with zero and negatives, so the division below is
// always by a positive number. Sizes are multiplied by the scale for FreeType and results by its
// inverse: at scale 2, size 12 is set as 24 points and a 10 pixel advance comes back as 5.
void FontCacheObjectTTF::SetScale(float scale)
{
    if (!(scale > 0.0f))
    {
        return;
    }
    if (scale != m_scale)
    {
        // The face's character size and everything measured at it belong to the old scale.
        ForgetMetrics();
        InvalidateSize();
    }
    m_scale = scale;
    m_inverseScale = 1.0f / scale;
}

// Changes the state of the shared face, so the FreeType lock must be held from here until the
// glyph or kerning has been read. The size is remembered even when FreeType refuses it, so the
// same request is not tried again until the size, the dpi or the scale changes.
void FontCacheObjectTTF::SetSize(float size)
{
    if (!IsValid())
    {
        return;
    }
    const s32 dpi = m_owner->GetDpi();
    if (size == m_currentSize && dpi == m_currentDpi)
    {
        return;
    }
    m_currentSize = size;
    m_currentDpi = dpi;
    // 26.6 points; a size that does not fit is refused like one FreeType refuses.
    const double height = double(m_scale) * double(size) * 64.0;
    // Starts as a failure so that a height outside the range, or NaN, reaches the assert without a
    // FreeType call. In range, scale 1.5 and size 12 give 1.5 x 12 x 64 = 1152, which is 18
    // points.
    FT_Error error = 1;
    if (height >= 0.0 && height < 2147483647.0)
    {
        error = FT_Set_Char_Size(m_face, 0, FT_F26Dot6(height), 0, FT_UInt(dpi));
    }
    DEBUG_ASSERT_MSG(error == 0, "Unable to set font size of %f", size);
}

void FontCacheObjectTTF::ForgetMetrics()
{
    if (m_owner == nullptr)
    {
        m_measuredGlyphs.clear();
        m_measuredKerning.clear();
        MoveMetricsEpoch();
        return;
    }
    ScopedCriticalSection freeType(m_owner->GetFreeTypeLock());
    m_measuredGlyphs.clear();
    m_measuredKerning.clear();
    MoveMetricsEpoch();
}

// Call with the FreeType lock held and before each lookup: the dpi is not part of either map's
// key, so entries from another dpi would otherwise be found and returned.
void FontCacheObjectTTF::CheckMetricsDpi()
{
    const s32 dpi = m_owner->GetDpi();
    if (dpi != m_metricsDpi || m_measuredGlyphs.size() > kMaxMeasuredEntries ||
        m_measuredKerning.size() > kMaxMeasuredEntries)
    {
        // Only a new dpi changes the results. Emptying a map that has grown too large merely
        // causes the same values to be measured again, so the epoch stays.
        if (dpi != m_metricsDpi)
        {
            MoveMetricsEpoch();
        }
        m_measuredGlyphs.clear();
        m_measuredKerning.clear();
        m_metricsDpi = dpi;
    }
}

void FontCacheObjectTTF::InvalidateSize()
{
    // Values that no usable request has, so the next SetSize passes its equality test and sets the
    // face again.
    m_currentSize = -100.0f;
    m_currentDpi = -100;
}

bool FontCacheObjectTTF::HasGlyph(u32 code) const
{
    // A face is only loaded with an owner, and ReleaseFace drops the face before the owner, so a
    // non-null face means m_owner can be used below.
    if (m_face == nullptr)
    {
        return false;
    }
    ScopedCriticalSection freeType(m_owner->GetFreeTypeLock());
    return FT_Get_Char_Index(m_face, FT_ULong(code)) > 0;
}

void FontCacheObjectTTF::AddFallbackFont(FontCacheObjectTTF* fallback)
{
    // The pointer is kept but not owned, so the fallback must outlive its use here. Fallbacks are
    // asked in the order they were added; null and the font itself are accepted and skipped at
    // lookup.
    m_fallbacks.push_back(fallback);
    // Characters this face lacks now measure in the fallback.
    MoveMetricsEpoch();
}

GlyphKey FontCacheObjectTTF::MakeGlyphKey(u32 code, float size, s32 fontId, const GlyphEffect& effect,
                                          float scale)
{
    return GlyphKey::Make(code, size, fontId, effect, scale);
}

// With mustHaveGlyph, null tells the caller that this face lacks the character and another font
// may be tried. Without it, the face renders whatever it has for the code.
TextureAtlasRec* FontCacheObjectTTF::FindOrRender(u32 code, float size, const GlyphEffect& effect,
                                                  bool mustHaveGlyph)
{
    TextureAtlasRec* record = m_owner->FindGlyph(MakeGlyphKey(code, size, m_fontId, effect, m_scale));
    if (record == nullptr && (!mustHaveGlyph || HasGlyph(code)))
    {
        record = RenderGlyph(code, size, effect);
    }
    return record;
}

std::unique_ptr<GlyphTTF> FontCacheObjectTTF::GetGlyph(u32 code, float size, const GlyphEffect& effect)
{
    if (!IsValid())
    {
        return nullptr;
    }
    TextureAtlasRec* record = FindOrRender(code, size, effect, true);
    for (size_t i = 0; record == nullptr && i < m_fallbacks.size(); ++i)
    {
        FontCacheObjectTTF* fallback = m_fallbacks[i];
        if (fallback != nullptr && fallback != this && fallback->IsValid())
        {
            record = fallback->FindOrRender(code, size, effect, true);
        }
    }
    if (record == nullptr)
    {
        // This face's missing-glyph shape (glyph index 0), cached under this font's key.
        record = RenderGlyph(code, size, effect);
    }
    DEBUG_ASSERT_MSG(record, "Was unable to generate glyph");
    if (record == nullptr)
    {
        return nullptr;
    }
    // The record's metrics are in scaled pixels. One found through a fallback is also converted
    // with this font's inverse scale, so the two fonts need the same scale.
    std::unique_ptr<GlyphTTF> glyph = std::make_unique<GlyphTTF>(
        this, code, size, record->m_userA * m_inverseScale, record->m_userB * m_inverseScale);
    glyph->m_imageRecord = record;
    glyph->m_pageTexture = record->GetPage();
    glyph->m_uvTopLeft = record->GetUV0();
    glyph->m_uvBottomRight = record->GetUV1();
    glyph->m_pixelSize =
        Vector2(float(record->GetWidth()) * m_inverseScale, float(record->GetHeight()) * m_inverseScale);
    return glyph;
}

std::unique_ptr<GlyphTTF> FontCacheObjectTTF::MeasureGlyph(u32 code, float size)
{
    if (!IsValid())
    {
        return nullptr;
    }
    {
        // A character this face has, measured before: no FreeType call at all.
        ScopedCriticalSection freeType(m_owner->GetFreeTypeLock());
        CheckMetricsDpi();
        const auto found = m_measuredGlyphs.find(MakeGlyphKey(code, size, m_fontId, GlyphEffect(), m_scale));
        // An entry without hasGlyph is passed over, since a fallback may have the character.
        if (found != m_measuredGlyphs.end() && found->second.hasGlyph)
        {
            return std::make_unique<GlyphTTF>(this, code, size, found->second.advance, found->second.offset);
        }
    }
    if (!HasGlyph(code))
    {
        for (FontCacheObjectTTF* fallback : m_fallbacks)
        {
            if (fallback != nullptr && fallback != this && fallback->IsValid() && fallback->HasGlyph(code))
            {
                // The fallback has the character, so it answers from its own face and does not go
                // on to its own fallbacks; fonts that name each other cannot loop.
                return fallback->MeasureGlyph(code, size);
            }
        }
    }
    return MeasureGlyphInFace(code, size);
}

float FontCacheObjectTTF::MeasureLeftBearing(u32 code, float size)
{
    if (!IsValid())
    {
        return 0.0f;
    }
    if (!HasGlyph(code))
    {
        for (FontCacheObjectTTF* fallback : m_fallbacks)
        {
            if (fallback != nullptr && fallback != this && fallback->IsValid() && fallback->HasGlyph(code))
            {
                return fallback->MeasureLeftBearing(code, size);
            }
        }
    }
    // Measured in this face on first request, then remembered with the glyph's other metrics.
    if (MeasureGlyphInFace(code, size) == nullptr)
    {
        return 0.0f;
    }
    // The lock was free between the measuring and this lookup, so another thread may have emptied
    // the map; the bearing is then 0.
    ScopedCriticalSection freeType(m_owner->GetFreeTypeLock());
    const auto found = m_measuredGlyphs.find(MakeGlyphKey(code, size, m_fontId, GlyphEffect(), m_scale));
    return found != m_measuredGlyphs.end() ? found->second.leftBearing : 0.0f;
}

// A hit reads the map directly and saves creating a GlyphTTF. Characters from a fallback take the
// longer way through MeasureGlyph.
bool FontCacheObjectTTF::MeasureAdvance(u32 code, float size, float& advanceOut)
{
    advanceOut = 0.0f;
    if (!IsValid())
    {
        return false;
    }
    {
        ScopedCriticalSection freeType(m_owner->GetFreeTypeLock());
        CheckMetricsDpi();
        const auto found = m_measuredGlyphs.find(MakeGlyphKey(code, size, m_fontId, GlyphEffect(), m_scale));
        if (found != m_measuredGlyphs.end() && found->second.hasGlyph)
        {
            advanceOut = found->second.advance.x;
            return true;
        }
    }
    const std::unique_ptr<GlyphTTF> glyph = MeasureGlyph(code, size);
    if (!glyph)
    {
        return false;
    }
    advanceOut = glyph->m_advance.x;
    return true;
}

// False means the font is invalid or FreeType failed; a pair without kerning is a success with 0.
bool FontCacheObjectTTF::KerningInFace(u32 left, u32 right, float size, float& kerningOut)
{
    kerningOut = 0.0f;
    if (!IsValid())
    {
        return false;
    }
    ScopedCriticalSection freeType(m_owner->GetFreeTypeLock());
    CheckMetricsDpi();
    // 0.0 and -0.0 are equal but differ in their bits, so both are stored as 0 to share one entry.
    const KerningPairKey key{left, right, size == 0.0f ? 0u : std::bit_cast<u32>(size)};
    const auto found = m_measuredKerning.find(key);
    if (found != m_measuredKerning.end())
    {
        kerningOut = found->second.kerning;
        return !found->second.failed;
    }
    FT_Vector kerning = {0, 0};
    SetSize(size);
    const FT_UInt leftIndex = FT_Get_Char_Index(m_face, FT_ULong(left));
    const FT_UInt rightIndex = FT_Get_Char_Index(m_face, FT_ULong(right));
    const FT_Error error = FT_Get_Kerning(m_face, leftIndex, rightIndex, FT_KERNING_DEFAULT, &kerning);
    if (error == 0)
    {
        // FreeType answers in 64ths of a pixel: -128 is -2 pixels, and at scale 2 becomes -1.
        kerningOut = float(kerning.x) / 64.0f * m_inverseScale;
    }
    // Failures are remembered too, so a face that cannot answer is not asked again for the same
    // pair and size.
    m_measuredKerning[key] = MeasuredKerning{kerningOut, error != 0};
    return error == 0;
}

float FontCacheObjectTTF::GetKerning(u32 left, u32 right, float size)
{
    float kerning = 0.0f;
    if (!IsValid() || KerningInFace(left, right, size, kerning))
    {
        return kerning;
    }
    // Fallbacks answer from their own faces only, so fonts that name each other cannot loop.
    for (FontCacheObjectTTF* fallback : m_fallbacks)
    {
        // A fallback's 0 does not settle the matter; the next one is asked until one gives a real
        // adjustment.
        if (fallback != nullptr && fallback != this && fallback->KerningInFace(left, right, size, kerning) &&
            kerning != 0.0f)
        {
            return kerning;
        }
    }
    return 0.0f;
}
} // namespace Vellum
