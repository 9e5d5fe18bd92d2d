// The particle definitions as the particle manager holds them after a load: a particle template says what one
// particle looks like and how it moves; an emitter template is a named effect made of particle sets, each
// emitting particles of one template on a schedule. All of them live in one block owned by the ParticleManager
// and never change while it stays loaded.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/debug/debugreport.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Pulpstrike
{
enum ParticleType : Vellum::u8
{
    PARTICLE_POINT = 0,
    PARTICLE_VORTEX = 1,
    PARTICLE_DIRECTION = 2,
    PARTICLE_ANGULAR = 3,
};

enum ParticleSystem : Vellum::u8
{
    PARTICLE_GLOBAL = 0, // particles start at the emitter and fly on their own
    PARTICLE_LOCAL = 1,  // particles are drawn relative to their emitter's position
};

// Index order of the paired ranges below.
enum ParticleRangeKey
{
    KEY_START_MIN = 0,
    KEY_START_MAX = 1,
    KEY_MID_MIN = 2, // sizes: KEY_MID_*; cycles and spins: KEY_END_* at 2 and 3
    KEY_MID_MAX = 3,
    KEY_END_MIN = 4,
    KEY_END_MAX = 5,
};

struct ParticleTemplate
{
    float life = 0.0f;           // seconds
    Vellum::u16 liveHead = 0;    // first live particle of this template; 0 = none
    Vector3 frictionStart;       // per-axis velocity factors at birth
    Vector3 frictionEnd;         // ... and at death
    Vector3 gravityMin;          // acceleration range, units per second squared
    Vector3 gravityMax;
    Vellum::u8 type = PARTICLE_POINT;    // ParticleType
    Vellum::u8 system = PARTICLE_GLOBAL; // ParticleSystem
    Vellum::u8 sizes[6] = {};            // start min, start max, middle min, middle max, end min, end max
    Vellum::s16 cycleX[4] = {};          // start min, start max, end min, end max; turns per second
    Vellum::s16 cycleY[4] = {};
    Vellum::s16 spin[4] = {};   // same order; hundredths of a turn per second
    Vellum::s32 angle[2] = {};  // degrees, minimum and maximum
    float gridX = 0.0f;         // drawing grid spacing; 0 = no snapping
    float gridY = 0.0f;
    // Amplitude start min, start max, end min, end max (degrees); speed start min, start max, end min, end max
    // (turns per second); phase offset min, max (turns).
    float wobble[10] = {};
    // Start max, start min, middle max, middle min, end max, end min.
    Colour colours[6];
    Vellum::SmartPtr<Vellum::Texture> texture; // empty: the template's particles age and die but draw nothing
    float aspect = 1.0f;                       // texture width / height
    Vellum::s32 layer = 0;                     // the ParticleManager::Draw pass that moves and draws it
};

struct ParticleSet
{
    ParticleTemplate* particle = nullptr; // into the definition block
    float startTime = 0.0f;               // seconds of emitter time
    float stopTime = 0.0f;                // 0 = no stop
    Vellum::u8 initialCount = 0;          // burst when the clock passes the start time
    float rate = 0.0f;                    // particles per second
    Vector3 velocityMin;
    Vector3 velocityMax;

    // Emits without end: no stop time and a positive rate.
    bool IsEndless() const { return stopTime <= 0.0f && rate > 0.0f; }
};

inline constexpr int kEmitterNameLength = 64; // with the terminating zero
inline constexpr int kMaxParticleSets = 255;

struct EmitterTemplate
{
    char name[kEmitterNameLength] = {};
    Vellum::u32 nameHash = 0; // HashStringNoCase of the name
    float life = 0.0f;        // seconds; 0 or less: no life limit of its own
    Vellum::u8 particleSetNum = 0;
    ParticleSet* sets = nullptr; // particleSetNum sets, directly after this record in the block

    // Set idx; a bad index is reported and gives an empty set that emits nothing.
    const ParticleSet& GetSet(int idx) const
    {
        static const ParticleSet s_none{};
        const int particle_set_num = particleSetNum;
        DEBUG_ASSERT(idx < particle_set_num);
        return idx >= 0 && idx < particle_set_num ? sets[idx] : s_none;
    }
};
} // namespace Pulpstrike
