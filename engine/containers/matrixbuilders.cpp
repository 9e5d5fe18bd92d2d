// The perspective, orthographic and look-at matrix builders.
#include "engine/containers/matrixbuilders.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
// Each builder fills a caller-supplied matrix for row vectors, so translations land in the last
// row, and writes nothing when the pointer is null. LookAtMatrix takes world points into a view
// space that looks down -z, the side on which G3_Perspective gives a positive w.
void G3_Perspective(float fovySin, float fovyCos, float aspect, float n, float f, float scale, Matrix44* out)
{
    DEBUG_ASSERT_MSG((fovySin > 0 && fovySin < 1), "G3_Perspective: sine of fovy out of range.");
    DEBUG_ASSERT_MSG((fovyCos > -1 && fovyCos < 1), "G3_Perspective: cosine of fovy out of range.");
    DEBUG_ASSERT_MSG((aspect != 0), "G3_Perspective: aspect is 0.");
    DEBUG_ASSERT(out != NULL);
    if (out == nullptr)
    {
        return;
    }

    float k = fovyCos / fovySin; // cotangent of the half angle: the focal factor
    float q = 1.0f / (n - f);
    if (scale != 1.0f)
    {
        // Scaling every nonzero term, w included, cancels in the divide by w.
        k *= scale;
        q *= scale;
    }
    for (float& element : out->m)
    {
        element = 0.0f;
    }
    out->m[0] = k / aspect;
    out->m[5] = k;
    out->m[10] = (f + n) * q;
    // Makes w = -z * scale; with the depth terms, z = -n divides to -1 and z = -f to 1.
    out->m[11] = -scale;
    out->m[14] = 2.0f * n * f * q;
}

void OrthoW(float t, float b, float l, float r, float n, float f, float scaleW, Matrix44* out)
{
    (void)scaleW;
    DEBUG_ASSERT_MSG((t != b), "OrthoW: 't' and 'b' clipping planes are equal.");
    DEBUG_ASSERT_MSG((l != r), "OrthoW: 'l' and 'r' clipping planes are equal.");
    DEBUG_ASSERT_MSG((n != f), "OrthoW: 'n' and 'f' clipping planes are equal.");
    DEBUG_ASSERT(out != NULL);
    if (out == nullptr)
    {
        return;
    }

    *out = Matrix44::Identity;
    out->m[0] = 2.0f / (r - l);
    out->m[5] = 2.0f / (t - b);
    // Depth runs from 0 at z = n to 1 at z = f.
    out->m[10] = 1.0f / (f - n);
    out->m[12] = -(r + l) / (r - l);
    out->m[13] = -(t + b) / (t - b);
    out->m[14] = n / (n - f);
    out->m[15] = 1.0f;
}

void LookAtMatrix(const Vector3& eye, const Vector3& up, const Vector3& target, Matrix43* out)
{
    DEBUG_ASSERT(out != NULL);
    if (out == nullptr)
    {
        return;
    }

    // Points backwards, from target to eye: eye (0, 0, 5) looking at the origin gives (0, 0, 1),
    // and the origin lands at view z = -5.
    Vector3 look = eye - target;
    look.Normalise();
    // An up parallel to look gives a zero cross product and so no right axis.
    Vector3 right = Cross(up, look);
    right.Normalise();
    // Already unit length, as look and right are perpendicular unit vectors.
    const Vector3 upOrtho = Cross(look, right);

    *out = Matrix43(right.x, upOrtho.x, look.x, //
                    right.y, upOrtho.y, look.y, //
                    right.z, upOrtho.z, look.z, //
                    -eye.Dot(right), -eye.Dot(upOrtho), -eye.Dot(look));
}
} // namespace Vellum
