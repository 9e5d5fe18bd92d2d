// The jiblet's throw, flight, spin, trail and drawing.
#include "game/entities/jiblet.h"

#include "engine/debug/debugreport.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "engine/mesh/model.h"
#include "game/core/gamehelpers.h"
#include "game/entities/fruitrotation.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
Vellum::Math::Random& JibletRandom()
{
    return Vellum::Math::GetGlobalRandom();
}

// 50 to 150 degrees per second, either way.
float RandomSpin()
{
    const float speed = 50.0f + JibletRandom().GetRandomFloat(100.0f);
    return JibletRandom().GetRandom(2) == 0 ? speed : -speed;
}

Matrix44 RandomOrientation()
{
    // Each axis gets its own full-range 16-bit angle, so a chunk can begin facing any way. The
    // matrix holds rotation only; scale and position join it in Draw.
    Matrix44 m = Matrix44::Identity;
    const auto turn = [] { return Vellum::u16(JibletRandom().GetRandom(65536)); };
    const Vellum::u16 ax = turn(), ay = turn(), az = turn();
    m.RotateX(Vellum::SinIdx(ax), Vellum::CosIdx(ax));
    m.RotateY(Vellum::SinIdx(ay), Vellum::CosIdx(ay));
    m.RotateZ(Vellum::SinIdx(az), Vellum::CosIdx(az));
    return m;
}
} // namespace

Jiblet::Jiblet()
    : m_emitterName(0), m_emitter(nullptr), m_orientation(Matrix44::Identity), m_spin(0.0f, 0.0f, 0.0f),
      m_startTimer(kStartDelay), m_kind(0), m_life(0.0f), m_extra(0)
{
}

Jiblet::~Jiblet()
{
    ReleaseEmitter();
}

void Jiblet::Start(int kind, const Vector3& position, float scale, const Vector3& velocity,
                   const Vellum::SmartPtr<Vellum::Model>& model, Vellum::u32 emitterName, float life, int extra)
{
    // A jiblet may be started again while its old trail still runs. Update creates a trail only
    // when m_emitter is null, so a kept one would block the new.
    ReleaseEmitter();
    m_kind = kind;
    m_life = life;
    m_extra = extra;
    m_position = position;
    m_velocity = velocity;
    m_scale = Vector3(scale, scale, scale);
    m_model = model;
    m_orientation = RandomOrientation();
    m_spin = Vector3(RandomSpin(), RandomSpin(), RandomSpin());
    m_startTimer = kStartDelay;
    m_flags &= ~(FLAG_ASLEEP | FLAG_DEAD);
    m_emitterName = emitterName;
    if (emitterName != 0 && !ParticleManager::GetInstance().HasEmitter(emitterName))
    {
        DEBUG_WARNING("Jiblet emitter not found");
        m_emitterName = 0;
    }
}

void Jiblet::SetModel(const Vellum::SmartPtr<Vellum::Model>& model)
{
    // Call this after Start, which puts its own model in place of one set earlier.
    m_model = model;
}

const Vellum::Model* Jiblet::GetModel() const
{
    return m_model.Get();
}

void Jiblet::Update(float dt)
{
    // Movement, spin and both timer thresholds share this doubled step. With dt 1/60 the timer
    // goes from -0.04 to about -0.007, 0.027 and 0.06: the chunk first moves on the second update
    // and its trail starts on the third.
    const float t = dt * 2.0f;
    m_startTimer += t;
    if (m_emitter == nullptr && m_emitterName != 0 && m_startTimer > kEmitterAt)
    {
        // The manager gets the address of m_emitter so that it can null it when the emitter ends;
        // the null tests in this class rely on that.
        m_emitter = ParticleManager::GetInstance().CreateEmitter(m_emitterName, &m_emitter, false);
        if (EmitterInstance* e = m_emitter)
        {
            e->m_noForceField = true;
            e->m_position = m_position;
            const Vector3 n = Normalised(m_velocity);
            // Upward flight (0, 1) gives cos -1 and sin 0. It is set once, as Update never changes
            // the velocity.
            e->m_dirCos = -n.y;
            e->m_dirSin = -n.x;
        }
        // Once only: a trail that could not start does not retry every frame.
        m_emitterName = 0;
    }
    if (m_startTimer >= 0.0f)
    {
        m_position += m_velocity * t;
        const Quaternion turn = ThenRotate(
            ThenRotate(AxisRotation(Vector3(1.0f, 0.0f, 0.0f), DegreesToAngle(m_spin.x * t)),
                       AxisRotation(Vector3(0.0f, 1.0f, 0.0f), DegreesToAngle(m_spin.y * t))),
            AxisRotation(Vector3(0.0f, 0.0f, 1.0f), DegreesToAngle(m_spin.z * t)));
        // With row vectors the right-hand factor acts last, so the spin is about the fixed axes,
        // not the chunk's own. At 100 degrees per second and t 1/30, one axis turns 3.33 degrees,
        // or 606 angle units.
        m_orientation = m_orientation * RotationMatrix(turn);
    }
    if (m_emitter != nullptr)
    {
        m_emitter->m_position = m_position;
    }
    const float w = GetScreenWidth();
    // The limit is measured from the screen's centre, a tenth of the screen past each edge. It
    // also applies during the start delay.
    if (std::fabs(m_position.x) > 0.6f * w || std::fabs(m_position.y) > 0.6f * kScreenHeight)
    {
        Kill();
    }
}

void Jiblet::Draw()
{
    if (!m_model)
    {
        return;
    }
    // Working on a copy keeps scale and position out of m_orientation, which Update multiplies
    // further each frame.
    Matrix44 world = m_orientation;
    world.Scale(m_scale.x, m_scale.y, m_scale.z);
    world.Translate(m_position);
    m_model->Draw(world);
}

void Jiblet::Kill()
{
    ReleaseEmitter();
    m_model = nullptr;
    m_flags |= FLAG_DEAD;
}

void Jiblet::ReleaseEmitter()
{
    if (m_emitter != nullptr)
    {
        ParticleManager::GetInstance().ReleaseEmitter(m_emitter);
        // Start, Kill and the destructor all come here, so a repeated call must find null.
        m_emitter = nullptr;
    }
}
} // namespace Pulpstrike
