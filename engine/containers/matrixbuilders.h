// The projection and view matrices that the camera and the matrix stacks build: a perspective projection from
// the sine and cosine of half the vertical view angle, an orthographic box and a look-at view.
#pragma once

#include "engine/containers/matrix.h"

namespace Vellum
{
// Row-vector matrices (p x M), handed to OpenGL ES untransposed. Degenerate input is reported and the matrix
// is built anyway, so it may hold infinities or NaN; out must not be null (reported, nothing written).

// Right-handed perspective: depth -1 at the near plane n, +1 at the far plane f, w = -z. fovySin and fovyCos
// are the sine and cosine of half the vertical field of view; aspect is width over height. A scale other
// than exactly 1 multiplies the focal factor and the depth factor, and m[11] becomes -scale.
void G3_Perspective(float fovySin, float fovyCos, float aspect, float n, float f, float scale, Matrix44* out);

// Orthographic box between the planes top t, bottom b, left l, right r; depth runs from 0 at z = n to 1 at
// z = f (callers looking down -z pass the negated distances). scaleW is accepted and has no effect.
void OrthoW(float t, float b, float l, float r, float n, float f, float scaleW, Matrix44* out);

// The view from eye towards target with up as the rough up direction: rows 0 to 2 hold the right, up and
// backward axes as columns, row 3 the eye's translation. The viewer looks down -z with x right and y up.
void LookAtMatrix(const Vector3& eye, const Vector3& up, const Vector3& target, Matrix43* out);
} // namespace Vellum
