// Path recording and replay.
#include "engine/texture/vectorrenderers/vectorimagedom_pathdata.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cmath>

namespace Vellum::VectorImageDOM
{
// Records path commands into a byte list with a parallel list of floats, and measures each drawn
// segment as it arrives. A segment call first rejects non-finite values, then grows the bounds
// from the old current point, then appends, and only then moves the current point. Replay walks
// both lists in step, so the operand count appended for a command must equal the count Replay
// consumes for it.
bool PathData::AllFinite(const char* method, std::initializer_list<float> values) const
{
    for (const float v : values)
    {
        if (!std::isfinite(v))
        {
            DEBUG_WARNING("PathData::%s> Refused a segment with a coordinate that is not a finite number", method);
            return false;
        }
    }
    return true;
}

void PathData::Append(PathCommand command, std::initializer_list<float> operands)
{
    // MoveTo(1, 2) then LineTo(5, 2) leaves commands 0, 1 and coordinates 1, 2, 5, 2. No count is
    // stored with a command.
    m_commands.push_back(command);
    m_coordinates.insert(m_coordinates.end(), operands.begin(), operands.end());
}

void PathData::MoveTo(Vector2 point)
{
    if (!AllFinite("MoveTo", {point.x, point.y}))
    {
        return;
    }
    Append(PC_MOVE_TO, {point.x, point.y});
    // Bounds are left alone: a point counts only once a segment starts from it.
    m_current = point;
    m_subpathStart = point;
}

void PathData::LineTo(Vector2 point)
{
    if (!AllFinite("LineTo", {point.x, point.y}))
    {
        return;
    }
    // Must run before m_current changes, since the old current point is the segment's start.
    Grow(LineSegmentBounds(m_current, point));
    Append(PC_LINE_TO, {point.x, point.y});
    m_current = point;
}

void PathData::CubicTo(Vector2 control1, Vector2 control2, Vector2 end)
{
    if (!AllFinite("CubicTo", {control1.x, control1.y, control2.x, control2.y, end.x, end.y}))
    {
        return;
    }
    Grow(CubicBezierBounds(m_current, control1, control2, end));
    Append(PC_CUBIC_TO, {control1.x, control1.y, control2.x, control2.y, end.x, end.y});
    m_current = end;
}

void PathData::QuadTo(Vector2 control, Vector2 end)
{
    if (!AllFinite("QuadTo", {control.x, control.y, end.x, end.y}))
    {
        return;
    }
    Grow(QuadraticBezierBounds(m_current, control, end));
    Append(PC_QUAD_TO, {control.x, control.y, end.x, end.y});
    m_current = end;
}

void PathData::ArcTo(Vector2 radii, float rotation, bool largeArc, bool sweep, Vector2 end)
{
    if (!AllFinite("ArcTo", {radii.x, radii.y, rotation, end.x, end.y}))
    {
        return;
    }
    // Exact comparison, so a full turn has to be recorded as at least two arcs.
    if (end == m_current)
    {
        return; // SVG omits an arc that ends where it starts
    }
    Grow(EllipticalArcBounds(m_current, radii, rotation, largeArc, sweep, end));
    // The flags travel as floats to keep one coordinate list; Replay turns them back with a test
    // against 0.
    Append(PC_ARC_TO, {radii.x, radii.y, rotation, largeArc ? 1.0f : 0.0f, sweep ? 1.0f : 0.0f, end.x, end.y});
    m_current = end;
}

void PathData::ClosePath()
{
    // The bounds need no growth, because the closing line joins two points of segments already
    // measured.
    Append(PC_CLOSE_PATH, {});
    m_current = m_subpathStart;
}

void PathData::EndPath()
{
    // The current point stays, so a following LineTo continues from it.
    Append(PC_END_PATH, {});
}

void PathData::Replay(IPathSink& sink) const
{
    // This pointer and the loop below need both vectors unchanged, so sink must not be this same
    // object.
    const float* c = m_coordinates.data();
    size_t i = 0;
    const size_t count = m_coordinates.size();
    // True when n more floats remain; a command with too few ends the replay instead of reading
    // past the end.
    auto has = [&](size_t n) { return i + n <= count; };
    for (const u8 command : m_commands)
    {
        switch (command)
        {
        case PC_MOVE_TO:
            if (!has(2))
                return;
            sink.MoveTo(Vector2(c[i], c[i + 1]));
            i += 2;
            break;
        case PC_LINE_TO:
            if (!has(2))
                return;
            sink.LineTo(Vector2(c[i], c[i + 1]));
            i += 2;
            break;
        case PC_QUAD_TO:
            if (!has(4))
                return;
            sink.QuadTo(Vector2(c[i], c[i + 1]), Vector2(c[i + 2], c[i + 3]));
            i += 4;
            break;
        case PC_CUBIC_TO:
            if (!has(6))
                return;
            sink.CubicTo(Vector2(c[i], c[i + 1]), Vector2(c[i + 2], c[i + 3]), Vector2(c[i + 4], c[i + 5]));
            i += 6;
            break;
        case PC_ARC_TO:
            if (!has(7))
                return;
            sink.ArcTo(Vector2(c[i], c[i + 1]), c[i + 2], c[i + 3] != 0.0f, c[i + 4] != 0.0f,
                       Vector2(c[i + 5], c[i + 6]));
            i += 7;
            break;
        case PC_CLOSE_PATH:
            sink.ClosePath();
            break;
        case PC_END_PATH:
            sink.EndPath();
            break;
        default:
            break; // unknown bytes carry no operands
        }
    }
}
} // namespace Vellum::VectorImageDOM
