// The UI's component transform: building, products, inverses, point transforms, angle and scale.
#include "engine/userinterface/uicomponenttransform.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace Vellum
{
namespace
{
constexpr float kEpsilon = 0.0001f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.295776f;

bool NearlyEqual(float a, float b)
{
    return std::fabs(a - b) < kEpsilon;
} // false for NaN

// Type of a x b by the types of a (row) and b (column); a type outside the table gives General.
constexpr s32 kProductType[6][6] = {
    {0, 1, 2, 3, 4, 5}, {1, 1, 5, 5, 5, 5}, {2, 5, 2, 5, 5, 5},
    {3, 5, 5, 3, 3, 5}, {4, 5, 5, 3, 4, 5}, {5, 5, 5, 5, 5, 5},
};

constexpr float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace

UIComponentTransform::UIComponentTransform() : m_type(Identity)
{
    for (u32 i = 0; i < 16; ++i)
    {
        m_matrix[i] = kIdentityMatrix[i];
    }
}

UIComponentTransform::UIComponentTransform(const Vector3T<float>& p, float angleDegrees,
                                           const Vector3T<float>& s)
    : UIComponentTransform()
{
    // A NaN fails NearlyEqual, so it counts as a scale, rotation or translation and reaches the
    // matrix instead of being dropped.
    const bool scaled = !NearlyEqual(s.x, 1.0f) || !NearlyEqual(s.y, 1.0f) || !NearlyEqual(s.z, 1.0f);
    const bool rotated = !NearlyEqual(angleDegrees, 0.0f);
    const bool uniform = scaled && NearlyEqual(s.x, s.y) && NearlyEqual(s.y, s.z) && NearlyEqual(s.z, s.x);
    const bool translated = !NearlyEqual(p.x, 0.0f) || !NearlyEqual(p.y, 0.0f) || !NearlyEqual(p.z, 0.0f);
    (void)uniform; // a uniform scale still builds as Scale
    // Differences below the tolerance are discarded here, which keeps the exact identity and its
    // tag, and with them the shortcuts in Multiply and Invert.
    if (!scaled && !rotated && !translated)
    {
        return;
    }
    const float theta = angleDegrees * kDegreesToRadians;
    const float c = std::cos(theta);
    const float sn = std::sin(theta);
    if (scaled && rotated)
    {
        // Scale comes before rotation, so each row of the rotation is multiplied by one factor,
        // and GetScale can read the factors back as row lengths. Scale (2, 3, 1) at 90 degrees
        // gives rows of about (0, 2, 0) and (-3, 0, 0).
        m_matrix[0] = s.x * c;
        m_matrix[1] = s.x * sn;
        m_matrix[4] = -s.y * sn;
        m_matrix[5] = s.y * c;
        m_matrix[10] = s.z;
    }
    else if (scaled)
    {
        m_matrix[0] = s.x;
        m_matrix[5] = s.y;
        m_matrix[10] = s.z;
    }
    else if (rotated)
    {
        m_matrix[0] = c;
        m_matrix[1] = sn;
        m_matrix[4] = -sn;
        m_matrix[5] = c;
    }
    if (translated)
    {
        // Translation is applied last, so it goes into row 3 unscaled and unrotated.
        m_matrix[12] = p.x;
        m_matrix[13] = p.y;
        m_matrix[14] = p.z;
    }
    if (translated)
    {
        // A single kind of change keeps its own tag; any combination is General.
        m_type = (scaled || rotated) ? General : Translation;
    }
    else if (scaled)
    {
        m_type = rotated ? General : Scale;
    }
    else
    {
        m_type = Rotation;
    }
}

const UIComponentTransform& UIComponentTransform::SharedIdentity()
{
    static const UIComponentTransform s_identity;
    return s_identity;
}

Vector3T<float> UIComponentTransform::GetScale() const
{
    if (m_type != Scale && m_type != General)
    {
        return Vector3T<float>::One;
    }
    // Lengths carry no sign, so a factor of -2 reads back as 2.
    return Vector3T<float>(GetRow(0).Length(), GetRow(1).Length(), GetRow(2).Length());
}

float UIComponentTransform::GetAngle() const
{
    if (m_type != Rotation && m_type != General)
    {
        return 0.0f;
    }
    // Row 0 is where the x axis lands. Normalising it removes the scale, acos gives 0 to 180
    // degrees and the sign of y picks the direction: (0, -2, 0) becomes (0, -1, 0) and reads as
    // -90.
    Vector3T<float> x = GetRow(0);
    if (x.x == 1.0f && x.y == 0.0f && x.z == 0.0f)
    {
        return 0.0f;
    }
    x.Normalise();
    if (std::fabs(x.x - 1.0f) <= 0.01f && std::fabs(x.y) <= 0.01f && std::fabs(x.z) <= 0.01f)
    {
        return 0.0f;
    }
    return std::acos(x.x) * (x.y >= 0.0f ? 1.0f : -1.0f) * kRadiansToDegrees;
}

void UIComponentTransform::SetScale(const Vector3T<float>& s)
{
    const bool carriesScale = m_type == Scale || m_type == General;
    // The early return is only for matrices without a scale of their own. With an existing scale,
    // a request for 1 must still run to remove the old one.
    if (!carriesScale && NearlyEqual(s.x, 1.0f) && NearlyEqual(s.y, 1.0f) && NearlyEqual(s.z, 1.0f))
    {
        return;
    }
    const float factors[3] = {s.x, s.y, s.z};
    for (u32 row = 0; row < 3; ++row)
    {
        Vector3T<float> r = GetRow(row);
        if (carriesScale)
        {
            // Dropping the old length makes this a replacement: a row of length 2 set to 3 ends at
            // 3, not 6.
            r.Normalise(); // a zero row stays zero
        }
        r = r * factors[row];
        m_matrix[4 * row] = r.x;
        m_matrix[4 * row + 1] = r.y;
        m_matrix[4 * row + 2] = r.z;
    }
    m_type = General;
}

void UIComponentTransform::SetTranslation(const Vector3T<float>& t)
{
    m_matrix[12] = t.x;
    m_matrix[13] = t.y;
    m_matrix[14] = t.z;
    // The tag has to leave Identity, or Multiply and Invert would skip the new translation.
    m_type = General;
}

UIComponentTransform UIComponentTransform::Multiply(const UIComponentTransform& a,
                                                    const UIComponentTransform& b)
{
    if (a.m_type == Identity)
    {
        return b;
    }
    if (b.m_type == Identity)
    {
        return a;
    }
    UIComponentTransform result;
    for (u32 r = 0; r < 4; ++r)
    {
        for (u32 c = 0; c < 4; ++c)
        {
            // Row of a times column of b: with row vectors this applies a first, so swapping the
            // operands changes the result.
            float sum = a.m_matrix[4 * r] * b.m_matrix[c];
            sum += a.m_matrix[4 * r + 1] * b.m_matrix[4 + c];
            sum += a.m_matrix[4 * r + 2] * b.m_matrix[8 + c];
            sum += a.m_matrix[4 * r + 3] * b.m_matrix[12 + c];
            result.m_matrix[4 * r + c] = sum;
        }
    }
    // Guards the table index. Scale times UniformScale looks up [3][4] and gives Scale; Rotation
    // times Translation looks up [2][1] and gives General.
    const bool known = a.m_type >= 0 && a.m_type <= General && b.m_type >= 0 && b.m_type <= General;
    result.m_type = known ? kProductType[a.m_type][b.m_type] : General;
    return result;
}

void UIComponentTransform::ScaleRow(u32 row, float factor)
{
    for (u32 c = 0; c < 4; ++c)
    {
        m_matrix[4 * row + c] *= factor;
    }
    // Invert's out starts tagged Identity, so the row operations must retag it or its new contents
    // would be ignored by the shortcuts.
    m_type = General;
}

void UIComponentTransform::AddScaledRow(u32 target, u32 source, float factor)
{
    for (u32 c = 0; c < 4; ++c)
    {
        m_matrix[4 * target + c] += factor * m_matrix[4 * source + c];
    }
    m_type = General;
}

void UIComponentTransform::SwapRows(u32 a, u32 b)
{
    for (u32 c = 0; c < 4; ++c)
    {
        std::swap(m_matrix[4 * a + c], m_matrix[4 * b + c]);
    }
    m_type = General;
}

// Gauss-Jordan elimination: every row operation that turns the copy a into the identity is
// repeated on out, which therefore ends as the inverse. This is why out must start as the
// identity.
bool UIComponentTransform::Invert(const UIComponentTransform& m, UIComponentTransform& out)
{
    if (m.m_type == Identity)
    {
        out = m;
        return true;
    }
    UIComponentTransform a = m;
    for (u32 i = 0; i < 4; ++i)
    {
        u32 pivot = 4; // none yet
        float largest = 0.0f;
        // Takes the largest element in the column, from row i down since the rows above already
        // hold their pivots. With x scale 2 and x translation 6, column 0 holds 2 and 6, so row 3
        // is swapped up first; the inverse ends with scale 0.5 and translation -3.
        for (u32 j = i; j < 4; ++j)
        {
            const float magnitude = std::fabs(a.m_matrix[4 * j + i]);
            if (magnitude > largest)
            {
                largest = magnitude;
                pivot = j;
            }
        }
        // Only zeros or NaNs were found. Earlier columns may already have changed out.
        if (pivot == 4)
        {
            return false;
        }
        if (pivot != i)
        {
            a.SwapRows(i, pivot);
            out.SwapRows(i, pivot);
        }
        // Read before ScaleRow turns the pivot into 1, as out needs the same factor.
        const float reciprocal = 1.0f / a.m_matrix[4 * i + i];
        a.ScaleRow(i, reciprocal);
        out.ScaleRow(i, reciprocal);
        // Clears the column above and below the pivot, so no back substitution follows.
        for (u32 k = 0; k < 4; ++k)
        {
            if (k == i)
            {
                continue;
            }
            // Saved because the first AddScaledRow clears this element and out still needs the
            // factor.
            const float f = a.m_matrix[4 * k + i];
            a.AddScaledRow(k, i, -f);
            out.AddScaledRow(k, i, -f);
        }
    }
    return true;
}

Vector2T<float> UIComponentTransform::TransformPoint2(const UIComponentTransform& m, const Vector2T<float>& p)
{
    // The point lies at z = 0, so row 2 has no effect, while the translation still applies.
    const Vector3T<float> q = TransformPoint3(m, Vector3T<float>(p.x, p.y, 0.0f));
    return Vector2T<float>(q.x, q.y);
}

bool UIComponentTransform::operator==(const UIComponentTransform& o) const
{
    for (u32 i = 0; i < 16; ++i)
    {
        // Exact comparison without the tolerance: 1 and 1.00005 differ here.
        if (!(m_matrix[i] == o.m_matrix[i]))
        {
            return false;
        }
    }
    return true;
}

AsciiString UIComponentTransform::ToString() const
{
    AsciiString text("UIComponentTransform [ \n|");
    // Large enough for the longest float in %f form: 39 digits, a sign, the point and six
    // decimals.
    char number[64];
    for (u32 r = 0; r < 4; ++r)
    {
        if (r > 0)
        {
            text.Append(", | \n|");
        }
        for (u32 c = 0; c < 4; ++c)
        {
            if (c > 0)
            {
                text.Append(", ");
            }
            std::snprintf(number, sizeof(number), "%f", double(m_matrix[4 * r + c]));
            text.Append(number);
        }
    }
    text.Append(", | ]");
    return text;
}
} // namespace Vellum
