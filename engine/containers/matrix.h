// The 4x4, 4x3 and 3x3 float matrices that carry every transform from the game to the renderer.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"

// Matrix44T<float> (short name Matrix44) is the engine's _Matrix44<float>, Matrix43T<float> (Matrix43) its
// _Matrix43<float> and Matrix33T<float> (Matrix33) its _Matrix33<float>.
//
// Row-major storage, element index = row * 4 + column, used with row vectors: a point p becomes p x M, so
// the translation sits in m[12], m[13], m[14], and A x B applies A first, then B. Matrices go to OpenGL ES
// untransposed. Every in-place change (Scale, Translate, Rotate*) multiplies onto the right of the matrix.
// The default constructors leave the elements unset.

template <typename T> struct Matrix43T;

template <typename T> struct Matrix44T
{
    T m[16];

    Matrix44T() = default;
    constexpr Matrix44T(T m00, T m01, T m02, T m03, T m10, T m11, T m12, T m13, T m20, T m21, T m22, T m23,
                        T m30, T m31, T m32, T m33)
        : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
    {
    }

    // Post-multiplies by diag(x, y, z, 1): columns 0, 1 and 2 of every row, the translation row included.
    constexpr void Scale(T x, T y, T z)
    {
        for (int row = 0; row < 4; ++row)
        {
            m[row * 4 + 0] *= x;
            m[row * 4 + 1] *= y;
            m[row * 4 + 2] *= z;
        }
    }

    // Adds to the translation row.
    constexpr void Translate(T x, T y, T z)
    {
        m[12] += x;
        m[13] += y;
        m[14] += z;
    }
    constexpr void Translate(const Vector3T<T>& t) { Translate(t.x, t.y, t.z); }

    // Post-multiply by a rotation about an axis; s and c are the sine and cosine of the angle, usually from
    // the engine's sine table. The fourth column is never touched.
    constexpr void RotateX(T s, T c)
    {
        for (int row = 0; row < 4; ++row)
        {
            const T b = m[row * 4 + 1];
            const T d = m[row * 4 + 2];
            m[row * 4 + 1] = b * c - d * s;
            m[row * 4 + 2] = b * s + d * c;
        }
    }
    constexpr void RotateY(T s, T c)
    {
        for (int row = 0; row < 4; ++row)
        {
            const T a = m[row * 4 + 0];
            const T d = m[row * 4 + 2];
            m[row * 4 + 0] = a * c + d * s;
            m[row * 4 + 2] = -a * s + d * c;
        }
    }
    constexpr void RotateZ(T s, T c)
    {
        for (int row = 0; row < 4; ++row)
        {
            const T a = m[row * 4 + 0];
            const T b = m[row * 4 + 1];
            m[row * 4 + 0] = a * c - b * s;
            m[row * 4 + 1] = a * s + b * c;
        }
    }

    // this x b: this applied first. Either operand may be the result's destination.
    constexpr Matrix44T operator*(const Matrix44T& b) const
    {
        Matrix44T result;
        for (int i = 0; i < 4; ++i)
        {
            for (int j = 0; j < 4; ++j)
            {
                T sum = m[i * 4 + 0] * b.m[0 + j];
                sum += m[i * 4 + 1] * b.m[4 + j];
                sum += m[i * 4 + 2] * b.m[8 + j];
                sum += m[i * 4 + 3] * b.m[12 + j];
                result.m[i * 4 + j] = sum;
            }
        }
        return result;
    }
    constexpr Matrix44T& operator*=(const Matrix44T& b)
    {
        *this = *this * b;
        return *this;
    }

    constexpr bool operator==(const Matrix44T& o) const
    {
        for (int i = 0; i < 16; ++i)
        {
            if (m[i] != o.m[i])
            {
                return false;
            }
        }
        return true;
    }
    constexpr bool operator!=(const Matrix44T& o) const { return !(*this == o); }

    constexpr Matrix44T Transposed() const
    {
        return Matrix44T(m[0], m[4], m[8], m[12], m[1], m[5], m[9], m[13], m[2], m[6], m[10], m[14], m[3],
                         m[7], m[11], m[15]);
    }

    constexpr T Determinant() const
    {
        const Matrix44T adjugate = Adjugate();
        return m[0] * adjugate.m[0] + m[1] * adjugate.m[4] + m[2] * adjugate.m[8] + m[3] * adjugate.m[12];
    }

    // The cofactor inverse. There is no test for a singular matrix: its inverse holds infinities or NaN
    // (check Determinant() first where that can happen).
    constexpr Matrix44T Inverse() const
    {
        Matrix44T result = Adjugate();
        const T determinant =
            m[0] * result.m[0] + m[1] * result.m[4] + m[2] * result.m[8] + m[3] * result.m[12];
        const T scale = T(1) / determinant;
        for (int i = 0; i < 16; ++i)
        {
            result.m[i] *= scale;
        }
        return result;
    }

    // (p, 1) x M without the division by w: a point moved by the whole transform.
    constexpr Vector3T<T> TransformPoint(const Vector3T<T>& p) const
    {
        return Vector3T<T>(p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12],
                           p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                           p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]);
    }

    // (v, 0) x M: a direction through the upper-left 3x3, the translation row ignored.
    constexpr Vector3T<T> TransformVector(const Vector3T<T>& v) const
    {
        return Vector3T<T>(v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9],
                           v.x * m[2] + v.y * m[6] + v.z * m[10]);
    }

    // v x M for a homogeneous row vector.
    constexpr Vector4T<T> Transform(const Vector4T<T>& v) const
    {
        return Vector4T<T>(v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12],
                           v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
                           v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14],
                           v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15]);
    }

    // The first three columns of each row.
    constexpr Matrix43T<T> ToMatrix43() const;

    static const Matrix44T Identity;

