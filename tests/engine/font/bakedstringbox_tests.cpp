// Word-wrapped text boxes on DejaVu Sans: splitting into lines and their starts, the font-size tries (step
// by step, through the permitted sizes, to fit the height), what marks a box for a rebuild, colours applied
// in place, the reports, and where the lines are placed for each alignment.
#include "engine/containers/colour.h"
#include "engine/font/bakedstringbox.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/unicode/arabicstringshaper.h"
#include "tests/engine/font/fontfixture.h"

#include <cmath>
#include <cstring>
#include <functional>

using namespace Vellum;
using VellumTest::FontTest;
using VellumTest::ReportCapture;

namespace
{
constexpr const char* kThreeWords = "Melon Banana Pineapple";

class TextBox : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        m_font = Load(VellumTest::kSans);
    }

    // The width of text set on one line at size.
    float Width(const char* text, float size) const
    {
        std::string line = text;
        std::string rest;
        float width = 0.0f;
        BakedStringTTF::SplitLine(m_font, line, rest, size, 0, -1, &width, nullptr, nullptr);
        return width;
    }

    size_t LinesAt(const char* text, float size, s32 width, bool* forced = nullptr) const
    {
        std::vector<std::string> lines;
        const bool cut = SplitTextIntoLines(m_font, size, text, 0, width, &lines, nullptr);
        if (forced != nullptr)
        {
            *forced = cut;
        }
        return lines.size();
    }

    std::unique_ptr<BakedStringBox> Box(const char* text, float size, s32 width, s32 height, s32 alignment,
                                        s32 maxLines, s32 lineSpacing,
                                        const std::vector<float>* permitted = nullptr)
    {
        auto box = std::make_unique<BakedStringBox>(m_font, size, width, height, alignment, maxLines,
                                                    lineSpacing, permitted);
        box->SetText(text);
        box->Update();
        return box;
    }

    FontCacheObjectTTF* m_font = nullptr;
};

VellumRectangleT<s32> MainBounds(const FancyBakedString& line)
{
    return line.GetMainText()->GetBounds();
}

// The Arabic shaper's visual-order text of a logical one, as a right-to-left string table holds it.
std::string Shaped(const char* logical)
{
    char* shaped = nullptr;
    const bool done = ArabicStringShaper::GetInstance().Shape(logical, &shaped);
    const std::string text = done && shaped != nullptr ? shaped : "";
    delete[] shaped;
    return text;
}
} // namespace

TEST_F(TextBox, SplittingGivesEachLineAndWhereItStartsInTheText)
{
    struct Case
    {
        const char* text;
        s32 width;
        std::vector<std::string> lines;
        std::vector<s32> starts;
        bool forced;
    };
    const s32 twoWords = s32(Width("Melon Banana", 20.0f)) + 1;
    const Case cases[] = {
        // The break space is dropped and counted in the next start.
        {kThreeWords, twoWords, {"Melon Banana", "Pineapple"}, {0, 13}, false},
        {kThreeWords, -1, {kThreeWords}, {0}, false},
        {"Kiwi\nLime\n\xC3\xA9t\xC3\xA9 fig",
         -1,
         {"Kiwi", "Lime", "\xC3\xA9t\xC3\xA9 fig"},
         {0, 5, 10},
         false},
        // Starts count characters, not bytes.
        {"\xC3\xA9t\xC3\xA9 Banana",
         s32(Width("\xC3\xA9t\xC3\xA9 Ban", 20.0f)),
         {"\xC3\xA9t\xC3\xA9", "Banana"},
         {0, 4},
         false},
        {"", 100, {}, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines;
        std::vector<s32> starts{99};
        EXPECT_EQ(SplitTextIntoLines(m_font, 20.0f, c.text, 0, c.width, &lines, &starts), c.forced);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(starts, c.starts);
    }

    // A word wider than the box is cut apart; no character is lost.
    std::vector<std::string> lines;
    std::vector<s32> starts;
    EXPECT_TRUE(
        SplitTextIntoLines(m_font, 20.0f, "Watermelon", 0, s32(Width("Water", 20.0f)) + 2, &lines, &starts));
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(starts[i], s32(joined.size()));
        joined += lines[i];
    }
    EXPECT_EQ(joined, "Watermelon");
    // Either output may be left out.
    EXPECT_TRUE(SplitTextIntoLines(m_font, 20.0f, "Watermelon", 0, 40, nullptr, nullptr));
}

TEST_F(TextBox, TooManyLinesLowerTheSizeStepByStepUntilTheTextFits)
{
    const s32 width = s32(Width("Melon Banana", 20.0f)) - 4; // three lines at 20, two somewhat smaller
    ASSERT_EQ(LinesAt(kThreeWords, 20.0f, width), 3u);
    const std::unique_ptr<BakedStringBox> box = Box(kThreeWords, 20.0f, width, 100, 0, 2, 0);
    const float fitted = box->GetFittedFontSize();
    EXPECT_LT(fitted, 20.0f);
    EXPECT_EQ(fitted, std::floor(fitted)) << "lowered in steps of 1";
    EXPECT_EQ(LinesAt(kThreeWords, fitted, width), 2u);
    EXPECT_EQ(LinesAt(kThreeWords, fitted + 1.0f, width), 3u) << "the first size that fits is taken";
    ASSERT_EQ(box->GetLines().size(), 2u);
    EXPECT_EQ(box->GetLineTexts()[0], "Melon Banana");
    EXPECT_EQ(box->GetLines()[0]->GetMainText()->GetSize(), fitted);
    EXPECT_EQ(box->GetFontSize(), 20.0f) << "the requested size is kept";
    EXPECT_EQ(FitFontSizeToLines(m_font, 20.0f, kThreeWords, 0, width, 2), fitted);

    // No limit: three lines stay at 20.
    EXPECT_EQ(Box(kThreeWords, 20.0f, width, 100, 0, 0, 0)->GetFittedFontSize(), 20.0f);
    // A word wider than the box shrinks the font even within the line limit, until it fits.
    const s32 narrow = s32(Width("Pineapple", 14.0f));
    const float forcedFit = Box("Pineapple", 20.0f, narrow, 100, 0, 0, 0)->GetFittedFontSize();
    EXPECT_LT(forcedFit, 20.0f);
    bool forced = true;
    EXPECT_EQ(LinesAt("Pineapple", forcedFit, narrow, &forced), 1u);
    EXPECT_FALSE(forced);
    // Text that never fits stops at the first size at or below 5.
    EXPECT_EQ(Box("Pineapple", 20.0f, 3, 100, 0, 1, 0)->GetFittedFontSize(), 5.0f);
    EXPECT_EQ(Box("Pineapple", 7.5f, 3, 100, 0, 1, 0)->GetFittedFontSize(), 4.5f);
    EXPECT_EQ(FitFontSizeToLines(m_font, 7.5f, "Pineapple", 0, 3, 1), 4.5f);

    // A single line breaks only at newlines and never shrinks.
    auto single = std::make_unique<BakedStringBox>(m_font, 20.0f, 10, 100, 0, 1, 0);
    single->SetSingleLine();
    single->SetText("Melon Banana\nPineapple");
    single->Update();
    EXPECT_EQ(single->GetFittedFontSize(), 20.0f);
    EXPECT_EQ(single->GetLineTexts(), (std::vector<std::string>{"Melon Banana", "Pineapple"}));
}

