// A running particle effect: its clock, its spawning schedule and the making of each new particle.
#include "game/utils/emitterinstance.h"

#include "engine/math/enginemath.h"
#include "game/core/gamework.h"
#include "game/utils/particlemanager.h"
#include "game/utils/particlemath.h"

#include <cstdlib>

namespace Pulpstrike
{
using namespace ParticleMath;
using Vellum::s32;
using Vellum::u16;

// Emitter records come from a fixed pool, so a member missing here could keep the value of the
// effect that used the record before.
void EmitterInstance::Start(const EmitterTemplate* emitterTemplate, EmitterInstance** owner)
{
    m_time = 0.0f;
    m_emitting = 1;
    m_position = Vector3(0.0f, 0.0f, 0.0f);
    m_velocity = Vector3(0.0f, 0.0f, 0.0f);
    m_rate = 1.0f;
    m_lifeScale = 1.0f;
    m_sizeScale = 1.0f;
    m_timeScale = 1.0f;
    m_dirCos = 1.0f;
    m_dirSin = 0.0f;
    m_velocityScale = 1.0f;
    m_template = emitterTemplate;
    m_next = nullptr;
    // This is the address of the caller's own pointer, which must stay valid while it is held here
    // because ClearOwner writes through it.
    m_owner = owner;
    m_updateWhenPaused = false;
    m_noForceField = false;
}

void EmitterInstance::ClearOwner()
{
    if (m_owner != nullptr)
    {
        *m_owner = nullptr;
        // Forgetting the slot makes a second call harmless, even if the caller has since reused
        // its pointer.
        m_owner = nullptr;
    }
}

void EmitterInstance::Update(float dt, ParticleManager& manager)
{
    const float h = dt * m_timeScale;
    const float t0 = m_time;
    const float t1 = t0 + h * m_rate;
    for (int i = 0; i < m_template->particleSetNum; ++i)
    {
        const ParticleSet& set = m_template->GetSet(i);
        // A stopTime of 0 means the set has no end. Both limits are tested against the start of
        // the step.
        if (set.startTime <= t0 && (set.stopTime == 0.0f || t0 <= set.stopTime))
        {
            // Subtracting two truncated running totals carries fractions from step to step. With
            // rate 10 and startTime 0, a step from 0.18 to 0.22 spawns 2 - 1 = 1, and the next to
            // 0.26 spawns 2 - 2 = 0.
            const s32 count = Trunc((t1 - set.startTime) * set.rate) - Trunc((t0 - set.startTime) * set.rate);
            // A full pool ends the loop: a huge rate never spins here.
            for (s32 n = 0; n < count && manager.m_freeHead != 0; ++n)
            {
                Spawn(set, manager);
            }
        }
        // The interval includes t0 but not t1, so a clock running forward gives the initial burst
        // in exactly one step. A stopped clock, with t1 equal to t0, gives none.
        if (t0 <= set.startTime && set.startTime < t1)
        {
            for (int n = 0; n < set.initialCount; ++n)
            {
                Spawn(set, manager);
            }
        }
    }
    m_time = t1;
    // Moving comes after spawning, so this step's Global particles start at the position the
    // caller set.
    m_position += m_velocity;
    m_position.x -= gameWork.backgroundDelta.x;
    m_position.y += gameWork.backgroundDelta.y;
}

namespace
{
// A cycle's speeds at start and end from its ranges with one random number, and its starting phase.
void StartCycle(const Vellum::s16 range[4], float& start, float& end, u16& phase)
{
    // Sharing r ties the end speed to the start speed: the range {10, 20, 30, 40} with r = 0.5
    // gives 15 and 35.
    const float r = Random01();
    start = Lerp(range[0], range[1], r);
    end = Lerp(range[2], range[3], r);
    phase = (start == 0.0f && end == 0.0f) ? 0 : u16(Vellum::Math::GetGlobalRandom().GetRandom(0));
}
} // namespace

void EmitterInstance::Spawn(const ParticleSet& set, ParticleManager& manager)
{
    ParticleTemplate& t = *set.particle;
    Particle* p = manager.AcquireParticle(t);
    // The initial burst in Update does not check the free list itself and relies on this return.
    if (p == nullptr)
    {
        return;
    }
    p->life = t.life;
    // For a life of 2 and m_lifeScale 0.75 the threshold is 0.5, leaving 1.5 to live. The life
    // itself stays unscaled.
    p->deathThreshold = t.life - m_lifeScale * t.life;
    p->position = t.system == PARTICLE_LOCAL ? Vector3(0.0f, 0.0f, 0.0f) : m_position;
    p->emitter = this;
    p->ignoresForceField = m_noForceField;

    p->acceleration = t.gravityMin + (t.gravityMax - t.gravityMin) * Random01();

    Vector3 v;
    v.z = Lerp(set.velocityMin.z, set.velocityMax.z, Random01());
    v.y = Lerp(set.velocityMin.y, set.velocityMax.y, Random01());
    v.x = Lerp(set.velocityMin.x, set.velocityMax.x, Random01());
    v *= m_velocityScale;
    // Both results are computed before v is written, since each needs the old x and y. With
    // m_dirCos 0 and m_dirSin 1, (1, 0) turns to (0, -1); z is untouched.
    const float turnedX = v.x * m_dirCos + v.y * m_dirSin;
    const float turnedY = -v.x * m_dirSin + v.y * m_dirCos;
    v.x = turnedX;
    v.y = turnedY;
    p->velocity = v * 0.5f;

    u16 angle = TruncAngle(Lerp(float(t.angle[0]), float(t.angle[1]), Random01()) * 182.0f);
    if (t.type == PARTICLE_VORTEX)
    {
        // Needs the final, halved velocity: at 3 units per second and a life of 2, the particle
        // starts 6 units back along its path.
        p->position -= p->velocity * t.life;
    }

    const s32 s0 = FixedLerp(t.sizes[KEY_START_MIN], t.sizes[KEY_START_MAX], std::rand() & 0xFFF);
    const s32 s1 = FixedLerp(t.sizes[KEY_MID_MIN], t.sizes[KEY_MID_MAX], std::rand() & 0xFFF);
    const s32 s2 = FixedLerp(t.sizes[KEY_END_MIN], t.sizes[KEY_END_MAX], std::rand() & 0xFFF);
    // Sizes are kept as a start and two signed steps. Keys of 100, 160 and 40 at m_sizeScale 0.5
    // give 50, +30 and -60.
    p->size = u16(Trunc(float(s0) * m_sizeScale));
    p->sizeToMiddle = Vellum::s16(Trunc(float(s1 - s0) * m_sizeScale));
    p->sizeToEnd = Vellum::s16(Trunc(float(s2 - s1) * m_sizeScale));

    // The keys are stored maximum first: start max, start min, middle max, middle min, end max, end min.
    for (int c = 0; c < 4; ++c)
    {
        const auto key = [&](int k) { return float(Channel(t.colours[k], c)); };
        const s32 c0 = Trunc(key(0) + (key(1) - key(0)) * Random01());
        const s32 c1 = Trunc(key(2) + (key(3) - key(2)) * Random01());
        const s32 c2 = Trunc(key(4) + (key(5) - key(4)) * Random01());
        p->colour[c] = Vellum::u8(c0);
        // The steps are signed and wider than a channel because fading from 255 to 0 needs -255.
        p->colourToMiddle[c] = Vellum::s16(c1 - c0);
        p->colourToEnd[c] = Vellum::s16(c2 - c1);
    }

    if (t.type == PARTICLE_DIRECTION)
    {
        // The template's angle becomes an offset from the heading, so this must follow the turning
        // of the velocity. The cast wraps the sum to 16 bits.
        angle = u16(angle + Vellum::Atan2Idx(p->velocity.x, p->velocity.y));
    }
    p->angle = angle;

    const float spinR = Random01();
    p->spinStart = Lerp(t.spin[0], t.spin[1], spinR) * 0.01f;
    p->spinEnd = Lerp(t.spin[2], t.spin[3], spinR) * 0.01f;
    StartCycle(t.cycleX, p->cycleXStart, p->cycleXEnd, p->cycleXPhase);
    StartCycle(t.cycleY, p->cycleYStart, p->cycleYEnd, p->cycleYPhase);

    const float speedR = Random01();
    p->wobbleSpeed = Lerp(t.wobble[4], t.wobble[5], speedR);
    // The change of speed is spread over the unscaled template life: from 2 to 6 over a life of 4
    // gives 1. A life of 0 would divide by zero, hence the test.
    p->wobbleAcceleration = t.life > 0.0f ? (Lerp(t.wobble[6], t.wobble[7], speedR) - p->wobbleSpeed) / t.life : 0.0f;
    const float amplitudeR = Random01();
    p->wobbleAmplitudeStart = Lerp(t.wobble[0], t.wobble[1], amplitudeR);
    p->wobbleAmplitudeEnd = Lerp(t.wobble[2], t.wobble[3], amplitudeR);
    p->wobbleOffset = Lerp(t.wobble[8], t.wobble[9], Random01());

    // Comes last because it needs the final angle, including any heading added above.
    SetAxes(*p, angle);
}
} // namespace Pulpstrike
