// The sphere collision shape: fruit, bombs and balloons.
#pragma once

#include "engine/collision/collision.h"
#include "engine/renderer/scenegraph/gamebinmodel.h"
#include "engine/types/smartptr.h"

namespace Vellum
{
// Copyable as a value; a temporary sphere may be built for a single test. A copy shares the original's
// debug model instance, if it has one.
class ColSphere : public ColShape
{
public:
    // Centre (0, 0, 0), radius 1.
    ColSphere() : ColSphere(Vector3::Zero, 1.0f) {}
    ColSphere(const Vector3& position, float radius)
        : ColShape(position), m_radius(radius), m_debugDraw(false)
    {
    }
    // Drops its reference on the debug model instance; whoever added it to a scene removes it from there first.
    ~ColSphere() override;
    ColSphere(const ColSphere&) = default;
    ColSphere& operator=(const ColSphere&) = default;

    int GetType() const override { return kColTypeSphere; }
    bool Collide(const ColShape* other, Vector3* out) const override;
    // Draws only while debug drawing is switched on for this sphere: with a debug model, places it (scaled by
    // the radius, slowly spinning about x, at the centre) for the scene's next draw; without one, draws the
    // immediate debug sphere through the world matrix stack.
    void DebugDraw() const override;
    // Switches debug drawing on and adds this sphere's instance of the shared unit sphere model (8 rings of
    // 8 segments, made on the first call of any sphere and kept until exit) to the scene. The instance is
    // made on the first call and kept until RemoveDebugModel; adding it to the same scene twice is refused
    // by the scene, with its log line.
    void AddDebugModel(GameScene_Zephrane& scene) override;
    // Switches debug drawing off, takes the instance out of the scene and releases it. Without an instance
    // only the switch changes.
    void RemoveDebugModel(GameScene_Zephrane& scene) override;
    // Not implemented: reports and returns false.
    bool ContainsPoint(const Vector3& point, Vector3* out) const override;

    void SetDebugDraw(bool enabled) { m_debugDraw = enabled; }
    bool GetDebugDraw() const { return m_debugDraw; }
    // The instance AddDebugModel made; empty before it and after RemoveDebugModel.
    const SmartPtr<GameBinModel>& GetDebugModel() const { return m_debugModel; }

    float m_radius;

private:
    SmartPtr<GameBinModel> m_debugModel;
    bool m_debugDraw;
};
} // namespace Vellum