TEST_F(TextBox, PermittedSizesAreTriedFromTheLargestBelowTheRequestedOne)
{
    const std::vector<float> permitted = {10.0f, 12.0f, 16.0f, 24.0f};
    // Never fits: 20, then 16, 12 and 10, where it stops.
    EXPECT_EQ(Box("Pineapple", 20.0f, 3, 100, 0, 1, 0, &permitted)->GetFittedFontSize(), 10.0f);

    // Fits at 16 but not at 20: 16, not 19.
    const s32 width = s32(Width("Melon Banana", 16.0f)) + 1;
    ASSERT_EQ(LinesAt(kThreeWords, 20.0f, width), 3u);
    ASSERT_EQ(LinesAt(kThreeWords, 16.0f, width), 2u);
    const std::unique_ptr<BakedStringBox> box = Box(kThreeWords, 20.0f, width, 100, 0, 2, 0, &permitted);
    EXPECT_EQ(box->GetFittedFontSize(), 16.0f);
    EXPECT_EQ(box->GetLineTexts(), (std::vector<std::string>{"Melon Banana", "Pineapple"}));
    // A text that fits keeps the requested size, even one not in the list.
    EXPECT_EQ(Box("Kiwi", 20.0f, 200, 100, 0, 2, 0, &permitted)->GetFittedFontSize(), 20.0f);
    // A single line takes no other size.
    auto single = std::make_unique<BakedStringBox>(m_font, 20.0f, 3, 100, 0, 1, 0, &permitted);
    single->SetSingleLine();
    single->SetText("Pineapple");
    single->Update();
    EXPECT_EQ(single->GetFittedFontSize(), 20.0f);
}

TEST_F(TextBox, ShrinkingToTheHeightLowersTheSizeUntilTheLinesFit)
{
    EXPECT_EQ(ComputeTextHeight(20.0f, 0, 5), 0.0f);
    EXPECT_EQ(ComputeTextHeight(20.0f, 3, 5), 70.0f);
    struct Case
    {
        const char* text;
        float size;
        s32 height;
        float expected;
    };
    const Case cases[] = {
        {"Kiwi", 30.0f, 50, 30.0f},                   // 30 < 50 already
        {"Kiwi\nLime\nFig\nPear", 30.0f, 100, 23.0f}, // 4 s + 3 x 2 < 100 from 23
        {"Kiwi", 7.0f, 3, 6.0f},                      // never fits: stops at 6
        {"Kiwi", 6.0f, 3, 5.0f},                      // one step below 6
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        BakedStringBox box(m_font, c.size, 400, c.height, 0, 0, 2);
        box.SetText(c.text);
        box.ShrinkToFitHeight();
        EXPECT_EQ(box.GetFontSize(), c.expected);
    }
}

