// The set-up, hit and update steps the super-fruit kinds share: holding the fruit and the field, squaring up
// the halves, the show's sounds, and every hit and frame in the order the kinds keep.
#include "game/controls/superfruitcontrol.h"

#include "engine/collision/colsphere.h"
#include "engine/math/enginemath.h"
#include "engine/sound/vellumsound.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitrotation.h"
#include "game/sound/gamesound.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/utils/randomint.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
Vellum::VellumSound* SuperFruitControl::PlayShowSound(const char* name, float levelWeight, float volume,
                                                      float pitch)
{
    if (gameWork.gameSound == nullptr)
    {
        return nullptr;
    }
    return gameWork.gameSound->PlaySFX(name, levelWeight, volume, SoundFinishedCallback(), pitch);
}

void SuperFruitControl::HoldFruit()
{
    if (m_fruit != nullptr)
    {
        m_fruit->m_holdTime = 1.0f;
        ScaleFruitCollision();
        m_fruit->m_effectDepth = 10.0f;
    }
}

void SuperFruitControl::ScaleFruitCollision()
{
    if (m_fruit != nullptr && m_fruit->m_shape != nullptr)
    {
        // The radius is scaled in place, so a second call on the same shape would shrink it again,
        // to about 0.6 of its own. Call this once per fruit; the cast also needs the shape to be a
        // sphere.
        static_cast<Vellum::ColSphere*>(m_fruit->m_shape)->m_radius *= kCollisionScale;
    }
}

void SuperFruitControl::HoldField()
{
    WaveManager::GetInstance().SetHalted(true);
    KillUnlaunchedFruit(false);
    KillUnlaunchedBombs();
    ForEachLiveEntity(kEntityTypeBomb, [](Entity* entity) { static_cast<Bomb*>(entity)->MakeUncuttable(); });
}

void SuperFruitControl::SetUpHalves()
{
    // Draws whose values the show does not use; the wave generator advances as the show expects.
    WaveManager& waves = WaveManager::GetInstance();
    // The draws come before the fruit check, so the generator moves on by three even without a
    // fruit. With one, the spin below takes two more, a value and a sign. Moving or dropping a
    // draw changes what later users of the generator get.
    for (int i = 0; i < 3; ++i)
    {
        (void)waves.GetRandomFloat(11.0f);
    }
    if (m_fruit == nullptr)
    {
        return;
    }
    const float spinZ = RandomFloatInRange(2.0f, 5.0f, 0.5f);
    for (int i = 0; i < 2; ++i)
    {
        m_fruit->m_axes[i][0] = Vector3(1.0f, 0.0f, 0.0f);
        m_fruit->m_axes[i][1] = Vector3(0.0f, 1.0f, 0.0f);
        m_fruit->m_axes[i][2] = Vector3(0.0f, 0.0f, 1.0f);
        m_fruit->m_rotation[i] = AxisRotation(Vector3(1.0f, 0.0f, 0.0f), kHalvesTilt);
        m_fruit->m_spin[i] = Vector3(0.0f, 6.0f, spinZ);
    }
}

void SuperFruitControl::StartShowSounds()
{
    PlayShowSound("pome-rampdown", 0.125f, 1.0f, 0.0f);
    StartLoopSound();
}

void SuperFruitControl::StartLoopSound()
{
    m_loopSound = PlayShowSound(kLoopSound, 1.0f, 0.0f, 0.0f); // silent until the first update
}

void SuperFruitControl::ReleaseLoopSound()
{
    if (m_loopSound != nullptr)
    {
        if (gameWork.gameSound != nullptr)
        {
            gameWork.gameSound->Release(m_loopSound, kLoopSound);
        }
        m_loopSound = nullptr;
    }
}

void SuperFruitControl::BeginShow()
{
    // Call this from the kind's own constructor, not the base's: while the base is being built,
    // the virtual steps would resolve to the empty defaults.
    HoldFruit();
    ShowFirstText();
    HoldField();
    StartShowSounds();
    m_endTime = 100000.0f;
    m_hitHeat = 0.0f;
    ReadyForHalves();
    SetUpHalves();
}

