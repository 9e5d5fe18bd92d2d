// The pinata's update through a cycle (collecting, the end, the burst, the next cycle) and its burst.
#include "game/controls/superfruitpinata.h"

#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/math/enginemath.h"
#include "engine/sound/vellumsound.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/controls/misscontrol.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/jiblet.h"
#include "game/entities/rope.h"
#include "game/entities/sliceflash.h"
#include "game/hud/hud.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// Runs a pinata's cycle from its first hit to the next cycle, and throws the burst's pieces and
// seeds. StepShow collects hits until there are 30, pulls m_endTime back to the present, bursts
// 0.1 s later and starts the next cycle 0.2 s after the end. Moments are caught by comparing
// m_previousTime and m_time with them, so the previous time must be stored last. The shock wave
// outlives its cycle and therefore runs on m_burstClock, which OnBurstClock lends to the base's
// steps.
constexpr float kHarmlessFor = 2.4f;     // after the cycle's end, live bombs stay harmless
constexpr float kDarkest = 0.3f;         // the scene's brightness at a cycle's end
constexpr float kShowKeep = 0.75f;       // of the HUD show factor's gap, every 60th of a second
constexpr float kTextPopRate = 3.0f;     // per second
constexpr float kPieceSpeedMin = 200.0f; // units per second
constexpr float kPieceSpeedMax = 350.0f;
constexpr float kSeedSpeedMin = 500.0f;
constexpr float kSeedSpeedMax = 900.0f;
constexpr float kSeedScaleMin = 0.8f;
constexpr float kSeedScaleMax = 1.25f;
constexpr float kSeedSector = 45.0f; // degrees of each seed's sector

// Matched by index to the piece models. The lengths don't matter, as ThrowPieces normalises each
// direction.
const Vector3 kPieceDirections[SuperFruitPinata::kPieceCount] = {
    {34.272f, 10.03f, -20.915f}, {-23.375f, 27.786f, 20.795f}, {-21.247f, -25.094f, -16.504f},
    {9.751f, -17.481f, -21.566f}, {20.011f, -32.064f, 3.455f}, {26.373f, -24.379f, -6.956f},
    {31.061f, 17.064f, -0.27f},   {2.32f, 23.343f, 10.923f},   {-16.037f, 11.345f, -15.291f},
    {-20.013f, -0.899f, 19.841f}, {26.526f, 20.044f, 19.904f}, {25.105f, -19.496f, 15.904f},
};

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

float UniformIn(float min, float max)
{
    return min + Vellum::Math::GetGlobalRandom().GetRandomFloat(max - min);
}

Vellum::u16 DegreesToUnits(float degrees)
{
    return Vellum::u16(int(degrees * 182.0f));
}

Jiblet* NewJiblet()
{
    Entity* entity = ActorManager::GetInstance()->CreateEntity(kEntityTypeJiblet);
    return entity != nullptr ? static_cast<Jiblet*>(entity) : nullptr;
}

// The emitter "<type name><suffix>" of the fruit's type, hashed; 0 without a type.
Vellum::u32 TypeEmitterId(const Fruit* fruit, const char* suffix)
{
    // The result 0 stands for no emitter, and ThrowSeeds tests for it before it looks up the
    // explosion.
    const FruitInfo* info = fruit != nullptr ? GetFruitTypeInfo(fruit->GetFruitType()) : nullptr;
    if (info == nullptr)
    {
        return 0;
    }
    char name[96];
    std::snprintf(name, sizeof(name), "%s%s", info->name, suffix);
    return Vellum::HashStringNoCase(name);
}
} // namespace

void SuperFruitPinata::EndChallengeShow()
{
    WaveManager& waves = WaveManager::GetInstance();
    // Gives back what the show has changed outside itself: the waves' speed and halt, the particle
    // push and the HUD's show factor. Ending without this would leave the game slowed or its HUD
    // hidden.
    waves.SetTimeMultiplier(1.0f);
    waves.SetHalted(false);
    ParticleManager& particles = ParticleManager::GetInstance();
    particles.m_forceRadius = 0.0f;
    particles.m_forceStrength = 1.0f;
    OrphanSliceFlashes();
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->m_showFactor = 1.0f;
    }
    m_finished = true;
}

