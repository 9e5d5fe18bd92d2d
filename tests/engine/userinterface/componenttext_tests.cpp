// The text component without drawing: alignment codes, what each property change marks, text from the
// string table of the nearest screen, font resolution and refused font names, the box and arc builds with
// their size checks, colour modulation, the text offset and the placement's visibility.
#include "engine/userinterface/componenttext.h"

#include "engine/font/bakedstringbox.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/font/fontcolouriser.h"
#include "engine/font/gradientpoint.h"
#include "tests/engine/userinterface/componenttexttesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::kTextFont;
using VellumTest::ReportCapture;

namespace
{
// Fixture for text on the base fixture's screen. Most tests follow one pattern: change a property,
// run Frame so that the update does the pending work, then look at the box or the arc.
class ComponentTextTest : public VellumTest::UITextTest
{
protected:
    // Makes a text and runs one update, which bakes it. What comes back has its box and no work
    // pending, so a later mark can be put down to the test's own change.
    ComponentText* Built(const char* text = "Melon")
    {
        ComponentText* t = Text(screen, "t", text);
        Frame();
        return t;
    }
};

// The tables below fill this by position, so the order rebuild, text, colours, placement must stay
// as it is.
struct TextFlags
{
    bool rebuild, text, colours, placement;
};

// Reads the four marks without changing them. Call it before the next Frame, since the update does
// the pending work and clears them.
TextFlags FlagsOf(const ComponentText* t)
{
    return {t->IsRebuildRequired(), t->IsTextDirty(), t->AreColoursDirty(), t->IsPlacementDirty()};
}
} // namespace

TEST_F(ComponentTextTest, AlignmentKeywordsGiveTheirCodes)
{
    const struct
    {
        const char* text;
        // The code is a sum of bits: left 1, right 2, top 4, bottom 8. Centre sets both bits of
        // its axis, so "centreright" is 4 + 8 + 2 = 14 and "centrecenter" is 15. "toptextbox" is
        // 0x20 + 4 = 0x24.
        int code;
    } cases[] = {
        {"topleft", 5},       {"BottomRIGHT", 10}, {"centrecenter", 15},
        {"toptextbox", 0x24}, {"textbox", 0x20},   {"left", 1},
        {"center", 12},       {"lefttop", 1},      {"", 15},
        {"middle left", 15},  {"top", 4},          {"bottom left", 8},
        {"centreright", 14},  {"top centre", 4},
    };
    // The vertical word has to come first and join the horizontal one directly: "lefttop" stops at
    // left and gives 1, "bottom left" gives just 8. An empty or unknown text such as "middle left"
    // gives 15, centred both ways.
    ComponentText* t = Text(screen, "t");
    for (const auto& c : cases)
    {
        t->SetProperty<AsciiString>("alignment", c.text);
        EXPECT_EQ(t->GetAlignmentFlags(), c.code) << c.text;
    }
}

