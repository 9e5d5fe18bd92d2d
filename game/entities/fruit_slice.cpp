// The fruit's cut: the hit with its critical decision, sounds, effects, score and statistics; then the split
// into two halves with the juice splats, the halves' velocities, orientations and spins.
#include "game/entities/fruit.h"

#include "engine/math/enginemath.h"
#include "engine/math/enginemath_common.h"
#include "engine/types/stringhash.h"
#include "game/core/activepowers.h"
#include "game/core/drawdepth.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/bladeeffects.h"
#include "game/entities/challengemodcalls.h"
#include "game/entities/fruit_state.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/fruitsplatthrower.h"
#include "game/entities/sliceflash.h"
#include "game/entities/wavecalls.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/gamescore.h"
#include "game/modes/modecontrol.h"
#include "game/save/achievementmanager.h"
#include "game/save/savedata.h"
#include "game/utils/particlemanager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
using namespace FruitState;

namespace
{
constexpr float kHitTime = 0.03f;
constexpr int kUltraRareScore = 50;
// Angles are 16-bit with 182 units to a degree: 90 * 182 = 16380 and 180 * 182 = 32760. The u16
// casts further down make sums and differences wrap round the circle.
constexpr Vellum::u16 kQuarterTurn = 16380;
constexpr Vellum::u16 kHalfTurn = 32760;

// Both hooks are optional. While one is null, its effect is skipped and the slice goes on as
// usual.
CritHitStarter s_critHitStarter = nullptr;
UltraRarePopup s_ultraRarePopup = nullptr;

float EffectFloat(float range)
{
    return EffectRandom().GetRandomFloat(range);
}

// A uniform factor of 0.75 to 1.25.
float SpinFactor()
{
    return 0.75f + EffectFloat(0.5f);
}

void PointEmitter(EmitterInstance* emitter, Vellum::u16 angle)
{
    if (emitter != nullptr)
    {
        emitter->m_dirCos = Vellum::CosIdx(angle);
        emitter->m_dirSin = Vellum::SinIdx(angle);
    }
}

// Angle 0 points along +y and a quarter turn along +x. This matches m_sliceAngle, which Slice
// takes from Atan2Idx with x first, so Direction(m_sliceAngle) runs along the stroke.
Vector3 Direction(Vellum::u16 angle)
{
    return Vector3(Vellum::SinIdx(angle), Vellum::CosIdx(angle), 0.0f);
}

// Here angle 0 is +x and a quarter turn is +y, unlike Direction; swapping the two would mirror the
// result about the diagonal.
Vector3 CosSinAxis(Vellum::u16 angle)
{
    return Vector3(Vellum::CosIdx(angle), Vellum::SinIdx(angle), 0.0f);
}
} // namespace

void SetCritHitStarter(CritHitStarter starter)
{
    s_critHitStarter = starter;
}

void StartScreenFlash(const Vector3& point, Colour colour)
{
    if (s_critHitStarter != nullptr)
    {
        s_critHitStarter(point, colour);
    }
}

void SetUltraRarePopup(UltraRarePopup popup)
{
    s_ultraRarePopup = popup;
}

