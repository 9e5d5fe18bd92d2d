// A baked line of TrueType text: fetching its glyphs, laying them out, building the per-page surfaces, its
// bounds, alignment and drawing.
#include "engine/font/bakedstringttf.h"

#include "engine/containers/colour.h"
#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontcolouriser.h"
#include "engine/font/fontinterface.h"
#include "engine/font/glyphimagecache.h"
#include "engine/font/glyphmetricscache.h"
#include "engine/font/linesplitter.h"
#include "engine/types/utf8string.h"
#include "engine/unicode/textdirection.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
// These start values are inverted on purpose: low is above any expected coordinate and high below,
// so the first std::min or std::max against a real edge replaces them.
constexpr s32 kNoBoundLow = 999999;
constexpr s32 kNoBoundHigh = -999999;
constexpr u32 kSpace = 0x20u;
constexpr float kPi = 3.1415927f;
} // namespace

// The order of the body matters: size, letter spacing and glyph effect are inputs of FetchGlyphs
// and LayOut, so they are set before Bake runs. A null font still passes through each step, with
// scales of 1 and the shared manager standing in.
BakedStringTTF::BakedStringTTF(FontCacheObjectTTF* font, const char* text, float size, const Colour& colour,
                               s32 letterSpacing, const GlyphEffect& effect, FontColouriser* colouriser,
                               s32 firstCharacterIndex)
    : m_bounds(kNoBoundLow, kNoBoundHigh, kNoBoundHigh, kNoBoundLow), m_gradientPoints{{colour, 0.0f}},
      m_font(font), m_manager(font != nullptr ? font->GetOwner() : nullptr),
      m_colouriser(colouriser), m_firstCharacterIndex(firstCharacterIndex)
{
    DEBUG_ASSERT_MSG(font, "BakedStringTTF::BakedStringTTF> a baked string needs a font");
    FontInterface& manager = Manager();
    SetSize(size);
    const float inverseScale = m_font != nullptr ? m_font->GetInverseScale() : 1.0f;
    const float scale = m_font != nullptr ? m_font->GetScale() : 1.0f;
    // The spacing arguments are whole pixels, while the layout works in logical units. An offset
    // of 1 plus a spacing of 2 at an inverse scale of 0.5 gives 1.5 units.
    m_letterSpacing = inverseScale * float(manager.GetLetterSpacingOffset() + letterSpacing);
    m_glyphEffect = effect;
    // Rounding goes up, so a thin effect keeps at least a pixel: a size of 1.2 at scale 2 is 2.4
    // and becomes 3. Other effect types keep the size they were given.
    if (effect.type == EFFECT_STROKE || effect.type == EFFECT_SOFT_SHADOW || effect.type == EFFECT_INNER_GLOW)
    {
        // Whole pixels at the rendering scale.
        m_glyphEffect.size = std::ceil(effect.size * scale);
    }
    SetText(text);
    Bake();
    if (m_manager != nullptr)
    {
        m_manager->RegisterBakedString(this);
    }
}

// Unregistering goes through the manager stored at construction, so registration and removal reach
// the same object. A string that had no manager was not registered and skips the call.
BakedStringTTF::~BakedStringTTF()
{
    m_surfaces.clear();
    m_glyphs.clear();
    if (m_manager != nullptr)
    {
        m_manager->UnregisterBakedString(this);
    }
}

// Falls back to the shared instance when the font is null or has no owner, so the size multiplier,
// quad winding and vertical sign can be read without null checks in the callers.
FontInterface& BakedStringTTF::Manager() const
{
    return m_manager != nullptr ? *m_manager : FontInterface::GetInstance();
}

void BakedStringTTF::SetText(const char* text)
{
    // Building a std::string from a null pointer is undefined behaviour, hence the empty literal.
    m_text = text != nullptr ? text : "";
}

// The multiplier is applied here once, so m_size and GetSize hold the multiplied value: 12 with a
// multiplier of 1.5 is stored as 18. Passing GetSize back in would multiply it again. A later
// change of the multiplier has no effect until this is called again.
void BakedStringTTF::SetSize(float size)
{
    m_size = size * Manager().m_sizeMultiplier;
}