bool SuperFruitPinata::EndsBeforeClock()
{
    // A decided challenge (or the developer's forced result) ends the show; only a challenge is judged.
    if (gameWork.gameMode == 1)
    {
        const ChallengeControl* challenge = ChallengeControl::GetCurrent();
        if (challenge != nullptr && challenge->GetEvaluation() != 0)
        {
            // Nothing more of this update: its hiding step would take the HUD out again for good.
            EndChallengeShow();
            return true;
        }
    }
    return false;
}

void SuperFruitPinata::StepShow(float dt)
{
    // A stroke that cuts nothing closes no combo, so its end comes as the pointer's release: the held
    // pomegranate frozen where it was thrown from (below the screen) would otherwise wait for ever.
    if (m_fruit != nullptr && m_fruit->m_holdTime > 0.0f && gameWork.pointerReleased)
    {
        OnStrokeEnd(nullptr);
    }
    // Worked out before the end may be pulled back below. In the update that sees the 30th hit
    // with the end still at 100000, this is 100000.1, so the burst waits at least for the next
    // update, which works it out from the new end.
    const float burstAt = m_endTime + kBurstDelay;
    if (m_time < burstAt)
    {
        MissControl::HurryAll();
    }
    // The end lies far ahead while a later cycle collects, so bombs stay harmless through the
    // collecting as well as the 2.4 s after it.
    if (m_time < m_endTime + kHarmlessFor)
    {
        ForEachLiveEntity(kEntityTypeBomb, [](Entity* entity) { static_cast<Bomb*>(entity)->MakeUncuttable(); });
    }
    HUD* hud = gameWork.hud;
    // Raising to 60 * dt makes the slide independent of the frame rate: one step of 1/30 s keeps
    // 0.5625, the same as two steps of 1/60 s at 0.75 each.
    const float keep = std::pow(kShowKeep, 60.0f * dt);
    // Advanced before the burst below can set it, so a fresh clock doesn't get this update's dt
    // twice.
    if (m_burstClock >= 0.0f && !gameWork.infinitePinataTime)
    {
        m_burstClock += dt;
    }
    if (m_hits < kHitsPerCycle)
    {
        if (m_fruit != nullptr && m_fruit->GetRope() != nullptr && m_fruit->GetRope()->GetEndPosition().z < 0.0f)
        {
            m_fruit->GetRope()->EnableLimit();
        }
        if (hud != nullptr)
        {
            hud->m_showFactor *= keep;
        }
    }
    else
    {
        // The end only moves earlier. Once set to the present it stays put, because the clock then
        // runs past it.
        if (m_time < m_endTime)
        {
            m_endTime = m_time;
        }
        // True once per cycle: if the clock goes from 7.98 to 8.00, the end becomes 8.00 and 7.98
        // lies before it; in the next update the previous time is 8.00 and the test fails.
        if (m_previousTime < m_endTime)
        {
            // The cycle's first update past its end: the field stops around the fruit.
            m_burstPosition = m_fruit != nullptr ? m_fruit->m_position : m_position;
            Gather();
            OrphanSliceFlashes();
        }
        if (m_previousTime < burstAt)
        {
            if (m_fruit != nullptr)
            {
                // The fruit may still swing before the burst, so the place is refreshed until
                // then; pieces and seeds both start from it.
                m_burstPosition = m_fruit->m_position;
            }
            // With the end at 8.00, the update that goes from 8.09 to 8.11 bursts, and the next
            // one no longer enters the outer test.
            if (m_time >= burstAt)
            {
                StopRays();
                if (gameWork.camera != nullptr)
                {
                    gameWork.camera->Shake(m_position, 1.0f, 2.0f, 9.0f);
                }
                Burst();
                ThrowSeeds();
                // Counts from the cycle's end and not from the burst, so in that example it starts
                // at 0.11.
                m_burstClock = m_burst ? m_time - m_endTime : -1.0f;
                // The reward text shows what is paid: only a challenge pays for the burst.
                if (m_rewardPaid > 0)
                {
                    char text[16];
                    std::snprintf(text, sizeof(text), "+%i", m_rewardPaid);
                    DisplayText(text, false, &m_secondText);
                }
            }
        }
        if (m_time >= burstAt)
        {
            // Keeps the ring bit if it is on, since the shock wave may still be drawing.
            m_layerMask = 1 | (m_layerMask & kRingLayer);
            if (hud != nullptr)
            {
                // Closes the gap to 1 instead of scaling the factor: with keep at 0.75, a factor
                // of 0.2 becomes 0.4.
                hud->m_showFactor = 1.0f + keep * (hud->m_showFactor - 1.0f);
            }
        }
        // Tested after the burst, so a single long update that passes both moments still bursts
        // before the clock and the hits are reset.
        if (m_previousTime < m_endTime + kNextCycleDelay && m_time >= m_endTime + kNextCycleDelay)
        {
            StartNextCycle();
        }
    }
    RunBurstPhase(dt);
    if (hud != nullptr)
    {
        // The darkening follows the hits while a cycle collects; the burst gives the scene its light back.
        const float light = m_time < m_endTime + kBurstDelay
                                ? Lerp(kDarkest, 1.0f, std::clamp(1.0f - float(m_hits) / float(kHitsPerCycle), 0.0f, 1.0f))
                                : 1.0f;
        // At 15 hits the light is 0.65 and at 30 it is 0.3; the clamp holds it there if more hits
        // come before the burst.
        hud->m_secondTint = Vector3(light, light, light);
    }
    m_textPop = std::min(m_textPop + kTextPopRate * dt, 1.0f);
    FollowFruit();
    // Stored after StartNextCycle may have set the clock to 0, so that the new cycle's comparisons
    // start from its own time.
    m_previousTime = m_time;
}