// A change marks the cheapest work that covers it: new text goes into the existing box, a colour
// is applied to it, a placement is computed again, and whatever shapes the glyphs or the layout
// asks for a rebuild.
TEST_F(ComponentTextTest, EachPropertyChangeMarksWhatItShapes)
{
    ComponentText* t = Built();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    ASSERT_FALSE(t->IsRebuildRequired());
    ASSERT_FALSE(t->IsPlacementDirty());

    // Takes the change as a function, so that the frame clearing the old marks and the reading of
    // the new ones stand right around it.
    const auto Check = [&](const char* what, auto set, TextFlags expected)
    {
        // Carries out whatever the previous check left pending. Without it the old marks would
        // still be set, and a pending rebuild would hide the new one.
        Frame();
        set();
        const TextFlags f = FlagsOf(t);
        EXPECT_EQ(f.rebuild, expected.rebuild) << what;
        EXPECT_EQ(f.text, expected.text) << what;
        EXPECT_EQ(f.colours, expected.colours) << what;
        EXPECT_EQ(f.placement, expected.placement) << what;
    };
    Check("text", [&] { t->SetText("Kiwi"); }, {false, true, false, false});
    Check("localiseText", [&] { t->SetProperty<bool>("localiseText", true); }, {false, true, false, false});
    // Put back outside a check; the mark this leaves is cleared by the frame at the start of the
    // next one.
    t->SetProperty<bool>("localiseText", false);
    // Being enabled affects just whether and where the text shows, so the baked box stays as it
    // is.
    Check("enabled", [&] { t->SetEnabled(false); }, {false, false, false, true});
    t->SetEnabled(true);
    Check("colour",
          [&]
          {
              t->SetProperty<Colour>("colour", Colour(1, 2, 3, 255));
              // The text is coloured by its world colour. That has to be worked out by hand here,
              // because no frame runs between the change and the reading of the marks.
              t->UpdateWorldColour();
          },
          {false, false, true, false});
    // The text is a box at this point, and the largest arc has no part in a box, so nothing is
    // marked.
    Check("MaxArcDegrees", [&] { t->SetProperty<int>("MaxArcDegrees", 90); }, {false, false, false, false});
    Check("clip", [&] { t->SetProperty<AsciiString>("clip", "x"); }, {true, false, false, false});
    Check("fontSize", [&] { t->SetProperty<float>("fontSize", 30.0f); }, {true, false, false, false});
    Check("width", [&] { t->SetProperty<float>("width", 150.0f); }, {true, false, false, false});
    Check("marginsLeft", [&] { t->SetProperty<int>("marginsLeft", 2); }, {true, false, false, false});
    Check("softShadowOffset", [&] { t->SetProperty<Vector3>("softShadowOffset", Vector3(1, 1, 0)); },
          {true, false, false, false});
    Check("metallicColourD", [&] { t->SetProperty<Colour>("metallicColourD", Colour(9, 9, 9, 9)); },
          {true, false, false, false});
    Check("alignToFontMeshBounds", [&] { t->SetProperty<bool>("alignToFontMeshBounds", true); },
          {true, false, false, false});
    Check("alignment", [&] { t->SetProperty<AsciiString>("alignment", "top"); }, {true, false, false, false});
    // Colourised text takes its colours at the build: a colour change rebuilds it.
    t->SetProperty<AsciiString>("colourisation", "Colourise");
    Check("colour, colourised",
          [&]
          {
              t->SetProperty<Colour>("colour", Colour(7, 7, 7, 255));
              // The same change as in the earlier colour check, now with a rebuild as the expected
              // result instead of a recolouring.
              t->UpdateWorldColour();
          },
          {true, false, false, false});
    // While a rebuild is pending nothing else is marked: the rebuild covers it.
    t->SetProperty<float>("fontSize", 12.0f);
    t->SetText("Lime");
    EXPECT_FALSE(t->IsTextDirty());
}

TEST_F(ComponentTextTest, BeforeLoadingOnlyTheAlignmentIsParsed)
{
    // Added directly and not through Text, so the component is not loaded when its properties
    // change.
    ComponentText* t = Add(screen, "t", "ComponentText")->Cast<ComponentText>();
    t->SetProperty<AsciiString>("alignment", "bottomright");
    t->SetProperty<AsciiString>("text", "x");
    // The alignment is turned into bits as soon as it is set, 8 + 2 for bottom right, so it can be
    // read before loading.
    EXPECT_EQ(t->GetAlignmentFlags(), 10);
    EXPECT_FALSE(t->IsTextDirty());
    // A new component starts with a rebuild pending, which will pick up the text as well; a
    // separate mark for the text is not needed.
    EXPECT_TRUE(t->IsRebuildRequired());
}

TEST_F(ComponentTextTest, ATextChangeKeepsTheBoxAndAFontSizeChangeRebuildsIt)
{
    ComponentText* t = Built("Melon");
    // Kept to compare the pointer after the text change. It is good only until the next rebuild,
    // which is why the checks after the font size change fetch the box again.
    BakedStringBox* box = t->GetBakedStringBox();
    ASSERT_NE(box, nullptr);
    t->SetText("Watermelon");
    Frame();
    EXPECT_EQ(t->GetBakedStringBox(), box) << "the text goes into the existing box";
    EXPECT_STREQ(box->GetText(), "Watermelon");

    t->SetProperty<float>("fontSize", 12.0f);
    // From the change until the next update the stored layout no longer matches the properties.
    // Code that reads GetBoxLayout in between gets the old font size.
    EXPECT_TRUE(t->IsLayoutStale());
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    EXPECT_FLOAT_EQ(t->GetBakedStringBox()->GetFontSize(), 12.0f);
    EXPECT_FALSE(t->IsLayoutStale());
    EXPECT_FLOAT_EQ(t->GetBoxLayout().fontSize, 12.0f);
}

TEST_F(ComponentTextTest, AComponentOffScreenNeverBuilds)
{
    // The component lies at x = 2000, off the display, and the update skips the costly baking for
    // it.
    ComponentText* t = Text(screen, "t", "Melon", 20.0f, 200.0f, 50.0f, 2000.0f, 10.0f);
    Frame();
    EXPECT_EQ(t->GetBakedStringBox(), nullptr);
    // The rebuild is put off and not dropped: the mark stays set, so the work is still known to be
    // due.
    EXPECT_TRUE(t->IsRebuildRequired());
}

