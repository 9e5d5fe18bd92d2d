// Bone transforms: their matrices and their blends.
#include "engine/renderer/skinmodel/animdatabone.h"

namespace Vellum
{
// Composes a bone's rotation, translation and scale into one 4x4 matrix, and mixes two such
// transforms into a third. Blend works on the separate parts and ToMatrix turns the result into a
// matrix, so blending happens before conversion. Neither normalises a quaternion: the matrix
// formula holds only for unit rotations.
Matrix44T<float> AnimDataBone::ToMatrix() const
{
    const float x = rotation.x;
    const float y = rotation.y;
    const float z = rotation.z;
    const float w = rotation.w;
    const float sx = scale.x;
    const float sy = scale.y;
    const float sz = scale.z;
    // Scaling whole rows means a row vector is scaled first, then rotated, then moved. With z = w
    // = 0.7071 and unit scale, row 0 is (0, -1, 0), so +x turns to -y.
    return Matrix44T<float>((1.0f - 2.0f * y * y - 2.0f * z * z) * sx, (2.0f * x * y - 2.0f * w * z) * sx,
                            (2.0f * x * z + 2.0f * w * y) * sx, 0.0f, // row 0
                            (2.0f * x * y + 2.0f * w * z) * sy, (1.0f - 2.0f * x * x - 2.0f * z * z) * sy,
                            (2.0f * y * z - 2.0f * w * x) * sy, 0.0f, // row 1
                            (2.0f * x * z - 2.0f * w * y) * sz, (2.0f * y * z + 2.0f * w * x) * sz,
                            (1.0f - 2.0f * x * x - 2.0f * y * y) * sz, 0.0f, // row 2
                            translation.x, translation.y, translation.z, 1.0f);
}

AnimDataBone AnimDataBone::Blend(const AnimDataBone& a, const AnimDataBone& b, float t)
{
    // t is not clamped, so values outside 0 to 1 extrapolate translation and scale. With t = 0.25,
    // 4 and 8 mix to 3 + 2 = 5.
    const float keep = 1.0f - t;
    AnimDataBone result;
    result.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
    result.translation = Vector3T<float>(a.translation.x * keep + b.translation.x * t,
                                         a.translation.y * keep + b.translation.y * t,
                                         a.translation.z * keep + b.translation.z * t);
    result.scale = Vector3T<float>(a.scale.x * keep + b.scale.x * t, a.scale.y * keep + b.scale.y * t,
                                   a.scale.z * keep + b.scale.z * t);
    return result;
}
} // namespace Vellum
