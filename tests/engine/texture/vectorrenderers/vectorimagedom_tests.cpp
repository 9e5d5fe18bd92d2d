// The vector image model: transforms, bounds of every node kind, rendering calls, style inheritance,
// references, gradient inheritance, ownership and the walks' defence against "use" cycles.
#include "engine/texture/vectorrenderers/vectorimagedom.h"
#include "tests/engine/texture/vectorrenderers/recordingsink.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using namespace Vellum::VectorImageDOM;
using VectorImageTest::RecordingSink;
using VellumTest::ReportCapture;

namespace
{
using Rect4 = VellumRectangleT<float>;

// Builds small vector image trees by hand, without the parser, and checks the bounds, sink calls,
// references and gradients they produce. Nodes are made with new and given their document, and the
// tests delete none of them, nor the gradients they register. Holding wraps a node in the
// reference that AddChild takes, AddRect puts a rectangle under a group or under the document
// itself, and Render returns the calls of one drawing. Tests that expect reports create their
// ReportCapture before the step that raises them.
RenderableReference Holding(IRenderable* node)
{
    return RenderableReference(node, false);
}

// The four values are left, top, right and bottom edges, not a width and height. The returned
// pointer lets a test set the style afterwards; it must not be deleted there.
Rect* AddRect(Document& document, GeometryGroup& parent, Rect4 r)
{
    Rect* rect = new Rect(document);
    rect->rect = r;
    parent.AddChild(Holding(rect));
    return rect;
}

// Draws with a default context into a new sink, so the result holds this one drawing. The recorded
// contexts are lost on return, so tests of colours or transforms keep a sink of their own.
std::vector<std::string> Render(const IRenderable& node)
{
    RecordingSink sink;
    node.Render(RenderContext(), sink);
    return sink.calls;
}
} // namespace

TEST(Matrix32, MultiplyTranslateScaleAndBounds)
{
    const Matrix32 translate(1, 0, 0, 1, 10, 0);
    const Matrix32 scale(2, 0, 0, 2, 0, 0);
    Matrix32 product;
    // The offset 10 is doubled to 20 because the scale acts on the moved point; in the other order
    // it would stay 10.
    translate.Multiply(scale, product); // translate first, then scale
    EXPECT_EQ(Matrix32(2, 0, 0, 2, 20, 0), product);

    Matrix32 m = Matrix32::Identity();
    m.Translate(1, 2);
    // Each call acts after what the matrix already does, so the earlier offset 1, 2 is scaled to
    // 3, 8.
    m.Scale(3, 4);
    EXPECT_EQ(Matrix32(3, 0, 0, 4, 3, 8), m);

    const Matrix32 rotate(0, 1, -1, 0, 0, 0); // 90 degrees about the origin
    // A point x, y goes to -y, x, so the corner 10, 20 lands on -20, 10. The result has its edges
    // sorted again, with left below right.
    EXPECT_EQ(Rect4(-20, 0, 0, 10), rotate.TransformBounds(Rect4(0, 0, 10, 20)));
}

TEST(VectorImageDom, GroupAndDocumentBounds)
{
    Document empty;
    EXPECT_TRUE(IsZero(empty.GetBounds()));

    Document document;
    GeometryGroup* group = new GeometryGroup(document);
    document.AddChild(Holding(group));
    EXPECT_TRUE(IsZero(group->GetBounds()));
    new Path(document); // moves only: zero bounds, skipped by the union
    AddRect(document, *group, Rect4(-10, -10, 0, 0));
    AddRect(document, *group, Rect4(5, 0, 20, 5));
    // The union takes the smallest left and top and the largest right and bottom; the gap between
    // the rectangles does not matter. A group keeps negative edges, unlike the document below.
    EXPECT_EQ(Rect4(-10, -10, 20, 5), group->GetBounds());
    EXPECT_EQ(Rect4(0, 0, 20, 5), document.GetBounds()) << "left and top raised to 0";

    // The view box is given as position and size, while bounds are edges: 10 + 100 = 110 and 20 +
    // 50 = 70. Once set, it takes the place of the children's union.
    document.SetViewBox(10, 20, 100, 50);
    EXPECT_EQ(Rect4(10, 20, 110, 70), document.GetBounds());
}