void SuperFruitPinata::RunBurstPhase(float dt)
{
    // A negative clock means no wave is running, so nothing outside is touched.
    if (m_burstClock < 0.0f)
    {
        return;
    }
    if (m_burstClock > kBurstPhaseEnd)
    {
        // The shock wave is over: everything it moved is given back.
        m_burstClock = -1.0f;
        m_innerRingRadius = 0.0f;
        m_outerRingRadius = 0.0f;
        m_layerMask &= ~kRingLayer;
        WaveManager::GetInstance().SetTimeMultiplier(1.0f);
        ParticleManager& particles = ParticleManager::GetInstance();
        particles.m_forceRadius = 0.0f;
        particles.m_forceStrength = 1.0f;
        return;
    }
    // EndPhase has to see the time since the burst's cycle ended. Once the next cycle has begun,
    // the shared clock reads about 0 against an end of 100000, which would put the wave far before
    // its start.
    OnBurstClock([this, dt] { EndPhase(dt); });
}

void SuperFruitPinata::DrawLayer(const Vector3* tint, Vellum::u32 layerMask)
{
    if (layerMask == kRingLayer)
    {
        // The rings belong to the last burst and are drawn by its clock, while the other layers
        // keep the running cycle's clock.
        OnBurstClock([this, tint, layerMask] { SuperFruitControl::DrawLayer(tint, layerMask); });
        return;
    }
    SuperFruitControl::DrawLayer(tint, layerMask);
}

void SuperFruitPinata::StartNextCycle()
{
    m_burst = false;
    m_time = 0.0f;
    m_layerMask = kTextLayer;
    if (m_fruit != nullptr)
    {
        // Shrinks in steps: 0.8 of the first size, then 0.64. The collision radius goes with it,
        // so that the fruit is cut where it is seen; the cast needs the fruit's shape to be a
        // sphere.
        m_fruit->m_scale = m_fruit->m_scale * kCycleShrink;
        if (m_fruit->m_shape != nullptr)
        {
            static_cast<Vellum::ColSphere*>(m_fruit->m_shape)->m_radius *= kCycleShrink;
        }
    }
    // The statistics take m_hits before it is cleared below. The running total grows only in mode
    // 0, while the hit count is set in every mode.
    if (SaveData* save = gameWork.saveData)
    {
        if (gameWork.gameMode == 0)
        {
            save->AddStat("super_fruit_gp_classic", Vellum::HashStringNoCase("super_fruit_gp_classic"), m_hits, false,
                          true);
        }
        save->SetStat("super_fruit_hits", m_hits, false, true);
    }
    m_hits = 0;
    // So far off that the 30th hit, and not the clock, ends the cycle.
    m_endTime = 100000.0f;
    m_cycle += 1;
    SetUpHalves();
}

