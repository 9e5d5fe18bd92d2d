// Rotation quaternion for skeletal animation and model orientation: products, normalising, 3x3 matrices
// and spherical interpolation.
#pragma once

#include "engine/containers/matrix.h"

#include <cmath>

// (x, y, z) is the vector part, w the scalar part; the identity is (0, 0, 0, 1).
struct Quaternion
{
    float x;
    float y;
    float z;
    float w;

    // The identity.
    constexpr Quaternion() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr void SetIdentity()
    {
        x = 0.0f;
        y = 0.0f;
        z = 0.0f;
        w = 1.0f;
    }

    float Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }

    // Divides by the length (no zero check). A result whose w is exactly 0 becomes the identity.
    void Normalise()
    {
        const float length = Length();
        x /= length;
        y /= length;
        z /= length;
        w /= length;
        if (w == 0.0f)
        {
            SetIdentity();
        }
    }

    // this x q.
    constexpr Quaternion operator*(const Quaternion& q) const
    {
        return Quaternion(w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + q.w * y + q.x * z - x * q.z,
                          w * q.z + q.w * z + x * q.y - q.x * y, w * q.w - x * q.x - y * q.y - z * q.z);
    }

    constexpr bool operator==(const Quaternion& q) const
    {
        return x == q.x && y == q.y && z == q.z && w == q.w;
    }
    constexpr bool operator!=(const Quaternion& q) const { return !(*this == q); }

    // The rotation as a row-major 3x3 matrix for column vectors (R x v); its transpose is the row-vector
    // form that the matrix stacks use. Unit quaternions give a pure rotation.
    constexpr void ToMatrix33(Matrix33& out) const
    {
        const float xx = x * x;
        const float yy = y * y;
        const float zz = z * z;
        const float ww = w * w;
        out.m[0] = ww + xx - yy - zz;
        out.m[1] = 2.0f * x * y - 2.0f * w * z;
        out.m[2] = 2.0f * x * z + 2.0f * w * y;
        out.m[3] = 2.0f * x * y + 2.0f * w * z;
        out.m[4] = yy + ww - xx - zz;
        out.m[5] = 2.0f * y * z - 2.0f * w * x;
        out.m[6] = 2.0f * x * z - 2.0f * w * y;
        out.m[7] = 2.0f * y * z + 2.0f * w * x;
        out.m[8] = zz + ww - xx - yy;
    }

    // Spherical interpolation along the shorter arc: t <= 0 gives from, t >= 1 gives to. Nearly equal
    // rotations blend linearly. The result is not renormalised. Inputs are expected to be unit length; a
    // dot product of 1.1 or more is reported and the blend goes on.
    static void Slerp(Quaternion& out, const Quaternion& from, const Quaternion& to, float t);
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t)
    {
        Quaternion out;
        Slerp(out, from, to, t);
        return out;
    }
};
