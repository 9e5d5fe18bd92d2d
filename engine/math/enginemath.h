// The engine's shared scalar and geometry helpers: square root and divide slots, table trigonometry on
// 16-bit angles, greatest common divisor, wrapping, 2D segment intersection, plane sides, closest points
// on lines and the Catmull-Rom spline.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/math/enginemath_common.h"
#include "engine/types/basictypes.h"

#include <bit>

namespace Vellum
{
// The float nearest to pi / 180.
inline constexpr float DegToRad = std::bit_cast<float>(u32(0x3C8EFA35)); // 0.017453292
// 180 divided by the single-precision pi (one unit in the last place below the float nearest 180 / pi).
inline constexpr float RadToDeg = std::bit_cast<float>(u32(0x42652EE0)); // 57.295776

namespace Math
{
// The square root rounded to single precision.
float Sqrt(float x);
} // namespace Math

float Abs(float x);
int Abs(int x);

// Result slots: the last SqrtAsync and DivAsync results, process-wide and main-thread only (both start at 0).
void SqrtAsync(float x);
float SqrtAsyncGet();
void DivAsync(float a, float b);
float DivAsyncGet();

// Inverse sine and cosine as 16-bit angles (truncated towards zero); x outside [-1, 1] gives 0.
u16 AsinIdx(float x);
u16 AcosIdx(float x);
// The 16-bit angle of atan(t) from the arctangent table; NaN gives 0.
u16 AtanIdx(float t);
// The 16-bit angle of the direction (x, y), from one division and one table look-up; (0, 0) and NaN give 0.
u16 Atan2Idx(float y, float x);

// Euclid's greatest common divisor. A zero argument is reported (every number divides 0) and the other
// argument is returned.
u32 GCD(u32 a, u32 b);

// Brings value into [min, max] (both ends inclusive) by adding or subtracting whole periods (max - min).
// min >= max is reported and gives min.
int Wrap(int value, int min, int max);
double Wrap(double value, double min, double max);

// Whether the closed segments a1-a2 and b1-b2 share a point. On true, result receives the crossing point
// (for overlapping collinear segments, a point both share); on false, result is left untouched.
bool LineIntersect2D(const Vector2& a1, const Vector2& a2, const Vector2& b1, const Vector2& b2,
                     Vector2& result);
// The same on the x and y of the points; on true, result becomes (x, y, a1.z).
bool LineIntersect2D(const Vector3& a1, const Vector3& a2, const Vector3& b1, const Vector3& b2,
                     Vector3& result);

// distance = normal . point - normal . planePoint (signed, in units of the normal's length); true when the
// point lies strictly on the side the normal points to.
bool PointOnPlaneSide(const Vector3& point, const Vector3& planePoint, const Vector3& normal,
                      float& distance);
// Pointer form: each null argument is reported and the result is false with nothing written. v2 takes no
// part in the result.
bool PointOnPlaneSide(const Vector3* pos, const Vector3* v1, const Vector3* v2, const Vector3* normal,
                      float* dist);

// The foot of the perpendicular from p onto the infinite line through a and b, written to out and returned.
Vector2& ClosestPointOnLine(const Vector2& a, const Vector2& b, const Vector2& p, Vector2& out);
// The same in the x-y plane. For a slanted line out.z becomes 0; for a horizontal or vertical line out.z is
// left as it was (callers pass a zero vector).
Vector3& ClosestPointOnLine(const Vector3& a, const Vector3& b, const Vector3& p, Vector3& out);

// The Catmull-Rom spline through p1 (t = 0) and p2 (t = 1), with p0 and p3 shaping the tangents.
Vector3& CatmullRom(Vector3& out, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                    float t);
} // namespace Vellum
