// Spherical interpolation of rotation quaternions.
#include "engine/containers/quaternion.h"

#include "engine/debug/debugreport.h"

void Quaternion::Slerp(Quaternion& out, const Quaternion& from, const Quaternion& to, float t)
{
    if (t <= 0.0f)
    {
        out = from;
        return;
    }
    if (t >= 1.0f)
    {
        out = to;
        return;
    }

    // The result is computed in full before out is written, so out may be the same object as from
    // or to.
    Quaternion target = to;
    float cosOmega = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    if (cosOmega < 0.0f)
    {
        // The other hemisphere holds the same rotation along the shorter arc.
        target = Quaternion(-to.x, -to.y, -to.z, -to.w);
        cosOmega = -cosOmega;
    }
    DEBUG_ASSERT(cosOmega < 1.1f);

    float k0 = 1.0f - t;
    float k1 = t;
    // Closer than this, sinOmega nears 0 and the divisions break down; a dot product rounded above
    // 1 would even make the root NaN. The weights then stay 1 - t and t.
    if (cosOmega <= 0.9999f)
    {
        const float sinOmega = std::sqrt(1.0f - cosOmega * cosOmega);
        const float omega = std::atan2(sinOmega, cosOmega);
        // k0 still holds 1 - t here. With cosOmega 0 and t 0.5, both weights become about 0.707.
        k0 = std::sin(k0 * omega) / sinOmega;
        k1 = std::sin(t * omega) / sinOmega;
    }

    out = Quaternion(k0 * from.x + k1 * target.x, k0 * from.y + k1 * target.y, k0 * from.z + k1 * target.z,
                     k0 * from.w + k1 * target.w);
}
