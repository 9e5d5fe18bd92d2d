// The text component's baking: building the text box or the arc text from the properties, fitting arc text
// into its largest arc, and pushing the text, effects and colours into the baked text.
#include "engine/debug/debugreport.h"
#include "engine/font/bakedstringbox.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/font/fontcolouriser.h"
#include "engine/font/fontinterface.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cmath>
#include <string>

namespace Vellum
{
namespace
{
// Turns the component's properties into baked text: a wrapped box when the radius is zero,
// otherwise a string bent along an arc. Rebuild picks the path, and both builds first drop the old
// baked text and stop early if there is no usable font or size. The box is created empty and then
// filled by RebuildText, ApplyColours and ApplyEffects, while the arc string gets its text and
// effects from its constructor and then only its colours from ApplyColours. The member pointers
// m_bakedStringBox and m_arcString tell the later steps which kind exists, and both may be null.
constexpr float kPi = 3.1415927f;
constexpr s32 kNoWidthLimit = -1;

// The width of the widest line of text (lines end at newlines) at size with letterSpacing.
float WidestLineWidth(FontCacheObjectTTF* font, const AsciiString& text, float size, s32 letterSpacing)
{
    float widest = 0.0f;
    std::string working = text.c_str();
    std::string rest;
    while (!working.empty())
    {
        const size_t before = working.size();
        float width = 0.0f;
        // The first line's width comes back in width and the text after that line in rest, which
        // is the input of the next pass.
        BakedStringTTF::SplitLine(font, working, rest, size, letterSpacing, kNoWidthLimit, &width, nullptr,
                                  nullptr);
        widest = std::fmax(widest, width);
        // Each pass must leave less text than it was given. Without this test, a split that
        // consumes nothing would loop forever.
        if (rest.size() >= before)
        {
            break;
        }
        working.swap(rest);
        rest.clear();
    }
    return widest;
}
} // namespace

// Only a radius of exactly zero gives a text box; a negative radius bends the text too. The box
// pointer can still be null afterwards, because a build may return before creating anything.
void ComponentText::Rebuild()
{
    if (m_radius.GetValue() == 0.0f)
    {
        BuildTextBox();
    }
    else
    {
        BuildArcText();
    }
    if (m_bakedStringBox != nullptr)
    {
        m_bakedStringBox->Update();
    }
    // Cleared even when the build baked nothing, so another attempt needs the flag to be set
    // again.
    m_bRebuildRequired = false;
}

void ComponentText::BuildTextBox()
{
    DeleteBakedText();
    if (!CheckFont())
    {
        return;
    }
    m_boxLayout.fontName = ResolveFontName();
    m_boxLayout.fontSize = m_fontSize.GetValue();
    // The cast drops the fraction, so an area 0.9 wide becomes 0 and is turned away by the width
    // test below.
    m_boxLayout.width = int(GetTextAreaWidth());
    m_boxLayout.height = int(GetTextAreaHeight());
    m_boxLayout.alignment = m_alignmentFlags;
    m_boxLayout.maxLines = m_maxLines.GetValue();
    m_boxLayout.lineSpacing = m_verticalSpacing.GetValue();
    m_boxLayout.followTextDirection = m_followTextDirection.GetValue();
    // A box of no width cannot wrap anything (and a font size of nothing cannot be rendered): nothing is
    // baked until the size or the margins change.
    if (m_boxLayout.width <= 0 || !(m_boxLayout.fontSize > 0.0f))
    {
        DEBUG_LOG(
            "Sorry, cannot build the text of component '%s': the text area is %i wide and the font size "
            "is %f.",
            GetPathFromRoot().c_str(), m_boxLayout.width, double(m_boxLayout.fontSize));
        return;
    }

    // Works on a copy: m_alignmentFlags keeps its vertical bits, which GetTextOffset reads later
    // to place the block.
    int code = m_boxLayout.alignment;
    if (!m_alignToFontMeshBounds.GetValue())
    {
        // The vertical placement is then this component's, from the line metrics (GetTextOffset).
        code = (code & ~kAlignVCentre) | kAlignByLineMetrics;
    }
    if (!m_boxLayout.followTextDirection)
    {
        code |= BakedStringBox::kAlignKeepSide;
    }
    FontCacheObjectTTF* font = FontInterface::GetInstance().LoadFont(m_boxLayout.fontName);
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    const std::vector<float>& presets = ui->GetFontSizes();
    // The presets are passed by address from the manager's own list, and an empty list is passed
    // as null.
    m_bakedStringBox = new BakedStringBox(font, m_boxLayout.fontSize, m_boxLayout.width, m_boxLayout.height,
                                          code, m_boxLayout.maxLines, m_boxLayout.lineSpacing,
                                          presets.empty() ? nullptr : &presets);
    m_bakedStringBox->SetFirstLineFlush(true);
    const int mode = GetColourisationMode();
    m_bakedStringBox->SetColourisation(ColourisationMode(mode));
    // The colouriser is asked for only after the mode has been set, and may still be null. The
    // project's named colours are added before RebuildText hands over the text.
    if (mode == COLOURISATION_COLOURISE && m_bakedStringBox->GetColouriser() != nullptr)
    {
        for (const auto& [name, colour] : ui->GetProjectSettings().colourMappings)
        {
            m_bakedStringBox->GetColouriser()->AddNamedColour(name, colour);
        }
    }
    m_bakedStringBox->SetLetterSpacing(m_horizontalSpacing.GetValue());
    if ((m_alignmentFlags & kAlignTextBox) != 0)
    {
        m_bakedStringBox->SetSingleLine();
    }
    // The text goes in after the colouring mode, letter spacing and single-line setting. Colours
    // and effects follow, and Update comes last so that it works on the complete set.
    RebuildText();
    ApplyColours();
    ApplyEffects();
    m_bakedStringBox->Update();
    if (mode != COLOURISATION_NONE)
    {
        // ApplyColours has already set this alpha once; with a colouring mode on, it is set again
        // after Update.
        m_bakedStringBox->SetAlpha(m_worldColour.a);
    }
    m_bPlacementDirty = true;
}

void ComponentText::BuildArcText()
{
    DeleteBakedText();
    if (!CheckFont())
    {
        return;
    }
    // The radius and size are local copies because FitTextToArc changes them in place. The
    // properties keep the values that were asked for, so the next build starts from those and not
    // from an already fitted result.
    float radius = m_radius.GetValue();
    FontCacheObjectTTF* font = FontInterface::GetInstance().LoadFont(ResolveFontName());
    const AsciiString text = GetDisplayText();
    float size = m_fontSize.GetValue();
    const s32 spacing = m_horizontalSpacing.GetValue();

    const float arcLength = GetArcLength(radius, m_maxArcDegrees.GetValue());
    // An arc of no length holds nothing (and would divide by zero below), nor does a font size of nothing.
    if (!(arcLength > 0.0f) || !(size > 0.0f))
    {
        DEBUG_LOG(
            "Sorry, cannot build the arc text of component '%s': the arc is %f long and the font size is "
            "%f.",
            GetPathFromRoot().c_str(), double(arcLength), double(size));
        return;
    }
    // The width is measured at the unfitted size, and the widest line decides the fit for the
    // whole text.
    FitTextToArc(WidestLineWidth(font, text, size, spacing), arcLength, size, radius);
    const Colour white(255, 255, 255, 255);
    // White is only a starting colour here; the call to ApplyColours below sets the real ones. The
    // stroke, shadow and glow must be passed now, since ApplyEffects handles only the box.
    m_arcString = new FancyBakedString(
        font, text.c_str(), size, white, spacing, radius, m_strokeSize.GetValue(), m_strokeColour.GetValue(),
        m_softShadowSize.GetValue(), m_softShadowColour.GetValue(), m_innerGlowSize.GetValue(),
        m_innerGlowColour.GetValue(), m_dropShadowStyle.GetValue(), 0.0f, 0.0f, 0.0f, 0.0f, white, white,
        nullptr, 0);
    ApplyColours();
}

// Radius times the angle in radians: radius 100 with 180 degrees gives about 314.16. The sign of
// the radius only tells which way the text bends, so it is dropped here.
float ComponentText::GetArcLength(float radius, int maxArcDegrees)
{
    return std::fabs(radius) * (float(maxArcDegrees) * (kPi / 180.0f));
}

// Shrinks text that is too wide by the ratio of arc to width, and moves the radius away from zero
// by the size lost. Width 400 on an arc of 200 at size 40 gives size 20, so a radius of 100
// becomes 120 and one of -100 becomes -120. Text that already fits is left as it is and never
// enlarged.
void ComponentText::FitTextToArc(float width, float arcLength, float& size, float& radius)
{
    if (!(width > arcLength) || !(arcLength > 0.0f))
    {
        return;
    }
    const float newSize = size / (width / arcLength);
    const float delta = std::fabs(size - newSize);
    const float sign = radius > 0.0f ? 1.0f : (radius < 0.0f ? -1.0f : 0.0f);
    radius += sign * delta;
    size = newSize;
}

void ComponentText::RebuildText()
{
    if (m_bakedStringBox != nullptr)
    {
        m_bakedStringBox->SetText(GetDisplayText().c_str());
        // The size starts from the property each time, before any shrinking, so a size reduced for
        // an earlier, longer text is not carried over to this one.
        m_bakedStringBox->SetFontSize(m_fontSize.GetValue());
        if (m_confineToHeight.GetValue())
        {
            m_bakedStringBox->ShrinkToFitHeight();
        }
        // The clipping is redone at the next update, which moves the geometry stamp and places the text.
        SetGeometryDirty();
    }
    if (m_arcString != nullptr)
    {
        m_arcString->SetText(GetDisplayText().c_str());
    }
    m_bTextDirty = false;
}

// Pushes all effect properties at once and can be called again on an existing box. Without a box
// it does nothing.
void ComponentText::ApplyEffects()
{
    if (m_bakedStringBox == nullptr)
    {
        return;
    }
    BakedStringBox& box = *m_bakedStringBox;
    box.SetStroke(m_strokeSize.GetValue(), m_strokeColour.GetValue());
    box.SetDropShadow(m_softShadowSize.GetValue(), m_softShadowColour.GetValue(),
                      m_softShadowOffset.GetValue(), FancyBakedString::kSoftShadow);
    box.SetInnerGlow(m_innerGlowSize.GetValue(), m_innerGlowColour.GetValue());
    if (m_bevelEnabled.GetValue())
    {
        box.SetBevel(m_bevelSize.GetValue(), m_bevelDepth.GetValue(), m_bevelAzimuth.GetValue(),
                     m_bevelZenith.GetValue(), m_bevelColourA.GetValue(), m_bevelColourB.GetValue());
    }
    else
    {
        const Colour white(255, 255, 255, 255);
        // The box may still hold a bevel from an earlier call, so switching the effect off means
        // overwriting it with zeros.
        box.SetBevel(0.0f, 0.0f, 0.0f, 0.0f, white, white);
    }
}

// The plain gradient wins over the metallic one when both are enabled, and the world colour alone
// is used when neither is.
void ComponentText::ApplyColours()
{
    const Colour& w = m_worldColour;
    if (m_bakedStringBox != nullptr)
    {
        BakedStringBox& box = *m_bakedStringBox;
        if (m_useGradient.GetValue())
        {
            Colour first = Modulate(m_outsideColour.GetValue());
            Colour second = Modulate(m_insideColour.GetValue());
            // Both gradient ends are made opaque because the transparency is applied to the whole
            // box by SetAlpha below. Keeping the modulated alpha as well would bring it in twice.
            first.a = 255;
            second.a = 255;
            box.SetGradientColours(first, second, true);
        }
        else if (m_useMetallicGradient.GetValue())
        {
            box.SetMetallicGradient(
                Modulate(m_metallicColourA.GetValue()), Modulate(m_metallicColourB.GetValue()),
                Modulate(m_metallicColourC.GetValue()), Modulate(m_metallicColourD.GetValue()), true);
        }
        else
        {
            box.SetColour(w, true);
        }
        box.SetAlpha(w.a);
    }
    else if (m_arcString != nullptr)
    {
        FancyBakedString& arc = *m_arcString;
        if (m_useGradient.GetValue())
        {
            arc.SetGradientColours(Modulate(m_outsideColour.GetValue()), Modulate(m_insideColour.GetValue()));
        }
        else if (m_useMetallicGradient.GetValue())
        {
            arc.SetMetallicGradient(
                Modulate(m_metallicColourA.GetValue()), Modulate(m_metallicColourB.GetValue()),
                Modulate(m_metallicColourC.GetValue()), Modulate(m_metallicColourD.GetValue()));
        }
        else
        {
            arc.SetColour(w);
        }
        arc.SetAlpha(w.a);
    }
    m_bColoursDirty = false;
}
} // namespace Vellum