// Each step reads what the step before it left: LayOut needs the glyph list, BuildSurfaces the pen
// positions, ApplyEffects the finished quads and bounds. It can be run repeatedly; the text, size,
// colours, arc and alpha override are kept as members and applied afresh.
void BakedStringTTF::Bake()
{
    FetchGlyphs();
    LayOut();
    BuildSurfaces();
    ApplyEffects();
}

// Unlike RecycleSurfaces, this drops the spare surfaces as well, so nothing built before the call
// is reused. Clearing m_surfacesBuilt is what makes PrepareDraw bake again. The bounds and total
// width keep their old values until that bake.
void BakedStringTTF::ReleaseGlyphs()
{
    m_surfaces.clear();
    m_spareSurfaces.clear();
    m_glyphs.clear();
    m_glyphsFetched = false;
    m_surfacesBuilt = false;
    m_arcApplied = false;
    if (m_font != nullptr)
    {
        m_font->InvalidateSize();
    }
}

// Leaves m_glyphsFetched false when there is no font, which makes LayOut do nothing. With a font
// the flag ends up true even if the text is empty or some characters gave no glyph.
void BakedStringTTF::FetchGlyphs()
{
    m_glyphs.clear();
    m_glyphsFetched = false;
    if (m_font == nullptr)
    {
        return;
    }
    // At most one glyph per byte of the text: the list grows once, and keeps its memory for the next bake.
    m_glyphs.reserve(m_text.size());
    GlyphImageCache& images = GlyphImageCache::ForThisThread();
    images.Select(m_font, m_size, m_glyphEffect);
    const char* cursor = m_text.c_str();
    s32 index = 0;
    s32 missing = 0;
    // The index advances in the loop header, so it also counts characters skipped by the continue
    // below. If the middle one of three characters has no glyph, the other two keep indices 0 and
    // 2 and the colouriser's indices still match the text.
    for (u32 code = DecodeUtf8(cursor); code != 0; code = DecodeUtf8(cursor), ++index)
    {
        if (!images.Append(code, m_glyphs))
        {
            // No image (an invalid font, or an atlas that stores nothing): the character keeps its advance
            // but draws nothing.
            const std::unique_ptr<GlyphTTF> measured = m_font->MeasureGlyph(code, m_size);
            if (!measured)
            {
                ++missing;
                continue;
            }
            m_glyphs.push_back(*measured);
        }
        // Whichever branch ran, the last entry is now this character's glyph.
        m_glyphs.back().m_characterIndex = index + m_firstCharacterIndex;
    }
    if (missing > 0)
    {
        DEBUG_LOG("BakedStringTTF::FetchGlyphs> Error: the font '%s' gives no glyph for %d of the characters "
                  "of \"%s\"; they are left out",
                  m_font->GetPath(), missing, m_text.c_str());
    }
    m_glyphsFetched = true;
}

