// The orientation arithmetic of fruit and their halves on top of the engine's quaternion: a rotation about
// an axis by a 16-bit angle, composition in the order the rotations apply, the row-vector matrix the model
// draw takes, and a vector turned by a rotation.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/quaternion.h"
#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// The rotation about axis (unit length) by angle (65536 a turn, counter-clockwise looking down the axis).
Quaternion AxisRotation(const Vector3& axis, Vellum::u16 angle);
// first, then second.
Quaternion ThenRotate(const Quaternion& first, const Quaternion& second);
// The rotation as a row-vector matrix (p x M turns p), no translation.
Matrix44 RotationMatrix(const Quaternion& rotation);
// v turned by the rotation; agrees with RotationMatrix.
Vector3 Rotate(const Quaternion& rotation, const Vector3& v);
// Degrees to the game's 16-bit angle: truncated degrees x 182, wrapped.
Vellum::u16 DegreesToAngle(float degrees);
} // namespace Pulpstrike
