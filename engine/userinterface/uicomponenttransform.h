// The UI's component transform: a row-major 4 x 4 float matrix (points are row vectors, p' = p x M) with a
// type tag that lets products and inverses skip work when one side is the identity.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class UIComponentTransform
{
public:
    // The tag promises something about the matrix only one way: Identity is trusted by the shortcuts, and
    // any element written through operator[] makes the transform General.
    enum Type : s32
    {
        Identity = 0,
        Translation = 1,
        Rotation = 2,
        Scale = 3,
        UniformScale = 4, // no builder produces it; products carry it
        General = 5,
    };

    UIComponentTransform();
    // Scale, then rotation about z by angleDegrees, then translation by position.
    UIComponentTransform(const Vector3T<float>& position, float angleDegrees, const Vector3T<float>& scale);

    // The shared identity the plain component hands on.
    static const UIComponentTransform& SharedIdentity();

    // Element 4 * row + column. Writing through the reference makes the type General.
    float& operator[](u32 index)
    {
        m_type = General;
        return m_matrix[index];
    }
    float operator[](u32 index) const { return m_matrix[index]; }
    const float* GetMatrix() const { return m_matrix; }

    s32 GetType() const { return m_type; }
    bool IsIdentity() const { return m_type == Identity; }

    // Row 0, 1 or 2 without its fourth element.
    Vector3T<float> GetRow(u32 row) const
    {
        return Vector3T<float>(m_matrix[4 * row], m_matrix[4 * row + 1], m_matrix[4 * row + 2]);
    }
    Vector3T<float> GetTranslation() const
    {
        return Vector3T<float>(m_matrix[12], m_matrix[13], m_matrix[14]);
    }
    // The lengths of rows 0 to 2 for Scale and General, (1, 1, 1) for types that carry no scale.
    Vector3T<float> GetScale() const;
    // Degrees, with the sign of the matrix's own rotation; below about 0.57 degrees reads as 0.
    float GetAngle() const;
    // Replaces the scale, keeping rotation and translation.
    void SetScale(const Vector3T<float>& scale);
    void SetTranslation(const Vector3T<float>& translation);

    // a x b: a is applied first, then b.
    static UIComponentTransform Multiply(const UIComponentTransform& a, const UIComponentTransform& b);
    // out must hold the identity on entry. False for a singular m; out is then unusable.
    static bool Invert(const UIComponentTransform& m, UIComponentTransform& out);
    // Inline: the layouts transform every corner of every patch.
    static Vector3T<float> TransformPoint3(const UIComponentTransform& m, const Vector3T<float>& p)
    {
        const float* e = m.m_matrix;
        return Vector3T<float>(p.x * e[0] + p.y * e[4] + p.z * e[8] + e[12],
                               p.x * e[1] + p.y * e[5] + p.z * e[9] + e[13],
                               p.x * e[2] + p.y * e[6] + p.z * e[10] + e[14]);
    }
    static Vector2T<float> TransformPoint2(const UIComponentTransform& m, const Vector2T<float>& p);

    // Compares the 16 elements only, not the tag; a NaN element makes the transforms unequal.
    bool operator==(const UIComponentTransform& o) const;
    bool operator!=(const UIComponentTransform& o) const { return !(*this == o); }

    AsciiString ToString() const;

private:
    void ScaleRow(u32 row, float factor);
    void AddScaledRow(u32 target, u32 source, float factor);
    void SwapRows(u32 a, u32 b);

    s32 m_type;
    float m_matrix[16];
};
} // namespace Vellum