// Starts from straight, unrotated positions whatever was applied before, which is why ApplyArc
// calls it first. It needs fetched glyphs and reads m_arcRadius, so the radius must be stored
// before the call.
void BakedStringTTF::LayOut()
{
    if (!m_glyphsFetched)
    {
        return;
    }
    // The existing quads were written from the old positions. They are retired here and the built
    // flag cleared, so a draw before the next BuildSurfaces would bake rather than show them.
    RecycleSurfaces();
    m_surfacesBuilt = false;
    m_arcApplied = false;
    float pen = 0.0f;
    const size_t count = m_glyphs.size();
    GlyphMetricsCache& metrics = GlyphMetricsCache::ForThisThread();
    for (size_t i = 0; i < count; ++i)
    {
        GlyphTTF& glyph = m_glyphs[i];
        glyph.m_position = Vector2(pen, glyph.m_advance.y);
        glyph.m_rotation = 0.0f;
        if (i + 1 < count)
        {
            // The step depends on the pair of glyphs, so it needs the next one; the last glyph has
            // none and is handled in the branches below.
            pen += glyph.AdvanceTo(&m_glyphs[i + 1], metrics);
        }
        else if (m_arcRadius != 0.0f)
        {
            // On an arc the last glyph counts with its whole advance, and ApplyArc centres the
            // line using the total that results.
            pen += glyph.m_advance.x;
        }
        else
        {
            // The last glyph ends where its image ends; a trailing space keeps its advance too.
            pen += glyph.m_pixelSize.x;
            if (glyph.m_codePoint == kSpace)
            {
                pen += glyph.m_advance.x;
            }
        }
        // Joined Arabic letters meet as the font draws them: the letter after a join stands on its own
        // origin, its image reaching back into the letter before by its left bearing (the two ends of the
        // linking stroke overlap), and no spacing may open a gap in the line that links them.
        const GlyphTTF* next = i + 1 < count ? &m_glyphs[i + 1] : nullptr;
        // For example, a step of 10 followed by a joined letter with a left bearing of -1.5 moves
        // the pen by 8.5. The same step before an unjoined letter, with no letter spacing, moves
        // it by 11.
        if (next != nullptr && JoinsToItsLeft(next->m_codePoint))
        {
            pen += next->m_font != nullptr ? next->m_font->MeasureLeftBearing(next->m_codePoint, next->m_size)
                                           : 0.0f;
        }
        else
        {
            pen += m_letterSpacing + 1.0f;
        }
    }
    m_totalWidth = pen;
}

// With a null font the fetch here returns empty-handed again, yet the built flag is still set.
// That stops PrepareDraw from baking at every draw; it finds no glyphs and returns false instead.
void BakedStringTTF::BuildSurfaces()
{
    if (!m_glyphsFetched)
    {
        FetchGlyphs();
    }
    RecycleSurfaces();
    m_surfacesBuilt = true;
    // One surface per page, in order of the page's first glyph; a line's glyphs nearly always share one.
    const TextureAtlasPage* lastPage = nullptr;
    // Comparing with the last page is a shortcut that avoids the search for runs on one page. For
    // glyphs on pages A, A, B, A, the second is skipped by it, B gets a new surface, and the final
    // A is found by the search.
    for (const GlyphTTF& glyph : m_glyphs)
    {
        if (glyph.m_pageTexture == nullptr || glyph.m_pageTexture == lastPage)
        {
            continue; // measured only (no image to draw), or the page just seen
        }
        lastPage = glyph.m_pageTexture;
        const bool known = std::any_of(m_surfaces.begin(), m_surfaces.end(),
                                       [&](const std::unique_ptr<BakedStringTTF_Surface>& surface)
                                       { return surface->GetPage() == glyph.m_pageTexture; });
        if (known)
        {
            continue;
        }
        if (m_spareSurfaces.empty())
        {
            m_surfaces.push_back(std::make_unique<BakedStringTTF_Surface>(glyph.m_pageTexture, glyph.m_imageRecord));
        }
        else
        {
            // Any spare will do, because Reset gives it the new page and image record before use.
            m_surfaces.push_back(std::move(m_spareSurfaces.back()));
            m_spareSurfaces.pop_back();
            m_surfaces.back()->Reset(glyph.m_pageTexture, glyph.m_imageRecord);
        }
    }
    const s32 winding = Manager().GetQuadWinding();
    const u32 base = GetColour();
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        surface->m_baseColour = base;
        // The colour is 0xAARRGGBB, so the top byte is the alpha: 0x80FF0000 gives 0x80.
        surface->m_alpha = u8(base >> 24);
        surface->m_colouriser = m_colouriser;
        // Every surface receives the whole glyph list, not a list filtered by page.
        surface->BuildQuads(m_glyphs.data(), m_glyphs.size(), winding);
    }
    ComputeBounds();
}

void BakedStringTTF::RecycleSurfaces()
{
    for (std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        m_spareSurfaces.push_back(std::move(surface));
    }
    m_surfaces.clear();
}

