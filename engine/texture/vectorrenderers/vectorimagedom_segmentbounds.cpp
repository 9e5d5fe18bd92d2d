// Exact bounds of lines, Bézier curves and elliptical arcs.
#include "engine/texture/vectorrenderers/vectorimagedom_segmentbounds.h"

#include <algorithm>
#include <cmath>

namespace Vellum::VectorImageDOM
{
namespace
{
// Computes bounds from the points where a curve turns back in x or y, not by sampling. Curves
// begin with the box of their end points and widen it by extrema found strictly inside the
// segment. Arcs work the other way: the box of the whole ellipse is found first, and each edge the
// arc does not reach is pulled back to an end point.
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

} // namespace

void UniteBounds(VellumRectangleT<float>& into, const VellumRectangleT<float>& r)
{
    // A box that is a single point at the origin also counts as empty and is replaced.
    if (IsZero(into))
    {
        into = r;
        return;
    }
    into.left = std::min(into.left, r.left);
    into.top = std::min(into.top, r.top);
    into.right = std::max(into.right, r.right);
    into.bottom = std::max(into.bottom, r.bottom);
}

VellumRectangleT<float> LineSegmentBounds(Vector2 p0, Vector2 p1)
{
    return VellumRectangleT<float>(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
                                   std::max(p0.y, p1.y));
}

float QuadraticBezierValue(float a, float b, float c, float t)
{
    const float u = 1.0f - t;
    return u * u * a + 2.0f * u * t * b + t * t * c;
}

float CubicBezierValue(float a, float b, float c, float d, float t)
{
    const float u = 1.0f - t;
    // The Bernstein form with u * u and t * t factored out.
    return (a * u + 3.0f * b * t) * u * u + (3.0f * c * u + d * t) * t * t;
}

bool QuadraticExtremum(float a, float b, float c, float& value)
{
    const float k = a - 2.0f * b + c;
    if (k == 0.0f)
    {
        return false;
    }
    // Root of the derivative. For 0, 10, 0, k is -20 and t is 0.5, giving the value 5. A zero k
    // means the coordinate changes linearly and has no turning point.
    const float t = (a - b) / k;
    if (!(t > 0.0f && t < 1.0f))
    {
        return false;
    }
    value = QuadraticBezierValue(a, b, c, t);
    return true;
}

bool CubicExtrema(float a, float b, float c, float d, float& low, float& high)
{
    // The derivative vanishes where e * t * t - 2 * h * t + (a - b) = 0; the discriminant below is
    // h * h - e * (a - b) multiplied out.
    const float e = a - 3.0f * b + 3.0f * c - d;
    const float h = a - 2.0f * b + c;
    if (e == 0.0f)
    {
        // The derivative has no square term: its one root is where the linear part vanishes.
        if (h == 0.0f)
        {
            return false;
        }
        // For 0, 1, 1, 0, h is -1, so t is 0.5 and the value 0.75.
        const float t = (a - b) / (2.0f * h);
        if (!(t > 0.0f && t < 1.0f))
        {
            return false;
        }
        low = high = CubicBezierValue(a, b, c, d, t);
        return true;
    }
    const float discriminant = (b - c - d) * b + (d - c) * a + c * c;
    // No real root: the coordinate runs one way from start to end, so the end points bound it.
    if (discriminant < 0.0f)
    {
        return false;
    }
    const float s = std::sqrt(discriminant);
    // For 0, 10, -10, 0, e is -60, h is -30 and the discriminant 300, so t1 is about 0.79 and t2
    // about 0.21, with values near -2.89 and 2.89.
    const float t1 = (h - s) / e;
    const float t2 = (h + s) / e;
    const bool in1 = t1 > 0.0f && t1 < 1.0f;
    const bool in2 = t2 > 0.0f && t2 < 1.0f;
    if (!in1 && !in2)
    {
        return false;
    }
    if (in1 != in2)
    {
        low = high = CubicBezierValue(a, b, c, d, in1 ? t1 : t2);
        return true;
    }
    low = CubicBezierValue(a, b, c, d, t1);
    high = CubicBezierValue(a, b, c, d, t2);
    // The order of the roots does not tell which value is smaller.
    if (high < low)
    {
        std::swap(low, high);
    }
    return true;
}

VellumRectangleT<float> QuadraticBezierBounds(Vector2 p0, Vector2 control, Vector2 p1)
{
    VellumRectangleT<float> r = LineSegmentBounds(p0, p1);
    float v = 0.0f;
    if (QuadraticExtremum(p0.x, control.x, p1.x, v))
    {
        r.left = std::min(r.left, v);
        r.right = std::max(r.right, v);
    }
    if (QuadraticExtremum(p0.y, control.y, p1.y, v))
    {
        r.top = std::min(r.top, v);
        r.bottom = std::max(r.bottom, v);
    }
    return r;
}

VellumRectangleT<float> CubicBezierBounds(Vector2 p0, Vector2 control1, Vector2 control2, Vector2 p1)
{
    VellumRectangleT<float> r = LineSegmentBounds(p0, p1);
    float low = 0.0f;
    float high = 0.0f;
    if (CubicExtrema(p0.x, control1.x, control2.x, p1.x, low, high))
    {
        r.left = std::min(r.left, low);
        r.right = std::max(r.right, high);
    }
    if (CubicExtrema(p0.y, control1.y, control2.y, p1.y, low, high))
    {
        r.top = std::min(r.top, low);
        r.bottom = std::max(r.bottom, high);
    }
    return r;
}

float VectorAngle(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    if (length == 0.0f)
    {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN.
    float angle = std::acos(std::clamp(x / length, -1.0f, 1.0f));
    // Including y == 0 is harmless: -pi becomes pi after the wrap below, and 0 stays 0.
    if (y <= 0.0f)
    {
        angle = -angle;
    }
    return std::fmod(angle + kTwoPi, kTwoPi);
}

VellumRectangleT<float> EllipticalArcBounds(Vector2 p0, Vector2 radii, float rotation, bool largeArc, bool sweep,
                                            Vector2 p1)
{
    double rx = std::fabs(double(radii.x));
    double ry = std::fabs(double(radii.y));
    // With a zero radius the arc is a straight line, and the divisions below would fail.
    if (rx == 0.0 || ry == 0.0)
    {
        return LineSegmentBounds(p0, p1);
    }
    if (p0 == p1)
    {
        return LineSegmentBounds(p0, p0); // an empty arc: no centre can be found
    }
    const double x0 = p0.x;
    const double y0 = p0.y;
    const double x1 = p1.x;
    const double y1 = p1.y;
    const double cosPhi = std::cos(double(rotation));
    const double sinPhi = std::sin(double(rotation));

    // Centre of the ellipse through both end points (the SVG end-point to centre conversion).
    const double xp = cosPhi * (x0 - x1) / 2.0 + sinPhi * (y0 - y1) / 2.0;
    // (xp, yp) is half the vector from end to start, turned into the ellipse's own axes.
    const double yp = -sinPhi * (x0 - x1) / 2.0 + cosPhi * (y0 - y1) / 2.0;
    // Negative when the ellipse is too small to reach both end points.
    const double q = (rx * rx * ry * ry - rx * rx * yp * yp - ry * ry * xp * xp) / (rx * rx * yp * yp + ry * ry * xp * xp);
    double cxp = 0.0;
    double cyp = 0.0;
    if (q >= 0.0)
    {
        // Two ellipses of this size pass through both points; the flags pick the centre through
        // the sign.
        const double k = (largeArc == sweep ? -1.0 : 1.0) * std::sqrt(q);
        cxp = k * rx * yp / ry;
        cyp = -k * ry * xp / rx;
    }
    else
    {
        // Radii too small: scaled up just enough for the end points to fit, centred between them.
        const double ratio = rx / ry;
        // Radii 1, 1 with end points 10 apart give t = 25, so both radii become 5. cxp and cyp
        // stay 0, which puts the centre at the midpoint.
        const double t = yp * yp + xp * xp / (ratio * ratio);
        if (t < 0.0)
        {
            return LineSegmentBounds(p0, p1);
        }
        ry = std::sqrt(t);
        rx = ry * ratio;
    }
    const double cx = cosPhi * cxp - sinPhi * cyp + (x0 + x1) / 2.0;
    const double cy = sinPhi * cxp + cosPhi * cyp + (y0 + y1) / 2.0;

    // Here t is the ellipse parameter, not the direction seen from the centre, so extremes are
    // converted with VectorAngle before they are compared with the end points.
    auto xAt = [&](double t) { return cx + rx * std::cos(t) * cosPhi - ry * std::sin(t) * sinPhi; };
    auto yAt = [&](double t) { return cy + rx * std::cos(t) * sinPhi + ry * std::sin(t) * cosPhi; };

    double xmin;
    double xmax;
    double ymin;
    double ymax;
    float angleXMin;
    float angleXMax;
    float angleYMin;
    float angleYMax;
    // Axis-aligned cases are handled apart because the general branch divides by tanPhi, which is
    // 0 at no rotation and unbounded at a quarter turn.
    if (rotation == 0.0f || rotation == kPi)
    {
        xmin = cx - rx;
        xmax = cx + rx;
        ymin = cy - ry;
        ymax = cy + ry;
        angleXMin = VectorAngle(float(-rx), 0.0f);
        angleXMax = VectorAngle(float(rx), 0.0f);
        angleYMin = VectorAngle(0.0f, float(-ry));
        angleYMax = VectorAngle(0.0f, float(ry));
    }
    else if (rotation == kPi / 2.0f || rotation == 3.0f * kPi / 2.0f)
    {
        // A quarter turn swaps the roles of the two radii.
        xmin = cx - ry;
        xmax = cx + ry;
        ymin = cy - rx;
        ymax = cy + rx;
        angleXMin = VectorAngle(float(-ry), 0.0f);
        angleXMax = VectorAngle(float(ry), 0.0f);
        angleYMin = VectorAngle(0.0f, float(-rx));
        angleYMax = VectorAngle(0.0f, float(rx));
    }
    else
    {
        const float tanPhi = std::tan(rotation);
        // Parameters where the derivative of xAt is zero; the two lie half a turn apart.
        double txMin = -std::atan(float(ry) * tanPhi / float(rx));
        double txMax = kPi - std::atan(float(ry) * tanPhi / float(rx));
        xmin = xAt(txMin);
        xmax = xAt(txMax);
        // Which of the two is the minimum depends on the rotation, so value and parameter are
        // swapped together to keep each angle with its edge.
        if (xmax < xmin)
        {
            std::swap(xmin, xmax);
            std::swap(txMin, txMax);
        }
        angleXMin = VectorAngle(float(xmin - cx), float(yAt(txMin) - cy));
        angleXMax = VectorAngle(float(xmax - cx), float(yAt(txMax) - cy));
        double tyMin = std::atan(float(ry) / (tanPhi * float(rx)));
        double tyMax = tyMin + kPi;
        ymin = yAt(tyMin);
        ymax = yAt(tyMax);
        if (ymax < ymin)
        {
            std::swap(ymin, ymax);
            std::swap(tyMin, tyMax);
        }
        angleYMin = VectorAngle(float(xAt(tyMin) - cx), float(ymin - cy));
        angleYMax = VectorAngle(float(xAt(tyMax) - cx), float(ymax - cy));
    }

    float a1 = VectorAngle(float(x0 - cx), float(y0 - cy));
    float a2 = VectorAngle(float(x1 - cx), float(y1 - cy));
    // Without sweep the arc runs towards falling angles; swapping its ends describes the same arc
    // with rising ones.
    if (!sweep)
    {
        std::swap(a1, a2);
    }
    // The arc crosses angle 0. After the swap, a1 to a2 is the part not covered, so onArc inverts
    // its test: from 270 to 90 degrees, 0 is on the arc and 180 is not.
    const bool wraps = a2 < a1;
    if (wraps)
    {
        std::swap(a1, a2);
    }
    auto onArc = [&](float a) { return wraps ? !(a >= a1 && a <= a2) : (a >= a1 && a <= a2); };
    // An extreme off the arc leaves an end point as the outermost. The quarter from (1, 0) to (0,
    // 1) around the origin keeps xmax 1 and ymax 1, while xmin and ymin become 0 instead of -1.
    if (!onArc(angleXMin))
    {
        xmin = std::min(x0, x1);
    }
    if (!onArc(angleXMax))
    {
        xmax = std::max(x0, x1);
    }
    if (!onArc(angleYMin))
    {
        ymin = std::min(y0, y1);
    }
    if (!onArc(angleYMax))
    {
        ymax = std::max(y0, y1);
    }
    return VellumRectangleT<float>(float(xmin), float(ymin), float(xmax), float(ymax));
}
} // namespace Vellum::VectorImageDOM