TEST_F(TextBox, OnlyRealChangesMarkTheLinesForARebuild)
{
    BakedStringBox box(m_font, 20.0f, 300, 100, 0, 0, 0);
    EXPECT_TRUE(box.IsContentDirty());
    EXPECT_TRUE(box.GetLines().empty()) << "nothing is built before the text is set";
    box.SetText("Kiwi");
    box.SetStroke(2.0f, Colour::Black);
    box.SetDropShadow(3.0f, Colour::Black, Vector3(2.0f, -2.0f, 0.0f), FancyBakedString::kSoftShadow);
    box.Update();
    ASSERT_FALSE(box.IsContentDirty());
    ASSERT_EQ(box.GetLines().size(), 1u);
    const FancyBakedString* built = box.GetLines()[0].get();
    EXPECT_NE(built->GetStrokeText(), nullptr);
    EXPECT_TRUE(built->HasDropShadow());
    EXPECT_EQ(built->m_dropShadowOffset, Vector3(2.0f, -2.0f, 0.0f));

    struct Case
    {
        const char* name;
        std::function<void(BakedStringBox&)> change;
        bool dirty;
    };
    const Case cases[] = {
        {"the same text", [](BakedStringBox& b) { b.SetText("Kiwi"); }, false},
        {"a null text", [](BakedStringBox& b) { b.SetText(nullptr); }, false},
        {"the same size", [](BakedStringBox& b) { b.SetFontSize(20.0f); }, false},
        {"the same stroke", [](BakedStringBox& b) { b.SetStroke(2.0f, Colour::Black); }, false},
        {"the same shadow",
         [](BakedStringBox& b)
         { b.SetDropShadow(3.0f, Colour::Black, Vector3(2.0f, -2.0f, 0.0f), FancyBakedString::kSoftShadow); },
         false},
        {"the same glow", [](BakedStringBox& b) { b.SetInnerGlow(0.0f, Colour::White); }, false},
        {"the same colour", [](BakedStringBox& b) { b.SetColour(Colour::White, false); }, false},
        {"a colour applied now", [](BakedStringBox& b) { b.SetColour(Colour(255, 0, 0, 255), true); }, false},
        {"a shadow offset", [](BakedStringBox& b) { b.SetDropShadowOffset(Vector3(5.0f, 0.0f, 0.0f)); },
         false},
        {"single line", [](BakedStringBox& b) { b.SetSingleLine(); }, false},
        {"new text", [](BakedStringBox& b) { b.SetText("Lime"); }, true},
        {"a new size", [](BakedStringBox& b) { b.SetFontSize(18.0f); }, true},
        {"a stroke gradient",
         [](BakedStringBox& b) { b.SetStrokeGradient(2.0f, Colour::Black, Colour::Black); }, true},
        {"a stroke colour", [](BakedStringBox& b) { b.SetStroke(2.0f, Colour::White); }, true},
        {"a glow", [](BakedStringBox& b) { b.SetInnerGlow(1.0f, Colour::White); }, true},
        {"a bevel",
         [](BakedStringBox& b) { b.SetBevel(1.0f, 2.0f, 0.5f, 0.5f, Colour::White, Colour::Black); }, true},
        {"a colour later", [](BakedStringBox& b) { b.SetColour(Colour(0, 255, 0, 255), false); }, true},
        {"a gradient later",
         [](BakedStringBox& b) { b.SetGradientColours(Colour::White, Colour::Black, false); }, true},
        {"max lines", [](BakedStringBox& b) { b.SetMaxLines(0); }, true},
        {"letter spacing", [](BakedStringBox& b) { b.SetLetterSpacing(2); }, true},
        {"dimensions", [](BakedStringBox& b) { b.SetDimensions(300, 100, 0, 0); }, true},
        {"box clipping", [](BakedStringBox& b) { b.SetClipToBox(true); }, true},
        {"colourisation", [](BakedStringBox& b) { b.SetColourisation(COLOURISATION_COLOURISE); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        box.Update();
        ASSERT_FALSE(box.IsContentDirty());
        c.change(box);
        EXPECT_EQ(box.IsContentDirty(), c.dirty);
    }
    box.Update();
    // The offset reached the lines at once, and survives a rebuild.
    EXPECT_EQ(box.GetLines()[0]->m_dropShadowOffset, Vector3(5.0f, 0.0f, 0.0f));
}

namespace
{
// Every vertex of every layer of every line, and where the lines are placed: what a box draws.
std::vector<float> DrawnGeometry(const BakedStringBox& box)
{
    std::vector<float> out;
    for (const std::unique_ptr<FancyBakedString>& line : box.GetLines())
    {
        out.insert(out.end(), {line->m_lineOffset.x, line->m_lineOffset.y});
        for (const BakedStringTTF* layer :
             {line->HasDropShadow() ? line->GetDropShadowText() : nullptr, line->GetStrokeText(),
              line->GetMainText(), line->GetInnerGlowText(), line->GetBevelTextA(), line->GetBevelTextB()})
        {
            if (layer == nullptr)
            {
                out.push_back(-1.0f);
                continue;
            }
            out.push_back(float(layer->GetSurfaces().size()));
            for (const std::unique_ptr<BakedStringTTF_Surface>& surface : layer->GetSurfaces())
            {
                const QUADCUSTOMVERTEX* v = surface->GetVertices();
                for (s32 i = 0; i < surface->GetVertexCount(); ++i)
                {
                    out.insert(out.end(), {v[i].x, v[i].y, v[i].u, v[i].v, v[i].r, v[i].g, v[i].b, v[i].a});
                }
            }
        }
    }
    return out;
}
} // namespace

TEST_F(TextBox, ANewTextBakesTheLinesAgainInPlaceAndDrawsAsAFreshBoxWould)
{
    const Colour red(255, 0, 0, 255), blue(0, 0, 255, 255), grey(90, 90, 90, 255);
    struct Case
    {
        const char* name;
        std::function<void(BakedStringBox&)> style;
    };
    const Case styles[] = {
        {"plain", [](BakedStringBox&) {}},
        {"stroke gradient and soft shadow",
         [&](BakedStringBox& b)
         {
             b.SetStrokeGradient(2.0f, red, blue);
             b.SetDropShadow(3.0f, grey, Vector3(2.0f, -2.0f, 0.0f), FancyBakedString::kSoftShadow);
         }},
        {"metallic with glow and bevel",
         [&](BakedStringBox& b)
         {
             b.SetMetallicGradient(red, blue, grey, red, false);
             b.SetInnerGlow(1.0f, blue);
             b.SetBevel(1.0f, 2.0f, 0.5f, 0.5f, Colour::White, grey);
         }},
        {"three colours, hard shadow",
         [&](BakedStringBox& b)
         {
             b.SetThreeColourGradient(red, grey, blue, false);
             b.SetDropShadow(1.0f, grey, Vector3(1.0f, -1.0f, 0.0f), FancyBakedString::kHardShadow);
         }},
    };
    // From, to, and how many lines are kept: as many as both texts have (nothing was recoloured in place).
    const struct
    {
        const char* from;
        const char* to;
        size_t kept;
    } texts[] = {
        {"9:59", "9:58", 1},
        {"Kiwi\nLime", "Melon\nFig", 2},
        {"Fig", "Fig\nPear", 1},
        {"Kiwi\nLime\nPear", "Melon", 1},
        {"Kiwi\nLime", "", 0},
    };
    for (const Case& style : styles)
    {
        for (const auto& text : texts)
        {
            SCOPED_TRACE(std::string(style.name) + ": \"" + text.from + "\" to \"" + text.to + "\"");
            BakedStringBox changed(m_font, 20.0f, 300, 100, BakedStringBox::kAlignCentre, 0, 0);
            style.style(changed);
            changed.SetText(text.from);
            changed.Update();
            std::vector<const FancyBakedString*> before;
            for (const std::unique_ptr<FancyBakedString>& line : changed.GetLines())
            {
                before.push_back(line.get());
            }
            changed.SetText(text.to);
            changed.Update();

            BakedStringBox fresh(m_font, 20.0f, 300, 100, BakedStringBox::kAlignCentre, 0, 0);
            style.style(fresh);
            fresh.SetText(text.to);
            fresh.Update();
            EXPECT_EQ(DrawnGeometry(changed), DrawnGeometry(fresh));
            ASSERT_GE(changed.GetLines().size(), text.kept);
            for (size_t i = 0; i < text.kept; ++i)
            {
                EXPECT_EQ(changed.GetLines()[i].get(), before[i]) << "line " << i << " was made anew";
            }
        }
    }

    // A text that shrinks the font keeps the line too, baked at the new size as a fresh box bakes it. Once a
    // colour went into the lines in place, a new size makes them anew (in the box's colours).
    const s32 width = s32(Width("Kiwi Lime", 20.0f)) + 2;
    const auto oneLine = [&](const char* text)
    {
        auto made = std::make_unique<BakedStringBox>(m_font, 20.0f, width, 100, BakedStringBox::kAlignCentre, 1, 0);
        made->SetStroke(2.0f, red);
        made->SetText(text);
        made->Update();
        return made;
    };
    const std::unique_ptr<BakedStringBox> shrunk = oneLine("Kiwi");
    const FancyBakedString* kiwi = shrunk->GetLines()[0].get();
    shrunk->SetText("Kiwi Lime Melon");
    shrunk->Update();
    ASSERT_LT(shrunk->GetFittedFontSize(), 20.0f);
    ASSERT_EQ(shrunk->GetLines().size(), 1u);
    EXPECT_EQ(shrunk->GetLines()[0].get(), kiwi);
    EXPECT_EQ(shrunk->GetLines()[0]->GetStrokeText()->GetSize(), shrunk->GetFittedFontSize());
    EXPECT_EQ(DrawnGeometry(*shrunk), DrawnGeometry(*oneLine("Kiwi Lime Melon")));
    shrunk->SetColour(blue, true);
    ASSERT_EQ(shrunk->GetLines()[0]->GetMainText()->GetGradientPoints().size(), 2u) << "recoloured in place";
    shrunk->SetText("Kiwi");
    shrunk->Update();
    EXPECT_EQ(shrunk->GetFittedFontSize(), 20.0f);
    EXPECT_EQ(shrunk->GetLines()[0]->GetMainText()->GetGradientPoints().size(), 1u) << "made anew";
    EXPECT_EQ(shrunk->GetLines()[0]->GetMainText()->GetColour(), blue.GetRGBA());

    // A style change after the text makes the lines anew in the new style.
    BakedStringBox box(m_font, 20.0f, 300, 100, 0, 0, 0);
    box.SetText("Kiwi");
    box.Update();
    box.SetText("Lime");
    box.SetStroke(2.0f, red);
    box.Update();
    ASSERT_EQ(box.GetLines().size(), 1u);
    ASSERT_NE(box.GetLines()[0]->GetStrokeText(), nullptr);
    EXPECT_EQ(box.GetLines()[0]->GetStrokeText()->GetColour(), red.GetRGBA());

    // Colour tags: the kept lines count their characters from their new starts.
    box.SetColourisation(COLOURISATION_COLOURISE);
    box.GetColouriser()->AddNamedColour("gold", Colour(255, 200, 0, 255));
    box.SetText("Fig\nL<gold>im</gold>e");
    box.Update();
    box.SetText("Pear\nL<gold>im</gold>e");
    box.Update();
    const BakedStringTTF& second = *box.GetLines()[1]->GetMainText();
    ASSERT_EQ(second.GetGlyphs().size(), 4u);
    EXPECT_EQ(second.GetGlyphs()[1].m_characterIndex, 6);
}

TEST_F(TextBox, ColoursReachTheLinesNowOrAtTheNextRebuild)
{
    const Colour red(255, 0, 0, 255);
    const Colour blue(0, 0, 255, 255);
    BakedStringBox box(m_font, 20.0f, 300, 100, 0, 0, 0);
    box.SetText("Kiwi\nLime");
    box.SetGradientColours(red, blue, false);
    box.Update();
    const auto points = [&](size_t line) { return box.GetLines()[line]->GetMainText()->GetGradientPoints(); };
    ASSERT_EQ(points(1).size(), 2u);
    EXPECT_EQ(points(1)[0].colour, red);
    EXPECT_EQ(points(1)[1].colour, blue);

    // Back to the single colour red, applied to both lines in place.
    box.SetColour(red, true);
    EXPECT_FALSE(box.IsContentDirty());
    for (size_t line = 0; line < 2; ++line)
    {
        EXPECT_EQ(points(line)[0].colour, red);
        EXPECT_EQ(points(line).back().colour, red);
    }

    // Alpha on a metallic gradient: all four colours, on the lines now and in every later rebuild.
    const Colour a(255, 255, 255, 255), b(200, 200, 200, 255), c(100, 100, 100, 255), d(50, 50, 50, 255);
    box.SetMetallicGradient(a, b, c, d, true);
    ASSERT_EQ(points(0).size(), 4u);
    box.SetAlpha(128);
    EXPECT_EQ(u8(box.GetLines()[0]->GetMainText()->GetSurfaces()[0]->GetVertices()[0].a), 128);
    box.SetText("Pear");
    box.Update();
    ASSERT_EQ(points(0).size(), 4u);
    for (const GradientPoint& point : points(0))
    {
        EXPECT_EQ(point.colour.a, 128);
    }
}

TEST_F(TextBox, ColourTagsAreStrippedAndColourTheirCharactersAcrossLines)
{
    BakedStringBox box(m_font, 20.0f, 300, 100, 0, 0, 0);
    box.SetColourisation(COLOURISATION_COLOURISE);
    box.GetColouriser()->AddNamedColour("gold", Colour(255, 200, 0, 255));
    box.SetText("Kiwi\nL<gold>im</gold>e");
    box.Update();
    EXPECT_STREQ(box.GetText(), "Kiwi\nLime");
    ASSERT_EQ(box.GetLineStarts(), (std::vector<s32>{0, 5}));
    // Characters 6 and 7 of the text are 'i' and 'm' of the second line.
    const BakedStringTTF& second = *box.GetLines()[1]->GetMainText();
    ASSERT_EQ(second.GetGlyphs().size(), 4u);
    EXPECT_EQ(second.GetGlyphs()[1].m_characterIndex, 6);
    EXPECT_EQ(second.GetColouriser(), box.GetColouriser());

    // Colourisation off: the colouriser and the lines that use it go; the next update builds plain lines.
    box.SetColourisation(COLOURISATION_NONE);
    EXPECT_EQ(box.GetColouriser(), nullptr);
    box.Update();
    ASSERT_EQ(box.GetLines().size(), 2u);
    EXPECT_EQ(box.GetLines()[1]->GetMainText()->GetColouriser(), nullptr);
}

TEST_F(TextBox, MisuseIsReportedAndTheBoxStaysEmpty)
{
    ReportCapture capture;
    BakedStringBox box(m_font, 20.0f, 0, 100, 0, 0, 0);
    EXPECT_TRUE(capture.HasCondition("width > 0"));
    EXPECT_TRUE(capture.HasMessage("BakedStringBox: width is too small! width=0"));
    box.Update();
    EXPECT_TRUE(capture.HasCondition("m_text != NULL"));
    EXPECT_TRUE(
        capture.HasMessage("Text not set! Please set the text before attempting to rebuild the mesh!"));
    EXPECT_TRUE(box.GetLines().empty());
    EXPECT_FALSE(box.IsContentDirty()) << "reported once, not at every draw";
    EXPECT_EQ(box.GetBounds(), VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.GetTextBounds(), VellumRectangleT<s32>(0, 0, 0, 0));
    EXPECT_EQ(box.GetDropShadowBounds(), VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f));
}

// ---- placement --------------------------------------------------------------------------------------------

TEST_F(TextBox, EachVerticalModePlacesTheLinesByItsRule)
{
    // Size 24 and spacing 6: a step of 30.
    const char* text = "Kiwi\nLime\nPear";
    const s32 height = 140;
    const auto y = [](const BakedStringBox& box, size_t k) { return box.GetLines()[k]->m_lineOffset.y; };

    // Step mode: whole steps below the top, whatever the other bits say.
    const std::unique_ptr<BakedStringBox> step = Box(text, 24.0f, 300, height, 8 | 0x40, 0, 6);
    EXPECT_EQ(y(*step, 0), -30.0f);
    EXPECT_EQ(y(*step, 1), -60.0f);
    EXPECT_EQ(y(*step, 2), -90.0f);

    // Bottom: line 0 ends on the bottom edge, the others one and two steps above it.
    const std::unique_ptr<BakedStringBox> bottom = Box(text, 24.0f, 300, height, 8, 0, 6);
    const VellumRectangleT<s32> first = MainBounds(*bottom->GetLines()[0]);
    EXPECT_EQ(y(*bottom, 0) + float(first.bottom), -float(height));
    EXPECT_EQ(y(*bottom, 1), y(*bottom, 0) + 30.0f);
    EXPECT_EQ(y(*bottom, 2), y(*bottom, 0) + 60.0f);

    // Top: each line centred in its band of one step (to the pixel).
    for (const s32 alignment : {0, 4})
    {
        const std::unique_ptr<BakedStringBox> top = Box(text, 24.0f, 300, height, alignment, 0, 6);
        for (size_t k = 0; k < 3; ++k)
        {
            const VellumRectangleT<s32> b = MainBounds(*top->GetLines()[k]);
            const float middle = y(*top, k) + float(b.top + b.bottom) / 2.0f;
            EXPECT_NEAR(middle, -30.0f * float(k) - 15.0f, 1.0f)
                << "line " << k << ", alignment " << alignment;
        }
    }
    // First line flush: its glyph top on the box top; the others as before.
    auto flush = std::make_unique<BakedStringBox>(m_font, 24.0f, 300, height, 4, 0, 6);
    flush->SetFirstLineFlush(true);
    flush->SetText(text);
    flush->Update();
    const std::unique_ptr<BakedStringBox> top = Box(text, 24.0f, 300, height, 4, 0, 6);
    EXPECT_EQ(y(*flush, 0), -float(MainBounds(*flush->GetLines()[0]).top));
    EXPECT_EQ(y(*flush, 1), y(*top, 1));

    // Centre, two lines in a box 100 high: start = 30 - 50 = -20; line k at -20 - 30 k - 15 - maxHeight / 2.
    for (const s32 alignment : {12, 0x20})
    {
        const std::unique_ptr<BakedStringBox> centre = Box("Kiwi\nLime", 24.0f, 300, 100, alignment, 0, 6);
        const VellumRectangleT<s32> b0 = MainBounds(*centre->GetLines()[0]);
        const VellumRectangleT<s32> b1 = MainBounds(*centre->GetLines()[1]);
        const s32 maxHeight = std::max(b0.top - b0.bottom, b1.top - b1.bottom);
        EXPECT_EQ(y(*centre, 0), float(-20 - 15 - maxHeight / 2)) << alignment;
        EXPECT_EQ(y(*centre, 1), float(-20 - 30 - 15 - maxHeight / 2)) << alignment;
    }

    // Centre, one line: the stretch from the baseline to the glyph top is centred in the box.
    const std::unique_ptr<BakedStringBox> one = Box("Kiwi", 24.0f, 300, 100, 12, 0, 6);
    const VellumRectangleT<s32> b = MainBounds(*one->GetLines()[0]);
    EXPECT_EQ(y(*one, 0), std::trunc(-50.0f - float(b.top) / 2.0f));
    // The simple centring ignores the glyphs: -50 - (24 + 4) / 2.
    m_fonts.m_simpleVerticalCentring = true;
    EXPECT_EQ(y(*Box("Kiwi", 24.0f, 300, 100, 12, 0, 6), 0), -64.0f);
    m_fonts.m_simpleVerticalCentring = false;

    // Reversed line order: line i takes the place of line n - 1 - i.
    m_fonts.m_reverseLineOrder = true;
    const std::unique_ptr<BakedStringBox> reversed = Box(text, 24.0f, 300, height, 8 | 0x40, 0, 6);
    m_fonts.m_reverseLineOrder = false;
    EXPECT_EQ(y(*reversed, 0), -90.0f);
    EXPECT_EQ(y(*reversed, 2), -30.0f);
}

// Placed by the line step, an Arabic line holds its descenders as a Latin one does: "Quit" ("خروج", its jeem
// and waw hanging deep) reaches no lower below the step line than "Jogging" does.
TEST_F(TextBox, AnArabicLineSitsInItsStepWithItsDescendersNoDeeperThanLatinOnes)
{
    // The lowest row of the glyphs' own pixels of a one-line box, y up from its top.
    const auto ink = [](const BakedStringBox& box, float& low)
    {
        low = 1000.0f;
        const FancyBakedString& line = *box.GetLines()[0];
        for (const GlyphTTF& glyph : line.GetMainText()->GetGlyphs())
        {
            const float rows = glyph.m_pixelSize.y - 2.0f * glyph.m_offset.y;
            if (glyph.m_offset.y > 0.0f && rows > 0.0f)
            {
                low = std::min(low, line.m_lineOffset.y + glyph.m_position.y);
            }
        }
    };
    for (float size : {16.0f, 24.0f})
    {
        SCOPED_TRACE(size);
        float latinLow = 0.0f;
        float arabicLow = 0.0f;
        ink(*Box("Jogging", size, 300, 60, 0x40, 1, 1), latinLow);
        ink(*Box(Shaped("\u062E\u0631\u0648\u062C").c_str(), size, 300, 60, 0x40, 1, 1), arabicLow);
        EXPECT_GE(arabicLow, latinLow);
    }
}

// A line's glyphs (their own pixels, where the box placed the line) and those of the line below it that
// share columns: how far the lower ones reach up into the upper ones (0 or less when they stay apart).
float DeepestReach(const FancyBakedString& upper, const FancyBakedString& lower)
{
    float reach = -1000.0f;
    for (const GlyphTTF& a : upper.GetMainText()->GetGlyphs())
    {
        const float aLeft = upper.m_lineOffset.x + a.m_position.x;
        const float aRight = aLeft + a.m_pixelSize.x - 2.0f * a.m_offset.x;
        const float aBottom = upper.m_lineOffset.y + a.m_position.y;
        for (const GlyphTTF& b : lower.GetMainText()->GetGlyphs())
        {
            const float bLeft = lower.m_lineOffset.x + b.m_position.x;
            const float bRight = bLeft + b.m_pixelSize.x - 2.0f * b.m_offset.x;
            const float bTop = lower.m_lineOffset.y + b.m_position.y + b.m_pixelSize.y - 2.0f * b.m_offset.y;
            if (a.m_pixelSize.y > 2.0f * a.m_offset.y && b.m_pixelSize.y > 2.0f * b.m_offset.y && aLeft < bRight &&
                bLeft < aRight)
            {
                reach = std::max(reach, bTop - aBottom);
            }
        }
    }
    return reach;
}

// Arabic's tall alefs and lams stand under its deep jeems and waws, and a CJK font's ideographs are taller
// than its size: at the step of the size alone each line's letters would cut into the line above. The step
// grows until none does, in every vertical mode; letters that fit the size keep its step, and a negative
// spacing (lines asked for closer) is kept.
TEST_F(TextBox, TallLettersPushTheNextLineDownUntilNoneReachesIntoTheLineAbove)
{
    // "Coconuts float across the sea and grow on a far beach" in Arabic, and "Guava has more vitamin C than
    // an orange" in Japanese (DejaVu Sans draws neither script's letters alike: the CJK ones from its
    // fallback's missing-glyph boxes, which are as tall).
    const std::string arabic = Shaped("\u064A\u0645\u0643\u0646 \u0644\u062C\u0648\u0632 \u0627\u0644\u0647\u0646\u062F "
                                      "\u0623\u0646 \u064A\u0637\u0641\u0648 \u0639\u0628\u0631 \u0627\u0644\u0645\u062D\u064A\u0637\u0627\u062A "
                                      "\u0648\u064A\u0646\u0628\u062A \u0639\u0644\u0649 \u0634\u0627\u0637\u0626 \u0628\u0639\u064A\u062F");
    for (s32 alignment : {0x40, 4, 12, 8})
    {
        SCOPED_TRACE(alignment);
        const std::unique_ptr<BakedStringBox> box = Box(arabic.c_str(), 12.0f, 110, 120, alignment, 0, 0);
        ASSERT_GE(box->GetLines().size(), 3u);
        EXPECT_GT(box->GetLineHeight(), 12);
        for (size_t k = 0; k + 1 < box->GetLines().size(); ++k)
        {
            // A bottom-aligned box stacks its lines upwards.
            const FancyBakedString& one = *box->GetLines()[k];
            const FancyBakedString& next = *box->GetLines()[k + 1];
            const bool nextAbove = next.m_lineOffset.y > one.m_lineOffset.y;
            EXPECT_LE(DeepestReach(nextAbove ? next : one, nextAbove ? one : next), 0.0f) << "lines " << k << ", " << k + 1;
        }
    }
    const std::unique_ptr<BakedStringBox> low = Box("ace\nmore\nscores", 20.0f, 300, 100, 0x40, 0, 0);
    EXPECT_EQ(low->GetLineHeight(), 20) << "no letter of these reaches above the size";
    const std::unique_ptr<BakedStringBox> tight = Box(arabic.c_str(), 12.0f, 110, 120, 0x40, 0, -4);
    EXPECT_EQ(tight->GetLineHeight(), 8);
    EXPECT_EQ(tight->GetLines()[1]->m_lineOffset.y - tight->GetLines()[2]->m_lineOffset.y, 8.0f);
}

TEST_F(TextBox, ABlankLineKeepsItsBandAndAddsNothingToTheBounds)
{
    // The blank line draws no glyph: its bounds are unset, and must not move it or the others.
    const std::unique_ptr<BakedStringBox> box = Box("Kiwi\n\nLime", 20.0f, 300, 100, 4, 0, 0);
    ASSERT_EQ(box->GetLines().size(), 3u);
    EXPECT_EQ(box->GetLines()[1]->m_lineOffset.y, -30.0f) << "the middle of its band of 20";
    const VellumRectangleT<s32> last = MainBounds(*box->GetLines()[2]);
    EXPECT_NEAR(box->GetLines()[2]->m_lineOffset.y + float(last.top + last.bottom) / 2.0f, -50.0f, 1.0f);
    const VellumRectangleT<float> bounds = box->GetBounds();
    EXPECT_EQ(bounds.bottom, float(last.bottom) + box->GetLines()[2]->m_lineOffset.y);
    EXPECT_LT(bounds.right, 300.0f);
    EXPECT_EQ(box->GetTextBounds().bottom, std::min(last.bottom, MainBounds(*box->GetLines()[0]).bottom));
}

TEST_F(TextBox, AShrunkFontMovesTheLinesCloserByHalfTheShrink)
{
    const s32 width = s32(Width("Melon Banana", 20.0f)) - 4;
    const std::unique_ptr<BakedStringBox> box = Box(kThreeWords, 20.0f, width, 100, 0x40, 2, 4);
    const float fitted = box->GetFittedFontSize();
    ASSERT_LT(fitted, 20.0f);
    const float step = std::trunc(4.0f - (20.0f - fitted) / 2.0f + fitted);
    EXPECT_EQ(box->GetLines()[1]->m_lineOffset.y, -2.0f * step);
}

TEST_F(TextBox, HorizontalAlignmentOffsetsTheLinesByTheirWidths)
{
    const char* text = "Kiwi\nWatermelon";
    const auto x = [](const BakedStringBox& box, size_t k) { return box.GetLines()[k]->m_lineOffset.x; };
    const auto lineWidth = [](const BakedStringBox& box, size_t k)
    {
        const VellumRectangleT<s32> b = MainBounds(*box.GetLines()[k]);
        return b.right - b.left;
    };
    const std::unique_ptr<BakedStringBox> left = Box(text, 20.0f, 201, 100, 1, 0, 0);
    EXPECT_EQ(x(*left, 0), 0.0f);
    EXPECT_EQ(x(*left, 1), 0.0f);
    const std::unique_ptr<BakedStringBox> right = Box(text, 20.0f, 201, 100, 2, 0, 0);
    const std::unique_ptr<BakedStringBox> centre = Box(text, 20.0f, 201, 100, 3, 0, 0);
    for (size_t k = 0; k < 2; ++k)
    {
        EXPECT_EQ(x(*right, k), float(201 - lineWidth(*right, k)));
        // Half of an odd difference is dropped toward the left.
        EXPECT_EQ(x(*centre, k), std::trunc(100.5f - float(lineWidth(*centre, k)) / 2.0f));
    }

    // Text input: a short line stays on the left, a line wider than the box ends on its right edge.
    const s32 narrow = s32(Width("Watermelon", 20.0f)) - 10;
    auto input = std::make_unique<BakedStringBox>(m_font, 20.0f, narrow, 40, 0x20, 0, 0);
    input->SetSingleLine();
    input->SetText("Kiwi\nWatermelon");
    input->Update();
    EXPECT_EQ(x(*input, 0), 0.0f);
    EXPECT_EQ(x(*input, 1), float(narrow - lineWidth(*input, 1)));
    EXPECT_LT(x(*input, 1), 0.0f);

    // The layout offset moves every line, snapped to whole pixels.
    const float beforeX = x(*right, 1);
    const float beforeY = right->GetLines()[1]->m_lineOffset.y;
    right->SetLayoutOffset(Vector2(10.6f, -3.4f));
    EXPECT_TRUE(right->IsLayoutDirty());
    right->LayOutLines();
    EXPECT_EQ(x(*right, 1), beforeX + 10.0f);
    EXPECT_EQ(right->GetLines()[1]->m_lineOffset.y, beforeY - 3.0f);
}

TEST_F(TextBox, RightToLeftTextWrapsFromItsRightHandEndAndLeftAlignedLinesEndOnTheRight)
{
    // "Slice twenty fruit" and "Slice 20 fruit" in Arabic. Letters join only inside a word, so the shaped text
    // of the first two words is the right-hand part of the whole shaped sentence.
    const std::string sentence = Shaped("\xD8\xA7\xD9\x82\xD8\xB7\xD8\xB9 \xD8\xB9\xD8\xB4\xD8\xB1\xD9\x8A\xD9\x86 "
                                        "\xD9\x81\xD8\xA7\xD9\x83\xD9\x87\xD8\xA9");
    const std::string firstTwo = Shaped("\xD8\xA7\xD9\x82\xD8\xB7\xD8\xB9 \xD8\xB9\xD8\xB4\xD8\xB1\xD9\x8A\xD9\x86");
    const std::string last = Shaped("\xD9\x81\xD8\xA7\xD9\x83\xD9\x87\xD8\xA9");
    ASSERT_FALSE(sentence.empty());
    ASSERT_EQ(sentence, last + " " + firstTwo);
    const s32 width = s32(Width(firstTwo.c_str(), 20.0f)) + 2;
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
        std::vector<s32> starts; // each line's leftmost character in the text
    };
    const Case cases[] = {
        {sentence, {firstTwo, last}, {6, 0}},
        // Paragraphs come last first too: the shaper reversed the whole text, line breaks and all.
        {last + "\n" + firstTwo, {firstTwo, last}, {6, 0}},
        // Left-to-right text is cut from its start as ever.
        {kThreeWords, {"Melon", "Banana", "Pineapple"}, {0, 6, 13}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines;
        std::vector<s32> starts;
        const s32 caseWidth = c.text == kThreeWords ? s32(Width("Pineapple", 20.0f)) + 2 : width;
        EXPECT_FALSE(SplitTextIntoLines(m_font, 20.0f, c.text.c_str(), 0, caseWidth, &lines, &starts));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(starts, c.starts);
    }

    // Aligned to the left, each line of right-to-left text ends on the box's right edge; centred stays centred.
    const auto x = [](const BakedStringBox& box, size_t k) { return box.GetLines()[k]->m_lineOffset.x; };
    const auto lineWidth = [](const BakedStringBox& box, size_t k)
    {
        const VellumRectangleT<s32> b = MainBounds(*box.GetLines()[k]);
        return b.right - b.left;
    };
    const std::unique_ptr<BakedStringBox> left = Box(sentence.c_str(), 20.0f, width, 100, 1, 0, 0);
    ASSERT_EQ(left->GetLines().size(), 2u);
    for (size_t k = 0; k < 2; ++k)
    {
        EXPECT_EQ(x(*left, k), float(width - lineWidth(*left, k)));
    }
    EXPECT_GT(x(*left, 1), 0.0f);
    const std::unique_ptr<BakedStringBox> centre = Box(sentence.c_str(), 20.0f, width, 100, 3, 0, 0);
    EXPECT_EQ(x(*centre, 1), std::trunc(float(width) / 2.0f - float(lineWidth(*centre, 1)) / 2.0f));
}

TEST_F(TextBox, PositionBoundsAndTheirMirror)
{
    const std::unique_ptr<BakedStringBox> box = Box("Kiwi\nWatermelon", 20.0f, 201, 60, 0x40, 0, 0);
    box->UpdateLayout();
    box->SetPosition(Vector3(200.0f, 300.0f, 0.0f), true);
    EXPECT_EQ(box->GetPosition(), Vector3(100.0f, 330.0f, 0.0f)) << "half of 201 is 100";
    EXPECT_FALSE(box->IsLayoutDirty()) << "a move needs no new layout without a clip rectangle";
    box->SetClipRect(0, 0, 10, 10);
    box->UpdateLayout();
    box->SetPosition(Vector3(0.0f, 0.0f, 0.0f), false);
    EXPECT_TRUE(box->IsLayoutDirty());

    // The union of the placed lines, and of the lines as they are.
    const FancyBakedString& line0 = *box->GetLines()[0];
    const FancyBakedString& line1 = *box->GetLines()[1];
    const VellumRectangleT<s32> b0 = MainBounds(line0);
    const VellumRectangleT<s32> b1 = MainBounds(line1);
    const VellumRectangleT<float> bounds = box->GetBounds();
    EXPECT_EQ(line1.m_lineOffset.y, -40.0f);
    EXPECT_EQ(bounds.left, float(std::min(b0.left, b1.left)));
    EXPECT_EQ(bounds.right, float(std::max(b0.right, b1.right)));
    EXPECT_EQ(bounds.top,
              std::max(float(b0.top) + line0.m_lineOffset.y, float(b1.top) + line1.m_lineOffset.y));
    EXPECT_EQ(bounds.bottom,
              std::min(float(b0.bottom) + line0.m_lineOffset.y, float(b1.bottom) + line1.m_lineOffset.y));
    const VellumRectangleT<s32> own = box->GetTextBounds();
    EXPECT_EQ(own.top, std::max(b0.top, b1.top));
    EXPECT_EQ(own.bottom, std::min(b0.bottom, b1.bottom));
    m_fonts.SetVerticalSign(-1.0f);
    const VellumRectangleT<float> mirrored = box->GetBounds();
    m_fonts.SetVerticalSign(1.0f);
    EXPECT_EQ(mirrored.top, -bounds.top);
    EXPECT_EQ(mirrored.bottom, -bounds.bottom);
    EXPECT_EQ(box->GetDropShadowBounds(), VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f));
}