// Starts over from the inverted limits, so it can shrink as well as grow the bounds. It has to
// follow any change to the vertices, since gradients and alignment read the result.
void BakedStringTTF::ComputeBounds()
{
    m_bounds = VellumRectangleT<s32>(kNoBoundLow, kNoBoundHigh, kNoBoundHigh, kNoBoundLow);
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        const VellumRectangleT<s32>& b = surface->GetBounds();
        m_bounds.left = std::min(m_bounds.left, b.left);
        m_bounds.bottom = std::min(m_bounds.bottom, b.bottom);
        m_bounds.right = std::max(m_bounds.right, b.right);
        m_bounds.top = std::max(m_bounds.top, b.top);
    }
    // The right edge covers the pen advance even where the last image ends earlier.
    if (float(m_bounds.left) + m_totalWidth > float(m_bounds.right))
    {
        // Adding 0.5 before the truncating cast rounds to the nearest integer: left 2 and a width
        // of 50.3 give 52.8, stored as 52.
        m_bounds.right = s32(float(m_bounds.left) + m_totalWidth + 0.5f);
    }
}

// The angle is not stored. The next bake or arc change writes the quads from the glyph positions
// again, and the turn is lost unless the caller repeats it.
void BakedStringTTF::Rotate(float radians)
{
    if (!m_surfacesBuilt)
    {
        return;
    }
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        surface->Rotate(radians);
    }
    ComputeBounds();
}

// Compares addresses, not contents, so a copy of a glyph is not found. The pointer must come from
// the current glyph list; baking again refills that list.
s32 BakedStringTTF::FindGlyph(const GlyphTTF* glyph) const
{
    for (size_t i = 0; i < m_glyphs.size(); ++i)
    {
        if (&m_glyphs[i] == glyph)
        {
            return s32(i);
        }
    }
    return -1;
}

void BakedStringTTF::ResetClip()
{
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        surface->ResetClip();
    }
}

void BakedStringTTF::ClipToPlanes(const Vector4* planes, s32 count)
{
    // A null array is accepted when the count is zero, as no plane would be read.
    if (planes == nullptr && count > 0)
    {
        DEBUG_LOG("BakedStringTTF::ClipToPlanes> Error: %d planes without a plane array; nothing clipped",
                  count);
        return;
    }
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        surface->ClipToPlanes(planes, count);
    }
}

void BakedStringTTF::ClipToHull(const std::vector<Plane2D>& hull, const Vector2& offset)
{
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        surface->ClipToHull(hull, offset);
    }
}

// The arc comes first because it rebuilds the surfaces from the base colour and would wipe out a
// gradient applied earlier. Alpha comes last so that the override has the final say. A single
// gradient point needs no work: it is the base colour the surfaces already have.
void BakedStringTTF::ApplyEffects()
{
    if (m_arcRadius != 0.0f)
    {
        ApplyArc(m_arcRadius);
    }
    if (m_gradientPoints.size() >= 2)
    {
        ApplyGradient(m_gradientPoints[0].colour, m_gradientPoints[1].colour);
        for (size_t i = 2; i < m_gradientPoints.size(); ++i)
        {
            ApplyGradientPoint(m_gradientPoints[i].colour, m_gradientPoints[i].position);
        }
    }
    if (m_alphaOverrideSet)
    {
        ApplyAlpha(m_alphaOverride);
    }
}

// The radius is stored first because LayOut and Bake read it. If no glyphs are fetched yet,
// storing is enough, as the next bake applies it. Straightening uses a full bake, which also puts
// the gradient and alpha back.
void BakedStringTTF::SetArc(float radius)
{
    m_arcRadius = radius;
    if (radius != 0.0f && m_glyphsFetched)
    {
        ApplyArc(radius);
    }
    else if (radius == 0.0f && m_arcApplied)
    {
        // Straight again: otherwise the arc would stay until the next bake.
        Bake();
    }
}

