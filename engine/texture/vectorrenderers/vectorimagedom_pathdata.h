// The geometry of a vector image path: records path commands compactly, keeps exact bounds as segments
// arrive, and replays the commands into any path sink.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_pathsink.h"
#include "engine/texture/vectorrenderers/vectorimagedom_segmentbounds.h"

#include <vector>

namespace Vellum::VectorImageDOM
{
enum PathCommand : u8
{
    PC_MOVE_TO = 0,    // x, y
    PC_LINE_TO = 1,    // x, y
    PC_QUAD_TO = 2,    // control x, y; end x, y
    PC_CUBIC_TO = 3,   // control1 x, y; control2 x, y; end x, y
    PC_ARC_TO = 4,     // rx, ry, rotation (radians), largeArc (1 or 0), sweep (1 or 0), end x, y
    PC_CLOSE_PATH = 5, // no operands
    PC_END_PATH = 6,   // no operands
};

// Records path commands. A drawing command before any point starts at (0, 0); after ClosePath the current
// point is the start of the closed subpath. Non-finite points are refused with a warning and the command is
// dropped; an arc whose end equals the current point is dropped as SVG defines. The recorder only grows.
class PathData : public IPathSink
{
public:
    PathData() = default;

    void MoveTo(Vector2 point) override;
    void LineTo(Vector2 point) override;
    void CubicTo(Vector2 control1, Vector2 control2, Vector2 end) override;
    void QuadTo(Vector2 control, Vector2 end) override;
    void ArcTo(Vector2 radii, float rotation, bool largeArc, bool sweep, Vector2 end) override;
    void ClosePath() override;
    void EndPath() override;

    // Sends the recorded commands to sink, in order and with the recorded values.
    void Replay(IPathSink& sink) const;
    // The union of all recorded segments' bounds; zero while there are none (moves are not measured).
    VellumRectangleT<float> GetBounds() const { return m_bounds; }

    const std::vector<u8>& GetCommands() const { return m_commands; }
    const std::vector<float>& GetCoordinates() const { return m_coordinates; }
    Vector2 GetCurrentPoint() const { return m_current; }

private:
    bool AllFinite(const char* method, std::initializer_list<float> values) const;
    void Append(PathCommand command, std::initializer_list<float> operands);
    void Grow(const VellumRectangleT<float>& segment) { UniteBounds(m_bounds, segment); }

    std::vector<u8> m_commands;
    std::vector<float> m_coordinates;
    VellumRectangleT<float> m_bounds{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 m_current{0.0f, 0.0f};      // end of the last segment, (0, 0) before any point
    Vector2 m_subpathStart{0.0f, 0.0f}; // where ClosePath returns to
};
} // namespace Vellum::VectorImageDOM
