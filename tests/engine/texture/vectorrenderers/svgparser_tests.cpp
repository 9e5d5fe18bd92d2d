// The SVG document parser: structure, shapes, styles and their precedence, use and defs, gradients, the
// reports of bad documents, and robustness against truncated, damaged and hostile files.
#include "engine/texture/vectorrenderers/svgparser.h"
#include "tests/engine/texture/vectorrenderers/recordingsink.h"
#include "tests/engine/texture/vectorrenderers/svgtestcorpus.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using namespace Vellum;
using namespace Vellum::VectorImageDOM;
using VectorImageTest::kSvgCorpus;
using VectorImageTest::RecordingSink;
using VellumTest::ReportCapture;

namespace
{
using Rect4 = VellumRectangleT<float>;

// Parses whole SVG texts and checks the resulting document tree, the reports and the drawing
// calls. Svg wraps a body in a root element, Parse builds the document, and Calls or Contexts
// renders it into a fresh RecordingSink. Tests on structure look at the children directly, while
// tests on style, use and defs look at what is drawn, because inheritance and references take
// effect there. The last tests push cut and randomly damaged texts through the same path and only
// require that parsing, bounds and rendering finish. A ReportCapture has to exist before Parse for
// its reports to be seen.
std::unique_ptr<Document> Parse(const std::string& text)
{
    return SVGParser::ParseSVGText(text.c_str(), u32(text.size()), "test.svg");
}

std::string Svg(const std::string& body, const std::string& rootAttributes = "")
{
    return "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\"" + rootAttributes + ">" + body + "</svg>";
}

// The calls of rendering the whole document.
std::vector<std::string> Calls(const Document& document)
{
    RecordingSink sink;
    document.Render(RenderContext(), sink);
    return sink.calls;
}

// The context of every drawn shape.
std::vector<RenderContext> Contexts(const Document& document)
{
    RecordingSink sink;
    document.Render(RenderContext(), sink);
    return sink.contexts;
}

// Gives null for a group without children.
const IRenderable* FirstChild(const GeometryGroup& group)
{
    return group.GetChildren().empty() ? nullptr : group.GetChildren()[0].Get();
}
} // namespace