void BakedStringTTF::ApplyArc(float radius)
{
    LayOut();
    // Set after LayOut, which clears it. PrepareDraw reads this flag to leave out the alignment
    // offset.
    m_arcApplied = true;
    const float degreesPerUnit = 360.0f / (2.0f * kPi * radius);
    const float half = (m_totalWidth / 2.0f) * degreesPerUnit;
    for (GlyphTTF& glyph : m_glyphs)
    {
        const float x = glyph.m_position.x;
        const float y = glyph.m_position.y;
        const float angle = (90.0f - (degreesPerUnit * x - half)) * kPi / 180.0f;
        // The height above the baseline lengthens the radius, so raised glyphs sit further from
        // the centre.
        const float r = radius + y;
        glyph.m_position = Vector2(r * std::cos(angle), r * std::sin(angle));
        const float centre = x + glyph.m_pixelSize.x / 2.0f - glyph.m_offset.x;
        // The turn is taken at the glyph's centre rather than at its pen position. It is positive,
        // thus anticlockwise with y upwards, on the left half and negative on the right.
        glyph.m_rotation = -(degreesPerUnit * centre - half) * kPi / 180.0f;
    }
    BuildSurfaces();
}

void BakedStringTTF::SetGradientColours(const Colour& first, const Colour& second)
{
    m_gradientPoints = {{first, 0.0f}, {second, 1.0f}};
    if (m_surfacesBuilt)
    {
        ApplyGradient(first, second);
    }
}

void BakedStringTTF::AddGradientPoint(const Colour& colour, float position)
{
    m_gradientPoints.push_back({colour, position});
    if (m_surfacesBuilt)
    {
        ApplyGradientPoint(colour, position);
    }
}

void BakedStringTTF::SetAlpha(u8 alpha)
{
    m_alphaOverride = alpha;
    // A separate flag is needed because 0 is a valid alpha, so the value alone cannot say whether
    // an override was set.
    m_alphaOverrideSet = true;
    if (m_surfacesBuilt)
    {
        ApplyAlpha(alpha);
    }
}

// The bounds of the whole string are passed, not those of the single surface, so glyphs on
// different atlas pages share one continuous gradient.
void BakedStringTTF::ApplyGradient(const Colour& first, const Colour& second)
{
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        surface->ApplyGradient(first, second, float(m_bounds.bottom), float(m_bounds.top));
    }
}

void BakedStringTTF::ApplyGradientPoint(const Colour& colour, float position)
{
    const float lineY = position * float(m_bounds.top + m_bounds.bottom);
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        surface->ApplyGradientPoint(colour, lineY);
    }
}

void BakedStringTTF::ApplyAlpha(u8 alpha)
{
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        surface->ApplyAlpha(alpha);
    }
}

// Works on character positions from the splitter and turns them into byte offsets before cutting,
// so multi-byte UTF-8 characters stay intact. forcedBreak is cleared first and so is defined on
// each way out, while width and consumed are written only when there is a value for them.
void BakedStringTTF::SplitLine(FontCacheObjectTTF* font, std::string& line, std::string& rest, float size,
                               s32 letterSpacing, s32 maxWidth, float* width, bool* forcedBreak, s32* consumed)
{
    if (forcedBreak != nullptr)
    {
        *forcedBreak = false;
    }
    if (font == nullptr)
    {
        DEBUG_LOG("BakedStringTTF::SplitLine> Error: no font; the text is kept on one line");
        rest.clear();
        return;
    }
    LineSplitter splitter;
    splitter.SetText(line.c_str());
    splitter.Measure(font, size, letterSpacing);
    const LineSplitter::Cut cut = splitter.CutLine(0, maxWidth);
    if (forcedBreak != nullptr)
    {
        *forcedBreak = cut.forced;
    }
    if (width != nullptr && cut.hasWidth)
    {
        *width = cut.width;
    }
    if (cut.whole)
    {
        rest.clear();
        return;
    }
    // The remainder must be copied before line is shortened, or its text would be gone. When a
    // break character is dropped, next lies beyond end: for "hello world" cut at the space, end 5
    // and next 6 leave "hello" and "world", with 6 consumed.
    rest = line.substr(splitter.GetByteOffset(cut.next));
    line.resize(splitter.GetByteOffset(cut.end));
    if (consumed != nullptr)
    {
        *consumed = s32(cut.next);
    }
}

