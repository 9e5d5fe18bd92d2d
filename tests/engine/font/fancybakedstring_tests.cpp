// Layered strings: which layers a style makes and with which effects, colours, alpha and gradients passed
// to the right layers, new text on every layer, and hull clipping placed by the line.
#include "engine/containers/colour.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/font/fontcolouriser.h"
#include "tests/engine/font/fontfixture.h"

#include <cmath>

using namespace Vellum;
using VellumTest::FontTest;
using VellumTest::ReportCapture;

namespace
{
// The settings a test varies on one layered string. With these defaults the string has a main
// layer and nothing else, so a test sets just the fields it is about; Make supplies fixed values
// for the rest.
struct Style
{
    float arc = 0.0f;
    float stroke = 0.0f;
    Colour strokeColour = Colour(0, 0, 0, 255);
    float shadow = 0.0f;
    Colour shadowColour = Colour(0, 0, 0, 255);
    float glow = 0.0f;
    // Style 0 is the soft shadow, made for a size of 3 but not for 0; style 1 is the hard shadow,
    // made even at size 0; style 2 makes none, whatever the size asked for in these tests.
    s32 shadowStyle = 0;
    float bevel = 0.0f;
    float azimuth = 0.0f;
    FontColouriser* colouriser = nullptr;
    s32 firstIndex = 0;
};

// Builds the string at size 20 with a white main layer and a green glow, so that a glow colour
// ending up on another layer would show. The caller owns the result.
std::unique_ptr<FancyBakedString> Make(FontCacheObjectTTF* font, const char* text, const Style& s)
{
    return std::make_unique<FancyBakedString>(font, text, 20.0f, Colour(255, 255, 255, 255), 0, s.arc, s.stroke,
                                              s.strokeColour, s.shadow, s.shadowColour, s.glow,
                                              Colour(0, 255, 0, 255), s.shadowStyle, s.bevel, 2.0f, s.azimuth,
                                              0.6f, Colour(255, 255, 255, 255), Colour(0, 0, 0, 255),
                                              s.colouriser, s.firstIndex);
}

// Which layers exist, in drawing order: d(rop shadow) s(troke) m(ain) g(low) a, b (bevels).
std::string LayerMap(const FancyBakedString& text)
{
    std::string map;
    // Asks HasDropShadow rather than fetching the layer as the others do, because
    // GetDropShadowText raises a report when there is no shadow.
    map += text.HasDropShadow() ? 'd' : '-';
    map += text.GetStrokeText() ? 's' : '-';
    map += text.GetMainText() ? 'm' : '-';
    map += text.GetInnerGlowText() ? 'g' : '-';
    map += text.GetBevelTextA() ? 'a' : '-';
    map += text.GetBevelTextB() ? 'b' : '-';
    return map;
}

// Samples one vertex of the first surface, which stands for the whole layer only while its alpha
// is uniform, as it is without a gradient.
u8 FirstVertexAlpha(const BakedStringTTF& layer)
{
    return u8(layer.GetSurfaces().at(0)->GetVertices()[0].a);
}
} // namespace

// A table checks which layers exist, then one string with every layer checks the effect on each,
// and a plain string checks that fetching a missing shadow is reported.
TEST_F(FontTest, AStyleMakesTheLayersItAsksForWithTheirEffects)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    struct Case
    {
        const char* name;
        Style style;
        const char* layers;
    };
    // Starts from the defaults and applies the row's change, so each row shows only what differs.
    const auto style = [](auto&& set)
    {
        Style s;
        set(s);
        return s;
    };
    // The shadow rows fix the boundary: size 0 gives a hard shadow but no soft one, and size -1
    // gives no hard shadow either.
    const Case cases[] = {
        {"all sizes 0", Style(), "--m---"},
        {"soft shadow", style([](Style& s) { s.shadow = 3.0f; }), "d-m---"},
        {"hard shadow of size 0", style([](Style& s) { s.shadowStyle = 1; }), "d-m---"},
        {"hard shadow of size -1", style([](Style& s) { s.shadowStyle = 1, s.shadow = -1.0f; }), "--m---"},
        {"shadow style 2", style([](Style& s) { s.shadowStyle = 2, s.shadow = 3.0f; }), "--m---"},
        {"everything", style([](Style& s) { s.shadow = 2.0f, s.stroke = 1.0f, s.glow = 1.0f, s.bevel = 1.0f; }),
         "dsmgab"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<FancyBakedString> text = Make(font, "Layers", c.style);
        EXPECT_EQ(LayerMap(*text), c.layers);
        // Effects belong to the added layers; the main text stays plain under every style.
        EXPECT_EQ(text->GetMainText()->GetGlyphEffect().type, EFFECT_NONE);
    }

    Style all;
    all.shadow = 0.0f;
    all.shadowStyle = 1;
    all.stroke = 2.0f;
    all.glow = 1.0f;
    all.bevel = 1.0f;
    const std::unique_ptr<FancyBakedString> text = Make(font, "Layers", all);
    // A hard shadow is baked as a stroke, here of size 0, so it keeps the outline of the letters.
    EXPECT_EQ(text->GetDropShadowText()->GetGlyphEffect().type, EFFECT_STROKE);
    EXPECT_EQ(text->GetDropShadowText()->GetGlyphEffect().size, 0.0f);
    EXPECT_EQ(text->GetStrokeText()->GetGlyphEffect().type, EFFECT_STROKE);
    EXPECT_EQ(text->GetInnerGlowText()->GetGlyphEffect().type, EFFECT_INNER_GLOW);
    EXPECT_EQ(text->GetBevelTextA()->GetGlyphEffect().type, EFFECT_BEVEL);
    EXPECT_FLOAT_EQ(text->GetBevelTextA()->GetGlyphEffect().bevel.azimuth, 0.0f);
    // The second bevel is lit from the opposite side: the style's azimuth 0 plus half a turn in
    // radians.
    EXPECT_FLOAT_EQ(text->GetBevelTextB()->GetGlyphEffect().bevel.azimuth, 3.14159f);
    // The packed colour has alpha in its top byte: opaque black is 0xFF000000 and the opaque green
    // glow 0xFF00FF00.
    EXPECT_EQ(text->GetStrokeText()->GetColour(), 0xFF000000u);
    EXPECT_EQ(text->GetInnerGlowText()->GetColour(), 0xFF00FF00u);

    // Must exist before GetDropShadowText is called below, or the report would not be captured.
    ReportCapture capture;
    const std::unique_ptr<FancyBakedString> plain = Make(font, "Plain", Style());
    EXPECT_EQ(plain->GetDropShadowText(), nullptr);
    EXPECT_TRUE(capture.HasCondition("m_dropShadowText"));
}