private:
    // The transposed matrix of cofactors; adjugate x this = det x identity.
    constexpr Matrix44T Adjugate() const
    {
        Matrix44T r;
        r.m[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
                 m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
        r.m[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
                 m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
        r.m[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
                 m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
        r.m[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
                  m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
        r.m[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
                 m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
        r.m[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
                 m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
        r.m[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
                 m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
        r.m[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
                  m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
        r.m[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
                 m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
        r.m[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
                 m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
        r.m[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
                  m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
        r.m[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
                  m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
        r.m[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
                 m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
        r.m[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
                 m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
        r.m[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
                  m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
        r.m[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
                  m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
        return r;
    }
};

template <typename T>
inline constexpr Matrix44T<T> Matrix44T<T>::Identity{T(1), T(0), T(0), T(0), T(0), T(1), T(0), T(0),
                                                     T(0), T(0), T(1), T(0), T(0), T(0), T(0), T(1)};

// Four rows of three: a 4x4 transform without its fourth column, which is taken as (0, 0, 0, 1).
template <typename T> struct Matrix43T
{
    T m[12];

    Matrix43T() = default;
    constexpr Matrix43T(T m00, T m01, T m02, T m10, T m11, T m12, T m20, T m21, T m22, T m30, T m31, T m32)
        : m{m00, m01, m02, m10, m11, m12, m20, m21, m22, m30, m31, m32}
    {
    }

    constexpr Matrix44T<T> ToMatrix44() const
    {
        return Matrix44T<T>(m[0], m[1], m[2], T(0), m[3], m[4], m[5], T(0), m[6], m[7], m[8], T(0), m[9],
                            m[10], m[11], T(1));
    }

    // Rows 0 to 2 of the 3x3 identity, row 3 zero.
    static const Matrix43T Identity;
};

template <typename T>
inline constexpr Matrix43T<T> Matrix43T<T>::Identity{T(1), T(0), T(0), T(0), T(1), T(0),
                                                     T(0), T(0), T(1), T(0), T(0), T(0)};

template <typename T> constexpr Matrix43T<T> Matrix44T<T>::ToMatrix43() const
{
    return Matrix43T<T>(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10], m[12], m[13], m[14]);
}

// A row-major 3x3 rotation, filled from a quaternion.
template <typename T> struct Matrix33T
{
    T m[9];

    Matrix33T() = default;
    constexpr Matrix33T(T m00, T m01, T m02, T m10, T m11, T m12, T m20, T m21, T m22)
        : m{m00, m01, m02, m10, m11, m12, m20, m21, m22}
    {
    }
};

// The identity with the translation row (t.x, t.y, t.z).
template <typename T> constexpr Matrix44T<T> Translation(const Vector3T<T>& t)
{
    return Matrix44T<T>(T(1), T(0), T(0), T(0), T(0), T(1), T(0), T(0), T(0), T(0), T(1), T(0), t.x, t.y, t.z,
                        T(1));
}

// diag(x, y, z, 1).
template <typename T> constexpr Matrix44T<T> MakeScaleMatrix(T x, T y, T z)
{
    return Matrix44T<T>(x, T(0), T(0), T(0), T(0), y, T(0), T(0), T(0), T(0), z, T(0), T(0), T(0), T(0),
                        T(1));
}
template <typename T> constexpr Matrix44T<T> MakeScaleMatrix(const Vector3T<T>& s)
{
    return MakeScaleMatrix(s.x, s.y, s.z);
}

// A rotation about x for row vectors: rows 1 and 2 are (0, c, s, 0) and (0, -s, c, 0).
template <typename T> constexpr Matrix44T<T> MakeRotationXMatrix(T s, T c)
{
    return Matrix44T<T>(T(1), T(0), T(0), T(0), T(0), c, s, T(0), T(0), -s, c, T(0), T(0), T(0), T(0), T(1));
}

using Matrix44 = Matrix44T<float>;
using Matrix43 = Matrix43T<float>;
using Matrix33 = Matrix33T<float>;
