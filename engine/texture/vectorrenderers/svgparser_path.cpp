// The SVG path data reader: "d" attribute commands to path sink calls.
#include "engine/debug/debugreport.h"
#include "engine/texture/fileformats/svgparser/svgpathtokenizer.h"
#include "engine/texture/vectorrenderers/svgparser.h"

#include <cfloat>
#include <cmath>

namespace Vellum::SVGParser
{
namespace
{
// Reads the parameters of one command; the first is the number the tokenizer already holds.
class PathParameters
{
public:
    PathParameters(SVGPathTokenizer& tokenizer, char command) : m_tokenizer(tokenizer), m_command(command) {}

    // The tokenizer has already consumed this number, so calling parse_path here instead would
    // skip it and shift every later parameter by one.
    float First() { return Check(m_tokenizer.LastNumber()); }
    // Each call advances through the text, so callers store every result in its own statement. C++
    // leaves the evaluation order of function arguments open, and reading inside a call could swap
    // x and y.
    float Next() { return Check(m_tokenizer.parse_path(m_command)); }
    bool Finite() const { return m_finite; }

private:
    float Check(double value)
    {
        // The negated <= also catches NaN, for which the comparison is false, along with
        // infinities and doubles such as 1e39 that exceed the float range. The test must come
        // before the cast, which is undefined for an out-of-range value.
        if (!(std::fabs(value) <= double(FLT_MAX)))
        {
            // Stays false even if later numbers are good, so one test after the last parameter
            // covers the whole command. The 0 returned here is a filler that must not reach the
            // sink.
            m_finite = false;
            return 0.0f;
        }
        return float(value);
    }

    SVGPathTokenizer& m_tokenizer;
    char m_command;
    bool m_finite = true;
};
} // namespace

void ParsePathData(const char* text, VectorImageDOM::IPathSink& sink, int line, int column)
{
    SVGPathTokenizer tokenizer;
    tokenizer.SetPath(text);
    Vector2 current(0.0f, 0.0f);
    Vector2 subpathStart(0.0f, 0.0f);
    while (tokenizer.next())
    {
        const char command = tokenizer.LastCommand();
        const bool relative = command >= 'a' && command <= 'z';
        // Fixed before the command moves current. It is zero for uppercase commands, so the cases
        // below add it unconditionally; because current starts at (0, 0), a leading m acts like M.
        const Vector2 origin = relative ? current : Vector2(0.0f, 0.0f);
        PathParameters in(tokenizer, command);
        switch (command)
        {
        case 'M':
        case 'm':
        case 'L':
        case 'l':
        {
            const float x = in.First();
            const float y = in.Next();
            // This break leaves only the switch. The same test after it then ends the parse, with
            // nothing sent for this command and current unchanged.
            if (!in.Finite())
                break;
            current = Vector2(x, y) + origin;
            if (command == 'M' || command == 'm')
            {
                sink.MoveTo(current);
                subpathStart = current;
            }
            else
            {
                sink.LineTo(current);
            }
            break;
        }
        case 'H':
        case 'h':
        {
            const float x = in.First();
            if (!in.Finite())
                break;
            // Only x changes: from (10, 20), h 5 gives (15, 20) and H 5 gives (5, 20).
            current.x = x + origin.x;
            sink.LineTo(current);
            break;
        }
        case 'V':
        case 'v':
        {
            const float y = in.First();
            if (!in.Finite())
                break;
            current.y = y + origin.y;
            sink.LineTo(current);
            break;
        }
        case 'C':
        case 'c':
        {
            const float x1 = in.First();
            const float y1 = in.Next();
            const float x2 = in.Next();
            const float y2 = in.Next();
            const float x = in.Next();
            const float y = in.Next();
            if (!in.Finite())
                break;
            const Vector2 end = Vector2(x, y) + origin;
            // Both control points and the end are offset from the point before the command, not
            // from each other. At (10, 10), c 1 2 3 4 5 6 gives controls (11, 12) and (13, 14) and
            // end (15, 16).
            sink.CubicTo(Vector2(x1, y1) + origin, Vector2(x2, y2) + origin, end);
            current = end;
            break;
        }
        case 'Q':
        case 'q':
        {
            const float x1 = in.First();
            const float y1 = in.Next();
            const float x = in.Next();
            const float y = in.Next();
            if (!in.Finite())
                break;
            const Vector2 end = Vector2(x, y) + origin;
            sink.QuadTo(Vector2(x1, y1) + origin, end);
            current = end;
            break;
        }
        case 'A':
        case 'a':
        {
            const float rx = in.First();
            const float ry = in.Next();
            const float rotation = in.Next();
            const float largeArc = in.Next();
            const float sweep = in.Next();
            const float x = in.Next();
            const float y = in.Next();
            if (!in.Finite())
                break;
            const Vector2 end = Vector2(x, y) + origin;
            // Only the end point takes origin, since radii and rotation are not positions. Degrees
            // become radians (90 gives about 1.571), and any nonzero flag counts as true.
            sink.ArcTo(Vector2(rx, ry), rotation * 3.1415927f / 180.0f, largeArc != 0.0f, sweep != 0.0f, end);
            current = end;
            break;
        }
        case 'Z':
        case 'z':
            sink.ClosePath();
            current = subpathStart; // SVG: the next subpath starts where the closed one began
            break;
        case 'S':
        case 's':
            DEBUG_PANIC("The 'S' command for path's is not currently supported for SVG 'path' elements (line: %i, "
                        "col: %i)",
                        line, column);
            break;
        case 'T':
        case 't':
            DEBUG_PANIC("The 'T' command for path's is not currently supported for SVG 'path' elements (line: %i, "
                        "col: %i)",
                        line, column);
            break;
        default:
            DEBUG_PANIC("parse_path: Invalid Command %c", command);
            break;
        }
        if (!in.Finite())
        {
            // Commands before the bad one have already reached the sink and stay there.
            DEBUG_WARNING("SVGParser::ParsePathData> Path data at line %i, column %i holds a number that does not fit "
                          "a float; the rest of the path is dropped",
                          line, column);
            return;
        }
    }
}
} // namespace Vellum::SVGParser