// Registers the hit and its score but does not part the fruit; Split does that later from the
// angle, speed and critical mark stored here. True comes back only for a fruit that was already
// sliced. A fresh hit returns false, just as a refused one does, so the result can't tell a caller
// that the hit landed.
bool Fruit::Slice(Entity* slicer, int, int, const Vector3* stroke)
{
    if (IsSliced())
    {
        return true;
    }
    if (m_hitCooldown > 0.0f)
    {
        // A hit refused by the cooldown also drops the critical mark left from before.
        m_isCritical = false;
        return false;
    }
    const FruitInfo* info = CheckedInfo(m_fruitType);
    if (info == nullptr || m_holdTime > 0.0f)
    {
        return false;
    }
    if (info->superFruit)
    {
        // A super fruit stays whole: every slice is a hit for its control, which holds it until the stroke ends.
        if (stroke != nullptr && (stroke->x != 0.0f || stroke->y != 0.0f))
        {
            m_sliceAngle = Vellum::Atan2Idx(stroke->y, stroke->x);
        }
        FruitSlicedEvent().Invoke(this, 0, slicer);
        m_onSliced.Invoke(this, 0, slicer);
        return false;
    }
    TurnABombIntoThisFruit();
    // A keepy-uppy fruit counts from its fourth bounce on; earlier hits skip the critical roll,
    // the sounds and the effects, but still reach ScoreSlice.
    const bool counts = !info->zeroScore && !(m_keepyUppy && m_bounces < 4);
    const bool withEffects = !(gameWork.restartPending && IsOffScreenAlongGravity());
    if (counts)
    {
        const BaseModeControl* challenge = gameWork.gameMode == 1 ? GetChallengeControl() : nullptr;
        // This reads the remaining count before ScoreSlice tells the mode about the slice, so a
        // count of 1 means that this fruit is the last one needed.
        m_challengeCounted =
            challenge != nullptr && ((challenge->GetRemainingCount() == 1 && !m_keepyUppy) || m_bounces >= 4);
        // The critical roll has to come first: the sounds, hit time, speed, particles and points
        // below all depend on it.
        m_isCritical = DecideCritical(slicer);
        if (withEffects)
        {
            PlaySliceSounds();
        }
    }
    else
    {
        m_isCritical = false;
    }
    m_slicePosition = m_position;
    m_sliceTimer = kHitTime;
    const Vector3 direction = stroke != nullptr ? *stroke : Vector3::Zero;
    const float strokeSpeed = direction.Length() * 0.1f;
    // A stroke of length 50 gives 5, which is within 4 to 8 and is kept; a critical hit would
    // raise it to 6. With no stroke the length is 0 and the speed is the minimum, 4.
    float speed = std::clamp(strokeSpeed, 4.0f, 8.0f);
    if (m_isCritical)
    {
        speed = std::clamp(strokeSpeed, 6.0f, 8.0f);
        // The timer becomes 0.03 * 2.5 = 0.075 for a critical hit, and 0.015 in the branch below.
        m_sliceTimer *= 2.5f;
        StartScreenFlash(m_position, GetFruitCriticalSettings().colour);
    }
    else if ((info->score == kUltraRareScore || info->zeroScore) && !gameWork.roundOver)
    {
        speed = std::clamp(strokeSpeed, 6.0f, 8.0f);
        m_sliceTimer *= 0.5f;
        StartScreenFlash(m_position, Colour(255, 255, 255, 128));
        if (info->score == kUltraRareScore && s_ultraRarePopup != nullptr)
        {
            s_ultraRarePopup(m_position);
        }
    }
    m_sliceAngle = Vellum::Atan2Idx(direction.x, direction.y);
    m_separationSpeed = speed;
    m_sliceDirection = direction;
    // Old emitters go before StartSliceEffects fills m_emitters again; the other way round, the
    // new juice would be released at once.
    ReleaseEmitters();
    if (counts && withEffects)
    {
        StartSliceEffects();
    }
    // This runs even when the hit doesn't count, because ScoreSlice handles early keepy-uppy hits
    // and zero-score fruits itself.
    if (!gameWork.restartPending)
    {
        ScoreSlice(slicer);
    }
    return false;
}

