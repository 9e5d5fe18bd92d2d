// The local transform of one bone for one moment of an animation, relative to its parent: what animation
// data files store per frame and what poses hold and blend.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/quaternion.h"
#include "engine/containers/vector3.h"

namespace Vellum
{
struct AnimDataBone
{
    Quaternion rotation;
    Vector3T<float> translation = Vector3T<float>(0.0f, 0.0f, 0.0f);
    Vector3T<float> scale = Vector3T<float>(1.0f, 1.0f, 1.0f);

    void SetIdentity()
    {
        rotation.SetIdentity();
        translation = Vector3T<float>(0.0f, 0.0f, 0.0f);
        scale = Vector3T<float>(1.0f, 1.0f, 1.0f);
    }

    // For row vectors: row r of the rotation matrix scaled by scale component r, then the translation row.
    Matrix44T<float> ToMatrix() const;

    // Rotation by Quaternion::Slerp(a, b, t) (not renormalised), translation and scale mixed linearly.
    static AnimDataBone Blend(const AnimDataBone& a, const AnimDataBone& b, float t);
};
} // namespace Vellum