void SuperFruitControl::Hit(Entity* slicer)
{
    if (!TakeHit())
    {
        return;
    }
    OnHitTaken();
    CountHit();
    const HitImpact impact = StepHit();
    ShowHitImpact(slicer, impact.size, impact.strength);
    OnHitShown(slicer);
    FinishHit(slicer, GetJuiceCounter());
}

void SuperFruitControl::Update(float dt)
{
    // EndsBeforeClock is asked even while the game is paused, because the pause test is inside
    // StepClock.
    if (EndsBeforeClock() || !StepClock(dt))
    {
        return;
    }
    StepShow(dt);
}

bool SuperFruitControl::TakeHit()
{
    if (m_time < 0.0f)
    {
        m_time = 0.0f;
        return true;
    }
    // Both hits of one slice get through: from cold the first raises the heat to 1, which still
    // passes, and the second to 2. A third is refused until the heat has fallen by 0.5, about 0.03
    // seconds later.
    return m_hitHeat <= kHeatLimit;
}

void SuperFruitControl::CountHit()
{
    m_hitHeat += 1.0f;
    m_hits += 1;
    WaveManager::GetInstance().IncreaseChance(0.1f, 0);
}

void SuperFruitControl::FinishHit(Entity* slicer, int& juiceCounter)
{
    // With the counter at 0 before hit 1, a fast device gives juice on the odd hits up to 15, then
    // on every hit from 16 to 31, where bit 4 is set. Hit 32 has none of the bits and waits for
    // the counter.
    juiceCounter += 1;
    // 0x111 is the mask the show has always used (bits 0, 4 and 8).
    if (((m_hits & 0x111) != 0 && IsFastDevice()) || juiceCounter >= 2)
    {
        juiceCounter = 0;
        const FruitInfo* info = m_fruit != nullptr ? GetFruitTypeInfo(m_fruit->GetFruitType()) : nullptr;
        ParticleManager& particles = ParticleManager::GetInstance();
        if (info != nullptr && info->juiceEmitterId != 0 && particles.HasEmitter(info->juiceEmitterId))
        {
            if (EmitterInstance* juice = particles.CreateEmitter(info->juiceEmitterId, nullptr, true))
            {
                juice->m_position = slicer != nullptr ? slicer->m_position : m_fruit->m_position;
                juice->m_dirCos = Vellum::CosIdx(m_fruit->m_sliceAngle);
                juice->m_dirSin = Vellum::SinIdx(m_fruit->m_sliceAngle);
                juice->m_velocityScale *= 0.5f;
            }
        }
    }
    char name[32];
    std::snprintf(name, sizeof(name), "pome-slice-%i", RandomIntInRange(1, 3, 0.0f));
    // The pitch climbs from about -0.36 at hit 1 to 0.1 at hit 14, and stays at 0.4 from hit 23
    // on, where hits / 28 passes 0.8.
    PlayShowSound(name, 0.125f, 1.0f, -0.4f + std::min(float(m_hits) / 28.0f, 0.8f));
    if ((m_hits & 1) != 0)
    {
        SpawnFruitRay();
    }
}

bool SuperFruitControl::StepClock(float dt)
{
    if (m_loopSound != nullptr)
    {
        m_loopSound->SetVolume(gameWork.paused ? 0.0f : 1.0f);
    }
    if (gameWork.paused)
    {
        return false;
    }
    if (!gameWork.infinitePinataTime)
    {
        m_time += dt;
    }
    // The floor at 0 matters: negative heat built up during a wait would let a run of hits past
    // the limit.
    m_hitHeat = std::max(m_hitHeat - kHeatFall * dt, 0.0f);
    if (m_fruit != nullptr && m_fruit->m_holdTime > 0.0f)
    {
        // Renewed only while above 0, so once the hold has been brought to 0 the fruit stays
        // released.
        m_fruit->m_holdTime = 1.0f;
    }
    return true;
}
} // namespace Pulpstrike