// Rolls one in n, where n is the running chance divided by the wave's critical rate. The chance
// drops by 1 at each eligible slice, down to kMinCriticalChance, so criticals grow likelier the
// longer none comes.
bool Fruit::DecideCritical(Entity* slicer)
{
    const FruitInfo* info = GetFruitTypeInfo(m_fruitType);
    if (gameWork.gameMode != 0 || gameWork.score < 2 || !info->canCritical || gameWork.roundOver ||
        gameWork.gameOverTime > 0.0f)
    {
        return false;
    }
    const FruitCriticalSettings& settings = GetFruitCriticalSettings();
    gameWork.criticalChance = std::max(gameWork.criticalChance - 1, kMinCriticalChance);
    bool critical = false;
    const float rate = GetWaveCalls().GetCriticalRate(0);
    if (slicer != nullptr && rate > 0.0f)
    {
        // The cap at baseChance makes chanceIncrease a delay. With a base of 100 and an increase
        // of 20, a critical sets the chance to 120, and the odds stay at one in 100 over rate
        // until 20 more slices have worn it down.
        const float n = float(std::min(gameWork.criticalChance, settings.baseChance)) / rate;
        critical = EffectRandom().GetRandom(Vellum::u32(std::max(1, int(n)))) == 0;
    }
    // The veto comes after the roll, so these slices still lower the running chance, but they
    // can't reset it.
    if (IsChallengeModActive("KeepyUppy") || info->nameId == Vellum::HashStringNoCase("bean"))
    {
        critical = false;
    }
    if (critical)
    {
        gameWork.criticalChance = settings.baseChance + settings.chanceIncrease;
        if (BaseModeControl* mode = GetModeControl())
        {
            mode->OnCriticalHit(this);
        }
    }
    return critical;
}

void Fruit::PlaySliceSounds()
{
    BladeEffects& items = GetBladeEffects();
    if (m_isCritical)
    {
        PlaySound("Critical", 0.25f, 1.0f);
        items.PlayBladeSliceSound(1.0f, 0.5f);
        return;
    }
    // When the blade plays a sound of its own, it replaces the fruit's impact sounds.
    if (items.PlayBladeSliceSound(1.0f, 1.0f))
    {
        return;
    }
    for (const FruitImpactSound& sound : GetFruitTypeInfo(m_fruitType)->impactSounds)
    {
        PlaySound(sound.name, 0.5f, 1.0f);
    }
}

void Fruit::StartSliceEffects()
{
    ParticleManager& particles = ParticleManager::GetInstance();
    if (particles.m_forceRadius <= 0.0f)
    {
        // Converts the stroke angle, measured from +y towards +x, to degrees from +x: a stroke to
        // the right is 16380, and 90 - 16380 / 182 = 0.
        AddSliceFlash(m_position, 90.0f - float(m_sliceAngle) / 182.0f, m_separationSpeed * 0.4f,
                      m_isCritical ? kSliceFlashCritical : kSliceFlashNormal, nullptr, 1.0f);
    }
    GetBladeEffects().StartBladeSliceEffect(m_position);
    const FruitInfo* info = GetFruitTypeInfo(m_fruitType);
    // A critical hit swaps the fruit's own juice for the shared critical one, on both halves.
    const Vellum::u32 juice = m_isCritical ? Vellum::HashStringNoCase("crit_hit") : info->nameId;
    if (particles.HasEmitter(juice))
    {
        m_emitters[0] = particles.CreateEmitter(juice, &m_emitters[0], false);
        if (EmitterInstance* e = m_emitters[0])
        {
            e->m_position = m_position;
            PointEmitter(e, m_sliceAngle);
        }
        m_emitters[1] = particles.CreateEmitter(juice, &m_emitters[1], false);
        if (EmitterInstance* e = m_emitters[1])
        {
            e->m_position = m_piecePosition;
            PointEmitter(e, m_sliceAngle);
        }
    }
    if (particles.HasEmitter(info->slicedEmitterId))
    {
        if (EmitterInstance* e = particles.CreateEmitter(info->slicedEmitterId, nullptr, false))
        {
            e->m_position = m_position;
            PointEmitter(e, m_sliceAngle);
        }
    }
}