TEST_F(ComponentTextTest, BuildOnLoadBakesBeforeTheFirstUpdate)
{
    // This has to be set before Text, which loads the component. The box then exists without any
    // Frame.
    ui->SetBuildOnLoadEnabled(true);
    ComponentText* t = Text(screen, "t");
    EXPECT_NE(t->GetBakedStringBox(), nullptr);
    EXPECT_FALSE(t->IsRebuildRequired());
}

TEST_F(ComponentTextTest, ResetAsksForARebuild)
{
    ComponentText* t = Built();
    ASSERT_FALSE(t->IsRebuildRequired());
    // The same text and the same properties are baked anew; Reset itself only sets the mark.
    t->Reset();
    EXPECT_TRUE(t->IsRebuildRequired());
}

// ---- string tables --------------------------------------------------------------------------------------

TEST_F(ComponentTextTest, LocalisedTextComesFromTheNearestScreensTable)
{
    // The two tables overlap in TITLE and differ in ONLY_MAIN, so the rows below can tell which
    // one answered.
    StringTable* defaults = AddTable("main", {{"TITLE", "Pulpstrike"}, {"ONLY_MAIN", "Main"}});
    ui->SetDefaultStringTable(defaults);
    AddTable("menu", {{"TITLE", "Menu title"}});
    ComponentText* t = Text(screen, "t", "TITLE");
    t->SetProperty<bool>("localiseText", true);

    const struct
    {
        // An empty name means that the screen has no table of its own, so the default one is used.
        const char* screenTable;
        const char* key;
        // An entry missing from the screen's table is not taken from the default one, even if it
        // is there: ONLY_MAIN shows a warning text instead. Only a table that cannot be found at
        // all, such as "gone", falls back to the default.
        const char* shown;
        const char* log; // expected in the log; null: nothing logged
    } cases[] = {
        {"", "TITLE", "Pulpstrike", nullptr},
        {"menu", "TITLE", "Menu title", nullptr},
        {"menu", "ONLY_MAIN", "!! WRONG TABLE !!",
         "Table entry 'ONLY_MAIN' appears in the default string table, not in the 'menu' string table."},
        {"menu", "NOPE", "STRING NOT FOUND",
         "Table entry 'NOPE' does not appear in the 'menu' string table."},
        {"", "NOPE", "STRING NOT FOUND", "Table entry 'NOPE' does not appear in the 'default' string table."},
        {"gone", "TITLE", "Pulpstrike", "Warning. Could not find string table with name 'gone'"},
        {"menu", "", "", nullptr},
    };
    for (const auto& c : cases)
    {
        // Table and key are set before the capture opens, so that it holds just what the lookup
        // itself reports.
        screen->SetProperty<AsciiString>("stringtable", c.screenTable);
        t->SetText(c.key);
        ReportCapture capture;
        // The text is looked up when it is asked for, so no frame is needed after changing the
        // table or the key.
        EXPECT_STREQ(t->GetDisplayText().c_str(), c.shown) << c.screenTable << " " << c.key;
        if (c.log != nullptr)
        {
            EXPECT_TRUE(capture.MessageContains(c.log)) << capture.Output();
        }
        else
        {
            // A row without a log text must stay silent. That includes the empty key, which shows
            // as empty text and not as a missing entry.
            EXPECT_EQ(capture.Reports().size(), 0u) << capture.Output();
        }
    }

    // Not localised, or no table at all: the key itself.
    t->SetText("TITLE");
    t->SetProperty<bool>("localiseText", false);
    EXPECT_STREQ(t->GetDisplayText().c_str(), "TITLE");
    // With neither a default table nor one on the screen, a localised text shows its key and does
    // not fail.
    ui->SetDefaultStringTable(nullptr);
    t->SetProperty<bool>("localiseText", true);
    screen->SetProperty<AsciiString>("stringtable", "");
    EXPECT_STREQ(t->GetDisplayText().c_str(), "TITLE");
}

TEST_F(ComponentTextTest, TheBoxShowsTheLocalisedText)
{
    ui->SetDefaultStringTable(AddTable("main", {{"TITLE", "Pulpstrike"}}));
    ComponentText* t = Text(screen, "t", "TITLE");
    t->SetProperty<bool>("localiseText", true);
    // The update passes the looked-up text to the box, not the key, so the box has to be given new
    // text whenever the lookup would give another result.
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    EXPECT_STREQ(t->GetBakedStringBox()->GetText(), "Pulpstrike");
}

// ---- fonts ----------------------------------------------------------------------------------------------