TEST(VectorImageDom, TransformedBoundsUseOnlyTheNodesOwnTransform)
{
    Document document;
    Rect* rect = AddRect(document, document, Rect4(0, 0, 10, 20));
    EXPECT_EQ(rect->GetBounds(), rect->GetTransformedBounds());
    // After the quarter turn GetBounds must still answer in the node's own space;
    // GetTransformedBounds alone applies the matrix.
    rect->GetStyle().transform.Set(Matrix32(0, 1, -1, 0, 0, 0));
    EXPECT_EQ(Rect4(-20, 0, 0, 10), rect->GetTransformedBounds());
    EXPECT_EQ(Rect4(0, 0, 10, 20), rect->GetBounds());
}

TEST(VectorImageDom, ShapesDescribeThemselvesToTheSink)
{
    Document document;
    Rect* square = new Rect(document);
    square->rect = Rect4(0, 0, 10, 4);
    square->cornerRadii = Vector2(5, 0);
    EXPECT_EQ((std::vector<std::string>{"BeginShape 0 0 10 4", "MoveTo 0 0", "LineTo 10 0", "LineTo 10 4",
                                        "LineTo 0 4", "ClosePath", "RenderShape"}),
              Render(*square))
        << "one zero radius gives square corners";

    Rect* rounded = new Rect(document);
    rounded->rect = Rect4(0, 0, 10, 4);
    // Half of 10 by 4 is 5 by 2, so the radius 8 becomes 5 and 1 stays. The corners then use up
    // the whole width, which is why the horizontal lines, such as "LineTo 5 0" after an arc ending
    // at 5 0, have no length.
    rounded->cornerRadii = Vector2(8, 1);
    EXPECT_EQ((std::vector<std::string>{"BeginShape 0 0 10 4", "MoveTo 0 1", "ArcTo 5 1 0 0 1 5 0", "LineTo 5 0",
                                        "ArcTo 5 1 0 0 1 10 1", "LineTo 10 3", "ArcTo 5 1 0 0 1 5 4", "LineTo 5 4",
                                        "ArcTo 5 1 0 0 1 0 3", "ClosePath", "RenderShape"}),
              Render(*rounded))
        << "radii limited to half the size";

    Ellipse* flat = new Ellipse(document);
    flat->centre = Vector2(5, 5);
    // With one radius zero nothing is drawn, yet the bounds still span 5 - 3 to 5 + 3 across.
    flat->radii = Vector2(3, 0);
    EXPECT_TRUE(Render(*flat).empty());
    EXPECT_EQ(Rect4(2, 5, 8, 5), flat->GetBounds());
    flat->radii = Vector2(3, 2);
    EXPECT_EQ((std::vector<std::string>{"DrawEllipse 5 5 3 2", "RenderShape"}), Render(*flat));

    Polyline* single = new Polyline(document);
    single->points = {Vector2(3, 4)};
    // The points were written straight into the member, so the bounds are refreshed by hand before
    // they are read. One point makes no line and draws nothing, but it still has a position.
    single->UpdateBounds();
    EXPECT_TRUE(Render(*single).empty());
    EXPECT_EQ(Rect4(3, 4, 3, 4), single->GetBounds());

    Polygon* triangle = new Polygon(document);
    triangle->points = {Vector2(0, 0), Vector2(4, 0), Vector2(0, 3)};
    triangle->UpdateBounds();
    EXPECT_EQ((std::vector<std::string>{"BeginShape 0 0 4 3", "MoveTo 0 0", "LineTo 4 0", "LineTo 0 3", "ClosePath",
                                        "RenderShape"}),
              Render(*triangle));

    Path* moves = new Path(document);
    // A path of moves alone is still sent to the sink, with zero bounds although its point is 1 1,
    // and it ends with EndPath because nothing closed it.
    moves->data.MoveTo(Vector2(1, 1));
    EXPECT_EQ((std::vector<std::string>{"BeginShape 0 0 0 0", "MoveTo 1 1", "EndPath", "RenderShape"}),
              Render(*moves));
}