// The order matters: points are added before the listeners, the score achievement and the mode are
// told, so they see the new total. Early keepy-uppy hits leave after the order check, with no
// points or statistics.
void Fruit::ScoreSlice(Entity* slicer)
{
    const FruitInfo* info = GetFruitTypeInfo(m_fruitType);
    AchievementManager& achievements = AchievementManager::GetInstance();
    achievements.CheckSpecificOrder(info->nameId);
    if (m_keepyUppy && m_bounces < 4)
    {
        GetChallengeModCalls().OnKeepyUppyHit();
        return;
    }
    // In game mode 1, slices still count after the round is over while the menu transition is
    // strictly between -0.1 and 0.95.
    const bool inPlay = !gameWork.roundOver || (gameWork.gameMode == 1 && gameWork.menuTransition > -0.1f &&
                                                gameWork.menuTransition < 0.95f);
    if (slicer == nullptr || m_noCount || !inPlay)
    {
        // A zero-score fruit still tells its listeners about the slice, with 0 points, even when
        // it can't count.
        if (info->zeroScore && slicer != nullptr)
        {
            FruitSlicedEvent().Invoke(this, 0, slicer);
            m_onSliced.Invoke(this, 0, slicer);
        }
        return;
    }
    if (info->powerUps)
    {
        GetActivePowers().ActivatePower(PickPowerUp(info->powerUps.get()), m_position, nullptr);
    }
    const int points = info->score + (m_isCritical ? GetFruitCriticalSettings().score : 0);
    // A new type restarts the streak, and the increment below makes it 1. A zero-score fruit
    // restarts it each time, so it never builds a streak.
    if (int(m_fruitType) != s_lastSlicedType || info->zeroScore)
    {
        s_lastSlicedType = m_fruitType;
        s_sameTypeStreak = 0;
    }
    ++s_sameTypeStreak;
    GetWaveCalls().IncreaseChance(0.05f, 0);
    if (gameWork.saveData != nullptr && gameWork.saveData->GetStat("first_fruit") < 1)
    {
        // The type is stored plus one, so type 0 is saved as 1 and a value below 1 can mean that
        // no fruit has been recorded yet.
        gameWork.saveData->SetStat("first_fruit", m_fruitType + 1, true, false);
    }
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->SetStat("last_fruit", m_fruitType + 1, true, false);
    }
    // This fruit adds nothing to the score here, yet the events and the mode below still receive
    // its points.
    if (info->nameId != Vellum::HashStringNoCase("starfruit"))
    {
        AddScore(points, m_player, true);
    }
    FruitSlicedEvent().Invoke(this, points, slicer);
    m_onSliced.Invoke(this, points, slicer);
    if (!gameWork.fruitMissed)
    {
        achievements.CheckScoreUnsullied(gameWork.score);
    }
    achievements.CheckConsecutive(s_sameTypeStreak, info->nameId);
    achievements.CheckQuickShot(gameWork.gameTime - m_launchTime);
    AddStat(info->name, info->nameId, 1, false, true);
    AddStat(info->totalStatName, info->totalStatId, 1, true, true);
    if (info->nameId == Vellum::HashStringNoCase("tomato"))
    {
        AddStat("tomato_total_since_103", Vellum::HashStringNoCase("tomato_total_since_103"), 1, true, true);
    }
    AddStat("totalfruit", Vellum::HashStringNoCase("totalfruit"), 1, false, false);
    if (m_isCritical)
    {
        AddStat("crit", Vellum::HashStringNoCase("crit"), 1, false, false);
        AddStat("crits_total", Vellum::HashStringNoCase("crits_total"), 1, true, false);
        // The 8 spare bytes hold "crit" and the terminator; snprintf cuts a longer name instead of
        // overrunning the buffer.
        char name[kFruitNameLength + 8];
        std::snprintf(name, sizeof(name), "%scrit", info->name);
        AddStat(name, Vellum::HashStringNoCase(name), 1, false, true);
    }
    if (BaseModeControl* mode = GetModeControl())
    {
        mode->OnFruitSliced(this, points);
    }
}