TEST(SvgParser, OnlyAnSvgRootMakesADocument)
{
    // The root name is compared with case and with its prefix: "SVG" and "svg:svg" are refused
    // even though the latter is bound to the SVG namespace.
    for (const char* text : {"<SVG/>", "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"/>", "<html/>"})
    {
        ReportCapture capture;
        EXPECT_EQ(nullptr, Parse(text)) << text;
        EXPECT_TRUE(capture.HasMessage("ParseSVG error: Not an svg document!")) << text;
    }
    ReportCapture capture;
    // Text that is not XML and a null argument both give no document.
    EXPECT_EQ(nullptr, Parse("not xml at all <"));
    EXPECT_EQ(nullptr, SVGParser::ParseSVG(nullptr));

    std::unique_ptr<Document> document = Parse("<svg/>");
    ASSERT_NE(nullptr, document);
    // An empty root still carries defaults for stroke and stroke width, whereas its fill stays
    // unset.
    EXPECT_EQ(1.0f, document->GetStyle().strokeWidth.Get());
    EXPECT_EQ(u32(PT_NONE), document->GetStyle().stroke.Get().type);
    EXPECT_FALSE(document->GetStyle().fill.IsSet());
}

TEST(SvgParser, ViewBoxNeedsFourFiniteNumbers)
{
    struct Case
    {
        const char* viewBox;
        Rect4 stored;
    };
    // The attribute gives x, y, width and height, but edges are stored: "10 20, 100 50" becomes
    // right 10 + 100 = 110 and bottom 20 + 50 = 70. In "3e38 0 3e38 1" the four numbers are
    // finite, but the right edge would be 6e38, beyond a float, so the box stays zero. A bad
    // viewBox does not cost the document.
    const Case cases[] = {{"0 0 100 50", {0, 0, 100, 50}},
                          {"0,0,100,50", {0, 0, 100, 50}},
                          {"10 20, 100 50", {10, 20, 110, 70}},
                          {"0 0 100", {0, 0, 0, 0}},
                          {"3e38 0 3e38 1", {0, 0, 0, 0}},
                          {"nan 0 1 1", {0, 0, 0, 0}}};
    for (const Case& c : cases)
    {
        ReportCapture capture;
        std::unique_ptr<Document> document = Parse(Svg("", std::string(" viewBox=\"") + c.viewBox + "\""));
        ASSERT_NE(nullptr, document);
        EXPECT_EQ(c.stored, document->GetViewBox()) << c.viewBox;
    }
}

TEST(SvgParser, ShapesAreBuiltFromTheirAttributes)
{
    ReportCapture capture;
    // Seven of these eleven elements become children. The rect without a height, the circle of
    // radius 0, the ellipse without ry and the path with an empty d add nothing. The line of zero
    // length, the polygon without points and the path holding only a blank are kept.
    std::unique_ptr<Document> document = Parse(Svg(
        "<rect width=\"10px\" height=\"5%\"/>"
        "<rect width=\"10\"/>"
        "<circle r=\"0\"/><circle r=\"3\"/>"
        "<ellipse cx=\"5\" cy=\"6\" rx=\"2\" ry=\"1\"/><ellipse rx=\"2\"/>"
        "<line x1=\"1\" y1=\"2\" x2=\"1\" y2=\"2\"/>"
        "<polyline points=\"0,0 10,10 20\"/><polygon points=\"\"/>"
        "<path d=\"\"/><path d=\" \" id=\"spaces\"/>"));
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(0u, capture.Panics());
    const auto& children = document->GetChildren();
    ASSERT_EQ(7u, children.size());
    // A percent sign on a length is dropped without dividing: "5%" gives a height of 5, not 0.05
    // as a gradient coordinate would.
    EXPECT_EQ(Rect4(0, 0, 10, 5), static_cast<const Rect*>(children[0].Get())->rect);
    const Ellipse* circle = static_cast<const Ellipse*>(children[1].Get());
    EXPECT_TRUE(circle->IsType(RT_ELLIPSE));
    EXPECT_EQ(Vector2(3, 3), circle->radii);
    EXPECT_EQ(Vector2(0, 0), circle->centre);
    // The bounds are the centre plus and minus the radii: 5 ± 2 across and 6 ± 1 down.
    EXPECT_EQ(Rect4(3, 5, 7, 7), children[2].Get()->GetBounds());
    EXPECT_TRUE(children[3].Get()->IsType(RT_LINE));
    const Polyline* polyline = static_cast<const Polyline*>(children[4].Get());
    // The lone 20 at the end has no partner, so only two complete points remain.
    EXPECT_EQ(2u, polyline->points.size());
    EXPECT_EQ(Rect4(0, 0, 10, 10), polyline->GetBounds());
    EXPECT_TRUE(children[5].Get()->IsType(RT_POLYGON));
    EXPECT_TRUE(static_cast<const Polygon*>(children[5].Get())->points.empty());
    EXPECT_TRUE(children[6].Get()->IsType(RT_PATH));
    // The path with the blank d is also registered under its id, so a use could refer to it.
    EXPECT_FALSE(document->GetReference("spaces").IsNull());
}

TEST(SvgParser, NegativeSizesAreReportedAndSkipped)
{
    struct Case
    {
        const char* element;
        const char* message;
    };
    // Column 49 is where the element starts inside the text built by Svg. For circles and ellipses
    // the message says 'radius', whichever attribute was negative.
    const Case cases[] = {
        {"<rect width=\"-1\" height=\"5\"/>",
         "test.svg(1:49): Failed to parse SVG due to 'rect' element having a negative 'width' or 'height'"},
        {"<circle r=\"-2\"/>", "test.svg(1:49): Failed to parse SVG due to 'circle' element having a negative 'radius'"},
        {"<ellipse rx=\"1\" ry=\"-2\"/>",
         "test.svg(1:49): Failed to parse SVG due to 'ellipse' element having a negative 'radius'"},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        std::unique_ptr<Document> document = Parse(Svg(c.element));
        ASSERT_NE(nullptr, document);
        // Only the bad element is dropped; the document itself survives.
        EXPECT_TRUE(document->GetChildren().empty()) << c.element;
        EXPECT_TRUE(capture.HasMessage(c.message)) << c.element << "\n" << capture.Output() << capture.Error();
    }
}

TEST(SvgParser, NonFiniteAndHugeNumbersAreRefused)
{
    ReportCapture capture;
    // Nine elements give seven children. The second rect is dropped because its right edge would
    // be 6e38, beyond a float, and the circle with r="inf" is dropped too. A bad position alone,
    // as in the first rect or the second circle, only falls back to 0.
    std::unique_ptr<Document> document = Parse(Svg(
        "<rect x=\"nan\" y=\"1\" width=\"4\" height=\"4\"/>"
        "<rect x=\"3e38\" width=\"3e38\" height=\"1\"/>"
        "<circle r=\"inf\"/><circle cx=\"1e300\" r=\"1\"/>"
        "<line x1=\"NaN\" x2=\"5\"/>"
        "<polyline points=\"0 0 nan 1 5 5\"/>"
        "<path d=\"M 0 0 L nan 5\"/>"
        "<rect width=\"1\" height=\"1\" transform=\"scale(1e30) scale(1e30)\"/>"
        "<rect width=\"1e38\" height=\"1e38\"/>"));
    ASSERT_NE(nullptr, document);
    const auto& children = document->GetChildren();
    ASSERT_EQ(7u, children.size());
    EXPECT_EQ(Rect4(0, 1, 4, 5), children[0].Get()->GetBounds()) << "x keeps its default";
    EXPECT_EQ(Rect4(-1, -1, 1, 1), children[1].Get()->GetBounds()) << "r=inf adds nothing; cx=1e300 reads 0";
    EXPECT_EQ(Rect4(0, 0, 5, 0), children[2].Get()->GetBounds());
    // Reading stops at nan, so the point before it is kept and the valid pair after it is not.
    EXPECT_EQ(1u, static_cast<const Polyline*>(children[3].Get())->points.size());
    // The product of the two scales overflows, so the transform is left unset, but the rect is
    // still added.
    EXPECT_FALSE(children[5].Get()->GetStyle().transform.IsSet());
    EXPECT_EQ(Rect4(0, 0, 1e38f, 1e38f), document->GetBounds());
    EXPECT_GE(capture.Warnings(), 4u);
}

TEST(SvgParser, StylePrecedenceDependsOnTheElement)
{
    ReportCapture capture;
    // Style and attribute name different colours, so the drawn colour tells which one won. The
    // rect in defs has no fill of its own and therefore shows the one given on the use.
    std::unique_ptr<Document> document =
        Parse(Svg("<g style=\"fill:red\" fill=\"blue\"><rect width=\"1\" height=\"1\"/></g>"
                  "<rect width=\"1\" height=\"1\" style=\"fill:red\" fill=\"blue\"/>"
                  "<use xlink:href=\"#r\" style=\"fill:red\" fill=\"blue\"/>"
                  "<defs><rect id=\"r\" width=\"1\" height=\"1\"/></defs>",
                  " style=\"stroke:green\" stroke=\"black\""));
    ASSERT_NE(nullptr, document);
    const std::vector<RenderContext> contexts = Contexts(*document);
    // The three contexts come in document order: the rect in the group, the rect with its own
    // style, then the rect drawn through use. The one in defs is not drawn by itself.
    ASSERT_EQ(3u, contexts.size());
    EXPECT_EQ(Colour(0, 0, 255, 255), contexts[0].fill.colour) << "on g the attribute wins";
    EXPECT_EQ(Colour(255, 0, 0, 255), contexts[1].fill.colour) << "on a shape the style wins";
    EXPECT_EQ(Colour(0, 0, 255, 255), contexts[2].fill.colour) << "on use the attribute wins";
    EXPECT_EQ(Colour(0, 128, 0, 255), contexts[0].stroke.colour) << "on the root the style wins";
}

TEST(SvgParser, UsePlacesSharesAndFollowsForwardReferences)
{
    ReportCapture capture;
    std::unique_ptr<Document> document =
        Parse(Svg("<use xlink:href=\"#later\" x=\"5\" y=\"7\" transform=\"scale(2)\"/>"
                  "<use xlink:href=\"#missing\"/>"
                  "<use xlink:href=\"other.svg#x\"/>"
                  "<use/>"
                  "<rect id=\"later\" width=\"1\" height=\"1\"/>"
                  "<circle id=\"later\" r=\"4\"/>"));
    ASSERT_NE(nullptr, document);
    // This report comes from the use without an href.
    EXPECT_TRUE(capture.HasCondition("href == NULL"));
    // Column 136 is the start of the third use: 49 for the start of the body, plus 59 and 28
    // characters for the two uses before it.
    EXPECT_TRUE(capture.HasMessage("the 'xlink:href' attribute at 'line: 1, column: 136' seems to reference an "
                                   "external document. This is currently unsupported"));
    const std::vector<std::string> calls = Calls(*document);
    const std::vector<RenderContext> contexts = Contexts(*document);
    ASSERT_EQ(3u, contexts.size()) << "the used rect, the rect itself and the circle";
    // x and y act before the transform: the origin moves to (5,7) and scale(2) then takes it to
    // (10,14).
    EXPECT_EQ(10.0f, contexts[0].transform.TransformX(0, 0));
    EXPECT_EQ(14.0f, contexts[0].transform.TransformY(0, 0));
    // The first call belongs to the use. A rect here instead of an ellipse shows which of the two
    // elements named "later" was chosen. The bounds are in the shape's own coordinates, so the
    // placement does not show in them.
    EXPECT_EQ("BeginShape 0 0 1 1", calls[0]) << "the first element with an id keeps it";
    EXPECT_EQ(4u, document->GetChildren().size()) << "two uses, the rect and the circle: the external and the "
                                                     "empty use add nothing";
}

TEST(SvgParser, DefsAreDrawnOnlyThroughUse)
{
    ReportCapture capture;
    std::unique_ptr<Document> document =
        Parse(Svg("<defs id=\"d\"><rect id=\"r\" width=\"2\" height=\"2\"/>"
                  "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient></defs>"
                  "<use xlink:href=\"#d\"/>"
                  "<rect width=\"3\" height=\"3\" fill=\"url(#g)\"/>"
                  "<use xlink:href=\"#r\"/>"));
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(0u, capture.Reports().size());
    EXPECT_EQ((std::vector<std::string>{"BeginShape 0 0 3 3", "MoveTo 0 0", "LineTo 3 0", "LineTo 3 3", "LineTo 0 3",
                                        "ClosePath", "RenderShape", "BeginShape 0 0 2 2", "MoveTo 0 0", "LineTo 2 0",
                                        "LineTo 2 2", "LineTo 0 2", "ClosePath", "RenderShape"}),
              Calls(*document));
    const std::vector<RenderContext> contexts = Contexts(*document);
    ASSERT_NE(nullptr, contexts[0].fill.complex) << "gradients in defs are found by paint references";
    EXPECT_EQ(Colour(255, 0, 0, 255), contexts[0].fill.complex->stops[0].colour);
}

TEST(SvgParser, GradientsReadTheirAttributesAndStops)
{
    ReportCapture capture;
    // The last g draws nothing, but its fill refers to "rad", and resolving that paint is what
    // gives "rad" its inherited stops and units. Without the g the checks on them would fail.
    std::unique_ptr<Document> document = Parse(
        Svg("<linearGradient id=\"lin\" x2=\"50%\" y1=\"abc\" gradientUnits=\"USERSPACEONUSE\" spreadMethod=\"reflect\" "
            "gradientTransform=\"translate(1 2)\">"
            "<stop offset=\"0.25\" stop-opacity=\"0.5\" stop-color=\"blue\"/>"
            "<stop style=\"stop-color:red;stop-opacity:0.5\"/><other/></linearGradient>"
            "<radialGradient id=\"rad\" cx=\"0.3\" xlink:href=\"#lin\"/>"
            "<radialGradient id=\"ext\" xlink:href=\"file.svg#lin\"/>"
            "<linearGradient id=\"dup\"><stop offset=\"0\"/></linearGradient>"
            "<linearGradient id=\"dup\"><stop offset=\"1\"/><stop offset=\"1\"/></linearGradient>"
            "<linearGradient><stop/></linearGradient>"
            "<g fill=\"url(#rad)\" stroke=\"url(#dup)\"/>"));
    ASSERT_NE(nullptr, document);
    const ComplexPaintMethod* lin = document->GetComplexPaintMethod("lin");
    ASSERT_NE(nullptr, lin);
    // For a linear gradient, slots 0 to 2 hold x1, y1 and x2. A radial one keeps cx in slot 0, r
    // in slot 2 and fx in slot 3. Percentages are divided here, so x2="50%" is 0.5.
    EXPECT_EQ(0.0f, lin->geometry[0]);
    EXPECT_EQ(0.0f, lin->geometry[1]) << "abc reads 0";
    EXPECT_EQ(0.5f, lin->geometry[2]);
    EXPECT_EQ(u32(GU_USER_SPACE_ON_USE), lin->gradientUnits);
    EXPECT_EQ(u32(SM_REFLECT), lin->spreadMethod);
    EXPECT_EQ(Matrix32(1, 0, 0, 1, 1, 2), lin->gradientTransform);
    // The child named "other" is passed over, leaving the two stops.
    ASSERT_EQ(2u, lin->stops.size());
    EXPECT_EQ(0.25f, lin->stops[0].offset);
    EXPECT_EQ(Colour(0, 0, 255, 255), lin->stops[0].colour) << "the opacity before the colour is overwritten";
    EXPECT_EQ(-1.0e38f, lin->stops[1].offset) << "no offset given";
    EXPECT_EQ(Colour(255, 0, 0, 127), lin->stops[1].colour);

    const ComplexPaintMethod* rad = document->GetComplexPaintMethod("rad");
    ASSERT_NE(nullptr, rad);
    EXPECT_EQ(0.3f, rad->geometry[0]);
    EXPECT_EQ(0.3f, rad->geometry[3]) << "fx follows cx";
    // r was not given, so this is its default.
    EXPECT_EQ(0.5f, rad->geometry[2]);
    EXPECT_EQ(2u, rad->stops.size()) << "inherited through href when the paint was resolved";
    EXPECT_EQ(u32(GU_USER_SPACE_ON_USE), rad->gradientUnits);

    EXPECT_TRUE(capture.HasCondition("*attrib == '#'"));
    // The gradient with the external reference still exists, but its href stays empty.
    EXPECT_TRUE(document->GetComplexPaintMethod("ext")->href.IsEmpty());
    // The second "dup" has two stops and the first has one, so the count shows which was kept.
    // This is the opposite of shapes, where the first element with an id wins.
    EXPECT_EQ(2u, document->GetComplexPaintMethod("dup")->stops.size()) << "the later gradient replaces";
}

TEST(SvgParser, PaintsResolveBelowTheRootOnly)
{
    ReportCapture capture;
    std::unique_ptr<Document> document =
        Parse(Svg("<linearGradient id=\"g\"/><g fill=\"url(#g)\"><rect width=\"1\" height=\"1\"/></g>",
                  " fill=\"url(#g)\""));
    ASSERT_NE(nullptr, document);
    // The root and the group name the same gradient, but only the group's fill receives the
    // pointer; the root's keeps the id alone.
    EXPECT_EQ(nullptr, document->GetStyle().fill.Get().complex);
    // The gradient comes first in the text but is not a child, so the group is the first child and
    // the cast holds.
    const GeometryGroup* group = static_cast<const GeometryGroup*>(FirstChild(*document));
    EXPECT_EQ(document->GetComplexPaintMethod("g"), group->GetStyle().fill.Get().complex);
}

TEST(SvgParser, IgnoredElementsAndUnsupportedStructure)
{
    ReportCapture capture;
    // The rect inside metadata goes with its parent, and "svg:rect" is not taken for a rect,
    // because prefixed names do not match.
    std::unique_ptr<Document> document =
        Parse(Svg("<title>t</title><desc/><!-- c --><metadata><rect width=\"1\" height=\"1\"/></metadata>text"
                  "<text>hi</text><svg:rect width=\"1\" height=\"1\"/>"));
    ASSERT_NE(nullptr, document);
    // The empty report count has to be checked before the second document is parsed, since that
    // one reports into the same capture.
    EXPECT_EQ(0u, capture.Reports().size());
    EXPECT_TRUE(document->GetChildren().empty());

    std::unique_ptr<Document> nested =
        Parse(Svg("<symbol><rect width=\"1\" height=\"1\"/></symbol><svg><rect width=\"1\" height=\"1\"/></svg>"));
    ASSERT_NE(nullptr, nested);
    EXPECT_TRUE(nested->GetChildren().empty());
    EXPECT_TRUE(capture.HasMessage("Not implemented"));
    EXPECT_TRUE(capture.HasMessage("Didn't expect to find an SVG document within another SVG, this seems wrong"));
}

TEST(SvgParser, UseCyclesParseAndEveryWalkEnds)
{
    ReportCapture capture;
    // Three kinds of cycle are covered: two groups that use each other, a use that refers to
    // itself, and two gradients whose hrefs point at each other.
    std::unique_ptr<Document> document =
        Parse(Svg("<g id=\"a\" fill=\"url(#grad)\"><rect width=\"4\" height=\"4\"/><use xlink:href=\"#b\"/></g>"
                  "<g id=\"b\"><use xlink:href=\"#a\" x=\"1\"/></g>"
                  "<use id=\"self\" xlink:href=\"#self\"/>"
                  "<linearGradient id=\"grad\" xlink:href=\"#grad2\"/><linearGradient id=\"grad2\" "
                  "xlink:href=\"#grad\"/>"));
    ASSERT_NE(nullptr, document);
    // The rect is 4 wide, and b places a one unit to the right, which gives the right edge 5.
    // Another trip round the cycle would shift by one more and give 6, so this value also shows
    // where the walk is cut.
    EXPECT_EQ(Rect4(0, 0, 5, 4), document->GetBounds());
    EXPECT_FALSE(Calls(*document).empty());
    EXPECT_TRUE(capture.MessageContains("RenderWalk::Enter> Skipped part of a vector image"));
}

TEST(SvgParser, DeeplyNestedElementsAreCut)
{
    std::string body;
    // 600 levels exceed the nesting limit. The rect sits at the innermost level, so zero bounds
    // show that it was not reached, while the document itself is still returned.
    for (int i = 0; i < 600; ++i)
        body += "<g>";
    body += "<rect width=\"1\" height=\"1\"/>";
    for (int i = 0; i < 600; ++i)
        body += "</g>";
    ReportCapture capture;
    std::unique_ptr<Document> document = Parse(Svg(body));
    ASSERT_NE(nullptr, document);
    EXPECT_TRUE(IsZero(document->GetBounds()));
    EXPECT_TRUE(capture.MessageContains("elements nested deeper than"));
}

TEST(SvgParser, CorpusDocumentsParseCleanly)
{
    for (const auto& entry : kSvgCorpus)
    {
        ReportCapture capture;
        std::unique_ptr<Document> document = Parse(entry.text);
        ASSERT_NE(nullptr, document) << entry.name;
        EXPECT_EQ(0u, capture.Reports().size()) << entry.name << "\n" << capture.Output();
        // An absence of reports could also come from a document that drew nothing, so the view box
        // and the calls are checked as well.
        EXPECT_FALSE(IsZero(document->GetViewBox())) << entry.name;
        EXPECT_FALSE(Calls(*document).empty()) << entry.name;
    }
}

// Each damaged text must give no document or a usable one; bounds and rendering must finish. Run under
// AddressSanitizer, any out-of-bounds read or leak on the way fails the suite.
namespace
{
void ParseAndWalk(const std::string& text)
{
    std::unique_ptr<Document> document = Parse(text);
    if (document != nullptr)
    {
        // The bounds are thrown away: what matters is that the walk over the tree finishes.
        document->GetBounds();
        RecordingSink sink;
        document->Render(RenderContext(), sink);
    }
}
} // namespace

TEST(SvgParser, EveryTruncationGivesAnErrorOrADocument)
{
    ReportCapture capture;
    for (const char* name : {"path_arcs", "use_defs", "linear_gradient", "nested_groups_style"})
    {
        const auto* entry = std::find_if(std::begin(kSvgCorpus), std::end(kSvgCorpus),
                                         [name](const auto& e) { return std::strcmp(e.name, name) == 0; });
        // Stops here if a name is no longer in the corpus, before entry is dereferenced.
        ASSERT_NE(std::end(kSvgCorpus), entry);
        const std::string text = entry->text;
        // The range includes length 0, the empty text, and the full length, the undamaged
        // document.
        for (size_t length = 0; length <= text.size(); ++length)
        {
            ParseAndWalk(text.substr(0, length));
        }
    }
    // Truncations inside attribute values reach the value readers: cut the values, not the XML.
    const std::string attributes[] = {"M 8 32 A 24 24 0 0 1 56 32 Z", "translate(10, 20) rotate(45) scale(2 3)",
                                      "rgb(10%, 20, 30)", "fill:red;stroke:#00f;stroke-width:2", "0 0 10 20"};
    for (const std::string& value : attributes)
    {
        for (size_t length = 0; length <= value.size(); ++length)
        {
            const std::string cut = value.substr(0, length);
            // The same cut goes into every attribute, so each value reader also meets text written
            // for the others. The values contain no quotes, ampersands or angle brackets, so the
            // XML around them stays readable at every length.
            ParseAndWalk(Svg("<path d=\"" + cut + "\" transform=\"" + cut + "\" fill=\"" + cut + "\" style=\"" + cut +
                                 "\"/><rect width=\"5\" height=\"5\" stroke=\"" + cut + "\"/>",
                             " viewBox=\"" + cut + "\""));
        }
    }
}

TEST(SvgParser, RandomDamageGivesAnErrorOrADocument)
{
    // The seed is fixed and the standard defines the output of mt19937, so a failing round can be
    // repeated as long as the corpus and the order of the draws stay the same.
    std::mt19937 random(20261217);
    // Mostly characters with a meaning in XML, numbers or path data, plus a control byte and a
    // byte that does not occur in valid UTF-8.
    const char alphabet[] = "<>/=\"'#&;:,.-+eE0123456789 MmLlZzAaCcQqHhVv()%gurlnaxyid\x01\xff";
    ReportCapture capture;
    int documents = 0;
    for (int i = 0; i < 400; ++i)
    {
        std::string text = kSvgCorpus[random() % std::size(kSvgCorpus)].text;
        const int edits = 1 + int(random() % 6);
        // An edit can erase the last of the text, and the next one would then take a remainder by
        // zero, so the loop ends on empty text.
        for (int e = 0; e < edits && !text.empty(); ++e)
        {
            const size_t at = random() % text.size();
            switch (random() % 4)
            {
            case 0:
                // The 1 subtracted from the size leaves out the terminating zero of the array.
                text[at] = alphabet[random() % (sizeof(alphabet) - 1)];
                break;
            case 1:
                text.insert(at, 1, alphabet[random() % (sizeof(alphabet) - 1)]);
                break;
            case 2:
                // Removes one to eight characters; erase stops at the end of the text by itself.
                text.erase(at, 1 + random() % 8);
                break;
            default:
            {
                const size_t from = random() % text.size();
                // Copies a piece of up to 40 characters to another place, which can repeat or
                // break up tags. substr returns a separate string, so inserting into the text it
                // came from is fine.
                text.insert(at, text.substr(from, 1 + random() % 40));
                break;
            }
            }
        }
        std::unique_ptr<Document> document = Parse(text);
        if (document != nullptr)
        {
            ++documents;
            document->GetBounds();
            RecordingSink sink;
            document->Render(RenderContext(), sink);
        }
    }
    // At least 51 of the 400 rounds must give a document; otherwise the test would mostly exercise
    // the rejection of broken XML.
    EXPECT_GT(documents, 50) << documents << ": some damage leaves readable XML, so the SVG layer is exercised too";
}