TEST(VectorImageDom, LinesAreStrokedUnlessTheySayOtherwise)
{
    Document document;
    Line* line = new Line(document);
    line->start = Vector2(0, 0);
    line->end = Vector2(10, 0);
    RenderContext noStroke;
    // The inherited stroke is switched off but carries a colour, so the test can tell whether the
    // line replaces the type alone or the whole paint.
    noStroke.stroke.type = PT_NONE;
    noStroke.stroke.colour = Colour(1, 2, 3, 255);

    RecordingSink sink;
    line->Render(noStroke, sink);
    ASSERT_EQ(1u, sink.contexts.size());
    EXPECT_EQ(u32(PT_COLOUR), sink.contexts[0].stroke.type);
    EXPECT_EQ(Colour(1, 2, 3, 255), sink.contexts[0].stroke.colour) << "the inherited colour stays";
    EXPECT_EQ(u32(PT_NONE), sink.contexts[0].fill.type);

    PaintMethod none;
    none.type = PT_NONE;
    // An explicit "none" on the line itself must win over the line's habit of turning its stroke
    // on.
    line->GetStyle().stroke.Set(none);
    // The type is left at its default, which the check on own.contexts expects to be PT_COLOUR.
    PaintMethod red;
    red.colour = Colour(255, 0, 0, 255);
    line->GetStyle().fill.Set(red);
    // A second sink, so that contexts[0] comes from this drawing and not from the first.
    RecordingSink own;
    line->Render(noStroke, own);
    EXPECT_EQ(u32(PT_NONE), own.contexts[0].stroke.type);
    EXPECT_EQ(u32(PT_COLOUR), own.contexts[0].fill.type) << "the line's own fill is honoured";
}

TEST(VectorImageDom, ChildTransformsActBeforeTheirParents)
{
    Document document;
    GeometryGroup* group = new GeometryGroup(document);
    group->GetStyle().transform.Set(Matrix32(2, 0, 0, 2, 0, 0));
    document.AddChild(Holding(group));
    Rect* rect = AddRect(document, *group, Rect4(0, 0, 1, 1));
    rect->GetStyle().transform.Set(Matrix32(1, 0, 0, 1, 10, 0));
    PaintMethod green;
    green.colour = Colour(0, 255, 0, 255);
    group->GetStyle().fill.Set(green);

    RecordingSink sink;
    document.Render(RenderContext(), sink);
    ASSERT_EQ(1u, sink.contexts.size());
    const Matrix32& m = sink.contexts[0].transform;
    // The rectangle's own move comes first: 3 + 10 = 13, doubled to 26. With the group's scale
    // first the result would be 16.
    EXPECT_EQ(2.0f * (3.0f + 10.0f), m.TransformX(3, 0));
    EXPECT_EQ(Colour(0, 255, 0, 255), sink.contexts[0].fill.colour) << "inherited from the group";
}

TEST(VectorImageDom, ReferencesFollowTheirAuthority)
{
    Document document;
    // Asking for an id that has no definition yet creates an entry to be filled later, which is
    // what lets a use come before its target.
    RenderableReference& entry = document.GetReference("later");
    EXPECT_TRUE(entry.IsAuthorative());
    std::vector<RenderableReference> copies;
    for (int i = 0; i < 100; ++i)
    {
        copies.push_back(document.GetReference("later")); // reallocations copy and re-derive
    }
    Rect* first = new Rect(document);
    Rect* second = new Rect(document);
    // All the copies were taken while the id had no target, so they can find it now only by
    // looking through the document's entry.
    document.SetReference("later", first);
    document.SetReference("later", second);
    for (const RenderableReference& copy : copies)
    {
        EXPECT_EQ(first, copy.Get()) << "the first definition wins";
    }
    const RenderableReference snapshot(first, false);
    // The copy of a reference made with false reports itself authoritative and still yields the
    // node.
    const RenderableReference copy = snapshot;
    EXPECT_TRUE(copy.IsAuthorative());
    EXPECT_EQ(first, copy.Get());
}

TEST(VectorImageDom, UseDrawsItsTargetOrWarns)
{
    Document document;
    Use* use = new Use(document);
    document.AddChild(Holding(use));
    {
        ReportCapture capture;
        // A use with no target has zero bounds and draws nothing; it warns instead of failing.
        EXPECT_TRUE(IsZero(use->GetBounds()));
        EXPECT_TRUE(Render(document).empty());
        EXPECT_TRUE(capture.HasMessage("VectorImageDOM::Use doesn't point to a renderable!"));
    }
    Rect* rect = new Rect(document);
    rect->rect = Rect4(1, 2, 3, 4);
    use->target.SetTarget(rect);
    use->GetStyle().transform.Set(Matrix32(1, 0, 0, 1, 5, 0));
    EXPECT_EQ(Rect4(1, 2, 3, 4), use->GetBounds());
    // The use's own move of 5 shows up here and not in its GetBounds: 1 + 5 = 6 and 3 + 5 = 8.
    EXPECT_EQ(Rect4(6, 2, 8, 4), document.GetBounds());
}