TEST_F(FontTest, OnlyTheMainLayerGetsTheColouriserAndEveryLayerTheArc)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    // Declared before the text so that it outlives it: the main layer keeps this pointer, not a
    // copy.
    FontColouriser colouriser;
    Style s;
    s.stroke = 1.0f;
    s.shadow = 2.0f;
    s.arc = 80.0f;
    s.colouriser = &colouriser;
    s.firstIndex = 7;
    const std::unique_ptr<FancyBakedString> text = Make(font, "Arc", s);
    EXPECT_EQ(text->GetMainText()->GetColouriser(), &colouriser);
    // The main layer numbers its characters from firstIndex, while the layers without a colouriser
    // start at 0.
    EXPECT_EQ(text->GetMainText()->GetGlyphs()[0].m_characterIndex, 7);
    for (const BakedStringTTF* layer : {text->GetDropShadowText(), text->GetStrokeText()})
    {
        EXPECT_EQ(layer->GetColouriser(), nullptr);
        EXPECT_EQ(layer->GetGlyphs()[0].m_characterIndex, 0);
    }
    // The layers under the main text must bend with it, or they would lie straight beneath curved
    // letters.
    for (const BakedStringTTF* layer : {text->GetDropShadowText(), text->GetStrokeText(), text->GetMainText()})
    {
        EXPECT_TRUE(layer->IsArcApplied());
        EXPECT_EQ(layer->GetArcRadius(), 80.0f);
    }
}

TEST_F(FontTest, AlphaFadesTheShadowAndStrokeInProportion)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    Style s;
    s.shadow = 2.0f;
    s.shadowColour = Colour(0, 0, 0, 128);
    s.stroke = 1.0f;
    s.strokeColour = Colour(0, 0, 0, 200);
    s.glow = 1.0f;
    const std::unique_ptr<FancyBakedString> text = Make(font, "Fade", s);
    text->SetAlpha(128);
    // The shadow's own alpha is scaled, not replaced: 128 * 128 / 255 is about 64.
    EXPECT_EQ(FirstVertexAlpha(*text->GetDropShadowText()), 64);
    EXPECT_EQ(FirstVertexAlpha(*text->GetStrokeText()), FancyBakedString::MultiplyAlpha(200, 128));
    // The main text and the glow start at alpha 255, so scaling by 128 gives 128 itself.
    EXPECT_EQ(FirstVertexAlpha(*text->GetMainText()), 128);
    EXPECT_EQ(FirstVertexAlpha(*text->GetInnerGlowText()), 128);
    // Opaque times opaque must stay opaque; a truncating division by 256 would give 254 here.
    EXPECT_EQ(FancyBakedString::MultiplyAlpha(255, 255), 255);
    EXPECT_EQ(FancyBakedString::MultiplyAlpha(128, 128), 64);
    EXPECT_EQ(FancyBakedString::MultiplyAlpha(0, 255), 0);
}