// Turns the hit into two moving halves. The steps share m_sliceAngle, m_velocity and m_rotation
// and overwrite them as they go, so the flip test must come first, then the splats and velocities,
// and the spins last.
void Fruit::Split()
{
    const FruitInfo* info = CheckedInfo(m_fruitType);
    if (info == nullptr)
    {
        return;
    }
    if (gameWork.gameTime - m_launchTime < 0.7f)
    {
        AddStat("quick_slice", Vellum::HashStringNoCase("quick_slice"), 1, false, false);
    }
    // Looks ten velocity steps ahead: a fruit about to pass the side of the screen, or 160 up or
    // down, counts as caught just in time.
    const Vector3 ahead = m_position + m_velocity * 10.0f;
    if (std::fabs(ahead.x) > GetScreenWidth() / 2.0f || std::fabs(ahead.y) > 160.0f)
    {
        AddStat("just_in_time", Vellum::HashStringNoCase("just_in_time"), 1, false, false);
    }
    // Keeps the flight velocity from before the cut, since PartHalves replaces m_velocity with
    // that of one half.
    m_savedVelocity = m_velocity;
    m_sliceTimer = 0.0f;
    m_timeSinceSplit = 0.0f;
    const bool flipped = IsSplitFlipped();
    if (gameWork.roundOver)
    {
        m_isCritical = false;
    }
    const FruitCriticalSettings& settings = GetFruitCriticalSettings();
    // An ordinary cut throws 2 or 3 splats; the special cases below use the configured number
    // instead.
    int count = 2 + int(EffectRandom().GetRandom(2));
    float speed = m_separationSpeed;
    const BaseModeControl* challenge = gameWork.gameMode == 1 ? GetChallengeControl() : nullptr;
    if ((m_isCritical && m_player < 2) ||
        (!m_isMenuFruit && challenge != nullptr && challenge->GetRemainingCount() == 0))
    {
        const float angle = float(m_sliceAngle) / 182.0f;
        const float size = speed * 0.4f * 0.7f;
        // The two flashes cross, one 30 degrees to each side of the stroke line at 90 - angle. The
        // second is written as -60 - angle, which is the same line as 120 - angle.
        AddSliceFlash(m_position, 60.0f - angle, size, kSliceFlashCritical, nullptr, 1.0f);
        AddSliceFlash(m_position, -angle - 60.0f, size, kSliceFlashCritical, nullptr, 1.0f);
        speed *= 1.5f;
        count = settings.splats;
    }
    if (info->score == kUltraRareScore || info->zeroScore)
    {
        // The boosts multiply when both blocks apply: 6 becomes 9, then 13.5.
        speed *= 1.5f;
        count = settings.splats;
    }
    ThrowSplats(speed, count);
    PartHalves(speed, flipped);
    // From here on Draw shows the two halves instead of the whole model.
    m_isPiece = true;
    SetRope(nullptr);
    SetHalvesSpin(info->zeroScore, flipped);
}

// Tells on which side of the stroke the model's z axis lies, so that each half flies off to the
// side it is already on. Zero-score fruits always count as flipped.
bool Fruit::IsSplitFlipped() const
{
    if (GetFruitTypeInfo(m_fruitType)->zeroScore)
    {
        return true;
    }
    const Vector3 z = Rotate(m_rotation[0], Vector3(0.0f, 0.0f, 1.0f));
    // The axis points straight in or out of the screen, so it has no side to compare.
    if (std::fabs(z.x) + std::fabs(z.y) <= 0.0f)
    {
        return false;
    }
    const float b = 360.0f - float(Vellum::u16(Vellum::Atan2Idx(z.y, z.x) - kQuarterTurn)) / 182.0f;
    const float c = float(Vellum::u16(m_sliceAngle - kHalfTurn)) / 182.0f;
    // The difference is brought into -180 to 180 and its sign gives the side. With the axis along
    // +x, b is about 90; an upward stroke makes c about 180 and d about -90, so flipped, while a
    // downward one makes c 0 and d about 90.
    float d = std::fmod(b - c, 360.0f);
    if (d > 180.0f)
    {
        d -= 360.0f;
    }
    else if (d < -180.0f)
    {
        d += 360.0f;
    }
    return d < 0.0f;
}

