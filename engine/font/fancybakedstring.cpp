// A layered line of text: building the layers from a style, drawing them aligned on the main layer, and
// passing colours, alpha and clipping on to them.
#include "engine/font/fancybakedstring.h"

#include "engine/debug/debugreport.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/glypheffect.h"

namespace Vellum
{
namespace
{
// Draws one line of text as up to six stacked copies, each a baked string with its own effect. The
// constructor makes the copies its parameters ask for, and the other calls pass their work on to
// those that exist. Drawing aligns all of them by the main layer's bounds, so that layer is baked
// before its bounds are read; aligned by their own bounds, the copies could drift apart. Colour
// calls go to the main or the stroke layer alone, while size, text and alpha go to every layer.
constexpr float kOppositeSide = 3.14159f; // the second bevel layer's light, radians
} // namespace

FancyBakedString::FancyBakedString(FontCacheObjectTTF* font, const char* text, float size, const Colour& colour,
                                   s32 letterSpacing, float arcRadius, float strokeSize,
                                   const Colour& strokeColour, float dropShadowSize,
                                   const Colour& dropShadowColour, float innerGlowSize,
                                   const Colour& innerGlowColour, s32 dropShadowStyle, float bevelSize,
                                   float bevelDepth, float bevelAzimuth, float bevelZenith,
                                   const Colour& bevelColourA, const Colour& bevelColourB,
                                   FontColouriser* colouriser, s32 firstCharacterIndex)
    : m_colouriser(colouriser), m_firstCharacterIndex(firstCharacterIndex)
{
    // Builds one layer. The main layer alone gets the colouriser and the first character index, so
    // per-character colours do not tint the shadow, stroke, glow or bevel. An arc radius of 0
    // means straight text.
    const auto layer = [&](const Colour& layerColour, const GlyphEffect& effect, bool main)
    {
        std::unique_ptr<BakedStringTTF> made = std::make_unique<BakedStringTTF>(
            font, text, size, layerColour, letterSpacing, effect, main ? m_colouriser : nullptr,
            main ? m_firstCharacterIndex : 0);
        if (arcRadius != 0.0f)
        {
            made->SetArc(arcRadius);
        }
        return made;
    };
    // A soft shadow needs a size above 0, but a hard one is also made at exactly 0. A negative
    // size gives no shadow in either style.
    if (dropShadowSize > 0.0f && dropShadowStyle == kSoftShadow)
    {
        m_dropShadowText = layer(dropShadowColour, MakeSoftShadowEffect(dropShadowSize), false);
    }
    else if (dropShadowSize >= 0.0f && dropShadowStyle == kHardShadow)
    {
        m_dropShadowText = layer(dropShadowColour, MakeStrokeEffect(dropShadowSize), false);
    }
    if (m_dropShadowText)
    {
        // Kept because SetAlpha scales the shadow by the alpha of this colour; the stroke colour
        // below is kept for the same reason.
        m_dropShadowColour = dropShadowColour;
    }
    if (strokeSize > 0.0f)
    {
        m_strokeText = layer(strokeColour, MakeStrokeEffect(strokeSize), false);
        m_strokeColour = strokeColour;
    }
    m_mainText = layer(colour, MakeNoEffect(), true);
    if (innerGlowSize > 0.0f)
    {
        m_innerGlowText = layer(innerGlowColour, MakeInnerGlowEffect(innerGlowSize), false);
    }
    if (bevelSize > 0.0f)
    {
        m_bevelTextA = layer(bevelColourA, MakeBevelEffect(bevelSize, bevelDepth, bevelAzimuth, bevelZenith), false);
        // The same bevel lit from half a turn further round: an azimuth of 0.5 becomes 3.64159.
        // The two layers together colour the lit and the opposite slopes.
        m_bevelTextB = layer(bevelColourB,
                             MakeBevelEffect(bevelSize, bevelDepth, bevelAzimuth + kOppositeSide, bevelZenith),
                             false);
    }
}

// Releases the layers in a fixed order that does not depend on how the members are declared.
FancyBakedString::~FancyBakedString()
{
    m_dropShadowText.reset();
    m_mainText.reset();
    m_strokeText.reset();
    m_innerGlowText.reset();
    m_bevelTextA.reset();
    m_bevelTextB.reset();
}

// Back to front: the draw calls follow this order, so later entries cover earlier ones. Layers
// that were not made are null, and callers have to test for that.
std::array<BakedStringTTF*, 6> FancyBakedString::Layers() const
{
    return {m_dropShadowText.get(), m_strokeText.get(), m_mainText.get(),
            m_innerGlowText.get(),  m_bevelTextA.get(), m_bevelTextB.get()};
}

void FancyBakedString::SetSize(float size)
{
    for (BakedStringTTF* layer : Layers())
    {
        if (layer != nullptr)
        {
            layer->SetSize(size);
        }
    }
}

void FancyBakedString::SetText(const char* text, s32 firstCharacterIndex)
{
    m_firstCharacterIndex = firstCharacterIndex;
    if (m_mainText)
    {
        // Has to come before SetText, which bakes at once; otherwise the colours would be looked
        // up with the old index.
        m_mainText->SetFirstCharacterIndex(firstCharacterIndex);
    }
    SetText(text);
}

// Unlike SetSize, this bakes each layer straight away, so the main layer's new bounds do not have
// to wait for the next draw.
void FancyBakedString::SetText(const char* text)
{
    for (BakedStringTTF* layer : {m_dropShadowText.get(), m_innerGlowText.get(), m_mainText.get(),
                                  m_strokeText.get(), m_bevelTextA.get(), m_bevelTextB.get()})
    {
        if (layer != nullptr)
        {
            layer->SetText(text);
            layer->Bake();
        }
    }
}

void FancyBakedString::Draw(const Vector3& position, const Vector2& scale, float rotationDegrees, s32 alignment)
{
    if (!m_mainText)
    {
        return;
    }
    // The bounds read below are the reference for every layer, so they have to belong to the
    // current text.
    if (!m_mainText->AreSurfacesBuilt())
    {
        m_mainText->Bake();
    }
    // A copy: drawing a layer may rebake it, and the main layer's bounds are the reference of them all.
    const VellumRectangleT<s32> bounds = m_mainText->GetBounds();
    for (BakedStringTTF* layer : Layers())
    {
        if (layer != nullptr)
        {
            // The offset is added to the position and is not multiplied by scale: an offset of 2
            // units is passed on as 2 units at any text size.
            const Vector3 at = layer == m_dropShadowText.get() ? position + m_dropShadowOffset : position;
            layer->Draw(at, scale, rotationDegrees, alignment, &bounds);
        }
    }
}

void FancyBakedString::Draw(const Vector3& position, float scale, float rotationDegrees, s32 alignment)
{
    Draw(position, Vector2(scale, scale), rotationDegrees, alignment);
}

void FancyBakedString::Draw(const Matrix44& matrix, s32 alignment)
{
    if (!m_mainText)
    {
        return;
    }
    if (!m_mainText->AreSurfacesBuilt())
    {
        m_mainText->Bake();
    }
    const VellumRectangleT<s32> bounds = m_mainText->GetBounds();
    for (BakedStringTTF* layer : Layers())
    {
        if (layer == nullptr)
        {
            continue;
        }
        if (layer == m_dropShadowText.get())
        {
            // A copy, so that the shift stays with the shadow and the layers after it get the
            // caller's matrix.
            Matrix44 moved = matrix;
            moved.Translate(m_dropShadowOffset);
            layer->Draw(moved, alignment, &bounds);
        }
        else
        {
            layer->Draw(matrix, alignment, &bounds);
        }
    }
}

// Only for strings made with a shadow; the assertion catches other callers.
BakedStringTTF* FancyBakedString::GetDropShadowText() const
{
    DEBUG_ASSERT(m_dropShadowText);
    return m_dropShadowText.get();
}

// A plain colour is a gradient with equal ends, which also replaces the ends of an earlier
// gradient.
void FancyBakedString::SetColour(const Colour& colour)
{
    SetGradientColours(colour, colour);
}

void FancyBakedString::SetGradientColours(const Colour& top, const Colour& bottom)
{
    SetLayerGradient(m_mainText.get(), top, bottom);
}

void FancyBakedString::SetThreeColourGradient(const Colour& top, const Colour& middle, const Colour& bottom)
{
    SetLayerGradient(m_mainText.get(), top, bottom, &middle);
}

// Points b and c sit 0.02 apart around the middle, so the change between them is squeezed into a
// narrow band that looks like a hard edge, with a soft blend on either side of it.
void FancyBakedString::SetMetallicGradient(const Colour& a, const Colour& b, const Colour& c, const Colour& d)
{
    if (m_mainText)
    {
        m_mainText->SetGradientColours(a, d);
        m_mainText->AddGradientPoint(b, 0.51f);
        m_mainText->AddGradientPoint(c, 0.49f);
    }
}

void FancyBakedString::AddGradientPoint(const Colour& colour, float position)
{
    if (m_mainText)
    {
        m_mainText->AddGradientPoint(colour, position);
    }
}

void FancyBakedString::SetStrokeColour(const Colour& colour)
{
    SetStrokeGradientColours(colour, colour);
}

void FancyBakedString::SetStrokeGradientColours(const Colour& top, const Colour& bottom)
{
    SetLayerGradient(m_strokeText.get(), top, bottom);
}

void FancyBakedString::SetStrokeThreeColourGradient(const Colour& top, const Colour& middle, const Colour& bottom)
{
    SetLayerGradient(m_strokeText.get(), top, bottom, &middle);
}

void FancyBakedString::SetLayerGradient(BakedStringTTF* layer, const Colour& top, const Colour& bottom,
                                        const Colour* middle)
{
    // A colour for a layer that was not made is ignored, so callers may set a stroke colour on
    // text without a stroke.
    if (layer == nullptr)
    {
        return;
    }
    // The ends are set before the middle point, in the order the surfaces need: there a gradient
    // repaints every vertex, points included.
    layer->SetGradientColours(top, bottom);
    if (middle != nullptr)
    {
        layer->AddGradientPoint(*middle, 0.5f);
    }
}

u8 FancyBakedString::MultiplyAlpha(u8 x, u8 y)
{
    // Treats both values as fractions of 255 and truncates: 128 and 128 give 64.25, returned as
    // 64.
    return u8((float(x) / 255.0f) * (float(y) / 255.0f) * 255.0f);
}

// The shadow and stroke keep their own translucency: a shadow colour of alpha 128 under a string
// alpha of 128 is drawn at 64. The factors come from the stored colours, not from the last result,
// so repeated calls do not fade the text further. The other layers take alpha as it is.
void FancyBakedString::SetAlpha(u8 alpha)
{
    for (BakedStringTTF* layer : Layers())
    {
        if (layer == nullptr)
        {
            continue;
        }
        if (layer == m_dropShadowText.get())
        {
            layer->SetAlpha(MultiplyAlpha(m_dropShadowColour.a, alpha));
        }
        else if (layer == m_strokeText.get())
        {
            layer->SetAlpha(MultiplyAlpha(m_strokeColour.a, alpha));
        }
        else
        {
            layer->SetAlpha(alpha);
        }
    }
}

void FancyBakedString::ResetClip()
{
    for (BakedStringTTF* layer : Layers())
    {
        if (layer != nullptr)
        {
            layer->ResetClip();
        }
    }
}

// Every layer gets the same planes, the shadow included, unlike ClipToHull.
void FancyBakedString::ClipToPlanes(const Vector4* planes, s32 count)
{
    for (BakedStringTTF* layer : Layers())
    {
        if (layer != nullptr)
        {
            layer->ClipToPlanes(planes, count);
        }
    }
}

// Moves hull planes into the line's own coordinates. With a left bound of 3 and a line offset of
// (10, 20) the result is (-13, 20), so a plane with normal (1, 0) at distance 50 ends up at 37.
// The main layer must exist.
Vector2 FancyBakedString::HullOffset() const
{
    return Vector2(-float(m_mainText->GetBounds().left) - m_lineOffset.x, m_lineOffset.y);
}

void FancyBakedString::ClipToHull(const std::vector<Plane2D>& hull)
{
    if (!m_mainText)
    {
        return;
    }
    // Worked out once from the main layer, so that every layer is cut along the same line even if
    // its own bounds differ.
    const Vector2 offset = HullOffset();
    for (BakedStringTTF* layer : Layers())
    {
        // The shadow is skipped because ClipShadowToHull cuts it separately, which lets it have a
        // different hull.
        if (layer != nullptr && layer != m_dropShadowText.get())
        {
            layer->ClipToHull(hull, offset);
        }
    }
}

void FancyBakedString::ClipShadowToHull(const std::vector<Plane2D>& hull)
{
    // Both layers are needed: the main one gives the offset and the shadow is what gets cut.
    if (!m_mainText || !m_dropShadowText)
    {
        return;
    }
    m_dropShadowText->ClipToHull(hull, HullOffset());
}

void FancyBakedString::ReleaseGlyphs()
{
    for (BakedStringTTF* layer : Layers())
    {
        if (layer != nullptr)
        {
            layer->ReleaseGlyphs();
        }
    }
}
} // namespace Vellum
