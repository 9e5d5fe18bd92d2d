// The axis-aligned box around a bin model mesh's vertex positions, grown point by point as a file is read or
// geometry is merged in.
#pragma once

#include "engine/containers/vector3.h"

namespace Vellum
{
struct BinModelBounds
{
    // After Reset the box is inverted (min above max), so the first added point sets both corners.
    Vector3T<float> min = Vector3T<float>(1e9f, 1e9f, 1e9f);
    Vector3T<float> max = Vector3T<float>(-1e9f, -1e9f, -1e9f);
    // Set by every change; scene models clear it once they have taken the new box.
    bool dirty = true;

    void Reset()
    {
        min = Vector3T<float>(1e9f, 1e9f, 1e9f);
        max = Vector3T<float>(-1e9f, -1e9f, -1e9f);
        dirty = true;
    }

    void AddPoint(const Vector3T<float>& point)
    {
        min.x = point.x < min.x ? point.x : min.x;
        min.y = point.y < min.y ? point.y : min.y;
        min.z = point.z < min.z ? point.z : min.z;
        max.x = point.x > max.x ? point.x : max.x;
        max.y = point.y > max.y ? point.y : max.y;
        max.z = point.z > max.z ? point.z : max.z;
        dirty = true;
    }

    // True once a point has been added since the last Reset.
    bool IsEmpty() const { return min.x > max.x; }
};
} // namespace Vellum