void Fruit::ThrowSplats(float speed, int count)
{
    const FruitInfo* info = GetFruitTypeInfo(m_fruitType);
    const FruitCriticalSettings& settings = GetFruitCriticalSettings();
    for (int i = 0; i < count; ++i)
    {
        const Vellum::u16 a = Vellum::u16(EffectRandom().GetRandom(65520));
        // Later splats fly faster. At speed 4 the first gets 20 to 30, and each further one has
        // its base factor raised by 0.2.
        const float d = (1.0f + EffectFloat(0.5f)) * speed * (5.0f + 0.2f * float(i));
        FruitSplatRequest splat;
        splat.position = m_position;
        splat.velocity = Direction(a) * d;
        splat.silent = info->zeroScore;
        // Critical splats use a second range of type numbers, placed after the ordinary ones.
        splat.fruitType = m_fruitType + (m_isCritical ? MAX_FRUIT_TYPES : 0);
        // The first three splats keep the full 1.0, and later ones fall off to no less than 0.3:
        // with a count of 10, the last gets 1 - 7 / 10 = 0.3.
        splat.velocityZScale = std::clamp(1.0f - float(i - 2) / float(count), 0.3f, 1.0f);
        // Ordinary cuts throw at most 3 splats, so only the configured counts get this far.
        if (i >= 3)
        {
            splat.spreadScale = settings.splatSpread;
            splat.sizeScale = settings.splatScale;
        }
        ThrowFruitSplat(splat);
    }
    if (count >= 1)
    {
        static const char* const kCleanSlices[] = {"Clean-Slice-1", "Clean-Slice-2", "Clean-Slice-3"};
        PlaySound(kCleanSlices[EffectRandom().GetRandom(3)], 1.0f, 1.0f);
    }
}

void Fruit::PartHalves(float speed, bool flipped)
{
    const FruitInfo* info = GetFruitTypeInfo(m_fruitType);
    const float h = info->hitInfluence;
    // How far a half strays from the stroke shrinks as hitInfluence grows. At 0.75 the factor is
    // 0.25 * 4 = 1, leaving 60 to 120 degrees; at 1 the stray is 0 and the halves follow the
    // stroke exactly.
    const int o1 = int(float(std::max(10920u, EffectRandom().GetRandom(21840))) * (1.0f - h) * 4.0f);
    const int o2 = int(float(std::max(10920u, EffectRandom().GetRandom(21840))) * (1.0f - h) * 4.0f);
    if (flipped)
    {
        // The turned angle stays in the member, and SetHalvesSpin builds its axes and the halves'
        // orientations on it.
        m_sliceAngle = Vellum::u16(m_sliceAngle + kHalfTurn);
    }
    if (m_isCritical || info->score == kUltraRareScore || info->zeroScore)
    {
        // Straight across the stroke, whole units only.
        auto across = [&](Vellum::u16 angle) {
            // The truncation comes before the 1.75: at speed 9 and 45 degrees, 6.36 becomes 6 and
            // then 10.5. The flight velocity is dropped, so the halves part in opposite
            // directions.
            return Vector3(std::trunc(Vellum::SinIdx(angle) * speed), std::trunc(Vellum::CosIdx(angle) * speed),
                           0.0f) *
                   1.75f;
        };
        m_pieceVelocity = across(Vellum::u16(m_sliceAngle + kQuarterTurn));
        m_velocity = across(Vellum::u16(m_sliceAngle - kQuarterTurn));
        return;
    }
    const Vellum::u16 a = Vellum::u16(m_sliceAngle - (flipped ? o2 : o1));
    const Vellum::u16 b = Vellum::u16(m_sliceAngle + (flipped ? o1 : o2));
    // The added half turn cancels the one put into m_sliceAngle above, so the halves still follow
    // the real stroke, only with their sides swapped.
    const Vellum::u16 x = flipped ? Vellum::u16(a + kHalfTurn) : b;
    const Vellum::u16 y = flipped ? Vellum::u16(b + kHalfTurn) : a;
    // hitInfluence blends stroke and flight: at 0.25, each half gets a quarter of the stroke speed
    // and keeps three quarters of its old velocity.
    const Vector3 carried = m_velocity * (1.0f - h);
    m_pieceVelocity = Direction(x) * (speed * h) + carried;
    m_velocity = Direction(y) * (speed * h) + carried;
    if (!m_isMenuFruit)
    {
        HalfDepth(m_drawDepth);
    }
}