TEST_F(ComponentTextTest, FontNamesResolveToTheOverrideTheNameOrTheDefault)
{
    ComponentText* t = Text(screen, "t");
    // Each row ends with a font that exists. A name that is blank, missing or refused resolves to
    // the default, and the report says which of these it was.
    const struct
    {
        const char* name;
        const char* resolved;
        // Refused are names that climb with "..", at the start or further in, with either slash,
        // and names that begin at a root or a drive. The last folder or file does not matter: the
        // DejaVuSans.ttf of a refused path is not used.
        const char* report; // a log line or warning that must be given; null: none
    } cases[] = {
        {kTextFont, kTextFont, nullptr},
        {"  ", kTextFont, "Font name blank. Using default instead. 'fontstruetype/DejaVuSans.ttf'"},
        {"fontstruetype/missing.ttf", kTextFont,
         "The font 'fontstruetype/missing.ttf' does not exist, using 'fontstruetype/DejaVuSans.ttf' "
         "instead."},
        {"../fontstruetype/DejaVuSans.ttf", kTextFont, "Refused the font name"},
        {"fontstruetype/../../etc/DejaVuSans.ttf", kTextFont, "Refused the font name"},
        {"fontstruetype\\..\\x.ttf", kTextFont, "Refused the font name"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kTextFont, "Refused the font name"},
        {"\\fonts\\DejaVuSans.ttf", kTextFont, "Refused the font name"},
        {"C:\\fonts\\DejaVuSans.ttf", kTextFont, "Refused the font name"},
    };
    for (const auto& c : cases)
    {
        t->SetProperty<AsciiString>("fontName", c.name);
        // Opened after the name is set, so a report counted here comes from resolving the name.
        ReportCapture capture;
        EXPECT_STREQ(t->ResolveFontName().c_str(), c.resolved) << c.name;
        if (c.report != nullptr)
        {
            EXPECT_TRUE(capture.MessageContains(c.report)) << c.name << ": " << capture.Output();
        }
        else
        {
            EXPECT_EQ(capture.Reports().size(), 0u) << c.name;
        }
    }
    // The component still has the last name of the table, a refused one. The override is taken
    // before the component's own name is looked at.
    ui->SetFontOverridePath("fontstruetype/Override.ttf");
    EXPECT_STREQ(t->ResolveFontName().c_str(), "fontstruetype/Override.ttf");
}

TEST_F(ComponentTextTest, WithoutAnyUsableFontNothingIsBuilt)
{
    // Built with a working font first, so the test can see that an old box is removed and not left
    // showing.
    ComponentText* t = Built();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    ui->SetDefaultFont("fontstruetype/missing-default.ttf");
    // An empty name leads to the default font, and that was just set to a file that does not
    // exist, so no choice is left.
    t->SetProperty<AsciiString>("fontName", "");
    ReportCapture capture;
    Frame();
    EXPECT_EQ(t->GetBakedStringBox(), nullptr) << "the old box goes too";
    EXPECT_FALSE(t->IsRebuildRequired()) << "not retried every frame";
    // One panic for the frame. With the rebuild mark cleared as well, the next frame has no reason
    // to report it again.
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.MessageContains(
        "Sorry, cannot create component text <ComponentText> '.screen.t', font not found: "
        "'fontstruetype/missing-default.ttf'"))
        << capture.Output();
}

// ---- building -------------------------------------------------------------------------------------------

TEST_F(ComponentTextTest, RadiusChoosesBetweenBoxAndArc)
{
    ComponentText* t = Built();
    EXPECT_NE(t->GetBakedStringBox(), nullptr);
    EXPECT_EQ(t->GetArcString(), nullptr);
    // Any radius other than zero makes an arc, however small; only 0 means a box.
    t->SetProperty<float>("radius", 0.001f);
    Frame();
    // Box and arc exclude each other: building one releases the other, so callers have to check
    // which of the two pointers is set.
    EXPECT_EQ(t->GetBakedStringBox(), nullptr);
    ASSERT_NE(t->GetArcString(), nullptr);
    EXPECT_TRUE(t->IsTextVisible());
    // The way back works the same, so the radius can change at any time and the next update
    // switches the form.
    t->SetProperty<float>("radius", 0.0f);
    Frame();
    EXPECT_NE(t->GetBakedStringBox(), nullptr);
    EXPECT_EQ(t->GetArcString(), nullptr);
}