void SuperFruitPinata::Burst()
{
    // Set before the fruit is checked, so that StepShow starts the burst's clock even without one.
    // The reward is cleared here too, so an unpaid burst shows no text.
    m_burst = true;
    m_rewardPaid = 0;
    DEBUG_LOG("SuperFruitPinata> burst of cycle %d", m_cycle);
    if (m_fruit == nullptr)
    {
        DEBUG_ASSERT_MSG(false, "m_fruit");
        return;
    }
    if (gameWork.gameMode == 1)
    {
        if (ChallengeControl* challenge = ChallengeControl::GetCurrent())
        {
            // Cycles count from 0, so the first burst asks for the reward of cycle 0.
            m_rewardPaid = challenge->PinataReward(m_cycle, m_fruit);
        }
    }
    FlashWhite();
    PlayShowSound("pome-burst", 0.125f, 2.0f, 0.0f);
    if (SaveData* save = gameWork.saveData)
    {
        save->AddStat("pinata_explosions", Vellum::HashStringNoCase("pinata_explosions"), 1, false, true);
    }
    ThrowPieces();
}

void SuperFruitPinata::ThrowPieces()
{
    // Needs a fruit; Burst has returned before this point when there is none.
    const Matrix44 orientation = RotationMatrix(m_fruit->m_rotation[0]);
    for (int i = 0; i < kPieceCount; ++i)
    {
        Vector3 n = orientation.TransformVector(Normalised(kPieceDirections[i]));
        n.z = 0.0f;
        // Flattening shortens the direction, so it is made a unit again to keep the speed between
        // 200 and 350. Without this, the fourth direction on an unturned fruit would keep only
        // about 0.68 of its speed.
        n = Normalised(n);
        Jiblet* piece = NewJiblet();
        if (piece == nullptr)
        {
            return; // the pool is full: the rest of the pieces are left out
        }
        piece->Start(m_fruit->GetFruitType(), m_burstPosition, 1.0f, n * UniformIn(kPieceSpeedMin, kPieceSpeedMax),
                     GetPieceModel(i), 0, 0.0f, 0);
        // Pieces take the fruit's present size, which StartNextCycle has not yet shrunk for the
        // coming cycle.
        piece->m_scale = m_fruit->m_scale;
        piece->SetOrientation(orientation);
    }
}

void SuperFruitPinata::ThrowSeeds()
{
    // Checked here as well, because StepShow calls this even when Burst found no fruit.
    if (m_fruit == nullptr)
    {
        return;
    }
    ParticleManager& particles = ParticleManager::GetInstance();
    const Vellum::u32 explodeId = TypeEmitterId(m_fruit, "_explode");
    if (explodeId != 0 && particles.HasEmitter(explodeId))
    {
        if (EmitterInstance* explode = particles.CreateEmitter(explodeId, nullptr, true))
        {
            explode->m_position = m_burstPosition;
            explode->m_dirCos = Vellum::CosIdx(m_fruit->m_angle);
            explode->m_dirSin = Vellum::SinIdx(m_fruit->m_angle);
        }
    }
    // Drawn once for the whole ring, so it turns all the seeds together and keeps their spacing.
    const float offset = UniformIn(0.0f, kSeedSector);
    const Vellum::u32 trailId = TypeEmitterId(m_fruit, "_jiblet");
    for (int k = 0; k < kSeedCount; ++k)
    {
        // Each seed stays in the middle part of its own 45 degree sector: before the offset, seed
        // 0 flies at 9 to 36 degrees and seed 1 at 54 to 81, so neighbours are at least 18 degrees
        // apart. The sum may pass 360, and DegreesToUnits wraps it.
        const float angle = UniformIn((float(k) + 0.2f) * kSeedSector, (float(k) + 0.8f) * kSeedSector) + offset;
        const Vellum::u16 units = DegreesToUnits(angle);
        const Vector3 d(Vellum::CosIdx(units), Vellum::SinIdx(units), 0.0f);
        Jiblet* seed = NewJiblet();
        if (seed == nullptr)
        {
            return;
        }
        const float scale = UniformIn(kSeedScaleMin, kSeedScaleMax);
        seed->Start(m_fruit->GetFruitType(), m_burstPosition, scale, d * UniformIn(kSeedSpeedMin, kSeedSpeedMax),
                    GetSeedModel(), trailId, IsFastDevice() ? 50.0f : 20.0f, 0);
    }
}
} // namespace Pulpstrike
