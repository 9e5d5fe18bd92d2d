// A running particle effect, handed out by the ParticleManager from its fixed pool. Gameplay code steers it
// by writing the public members between updates (the position every frame for an effect that follows an
// object, the direction, scales and switches as needed) and either releases it or lets it run out.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class ParticleManager;
struct EmitterTemplate;
struct ParticleSet;

class EmitterInstance
{
public:
    float m_time = 0.0f;        // the emitter's clock, seconds
    Vellum::u16 m_emitting = 1; // 0 stops spawning and the clock
    Vector3 m_position;         // where Global particles start; the origin of Local ones
    Vector3 m_velocity;         // added to the position once per update, not scaled by time
    float m_rate = 1.0f;        // speed of the clock; 0 also stops spawning
    float m_lifeScale = 1.0f;   // part of the template life that its particles live
    float m_sizeScale = 1.0f;   // multiplies particle sizes at spawn
    float m_timeScale = 1.0f;   // multiplies the time step of the emitter and its particles
    float m_dirCos = 1.0f;      // emission direction: spawn velocities are turned by this rotation
    float m_dirSin = 0.0f;
    float m_velocityScale = 1.0f;

    // Sets every member to its value at creation, for the template and owner slot given (owner may be null).
    void Start(const EmitterTemplate* emitterTemplate, EmitterInstance** owner);
    // Runs the clock by dt seconds (times m_timeScale and m_rate), spawns what the sets ask for into the
    // manager's pool, and moves the emitter by its velocity and the background's follow delta.
    void Update(float dt, ParticleManager& manager);
    // Spawns one particle of the set; nothing when the pool is full.
    void Spawn(const ParticleSet& set, ParticleManager& manager);

    const EmitterTemplate* GetTemplate() const { return m_template; }

private:
    friend class ParticleManager;

    // Clears the caller's slot, if any, so that it no longer points at this record.
    void ClearOwner();

    const EmitterTemplate* m_template = nullptr;
    EmitterInstance* m_next = nullptr;    // active-list link
    EmitterInstance** m_owner = nullptr;  // the caller's pointer to this emitter, or null

public:
    bool m_updateWhenPaused = false; // the emitter and its particles run while the game is paused
    bool m_noForceField = false;     // its particles ignore the manager's force field
};
} // namespace Pulpstrike