TEST(VectorImageDom, UseCyclesEndEveryWalk)
{
    Document document;
    GeometryGroup* a = new GeometryGroup(document);
    GeometryGroup* b = new GeometryGroup(document);
    document.AddChild(Holding(a));
    a->AddChild(Holding(b));
    AddRect(document, *a, Rect4(0, 0, 5, 5));
    // The reference is taken before "a" is defined; SetReference on the next line closes the loop.
    b->AddChild(document.GetReference("a")); // b uses its own parent
    document.SetReference("a", a);
    Use* self = new Use(document);
    // The shortest loop: a use whose target is itself.
    self->target = document.GetReference("self");
    document.SetReference("self", self);
    document.AddChild(Holding(self));

    ReportCapture capture;
    // Bounds and drawing are separate walks, and each has to end by itself. The rectangle beside
    // the loop must still count in full.
    EXPECT_EQ(Rect4(0, 0, 5, 5), document.GetBounds());
    const std::vector<std::string> calls = Render(document);
    EXPECT_EQ(1, std::count(calls.begin(), calls.end(), "BeginShape 0 0 5 5"))
        << "drawn once: b's use of a, an ancestor being walked, is refused";
    EXPECT_GE(capture.Warnings(), 1u);
    EXPECT_TRUE(capture.MessageContains("RenderWalk::Enter> Skipped part of a vector image"));
}

TEST(VectorImageDom, DeepAndExplodingUseChainsAreCut)
{
    ReportCapture capture;
    // A chain of 5000 groups each using the next: far deeper than any stack should go.
    Document deep;
    // Starts at the document, so the first group becomes its child and each later group hangs
    // under the one before.
    GeometryGroup* previous = &deep;
    for (int i = 0; i < 5000; ++i)
    {
        GeometryGroup* group = new GeometryGroup(deep);
        previous->AddChild(Holding(group));
        previous = group;
    }
    AddRect(deep, *previous, Rect4(0, 0, 1, 1));
    // The rectangle sits below all 5000 groups and the walk stops before reaching it, so there are
    // neither bounds nor calls.
    EXPECT_TRUE(IsZero(deep.GetBounds()));
    EXPECT_TRUE(Render(deep).empty());

    // 40 levels each using the level below twice: 2^40 paths through a small document.
    Document wide;
    GeometryGroup* level = new GeometryGroup(wide);
    AddRect(wide, *level, Rect4(0, 0, 1, 1));
    for (int i = 0; i < 40; ++i)
    {
        GeometryGroup* next = new GeometryGroup(wide);
        // Adding the same level twice doubles the ways down to the rectangle at each step while
        // adding one group.
        next->AddChild(Holding(level));
        next->AddChild(Holding(level));
        level = next;
    }
    wide.AddChild(Holding(level));
    RecordingSink sink;
    // Passed in by the test so that it can be asked afterwards whether it was cut.
    RenderWalk walk;
    wide.Render(RenderContext(), sink, walk);
    EXPECT_TRUE(walk.WasCut());
    // A square-cornered rectangle makes seven calls, from BeginShape to RenderShape, so eight per
    // visit leaves a little room.
    EXPECT_LE(sink.calls.size(), size_t(RenderWalk::kMaxVisits) * 8);
    // The cut costs nothing here, because each path leads to the same rectangle and the first one
    // found already gives the full bounds.
    EXPECT_EQ(Rect4(0, 0, 1, 1), wide.GetBounds());
}

