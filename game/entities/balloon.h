// A balloon (entity type 0) that lifts a thrown fruit or bomb in a balloon challenge: it rises from where the
// entity was thrown, carries it hanging 120 units below, wobbles as it goes, and pops when cut, letting the
// entity fall. One that drifts far off screen takes its entity with it.
//
// The launch code creates it through the actor manager and calls Attach (no Init); the slash cuts it; the
// play-field clear kills it. Units: play-field units, velocities per 1/60 s, seconds. Main thread only.
#pragma once

#include "game/entity/entity.h"

namespace Pulpstrike
{
class ModRecord;
class Balloon final : public Entity
{
public:
    static constexpr float kCollisionRadius = 25.0f;
    static constexpr float kWobblePeriod = 0.4f; // seconds
    static inline const Vector3 kCarryOffset{0.0f, -120.0f, 60.0f};

    Balloon();
    // Deletes the collision sphere.
    ~Balloon() override;

    // Makes the balloon carry carried (not owned; may be null), which stands at position: the balloon sits
    // 120 units above it and 60 further back, moving with velocity; while below maxRiseSpeed it gains
    // riseAcceleration per second. Clears the asleep and dead flags.
    void Attach(const Vector3& position, const Vector3& velocity, float riseAcceleration, float maxRiseSpeed,
                Entity* carried);
    // Rises, carries, leaves the screen and wobbles; nothing until attached.
    void Update(float dt) override;
    void UpdateAnimation(float dt) override { (void)dt; }
    // The balloon model, flattened in depth and stretched by the wobble; nothing before the attach or
    // without the model.
    void Draw() override;
    // Pops: the "balloonPop" particles, the "balloon-pop-1" sound, the balloon statistics, death. The
    // carried entity is let go where it is. Always true.
    bool Slice(Entity* slicer, int a, int b, const Vector3* stroke) override;

    void Kill() { m_flags |= FLAG_DEAD; }
    // Attached and not dead: the blade cuts only these, and the play-field clear kills them.
    bool IsActive() const { return m_attached && (m_flags & FLAG_DEAD) == 0; }
    bool IsAttached() const { return m_attached; }
    Entity* GetCarried() const { return m_carried; }
    // Lets go of the carried entity when it is entity.
    void LetGo(const Entity* entity);
    const Vector3& GetWobbleScale() const { return m_wobbleScale; }
    void SetWobbleTime(float seconds) { m_wobbleTime = seconds; }

private:
    void Wobble(float dt);
    // The carried entity, or null once it is gone (dead, split into pieces).
    Entity* CheckedCarried();

    Entity* m_carried;
    Vector3 m_carryOffset;
    float m_riseAcceleration; // units per 1/60 s, per second
    float m_maxRiseSpeed;     // units per 1/60 s
    float m_drawDepth;
    bool m_attached;
    float m_wobbleTime; // seconds into the wobble, 0 to kWobblePeriod
    Vector3 m_wobbleScale;
};

// Every live balloon carrying entity lets go of it: the fruit and bomb set-up calls it, so that a balloon
// never moves an entity that was recycled into a new one.
void ReleaseBalloonsCarrying(const Entity* entity);
// The balloons mod's launch step: a new balloon carries entity when the mod's lift and speed are usable
// numbers (refused with a log line otherwise); whether one now carries it.
bool AttachModBalloon(ModRecord& mod, Entity* entity);
// The shared balloon model ("models/Fruit/balloon_blue"), loaded and dropped with the fruit models. A
// missing model is logged; balloons then fly and pop unseen.
void LoadBalloonModel();
void ReleaseBalloonModel();
bool IsBalloonModelLoaded();
} // namespace Pulpstrike