TEST_F(ComponentTextTest, ArcTextShrinksIntoItsLargestArc)
{
    const struct
    {
        float width, arcLength, size, radius;
        float fittedSize, fittedRadius;
    } cases[] = {
        {100.0f, 200.0f, 40.0f, 200.0f, 40.0f, 200.0f}, // narrower than the arc: unchanged
        {400.0f, 200.0f, 40.0f, 200.0f, 20.0f, 220.0f}, // twice as long
        {400.0f, 200.0f, 40.0f, -200.0f, 20.0f, -220.0f},
    };
    for (const auto& c : cases)
    {
        // Size and radius are changed in place, so each row works on copies.
        float size = c.size;
        float radius = c.radius;
        ComponentText::FitTextToArc(c.width, c.arcLength, size, radius);
        EXPECT_FLOAT_EQ(size, c.fittedSize) << c.width << " " << c.radius;
        EXPECT_FLOAT_EQ(radius, c.fittedRadius) << c.width << " " << c.radius;
    }
    // The length is the radius times the angle in radians: 180 degrees is pi, and 100 x pi is
    // 314.16. The sign of the radius is dropped, so the length stays positive for an arc bent the
    // other way.
    EXPECT_NEAR(ComponentText::GetArcLength(100.0f, 180), 314.16f, 0.01f);
    EXPECT_NEAR(ComponentText::GetArcLength(-100.0f, 180), 314.16f, 0.01f);
}

TEST_F(ComponentTextTest, OnlyArcTextTakesTheHardShadowStyle)
{
    ComponentText* t = Text(screen, "t");
    t->SetProperty<float>("radius", 300.0f);
    // A soft shadow of size 0 draws nothing, which leaves the hard style as the only possible
    // source of a shadow in the checks below.
    t->SetProperty<float>("softShadowSize", 0.0f);
    Frame();
    ASSERT_NE(t->GetArcString(), nullptr);
    EXPECT_FALSE(t->GetArcString()->HasDropShadow()) << "a soft shadow of size 0 is none";
    t->SetProperty<int>("dropShadowStyle", 1);
    Frame();
    ASSERT_NE(t->GetArcString(), nullptr);
    // The shadow's size is still 0; with the hard style the arc text has a shadow regardless.
    EXPECT_TRUE(t->GetArcString()->HasDropShadow());

    // Box text always takes the soft style: no shadow of size 0 there.
    t->SetProperty<float>("radius", 0.0f);
    // The hard style from before is still set and is ignored for the box, so turning an arc into a
    // box can lose its shadow.
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    ASSERT_FALSE(t->GetBakedStringBox()->GetLines().empty());
    EXPECT_FALSE(t->GetBakedStringBox()->GetLines()[0]->HasDropShadow());
}

TEST_F(ComponentTextTest, NothingOfSizeZeroOrLessIsBaked)
{
    const struct
    {
        const char* what;
        // The width left for baking is the width less the margins: 100 - 120 = -20 in the first
        // row and 100 - 100 = 0 in the second. Zero is refused like a negative size.
        float width;
        int marginsLeft;
        float radius;
        int maxArcDegrees;
    } cases[] = {
        {"margins wider than the component", 100.0f, 120, 0.0f, 153},
        {"margins as wide as the component", 100.0f, 100, 0.0f, 153},
        {"an arc of no degrees", 100.0f, 0, 150.0f, 0},
        {"an arc of negative degrees", 100.0f, 0, 150.0f, -10},
    };
    for (const auto& c : cases)
    {
        ComponentText* t = Text(screen, "t");
        t->SetProperty<float>("width", c.width);
        t->SetProperty<int>("marginsLeft", c.marginsLeft);
        t->SetProperty<float>("radius", c.radius);
        t->SetProperty<int>("MaxArcDegrees", c.maxArcDegrees);
        ReportCapture capture;
        // The sizes are checked when the update tries to build, not when the properties are set.
        Frame();
        EXPECT_EQ(t->GetBakedStringBox(), nullptr) << c.what;
        EXPECT_EQ(t->GetArcString(), nullptr) << c.what;
        // An impossible size is treated as bad content: it is logged and the component stays
        // without text, with no assertion and no panic.
        EXPECT_EQ(capture.Assertions() + capture.Panics(), 0u) << c.what;
        EXPECT_TRUE(capture.MessageContains("Sorry, cannot build")) << c.what << ": " << capture.Output();
        // Removed so that the next row starts from a new component with the same id and default
        // properties.
        Delete(t);
    }
}