// With top 20 and bottom -5 the height is -25: top alignment gives -25 + 5 = -20, and vertical
// centring gives -12 + 5 = -7. Horizontal offsets use the width alone, so a width of 101 centres
// at -50, wherever the left edge lies.
Vector3 BakedStringTTF::ComputeAlignmentOffset(s32 alignment, const VellumRectangleT<s32>& rectangle)
{
    Vector3 offset(0.0f, 0.0f, 0.0f);
    const s32 width = rectangle.right - rectangle.left;
    const s32 height = rectangle.bottom - rectangle.top; // not positive for text bounds: top is the largest y
    switch (alignment & 3)
    {
    case ALIGN_RIGHT:
        offset.x = float(-width);
        break;
    case ALIGN_HCENTRE:
        offset.x = float(-(width / 2));
        break;
    default:
        break;
    }
    switch (alignment & 12)
    {
    case ALIGN_TOP:
        offset.y = float(height - rectangle.bottom);
        break;
    case ALIGN_VCENTRE:
        offset.y = float(height / 2 - rectangle.bottom);
        break;
    default:
        break;
    }
    return offset;
}

// The bake must come before the rest: it fills the glyph list tested next, can add images that the
// atlas update has to cover, and sets the bounds used for alignment.
bool BakedStringTTF::PrepareDraw(s32 alignment, const VellumRectangleT<s32>* rectangle)
{
    if (!m_surfacesBuilt)
    {
        Bake();
    }
    if (m_glyphs.empty())
    {
        return false;
    }
    Manager().UpdateAtlas();
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.Reset(MatrixStack::STACK_WORLD);
    // An arced string is placed by its circle's centre, not by its bounds.
    const Vector3 offset = m_arcApplied
                               ? Vector3(0.0f, 0.0f, 0.0f)
                               : ComputeAlignmentOffset(alignment, rectangle != nullptr ? *rectangle : m_bounds);
    stacks.Translate(offset, MatrixStack::STACK_WORLD);
    return true;
}

void BakedStringTTF::Draw(const Vector3& position, const Vector2& scale, float rotationDegrees, s32 alignment,
                          const VellumRectangleT<s32>* rectangle)
{
    if (!PrepareDraw(alignment, rectangle))
    {
        return;
    }
    MatrixStack& stacks = MatrixStack::GetInstance();
    // The alignment offset is already on the stack, so scaling and turning act about the aligned
    // point, and position is added after them, unscaled. The vertical sign comes last and
    // therefore applies to the position too.
    stacks.Scale(Vector3(scale.x, scale.y, 1.0f), MatrixStack::STACK_WORLD);
    stacks.RotateZ(rotationDegrees, MatrixStack::STACK_WORLD);
    stacks.Translate(position, MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(1.0f, Manager().GetVerticalSign(), 1.0f), MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    DrawSurfaces();
}

void BakedStringTTF::Draw(const Matrix44& matrix, s32 alignment, const VellumRectangleT<s32>* rectangle)
{
    if (!PrepareDraw(alignment, rectangle))
    {
        return;
    }
    MatrixStack& stacks = MatrixStack::GetInstance();
    // The given matrix takes the place of the scale, turn and position of the other overload,
    // between the alignment offset and the vertical sign.
    stacks.SetTopMatrix(stacks.GetTopMatrix(MatrixStack::STACK_WORLD) * matrix, MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(1.0f, Manager().GetVerticalSign(), 1.0f), MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    DrawSurfaces();
}

void BakedStringTTF::DrawSurfaces() const
{
    for (const std::unique_ptr<BakedStringTTF_Surface>& surface : m_surfaces)
    {
        surface->Draw();
    }
}
} // namespace Vellum
