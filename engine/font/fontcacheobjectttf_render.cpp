// A TrueType font: rendering a glyph with its effect into the glyph atlas, and measuring one.
#include "engine/debug/debugreport.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/font/glyphaudit.h"
#include "engine/texture/textureatlasformat.h"
#include "engine/texture/textureatlasrec.h"
#include "engine/threading/scopedcriticalsection.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace Vellum
{
namespace
{
// The slot's advance as the glyph cache measures it: the whole-pixel advance minus the left bearing, and the
// image's bottom edge above the baseline, in pixels.
Vector2 SlotAdvance(const FT_GlyphSlot slot)
{
    // FreeType gives the advance in 1/64 pixel. An advance.x of 650 truncates to 10 pixels, and a
    // bitmap_left of 2 leaves 8.
    const double advance = std::trunc(double(slot->advance.x) / 64.0);
    // The second component is negative for a glyph that descends: a bearing of 640 and a height of
    // 768 give -2 pixels.
    return Vector2(float(advance - double(slot->bitmap_left)),
                   float(slot->metrics.horiBearingY - slot->metrics.height) / 64.0f);
}

// The glyph's margins in pixels for its effect: (0, 1), plus (size + 1) each way for a stroke or soft
// shadow, plus one column each side for a bevel. Sizes below 0 count as 0.
void EffectMargins(const GlyphEffect& effect, s32& horizontal, s32& vertical)
{
    horizontal = 0;
    vertical = 1;
    if (effect.type == EFFECT_STROKE || effect.type == EFFECT_SOFT_SHADOW)
    {
        const float size = effect.size > 0.0f ? effect.size : 0.0f;
        // Capped far beyond any page, so the sums cannot overflow; such a glyph is then drawn blank.
        const float capped = size < 65536.0f ? size : 65536.0f;
        // A stroke of size 3 gives margins of 4 and 5. Fractions are cut after the sum, so size
        // 2.5 gives 3 and 4.
        horizontal = s32(float(horizontal) + capped + 1.0f);
        vertical = s32(float(vertical) + capped + 1.0f);
    }
    else if (effect.type == EFFECT_BEVEL)
    {
        horizontal += 1;
    }
}

// Copies the slot's bitmap into the working image at (left, top) as coverage with intensity 255. False for
// pixel modes it cannot read.
bool CopyBitmap(const FT_Bitmap& bitmap, GlyphPixel* pixels, s32 width, s32 left, s32 top)
{
    for (u32 row = 0; row < bitmap.rows; ++row)
    {
        // The row is widened to a signed type so that a negative pitch steps backwards through
        // memory instead of wrapping as unsigned.
        const u8* source = bitmap.buffer + s64(row) * bitmap.pitch;
        GlyphPixel* target = pixels + size_t(top + s32(row)) * width + left;
        for (u32 column = 0; column < bitmap.width; ++column)
        {
            u32 coverage = 0;
            switch (bitmap.pixel_mode)
            {
            case FT_PIXEL_MODE_GRAY:
                coverage = source[column];
                break;
            case FT_PIXEL_MODE_MONO:
                // Eight pixels share a byte, leftmost in the highest bit: column 10 is read from
                // byte 1 with mask 0x20.
                coverage = (source[column / 8] & (0x80 >> (column % 8))) != 0 ? 255 : 0;
                break;
            case FT_PIXEL_MODE_BGRA:
                // Only the alpha byte of a colour bitmap is used; its colours are dropped.
                coverage = source[column * 4 + 3];
                break;
            default:
                return false;
            }
            target[column] = WhitePixel(coverage);
        }
    }
    return true;
}

// The working image in the atlas's page layout: one byte of coverage; two bytes, the working pixel as it
// is; three bytes of coverage (a grey mask); four bytes 255, 255, intensity, coverage.
std::vector<u8> ToAtlasPixels(const GlyphPixel* pixels, size_t count, u32 bytesPerPixel)
{
    std::vector<u8> out(count * bytesPerPixel);
    for (size_t i = 0; i < count; ++i)
    {
        const u8 coverage = CoverageOf(pixels[i]);
        const u8 intensity = u8(pixels[i] & 0xFF);
        u8* texel = out.data() + i * bytesPerPixel;
        switch (bytesPerPixel)
        {
        case 1:
            texel[0] = coverage;
            break;
        case 2:
            texel[0] = intensity;
            texel[1] = coverage;
            break;
        case 3:
            texel[0] = texel[1] = texel[2] = coverage;
            break;
        default:
            texel[0] = 255;
            texel[1] = 255;
            texel[2] = intensity;
            texel[3] = coverage;
            break;
        }
    }
    return out;
}
} // namespace

// The result lives in the face's single glyph slot and lasts only until the next load, so the
// caller must keep the FreeType lock until it has finished reading the slot.
bool FontCacheObjectTTF::LoadGlyphSlot(u32 code, float size)
{
    SetSize(size);
    // The transform stays set on the face between loads, so it is put back to identity each time;
    // 0x10000 is 1.0 in 16.16 fixed point.
    FT_Matrix identity = {0x10000, 0, 0, 0x10000};
    FT_Vector delta = {0, 0};
    FT_Set_Transform(m_face, &identity, &delta);
    // A character the face lacks yields index 0. That is not an error here: the missing-glyph
    // shape is loaded and the call succeeds.
    const FT_UInt index = FT_Get_Char_Index(m_face, FT_ULong(code));
    const FT_Error error = FT_Load_Glyph(m_face, index, FT_LOAD_RENDER);
    if (error != 0 || m_face->glyph->format != FT_GLYPH_FORMAT_BITMAP)
    {
        DEBUG_LOG(
            "FontCacheObjectTTF::LoadGlyphSlot> Error: glyph U+%04X of '%s' cannot be rendered (FreeType "
            "error %d)",
            code, m_path, s32(error));
        return false;
    }
    return true;
}

bool FontCacheObjectTTF::SlotDrawsNotdefBox(u32 code)
{
    const FT_UInt index = FT_Get_Char_Index(m_face, FT_ULong(code));
    // Nothing has been reloaded at this point, so the slot still holds the glyph the caller
    // loaded.
    if (index == 0)
    {
        return true; // the face maps the character to its notdef glyph
    }
    const FT_Bitmap& bitmap = m_face->glyph->bitmap;
    const u32 width = bitmap.width;
    const u32 rows = bitmap.rows;
    // The coverage must be copied out, because loading glyph 0 for the comparison overwrites the
    // slot.
    std::vector<u8> coverage;
    for (u32 y = 0; y < rows; ++y)
    {
        const u8* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        coverage.insert(coverage.end(), row, row + (bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch));
    }
    bool same = false;
    // Empty bitmaps never count as the same, so a space is not reported as a notdef box merely
    // because both images are empty.
    if (FT_Load_Glyph(m_face, 0, FT_LOAD_RENDER) == 0 && m_face->glyph->bitmap.width == width &&
        m_face->glyph->bitmap.rows == rows && width > 0 && rows > 0)
    {
        const FT_Bitmap& notdef = m_face->glyph->bitmap;
        same = true;
        size_t at = 0;
        for (u32 y = 0; y < rows && same; ++y)
        {
            const u8* row = notdef.buffer + std::ptrdiff_t(y) * notdef.pitch;
            const size_t bytes = size_t(notdef.pitch < 0 ? -notdef.pitch : notdef.pitch);
            same = at + bytes <= coverage.size() && std::memcmp(row, coverage.data() + at, bytes) == 0;
            at += bytes;
        }
    }
    // RenderGlyph goes on to read the slot after this test, so the character's own glyph is loaded
    // back into it.
    FT_Load_Glyph(m_face, index, FT_LOAD_RENDER);
    return same;
}

TextureAtlasRec* FontCacheObjectTTF::AddBlankGlyph(const GlyphKey& key, const Vector2& advance)
{
    // Four zero bytes are enough for the one texel in each page layout of one to four bytes per
    // pixel.
    const u8 transparent[4] = {0, 0, 0, 0};
    // m_owner is used unchecked; the caller must have ruled out null, as RenderGlyph does.
    return m_owner->AddGlyph(key, transparent, 1, 1, advance, Vector2(0.0f, 0.0f));
}

TextureAtlasRec* FontCacheObjectTTF::RenderGlyph(u32 code, float size, const GlyphEffect& effect)
{
    if (m_owner == nullptr)
    {
        return nullptr;
    }
    // The lock belongs to the manager, hence the null check before it. It is held to the end
    // because the slot, the working buffer and the blur tables are all used below.
    ScopedCriticalSection freeType(m_owner->GetFreeTypeLock());
    if (!IsValid() || !LoadGlyphSlot(code, size))
    {
        return nullptr;
    }
    if (GlyphAudit::IsEnabled())
    {
        GlyphAudit::NoteRendered(m_path, code, SlotDrawsNotdefBox(code));
    }
    s32 marginX = 0;
    s32 marginY = 0;
    EffectMargins(effect, marginX, marginY);
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is kept in pixels here, unlike MeasureGlyphInFace, which multiplies it by the
    // inverse scale.
    const Vector2 advance = SlotAdvance(slot);
    const GlyphKey key = MakeGlyphKey(code, size, m_fontId, effect, m_scale);
    // Characters without ink, such as a space, end here with their advance intact, so text keeps
    // its spacing.
    if (bitmap.width == 0 || bitmap.rows == 0)
    {
        return AddBlankGlyph(key, advance);
    }

    // A 20 x 24 bitmap with a stroke of 3 becomes 28 x 34. The sums are made in 64 bits and
    // checked against the page before they are narrowed to s32.
    const s64 width = s64(bitmap.width) + 2 * s64(marginX);
    const s64 height = s64(bitmap.rows) + 2 * s64(marginY);
    if (width > m_owner->GetAtlasWidth() || height > m_owner->GetAtlasHeight())
    {
        DEBUG_LOG(
            "FontCacheObjectTTF::RenderGlyph> Error: the %d x %d image of glyph U+%04X of '%s' at size %f is "
            "larger than an atlas page; it is drawn blank",
            s32(width), s32(height), code, m_path, size);
        return AddBlankGlyph(key, advance);
    }
    const s32 w = s32(width);
    const s32 h = s32(height);
    // Each working pixel takes two bytes, hence the factor of 2.
    GlyphPixel* pixels = reinterpret_cast<GlyphPixel*>(m_owner->GetPixelBuffer(u32(w * h * 2)));
    if (pixels == nullptr)
    {
        return nullptr;
    }
    // CopyBitmap writes only the area inside the margins, so the whole image has to be cleared
    // first for the margins to be transparent.
    for (s32 i = 0; i < w * h; ++i)
    {
        pixels[i] = WhitePixel(0);
    }
    if (!CopyBitmap(bitmap, pixels, w, marginX, marginY))
    {
        DEBUG_LOG(
            "FontCacheObjectTTF::RenderGlyph> Error: glyph U+%04X of '%s' has a bitmap of pixel mode %d; it "
            "is drawn blank",
            code, m_path, s32(bitmap.pixel_mode));
        return AddBlankGlyph(key, advance);
    }

    // Sizes are truncated to whole pixels. Stroke and shadow sizes are part of the margins, so the
    // page check has already bounded them; the inner glow adds no margin and needs its own cap.
    // The bevel is called for any size, because ApplyBevel itself clears the image when the size
    // is not positive.
    switch (effect.type)
    {
    case EFFECT_STROKE:
        if (effect.size > 0.0f)
        {
            ApplyStroke(pixels, w, h, s32(effect.size));
        }
        break;
    case EFFECT_SOFT_SHADOW:
        if (effect.size > 0.0f)
        {
            ApplySoftShadow(pixels, w, h, s32(effect.size));
        }
        break;
    case EFFECT_INNER_GLOW:
        if (effect.size > 0.0f)
        {
            // A glow far wider than any page image blurs it evenly; the cap keeps its table small.
            ApplyInnerGlow(pixels, w, h, s32(effect.size < 1024.0f ? effect.size : 1024.0f));
        }
        break;
    case EFFECT_BEVEL:
        ApplyBevel(pixels, w, h, effect);
        break;
    default:
        break;
    }

    // The effects work on one pixel layout whatever the atlas uses; the conversion to the page's
    // format comes last.
    const u32 bytesPerPixel =
        GetTextureAtlasBytesPerPixel(NormaliseTextureAtlasFormatCode(u32(m_owner->GetAtlasFormat())));
    const std::vector<u8> texels = ToAtlasPixels(pixels, size_t(w) * h, bytesPerPixel);
    TextureAtlasRec* record =
        m_owner->AddGlyph(key, texels.data(), w, h, advance, Vector2(float(marginX), float(marginY)));
    if (record == nullptr)
    {
        DEBUG_LOG(
            "FontCacheObjectTTF::RenderGlyph> Error: the atlas refused the %d x %d image of glyph U+%04X of "
            "'%s'; it is drawn blank",
            w, h, code, m_path);
        // The blank goes in under the same key, so the glyph still has a record with its true
        // advance.
        return AddBlankGlyph(key, advance);
    }
    return record;
}

std::unique_ptr<GlyphTTF> FontCacheObjectTTF::MeasureGlyphInFace(u32 code, float size)
{
    if (m_owner == nullptr)
    {
        return nullptr;
    }
    ScopedCriticalSection freeType(m_owner->GetFreeTypeLock());
    if (!IsValid())
    {
        return nullptr;
    }
    // This must come before the lookup, or metrics measured at an earlier dpi could be returned.
    CheckMetricsDpi();
    // The default effect makes one entry serve all effects, while the scale in the key keeps
    // measurements at different scales apart.
    const GlyphKey key = MakeGlyphKey(code, size, m_fontId, GlyphEffect(), m_scale);
    const auto found = m_measuredGlyphs.find(key);
    if (found != m_measuredGlyphs.end())
    {
        return std::make_unique<GlyphTTF>(this, code, size, found->second.advance, found->second.offset);
    }
    // A failure is not remembered, so the next request for the same glyph tries FreeType again.
    if (!LoadGlyphSlot(code, size))
    {
        return nullptr;
    }
    const FT_GlyphSlot slot = m_face->glyph;
    const bool blank = slot->bitmap.width == 0 || slot->bitmap.rows == 0;
    MeasuredGlyph measured;
    measured.advance = SlotAdvance(slot) * m_inverseScale;
    // The one pixel matches the vertical margin EffectMargins gives an unadorned glyph. At scale 2
    // it becomes 0.5 logical units; a blank glyph has no margin, as in AddBlankGlyph.
    measured.offset = blank ? Vector2(0.0f, 0.0f) : Vector2(0.0f, 1.0f) * m_inverseScale;
    measured.leftBearing = blank ? 0.0f : float(slot->bitmap_left) * m_inverseScale;
    // Index 0 means the metrics just taken are those of the missing-glyph shape; they are stored
    // all the same, with this flag telling them apart.
    measured.hasGlyph = FT_Get_Char_Index(m_face, FT_ULong(code)) > 0;
    m_measuredGlyphs.emplace(key, measured);
    return std::make_unique<GlyphTTF>(this, code, size, measured.advance, measured.offset);
}
} // namespace Vellum