// A window resized or made full screen changes the glyph scale, which drops every line's glyphs: the next
// Update bakes them again, so the bounds the box is found on screen by are there before its next draw.
TEST_F(TextBox, AfterTheGlyphScaleChangesUpdateBakesTheLinesAgainAndTheBoundsStand)
{
    const std::unique_ptr<BakedStringBox> box = Box("Kiwi\nWatermelon", 20.0f, 201, 60, 0x40, 0, 0);
    const VellumRectangleT<float> before = box->GetBounds();
    ASSERT_GT(before.right - before.left, 50.0f);
    ReportCapture quiet;
    m_fonts.SetScale(2.0f);
    ASSERT_FALSE(box->GetLines()[0]->GetMainText()->AreSurfacesBuilt()) << "the reload drops the glyphs";
    box->Update();
    EXPECT_TRUE(box->GetLines()[0]->GetMainText()->AreSurfacesBuilt());
    const VellumRectangleT<float> after = box->GetBounds();
    // The same logical size, rendered with twice the pixels (hinted at the larger size, the advances differ
    // by a few per cent).
    const float width = before.right - before.left;
    EXPECT_NEAR(after.left, before.left, 0.05f * width);
    EXPECT_NEAR(after.right, before.right, 0.05f * width);
    EXPECT_NEAR(after.top, before.top, 2.0f);
    EXPECT_NEAR(after.bottom, before.bottom, 2.0f);
}