void Fruit::SetHalvesSpin(bool special, bool flip)
{
    Vellum::Math::Random& random = EffectRandom();
    for (int i = 0; i < 2; ++i)
    {
        // This refers to the spin that is about to be overwritten, so k must be worked out first.
        // A half that wasn't spinning gets k = 0 and stays still.
        const Vector3& old = m_spin[i];
        const float k =
            (std::fabs(old.x) + std::fabs(old.y) + std::fabs(old.z)) * (m_isCritical ? 2.0f : 0.5f);
        if (special)
        {
            // The second half gets negated axes, so equal spin values turn the halves opposite
            // ways.
            const float sign = i == 1 ? -1.0f : 1.0f;
            m_axes[i][0] = CosSinAxis(Vellum::u16(kQuarterTurn - m_sliceAngle)) * sign;
            m_axes[i][1] = Vector3(0.0f, 0.0f, flip ? 1.0f : -1.0f) * sign;
            m_axes[i][2] = CosSinAxis(Vellum::u16(i * 32768 - m_sliceAngle)) * sign;
            Vector3 spin(float(int(SpinFactor() * k)), float(int(SpinFactor() * k)), float(int(-SpinFactor() * k)));
            if (random.GetRandom(100) < 2)
            {
                spin.x = -spin.x;
            }
            // Two times in three the y spin is cut to a fifth, otherwise the z spin, so one of the
            // two dominates.
            if (random.GetRandom(3) < 2)
            {
                spin.y = float(int(spin.y * 0.2f));
            }
            else
            {
                spin.z = float(int(spin.z * 0.2f));
            }
            m_spin[i] = spin;
        }
        else
        {
            m_axes[i][0] = Vector3(1.0f, 0.0f, 0.0f);
            m_axes[i][1] = Vector3(0.0f, 1.0f, 0.0f);
            m_axes[i][2] = Vector3(0.0f, 0.0f, 1.0f);
            float p = float(int(SpinFactor() * k));
            const float q = float(int(SpinFactor() * k));
            if (random.GetRandom(5) < (flip ? 3u : 2u))
            {
                p = -p;
            }
            // Gives the halves opposite z spins, and the flip swaps which one is positive. The
            // sizes differ, because each half draws its own numbers.
            const bool positive = flip ? i == 0 : i == 1;
            const float y = positive ? p : -p;
            const float z = positive ? q : -q;
            if (random.GetRandom(3) == 0)
            {
                // One time in three the y spin is moved to x, half as large again and never
                // negative.
                m_spin[i] = Vector3(std::fabs(1.5f * y), 0.0f, z);
            }
            else
            {
                m_spin[i] = Vector3((EffectFloat(0.3f) - 0.1f) * k, y, z);
            }
        }
        // Both halves start from the same orientation, laid along the slice angle. The order of
        // the turns matters: the last one, about z, lines up the pose made by the first two.
        m_rotation[i] = ThenRotate(ThenRotate(AxisRotation(Vector3(0.0f, 0.0f, 1.0f), kQuarterTurn),
                                              AxisRotation(Vector3(0.0f, 1.0f, 0.0f), kQuarterTurn)),
                                   AxisRotation(Vector3(0.0f, 0.0f, 1.0f), m_sliceAngle));
    }
}
} // namespace Pulpstrike
