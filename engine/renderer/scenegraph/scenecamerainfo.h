// The camera of one scene-graph frame, as the scene hands it to SceneGraph::Begin.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/vector3.h"

namespace Vellum
{
struct SceneCameraInfo
{
    // The camera's 4x3 view transform widened with the fourth column (0, 0, 0, 1).
    Matrix44T<float> view = Matrix44T<float>::Identity;
    Matrix44T<float> projection = Matrix44T<float>::Identity;
    Vector3T<float> eyePosition = Vector3T<float>(0.0f, 0.0f, 0.0f);
    // Need not be normalised.
    Vector3T<float> viewDirection = Vector3T<float>(0.0f, 0.0f, -1.0f);
    // The camera's near and far values, in world units.
    float nearValue = 1.0f;
    float farValue = 1000.0f;
};
} // namespace Vellum