TEST_F(ComponentTextTest, TheBoxLeavesVerticalPlacementToTheComponentUnlessMeshBoundsAreAsked)
{
    ComponentText* t = Text(screen, "t");
    t->SetProperty<AsciiString>("alignment", "topleft");
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    // "topleft" is 5, 4 for top and 1 for left. The box is given 0x41 instead: the left bit stays,
    // the top bit is gone and 0x40 takes its place, so that GetTextOffset places the lines
    // vertically.
    EXPECT_EQ(t->GetBakedStringBox()->GetAlignment(), 0x41);
    t->SetProperty<bool>("alignToFontMeshBounds", true);
    Frame();
    // With mesh bounds asked for, the box gets the component's code unchanged and does the
    // vertical part itself.
    EXPECT_EQ(t->GetBakedStringBox()->GetAlignment(), 5);
}

TEST_F(ComponentTextTest, ColoursAreModulatedByTheWorldColour)
{
    ComponentText* t = Text(screen, "t");
    t->SetProperty<Colour>("colour", Colour(128, 128, 128, 255));
    // The world colour follows the colour property in the update, and Modulate works with the
    // world colour.
    Frame();
    // Each channel is multiplied and divided by 255, without the fraction: 100 x 128 / 255 = 50.2
    // gives 50. Alpha goes the same way, and 40 x 255 / 255 stays 40.
    EXPECT_EQ(t->Modulate(Colour(255, 100, 0, 255)), Colour(128, 50, 0, 255));
    EXPECT_EQ(t->Modulate(Colour(10, 20, 30, 40)), Colour(5, 10, 15, 40));
    t->SetProperty<Colour>("colour", Colour(255, 255, 255, 255));
    Frame();
    EXPECT_EQ(t->Modulate(Colour(10, 20, 30, 40)), Colour(10, 20, 30, 40)) << "white passes them through";
}

TEST_F(ComponentTextTest, ColourisationModesAreExact)
{
    ComponentText* t = Text(screen, "t");
    // Unlike the alignment, these values have to match exactly. Another case or a trailing space
    // gives mode 0, which is also what an empty value gives.
    const std::pair<const char*, int> cases[] = {
        {"Colourise", 1}, {"StripTagsOnly", 2}, {"colourise", 0}, {"", 0}, {"Colourise ", 0}};
    for (const auto& [value, mode] : cases)
    {
        t->SetProperty<AsciiString>("colourisation", value);
        EXPECT_EQ(t->GetColourisationMode(), mode) << value;
    }
}

// ---- placement ------------------------------------------------------------------------------------------

TEST_F(ComponentTextTest, TheTextOffsetFollowsLineMetricsMarginsAndOrigin)
{
    // Three lines 20 apart (size 20, no extra spacing, no shrinking) in a text area 100 high.
    ComponentText* t = Text(screen, "t", "a\nc\ne", 20.0f, 200.0f, 100.0f);
    t->SetProperty<int>("maxLines", 3);
    t->SetProperty<int>("verticalSpacing", 0);
    const struct
    {
        const char* alignment;
        bool meshBounds;
        // Three lines of 20 take 60 of the 100: bottom leaves 100 - 60 = 40 above them and centre
        // half of that, 20. "left" names no vertical side and starts at 0, as top does. With mesh
        // bounds the box does this placing, so the offset is 0.
        float y;
    } cases[] = {
        {"bottomleft", false, 40.0f}, {"centreleft", false, 20.0f}, {"topleft", false, 0.0f},
        {"left", false, 0.0f},        {"bottomleft", true, 0.0f},   {"centreleft", true, 0.0f},
    };
    for (const auto& c : cases)
    {
        t->SetProperty<AsciiString>("alignment", c.alignment);
        t->SetProperty<bool>("alignToFontMeshBounds", c.meshBounds);
        Frame();
        ASSERT_NE(t->GetBakedStringBox(), nullptr);
        // The expected offsets hold only for three lines of height 20, so these are asserted
        // before the offset is compared.
        ASSERT_EQ(t->GetBakedStringBox()->GetLines().size(), 3u);
        ASSERT_EQ(t->GetBakedStringBox()->GetLineHeight(), 20);
        EXPECT_FLOAT_EQ(t->GetTextOffset().y, c.y) << c.alignment << " " << c.meshBounds;
        EXPECT_FLOAT_EQ(t->GetTextOffset().x, 0.0f);
    }

    t->SetProperty<AsciiString>("alignment", "bottomleft");
    t->SetProperty<bool>("alignToFontMeshBounds", false);
    // The left margin goes straight into x. The top and bottom margins both shrink the area, and
    // the top one also pushes the text down.
    t->SetProperty<int>("marginsLeft", 7);
    t->SetProperty<int>("marginsTop", 5);
    t->SetProperty<int>("marginsBottom", 15);
    Frame();
    // Area 80 high: 80 - 60 + 5.
    EXPECT_FLOAT_EQ(t->GetTextOffset().x, 7.0f);
    EXPECT_FLOAT_EQ(t->GetTextOffset().y, 25.0f);
}