namespace
{
// FNV-1a over what a box built: its fitted size, each line's text, start, character indices and bounds, and
// DrawnGeometry's every vertex, all by their exact bits.
u64 BuiltDigest(const BakedStringBox& box)
{
    u64 hash = 14695981039346656037ull;
    const auto add = [&](const void* data, size_t bytes)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i)
        {
            hash = (hash ^ p[i]) * 1099511628211ull;
        }
    };
    const float fitted = box.GetFittedFontSize();
    add(&fitted, sizeof(fitted));
    for (size_t i = 0; i < box.GetLineTexts().size(); ++i)
    {
        add(box.GetLineTexts()[i].data(), box.GetLineTexts()[i].size() + 1);
        add(&box.GetLineStarts()[i], sizeof(s32));
    }
    for (const std::unique_ptr<FancyBakedString>& line : box.GetLines())
    {
        const BakedStringTTF& main = *line->GetMainText();
        const VellumRectangleT<s32> bounds = main.GetBounds();
        add(&bounds, sizeof(bounds));
        const float width = main.GetTotalWidth();
        add(&width, sizeof(width));
        for (size_t g = 0; g < main.GetGlyphs().size(); ++g)
        {
            add(&main.GetGlyphs()[g].m_characterIndex, sizeof(s32));
        }
    }
    const std::vector<float> geometry = DrawnGeometry(box);
    add(geometry.data(), geometry.size() * sizeof(float));
    return hash;
}
} // namespace

