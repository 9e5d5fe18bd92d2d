// Quaternion helpers of the fruit's orientation.
#include "game/entities/fruitrotation.h"

#include "engine/math/enginemath_common.h"

namespace Pulpstrike
{
Quaternion AxisRotation(const Vector3& axis, Vellum::u16 angle)
{
    const Vellum::u16 half = Vellum::u16(angle >> 1);
    const float s = Vellum::SinIdx(half);
    return Quaternion(axis.x * s, axis.y * s, axis.z * s, Vellum::CosIdx(half));
}

Quaternion ThenRotate(const Quaternion& first, const Quaternion& second)
{
    // v' = q v q*: the right operand of the product turns first.
    return second * first;
}

Matrix44 RotationMatrix(const Quaternion& rotation)
{
    Matrix33 r;
    rotation.ToMatrix33(r);
    // ToMatrix33 is the column-vector form; the row-vector form is its transpose.
    return Matrix44(r.m[0], r.m[3], r.m[6], 0.0f, r.m[1], r.m[4], r.m[7], 0.0f, r.m[2], r.m[5], r.m[8], 0.0f, 0.0f,
                    0.0f, 0.0f, 1.0f);
}

Vector3 Rotate(const Quaternion& rotation, const Vector3& v)
{
    Matrix33 r;
    rotation.ToMatrix33(r);
    return Vector3(r.m[0] * v.x + r.m[1] * v.y + r.m[2] * v.z, r.m[3] * v.x + r.m[4] * v.y + r.m[5] * v.z,
                   r.m[6] * v.x + r.m[7] * v.y + r.m[8] * v.z);
}

Vellum::u16 DegreesToAngle(float degrees)
{
    return Vellum::u16(int(degrees * 182.0f));
}
} // namespace Pulpstrike