TEST(VectorImageDom, GradientsInheritThroughHrefChains)
{
    Document document;
    ComplexPaintMethod* base = new ComplexPaintMethod();
    base->stops = {{0.0f, Colour::Red}, {1.0f, Colour::Blue}};
    base->spreadMethod = SM_REFLECT;
    ComplexPaintMethod* middle = new ComplexPaintMethod();
    middle->href = "base";
    middle->gradientUnits = GU_USER_SPACE_ON_USE;
    ComplexPaintMethod* top = new ComplexPaintMethod();
    top->href = "middle";
    // One stop of its own is enough to keep the two stops of the base out; stops are taken over as
    // a whole list and not merged.
    top->stops = {{0.5f, Colour::Green}};
    document.SetComplexPaintMethod("base", base);
    document.SetComplexPaintMethod("middle", middle);
    document.SetComplexPaintMethod("top", top);

    PaintMethod paint;
    paint.type = PT_COMPLEX;
    paint.complexId = "top";
    // Finds the gradient by its id and follows its href chain. The units come from middle, one
    // step away, and the spread from base, two steps away.
    paint.Resolve(document);
    ASSERT_EQ(top, paint.complex);
    EXPECT_EQ(1u, top->stops.size()) << "own stops are kept";
    EXPECT_EQ(u32(GU_USER_SPACE_ON_USE), top->gradientUnits);
    EXPECT_EQ(u32(SM_REFLECT), top->spreadMethod);
    EXPECT_EQ(2u, middle->stops.size());
    // The href is cleared once resolved, and middle has been filled in on the way.
    EXPECT_TRUE(top->href.IsEmpty());

    ComplexPaintMethod* loopA = new ComplexPaintMethod();
    ComplexPaintMethod* loopB = new ComplexPaintMethod();
    loopA->href = "loopB";
    loopB->href = "loopA";
    document.SetComplexPaintMethod("loopA", loopA);
    document.SetComplexPaintMethod("loopB", loopB);
    // The call has to return although each gradient names the other. Neither sets units or spread,
    // so both checks expect the defaults.
    loopA->ResolveHref(document);
    EXPECT_EQ(u32(GU_OBJECT_BOUNDING_BOX), loopA->gradientUnits);
    EXPECT_EQ(u32(SM_PAD), loopB->spreadMethod);

    PaintMethod missing;
    missing.type = PT_COMPLEX;
    missing.complexId = "nothing";
    missing.Resolve(document);
    // An unknown id leaves a null pointer, so code that uses a resolved paint has to check it.
    EXPECT_EQ(nullptr, missing.complex);
}

TEST(VectorImageDom, ReplacedGradientsStayOwnedByTheDocument)
{
    // Run under AddressSanitizer, a leak or a double delete here fails the suite.
    Document document;
    ComplexPaintMethod* first = new ComplexPaintMethod();
    ComplexPaintMethod* second = new ComplexPaintMethod();
    document.SetComplexPaintMethod("g", first);
    document.SetComplexPaintMethod("g", second);
    // Setting the same gradient again must not release the one being stored.
    document.SetComplexPaintMethod("g", second);
    // The first gradient was replaced under "g" above but is registered again here, so replacing
    // it must not have deleted it.
    document.SetComplexPaintMethod("alias", first);
    EXPECT_EQ(second, document.GetComplexPaintMethod("g"));
    EXPECT_EQ(first, document.GetComplexPaintMethod("alias"));
    EXPECT_EQ(nullptr, document.GetComplexPaintMethod("none"));
}

TEST(VectorImageDom, UnsetOptionalReportsAndGivesItsConstructionValue)
{
    Style style;
    ReportCapture capture;
    // Each read of an unset value raises one assertion and still returns, so the two reads give
    // the count of 2 below.
    EXPECT_EQ(0.0f, style.strokeWidth.Get());
    EXPECT_EQ(1.0f, style.fillOpacity.Get());
    EXPECT_EQ(2u, capture.Assertions());
    // Compared with the text of the asserted expression, so rewording that expression breaks this
    // check.
    EXPECT_TRUE(capture.HasCondition("isSet == true"));
}

TEST(VectorImageDom, ChildOfAnotherDocumentIsReportedAndKept)
{
    Document mine;
    Document other;
    Rect* foreign = new Rect(other);
    ReportCapture capture;
    mine.AddChild(Holding(foreign));
    // The report does not stop the call: the child is added all the same, as the size below shows.
    // The condition lets a null renderable through, so an unresolved reference may be added
    // without a report.
    EXPECT_TRUE(capture.HasCondition("renderable == NULL || &renderable->GetDocument() == &GetDocument()"));
    EXPECT_EQ(1u, mine.GetChildren().size());
}