TEST_F(ComponentTextTest, ARightToLeftTextAlignedLeftStartsAtTheRightUnlessItKeepsTheSideGiven)
{
    // "The best" in Arabic, as a shaped string table holds it (visual order): a paragraph of it reads from the
    // box's right edge; a label placed in the corner of a layout that is not mirrored stays on the left.
    ComponentText* t = Text(screen, "t", "\xEF\xBB\xA0\xEF\xBA\xB0\xEF\xBB\x94\xEF\xBB\xB7\xEF\xBA\x8D", 16.0f,
                            200.0f, 32.0f);
    t->SetProperty<AsciiString>("alignment", "centreleft");
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    // A reference into the present box. After the property change and the frame below, the lines
    // are fetched again through the component.
    const FancyBakedString& mirrored = *t->GetBakedStringBox()->GetLines()[0];
    const VellumRectangleT<s32> b = mirrored.GetMainText()->GetBounds();
    // The line moves by the space it leaves free in the box: one 60 wide would start at 200 - 60 =
    // 140. The absolute value makes the width independent of which bound is larger.
    EXPECT_EQ(mirrored.m_lineOffset.x, float(200 - std::abs(b.right - b.left)));
    t->SetProperty<bool>("followTextDirection", false);
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    // With the flag off, the line starts at 0 on the side that the alignment names, whatever
    // direction the text reads in.
    EXPECT_EQ(t->GetBakedStringBox()->GetLines()[0]->m_lineOffset.x, 0.0f);
}

TEST_F(ComponentTextTest, WithoutABoxTheLineMetricsAreThirty)
{
    ComponentText* t = Text(screen, "t", "Melon", 20.0f, 200.0f, 50.0f);
    // A radius rules out a box, so there are no real line metrics to ask and the fixed height of
    // 30 is used.
    t->SetProperty<float>("radius", 100.0f);
    // In an area 50 high, bottom gives 50 - 30 = 20 and centre gives (50 - 30) / 2 = 10. "textbox"
    // is placed like centre here.
    const std::pair<const char*, float> cases[] = {{"bottom", 20.0f}, {"centre", 10.0f}, {"textbox", 10.0f}};
    for (const auto& [alignment, y] : cases)
    {
        t->SetProperty<AsciiString>("alignment", alignment);
        EXPECT_FLOAT_EQ(t->GetTextOffset().y, y) << alignment;
    }
    t->SetProperty<AsciiString>("alignment", "top");
    // The origin in the middle shifts the text by half the component's size, -200 / 2 and -50 / 2.
    // Top adds nothing to y, so the shift is seen alone.
    t->SetProperty<bool>("originFromCenter", true);
    const Vector3 offset = t->GetTextOffset();
    EXPECT_FLOAT_EQ(offset.x, -100.0f);
    EXPECT_FLOAT_EQ(offset.y, -25.0f);
}

TEST_F(ComponentTextTest, PlacementHidesTextOutsideItsClippingParent)
{
    ComponentVisual* parent = Visual(screen, "parent");
    parent->SetProperty<float>("width", 100.0f);
    parent->SetProperty<float>("height", 100.0f);
    // The parent covers x from 50 to 150 on the screen. The child's positions below are relative
    // to it, so 50 has to be added to compare them.
    parent->SetPosition(Vector3(50.0f, 50.0f, 0.0f));
    ComponentText* t = Text(parent, "t", "Melon", 20.0f, 80.0f, 40.0f, 5.0f, 5.0f);
    t->SetProperty<float>("softShadowSize", 0.0f);
    Frame();
    EXPECT_TRUE(t->IsTextVisible());
    // The update has worked out the placement and cleared the mark. Moving the text below is
    // enough for the next update to do it again.
    EXPECT_FALSE(t->IsPlacementDirty());

    t->SetPosition(Vector3(150.0f, 5.0f, 0.0f)); // wholly outside the parent
    Frame();
    EXPECT_FALSE(t->IsTextVisible());

    t->SetPosition(Vector3(60.0f, 5.0f, 0.0f)); // partly inside
    Frame();
    // The text now covers x from 110 to 190 and the parent ends at 150. Any overlap keeps it
    // visible; cutting off the rest is not decided here.
    EXPECT_TRUE(t->IsTextVisible());
}

