// A render sink for the vector image tests that writes each call as one line of text ("LineTo 20 5"), so
// tests compare whole call sequences with a table.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom.h"

#include <cstdio>
#include <string>
#include <vector>

namespace VectorImageTest
{
// Turns the drawing calls that a document makes into text lines, with coordinates formatted
// through Number and Point. RecordingSink appends to calls in order of arrival, so a test can
// compare the whole vector at once. BeginShape and DrawEllipse also store a copy of the render
// context, so contexts gains one entry per shape while calls gains several lines for a shape drawn
// as a path. Nothing here clears either vector, so a sink reused for a second rendering would mix
// both.
inline std::string Number(float v)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 20.0f becomes "20" and 0.1f
    // becomes "0.1". Values that differ only beyond the sixth digit compare equal.
    std::snprintf(text, sizeof(text), "%g", double(v));
    return text;
}

inline std::string Point(Vector2 p)
{
    return Number(p.x) + " " + Number(p.y);
}

class RecordingSink final : public Vellum::VectorImageDOM::IRenderSink
{
public:
    void MoveTo(Vector2 p) override { calls.push_back("MoveTo " + Point(p)); }
    void LineTo(Vector2 p) override { calls.push_back("LineTo " + Point(p)); }
    void CubicTo(Vector2 c1, Vector2 c2, Vector2 e) override
    {
        calls.push_back("CubicTo " + Point(c1) + " " + Point(c2) + " " + Point(e));
    }
    void QuadTo(Vector2 c, Vector2 e) override { calls.push_back("QuadTo " + Point(c) + " " + Point(e)); }
    void ArcTo(Vector2 radii, float rotation, bool largeArc, bool sweep, Vector2 e) override
    {
        // The two flags become 1 or 0, as in SVG path data.
        calls.push_back("ArcTo " + Point(radii) + " " + Number(rotation) + " " + (largeArc ? "1" : "0") + " " +
                        (sweep ? "1" : "0") + " " + Point(e));
    }
    void ClosePath() override { calls.push_back("ClosePath"); }
    void EndPath() override { calls.push_back("EndPath"); }
    void BeginShape(const Vellum::VectorImageDOM::RenderContext& context, VellumRectangleT<float> bounds) override
    {
        contexts.push_back(context);
        calls.push_back("BeginShape " + Number(bounds.left) + " " + Number(bounds.top) + " " +
                        Number(bounds.right) + " " + Number(bounds.bottom));
    }
    void RenderShape() override { calls.push_back("RenderShape"); }
    void DrawEllipse(const Vellum::VectorImageDOM::RenderContext& context, float cx, float cy, float rx,
                     float ry) override
    {
        contexts.push_back(context);
        calls.push_back("DrawEllipse " + Number(cx) + " " + Number(cy) + " " + Number(rx) + " " + Number(ry));
    }

    std::vector<std::string> calls;
    // The context of every shape, in drawing order.
    std::vector<Vellum::VectorImageDOM::RenderContext> contexts;
};
} // namespace VectorImageTest