// The quads, lines and sizes of a table of texts, as they were before the bake was made faster: a box built
// fresh and one that had another text first both give them, exactly.
TEST_F(TextBox, BakedQuadsOfATableOfTextsStayExactlyAsTheyWere)
{
    const Colour gold(255, 200, 0, 255), grey(90, 90, 90, 255);
    const std::vector<float> permitted = {10.0f, 12.0f, 14.0f, 16.0f, 20.0f};
    const std::string arabic = Shaped("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9"
                                      "\xD8\xA7\xD9\x84\xD9\x85 \xD8\xA7\xD9\x84\xD8\xAC\xD9\x85\xD9\x8A\xD9\x84");
    ASSERT_FALSE(arabic.empty());
    struct Case
    {
        const char* name;
        std::string text;
        u64 digest;
        int style = 0; // 1 stroke and soft shadow, 2 colour tags, 3 the permitted sizes
    };
    const Case cases[] = {
        {"latin", "the pulp strike arcade of neon fruit", 0x584b36d1b9932d93ull},
        {"kerning", "AVATAR Tower WAVE Yield LAVA", 0x6071217339da05f0ull},
        {"newlines", "Kiwi\nLime\n\nMelon", 0xbbc7087c9805a6eeull},
        {"cjk", "\xE6\xB0\xB4\xE6\x9E\x9C\xE5\xBF\x8D\xE8\x80\x85\xE7\x9A\x84\xE5\x88\x80\xE5\x85\x89\xEF\xBC\x8C"
                "\xE8\xBF\x9E\xE5\x87\xBB\xEF\xBC\x81",
         0xba1b1de0c29bfe41ull},
        {"arabic", arabic, 0xc41050330f632476ull},
        {"colour tags", "Slice <gold>three</gold> melons\nin <gold>one</gold> stroke", 0xd9be46158be8421eull, 2},
        {"stroke and shadow", "bonus stars across the board", 0xda1b20f8b60eb915ull, 1},
        {"permitted sizes", "players chase bonus stars across the glowing board", 0x70bf6e3e733f6019ull, 3},
        {"forced cut", "Pineapplepineapplepineapple", 0x43669cd45210034full},
        {"broken utf-8", "ab\xC3 cd \xE2\x82 ef", 0x294d7df75e3604d4ull},
    };
    const auto build = [&](const Case& c, const char* first)
    {
        auto box = std::make_unique<BakedStringBox>(m_font, 18.0f, 120, 60, BakedStringBox::kAlignCentre, 3, 0,
                                                    c.style == 3 ? &permitted : nullptr);
        if (c.style == 1)
        {
            box->SetStroke(2.0f, grey);
            box->SetDropShadow(3.0f, grey, Vector3(2.0f, -2.0f, 0.0f), FancyBakedString::kSoftShadow);
        }
        if (c.style == 2)
        {
            box->SetColourisation(COLOURISATION_COLOURISE);
            box->GetColouriser()->AddNamedColour("gold", gold);
        }
        if (first != nullptr)
        {
            box->SetText(first);
            box->Update();
        }
        box->SetText(c.text.c_str());
        box->Update();
        return box;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuiltDigest(*build(c, nullptr)), c.digest) << std::hex << BuiltDigest(*build(c, nullptr));
        for (const char* first : {"Fig", "one two three four five six seven eight"})
        {
            EXPECT_EQ(BuiltDigest(*build(c, first)), c.digest) << "after \"" << first << "\"";
        }
    }
}