TEST_F(ComponentTextTest, TheBuilderMakesTextComponentsAndClonesKeepTheirLayout)
{
    ComponentText* t = Built();
    t->SetProperty<AsciiString>("alignment", "bottomright");
    Frame();
    // The clone takes over the parsed alignment and the layout values, but not the baked box, so
    // original and copy do not share one.
    ComponentText* copy = t->Clone()->Cast<ComponentText>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAlignmentFlags(), 10);
    EXPECT_STREQ(copy->GetBoxLayout().fontName.c_str(), kTextFont);
    EXPECT_EQ(copy->GetBakedStringBox(), nullptr) << "a clone builds its own";
    EXPECT_TRUE(copy->IsRebuildRequired());
    // The test made this copy itself and deletes it itself.
    Delete(copy);
}

TEST_F(ComponentTextTest, GradientColoursGoToTheBoxOpaqueAndTheWorldAlphaAfterwards)
{
    ComponentText* t = Text(screen, "t");
    // White keeps the gradient's colours as they are, so the alpha of 128 is the one thing the
    // world colour changes.
    t->SetProperty<Colour>("colour", Colour(255, 255, 255, 128));
    t->SetProperty<bool>("useGradient", true);
    t->SetProperty<Colour>("outsideColour", Colour(200, 100, 50, 77));
    t->SetProperty<Colour>("insideColour", Colour(10, 20, 30, 40));
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    ASSERT_FALSE(t->GetBakedStringBox()->GetLines().empty());
    const std::vector<GradientPoint>& points =
        t->GetBakedStringBox()->GetLines()[0]->GetMainText()->GetGradientPoints();
    // Points 0 and 1 are read below. The outside colour comes first and the inside colour second.
    ASSERT_GE(points.size(), 2u);
    // The properties' own alphas do not count (not 38 and 20): the gradient goes in opaque and then takes the
    // world alpha.
    EXPECT_EQ(points[0].colour, Colour(200, 100, 50, 128));
    EXPECT_EQ(points[1].colour, Colour(10, 20, 30, 128));
}

TEST_F(ComponentTextTest, ColourisedTextKnowsTheConfigurationsNamedColours)
{
    // A copy of the settings, taken while the manager still has them. The named colour goes into
    // the copy, and the manager receives it through Init.
    UIProjectSettings settings = ui->GetProjectSettings();
    settings.colourMappings["gold"] = Colour(255, 200, 0, 255);
    VellumTest::ResetUIManager();
    {
        ReportCapture quiet;
        ui->Init(settings, "~base");
    }
    // The new manager has none of the earlier set-up, so the draw layer, display size and default
    // font are given again before any text is made.
    ui->SetDefaultScreenDrawLayer(0);
    SetDisplaySize(480.0f, 320.0f);
    ui->SetDefaultFont(kTextFont);
    // A new screen is needed: the fixture's own was made under the manager as it was before the
    // reset and must not be used from here on.
    Component* page = Add(ui->GetRoot(), "page", "ComponentScreen");
    ComponentText* t = Text(page, "t");
    t->SetProperty<AsciiString>("colourisation", "Colourise");
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    ASSERT_NE(t->GetBakedStringBox()->GetColouriser(), nullptr);
    EXPECT_EQ(t->GetBakedStringBox()->GetColouriser()->GetNamedColour("gold"), Colour(255, 200, 0, 255));

    // "None" is not one of the two values that choose a mode, so it counts as mode 0 and the
    // rebuilt box has no colouriser.
    t->SetProperty<AsciiString>("colourisation", "None");
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    EXPECT_EQ(t->GetBakedStringBox()->GetColouriser(), nullptr);
}

TEST_F(ComponentTextTest, ConfinedTextShrinksUntilItsLinesFitTheHeight)
{
    // Three lines in 40 pixels: 3 x 12 + 2 x 1 spacing is the first size below 40.
    ComponentText* t = Text(screen, "t", "a\nb\nc", 20.0f, 200.0f, 40.0f);
    t->SetProperty<int>("maxLines", 3);
    // At size 13 the lines would take 3 x 13 + 2 = 41 of the 40 pixels; at 12 they take 38, and
    // the shrinking stops there.
    t->SetProperty<bool>("confineToHeight", true);
    Frame();
    ASSERT_NE(t->GetBakedStringBox(), nullptr);
    EXPECT_FLOAT_EQ(t->GetBakedStringBox()->GetFontSize(), 12.0f);
    // The text is made smaller until it fits; no line is dropped to save height.
    EXPECT_EQ(t->GetBakedStringBox()->GetLines().size(), 3u);

    t->SetProperty<bool>("confineToHeight", false);
    Frame();
    // The shrunken size belongs to the box alone. The component keeps the 20 it was given, so
    // turning the limit off brings the full size back.
    EXPECT_FLOAT_EQ(t->GetBakedStringBox()->GetFontSize(), 20.0f);
}
