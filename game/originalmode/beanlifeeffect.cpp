// The magic bean's flying extra life.
#include "game/originalmode/beanlifeeffect.h"

#include "engine/types/stringhash.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"

namespace Pulpstrike
{
// Carries a point along an eased line from start to target and drags a particle trail with it.
// Update adds fixed steps until the half second is used up, about 30 calls, and the curve's input
// range is set to that duration so that it takes elapsed seconds directly. The trail belongs to
// the particle manager and is given back either by the update after the end or by the destructor,
// whichever comes first.
BeanLifeEffect::BeanLifeEffect(const Vector3& start, const Vector3& target, int crossIndex, bool extraLife)
    : m_start(start), m_target(target), m_current(start), m_curve(&TransitionCurve::CosineEase, 0.2f),
      m_crossIndex(crossIndex), m_extraLife(extraLife)
{
    m_curve.inMax = kDuration;
}

BeanLifeEffect::~BeanLifeEffect()
{
    if (m_emitter != nullptr)
    {
        ParticleManager::GetInstance().ReleaseEmitter(m_emitter);
    }
}

void BeanLifeEffect::SetElapsed(float elapsed)
{
    // A saved time beyond the end is cut to kDuration, which makes the flight finished at its
    // target.
    m_elapsed = elapsed < kDuration ? elapsed : kDuration;
    m_current = m_start + (m_target - m_start) * m_curve.Evaluate(m_elapsed);
}

void BeanLifeEffect::Update()
{
    if (m_elapsed < kDuration)
    {
        m_elapsed += kStep;
        m_current = m_start + (m_target - m_start) * m_curve.Evaluate(m_elapsed);
    }
    else
    {
        if (m_emitter != nullptr)
        {
            ParticleManager::GetInstance().ReleaseEmitter(m_emitter);
            // Cleared so that the destructor does not release the same emitter again.
            m_emitter = nullptr;
        }
        m_elapsed = kDuration;
        return;
    }
    ParticleManager& particles = ParticleManager::GetInstance();
    if (m_emitter == nullptr && m_extraLife && particles.IsLoaded())
    {
        static const Vellum::u32 s_beanLife = Vellum::HashStringNoCase("beanLife");
        m_emitter = particles.CreateEmitter(s_beanLife, &m_emitter, false);
    }
    if (m_emitter != nullptr)
    {
        m_emitter->m_position = m_current;
    }
}
} // namespace Pulpstrike