TEST_F(FontTest, ColourSettersReachTheirLayerOnly)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    const std::unique_ptr<FancyBakedString> plain = Make(font, "Colour", Style());
    // A copy, not a reference, so the setters below cannot change what is compared against.
    const std::vector<GradientPoint> before = plain->GetMainText()->GetGradientPoints();
    plain->SetStrokeGradientColours(Colour(255, 0, 0, 255), Colour(0, 0, 255, 255)); // no stroke layer
    plain->SetStrokeColour(Colour(255, 0, 0, 255));
    EXPECT_EQ(plain->GetMainText()->GetGradientPoints().size(), before.size());

    Style s;
    s.stroke = 1.0f;
    const std::unique_ptr<FancyBakedString> text = Make(font, "Colour", s);
    const Colour a(10, 20, 30, 255), b(40, 50, 60, 255), c(70, 80, 90, 255), d(100, 110, 120, 255);
    text->SetMetallicGradient(a, b, c, d);
    // The points are stored ends first, not sorted by position. Read from 0 to 1 the colours run
    // a, c, b, d, with c and b only 0.02 apart, which makes a sharp band at the middle.
    const std::vector<GradientPoint>& points = text->GetMainText()->GetGradientPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_TRUE(points[0].colour == a && points[0].position == 0.0f);
    EXPECT_TRUE(points[1].colour == d && points[1].position == 1.0f);
    EXPECT_TRUE(points[2].colour == b && points[2].position == 0.51f);
    EXPECT_TRUE(points[3].colour == c && points[3].position == 0.49f);
    EXPECT_EQ(text->GetStrokeText()->GetGradientPoints().size(), 1u);

    // The middle colour b is again stored after both ends, at position 0.5.
    text->SetStrokeThreeColourGradient(a, b, c);
    const std::vector<GradientPoint>& stroke = text->GetStrokeText()->GetGradientPoints();
    ASSERT_EQ(stroke.size(), 3u);
    EXPECT_TRUE(stroke[0].colour == a && stroke[1].colour == c && stroke[2].colour == b);
    EXPECT_EQ(stroke[2].position, 0.5f);
    text->SetColour(b);
    // A plain colour replaces the four metallic points with two, so the list is not reduced to a
    // single point.
    EXPECT_EQ(text->GetMainText()->GetGradientPoints().size(), 2u);
    EXPECT_EQ(text->GetMainText()->GetColour(), b.GetRGBA());
}

TEST_F(FontTest, NewTextRebakesEveryLayer)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    Style s;
    s.shadow = 2.0f;
    s.stroke = 1.0f;
    const std::unique_ptr<FancyBakedString> text = Make(font, "Old", s);
    // The new text has five letters against three, so glyphs left over from the old one would show
    // in the count.
    text->SetText("Newer");
    for (const BakedStringTTF* layer : {text->GetDropShadowText(), text->GetStrokeText(), text->GetMainText()})
    {
        EXPECT_STREQ(layer->GetText(), "Newer");
        EXPECT_EQ(layer->GetGlyphs().size(), 5u);
        EXPECT_TRUE(layer->AreSurfacesBuilt());
    }
}

TEST_F(FontTest, HullClippingIsPlacedByTheLineAndSparesTheShadow)
{
    FontCacheObjectTTF* font = Load(VellumTest::kSans);
    Style s;
    s.shadow = 2.0f;
    s.stroke = 1.0f;
    const std::unique_ptr<FancyBakedString> text = Make(font, "Hull line", s);
    // Set before clipping, because ClipToHull uses it to move the hull from UI space into the
    // text's own space.
    text->m_lineOffset = Vector3(30.0f, 5.0f, 0.0f);
    const VellumRectangleT<s32> b = text->GetMainText()->GetBounds();
    // Inside where UI x <= 40: the hull moves by (-left - 30, 5), so inside is text x <= 10 - left.
    const std::vector<Plane2D> hull = {Plane2D(Vector2(-1.0f, 0.0f), -40.0f)};
    text->ClipToHull(hull);
    for (const BakedStringTTF* layer : {text->GetStrokeText(), text->GetMainText()})
    {
        const BakedStringTTF_Surface& surface = *layer->GetSurfaces()[0];
        // A clip index of -1 means the surface draws its unclipped vertices.
        ASSERT_NE(surface.m_clipIndex, -1);
        float high = -1e9f;
        for (s32 i = 0; i < surface.GetDrawnVertexCount(); ++i)
        {
            high = std::max(high, surface.GetDrawnVertices()[i].x);
        }
        // Compares for equality, not just a limit: the cut must create vertices on the edge
        // itself. UI x 40 less the line offset 30 leaves 10, and the text's left bound is then
        // taken off.
        EXPECT_NEAR(high, 10.0f - float(b.left), 1e-4f);
    }
    // ClipToHull leaves the shadow whole; it is cut only by the separate ClipShadowToHull, while
    // ResetClip undoes both.
    EXPECT_EQ(text->GetDropShadowText()->GetSurfaces()[0]->m_clipIndex, -1);
    text->ClipShadowToHull(hull);
    EXPECT_NE(text->GetDropShadowText()->GetSurfaces()[0]->m_clipIndex, -1);
    text->ResetClip();
    EXPECT_EQ(text->GetMainText()->GetSurfaces()[0]->m_clipIndex, -1);
    EXPECT_EQ(text->GetDropShadowText()->GetSurfaces()[0]->m_clipIndex, -1);
}
