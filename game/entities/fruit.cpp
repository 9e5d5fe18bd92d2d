// The fruit's set-up, launch, removal, settings and emitters, its module state and the fruit counts.
#include "game/entities/fruit.h"

#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/core/drawdepth.h"
#include "game/core/gamework.h"
#include "game/entities/balloon.h"
#include "game/entities/fruit_state.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitray.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/modrecord.h"
#include "game/entities/rope.h"
#include "game/entities/superfruitregistry.h"
#include "game/entities/wavecalls.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "game/utils/particlemanager.h"

#include <cmath>

namespace Pulpstrike
{
namespace FruitState
{
// Init raises this for a type that grants power-ups, and Kill lowers it once per life.
// CountPowerUpFruit doesn't read it: it walks the live fruit instead.
int s_powerFruitCount = 0;
bool s_throwSoundPlayed = false;
int s_lastSlicedType = -1;
int s_sameTypeStreak = 0;

// Returns null after the assert for a type out of range, so callers test the result before they
// read from it.
const FruitInfo* CheckedInfo(int type)
{
    const bool inRange = type >= 0 && type < MAX_FRUIT_TYPES;
    DEBUG_ASSERT_MSG(inRange, "THIS FRUIT AIN'T GOT NO TYPE");
    return inRange ? GetFruitTypeInfo(type) : nullptr;
}

void PlaySound(const char* name, float levelWeight, float volume)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, levelWeight, volume, SoundFinishedCallback(), 0.0f);
    }
}

Vellum::Math::Random& EffectRandom()
{
    return Vellum::Math::GetGlobalRandom();
}

// Goes through the wave calls, as WaveRandom does, while EffectRandom returns the global
// generator. The throw's spins and signs are drawn here, the menu spin there.
float WaveRandomFloat(float range)
{
    return GetWaveCalls().GetRandomFloat(range);
}

Vellum::u32 WaveRandom(Vellum::u32 range)
{
    return GetWaveCalls().GetRandom(range);
}

void AddStat(const char* name, Vellum::u32 id, int amount, bool lifetime, bool notify)
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat(name, id, amount, lifetime, notify);
    }
}
} // namespace FruitState

using namespace FruitState;

namespace
{
const Vector3 kZero(0.0f, 0.0f, 0.0f);
const Vector3 kAxisX(1.0f, 0.0f, 0.0f);
const Vector3 kAxisY(0.0f, 1.0f, 0.0f);
const Vector3 kAxisZ(0.0f, 0.0f, 1.0f);
// Stands in for a negative delay only; a delay of 0 is kept and means an immediate throw.
constexpr float kDefaultLaunchDelay = 0.125f;
// A 16-bit angle at 182 steps per degree: 90 x 182 = 16380, a quarter turn.
constexpr Vellum::u16 kSuperFruitTilt = 16380;

bool IsChallengeMode()
{
    return gameWork.gameMode == 1;
}

// The super pomegranate's set-up (its pinata), installed by the super-fruit controls.
SuperPomegranateSetUp s_superPomegranateSetUp = nullptr;

// A sign of +1 or -1 with equal chance from the waves' generator.
float RandomSign()
{
    return WaveRandom(2) == 0 ? 1.0f : -1.0f;
}
} // namespace

// A slice timer and a hold time of -1 mean not running, and the null emitter slots matter because
// Release hands back whatever is not null.
Fruit::Fruit()
    : m_fruitType(0), m_moving(false), m_emitters{}, m_slicePosition(kZero), m_launchTime(0.0f), m_wallPush(kZero),
      m_player(0), m_timeSinceSplit(0.0f), m_savedVelocity(kZero), m_hitCooldown(0.0f), m_enteredScreen(false),
      m_heldThisFrame(false), m_age(0.0f), m_collidable(false), m_isSuperPomegranate(false), m_isSuperChest(false),
      m_isMega(false), m_noCount(false), m_bounces(0), m_keepyUppy(false), m_launchDelay(0.0f), m_timeScale(1.0f),
      m_drawDepth(0.0f), m_gravity(0.0f, -12.0f, 0.0f), m_baseScale(kZero), m_shadowOffset(kZero),
      m_timeOnScreen(0.0f), m_sliceTimer(-1.0f), m_sliceAngle(0), m_separationSpeed(0.0f), m_sliceDirection(kAxisX),
      m_piecePosition(kZero), m_pieceVelocity(kZero), m_rotation{}, m_spin{kZero, kZero},
      m_axes{{kAxisX, kAxisY, kAxisZ}, {kAxisX, kAxisY, kAxisZ}}, m_superFruitControl(nullptr), m_holdTime(-1.0f), m_effectDepth(0.0f), m_isMenuFruit(false),
      m_frozen(false), m_isCritical(false), m_challengeCounted(false), m_isPiece(false), m_sliceBlend(0.0f),
      m_drawWhole(false), m_rope(nullptr)
{
}

Fruit::~Fruit()
{
    // Inside a destructor the call binds to Fruit::Release, even for an object of a derived class.
    Release();
}

// Readies a new or recycled record, wiping what its last life left behind. Position and velocity
// are not touched: Bounce relies on this when it sets a new velocity and then runs Init on the
// same fruit. Whatever a caller wants to differ from the defaults, such as the launch delay,
// player or time scale, must be set after this call.
void Fruit::Init(EntityWord, EntityWord typeWord, EntityWord scaleWord)
{
    m_challengeCounted = false;
    m_keepyUppy = false;
    m_isMega = false;
    m_bounces = 0;
    SetRope(nullptr);
    m_emitters[2] = nullptr;
    m_shadowOffset = kZero;
    m_sliceDirection = kAxisX;
    m_collidable = true;
    m_sliceBlend = 0.0f;
    m_timeScale = 1.0f;
    m_frozen = false;
    m_onSliced.Clear();
    m_onRemoved.Clear();
    m_onLaunched.Clear();
    m_hitCooldown = 0.0f;
    m_timeOnScreen = 0.0f;
    m_enteredScreen = false;
    // The id is given up only while it still leads to this fruit; if another entity has taken the
    // number since, that entry must stay.
    if (m_id != 0 && FindEntityById(0, m_id) == this)
    {
        UnregisterEntityId(0, m_id);
    }
    m_id = 0;
    m_drawWhole = false;
    m_age = 0.0f;
    // A balloon that carried this entity in its last life lets go, and its rays fade.
    ReleaseBalloonsCarrying(this);
    FadeFruitRaysOf(this);

    int type = int(typeWord);
    if (type < 0 || type >= MAX_FRUIT_TYPES)
    {
        type = RandomFruitType(true);
        const BaseModeControl* challenge = IsChallengeMode() ? GetChallengeControl() : nullptr;
        // Redraws while the draw is the challenge's own fruit. After 64 redraws the last one
        // stands, so a list that keeps giving that type can't hang the loop; with a single type
        // there is nothing else to draw and the loop is skipped.
        for (int tries = 0; challenge != nullptr && type >= 0 && type == challenge->GetChallengeFruit() &&
                            MAX_FRUIT_TYPES > 1 && tries < 64;
             ++tries)
        {
            type = RandomFruitType(true);
        }
    }
    const FruitInfo* info = type >= 0 ? GetFruitTypeInfo(type) : nullptr;
    if (info == nullptr)
    {
        // An empty fruit list has no type to give.
        DEBUG_LOG("Fruit::Init> no fruit type to set up (%d types loaded); the fruit stays out of play",
                  MAX_FRUIT_TYPES);
        m_flags |= FLAG_DEAD;
        return;
    }
    if (info->powerUps)
    {
        ++s_powerFruitCount;
    }
    // The word carries the address of a float, read here and not kept, so a caller may pass a
    // local variable, as Bounce does.
    const float* scale = reinterpret_cast<const float*>(scaleWord);
    // Must come before the super-fruit tests further down, because it sets both of their flags
    // from the type's name.
    SetTypeAndScale(type, scale != nullptr ? *scale : 1.0f);
    // A plain assignment, not an OR: it also clears the dead flag of the last life.
    m_flags = FLAG_ACTIVE | FLAG_VISIBLE;
    m_isPiece = false;
    m_noCount = false;
    m_sliceTimer = -1.0f;
    // With no delay HasLaunched is already true, so a fruit that should wait needs Launch after
    // Init.
    m_launchDelay = 0.0f;
    m_player = 0;
    m_wallPush = kZero;
    m_isCritical = false;
    m_timeSinceSplit = 0.0f;

    // Each part lies between -5.5 and 5.5 degrees per 1/60 s: a draw of 8 gives 2.5, or 150
    // degrees a second.
    Vector3 spin(WaveRandomFloat(11.0f) - 5.5f, WaveRandomFloat(11.0f) - 5.5f, WaveRandomFloat(11.0f) - 5.5f);
    Vector3 axis(WaveRandomFloat(2.0f) - 1.0f, WaveRandomFloat(2.0f) - 1.0f, WaveRandomFloat(2.0f) - 1.0f);
    axis.Normalise();
    Quaternion rotation = AxisRotation(axis, Vellum::u16(WaveRandom(65337)));
    // A type without score gets a controlled pose in place of the random one: turned 12 to 40
    // degrees about Y, with a steady spin about X and 3 to 5 either way about Z.
    if (info->zeroScore)
    {
        rotation = AxisRotation(kAxisY, DegreesToAngle(12.0f + WaveRandomFloat(28.0f)));
        spin = Vector3(10.0f, 0.0f, (3.0f + WaveRandomFloat(2.0f)) * RandomSign());
    }
    // Both halves start with the same axes, spin and rotation, so they line up as one fruit until
    // the split.
    for (int i = 0; i < 2; ++i)
    {
        m_axes[i][0] = kAxisX;
        m_axes[i][1] = kAxisY;
        m_axes[i][2] = kAxisZ;
        m_spin[i] = spin;
        m_rotation[i] = rotation;
    }
    m_emitters[0] = nullptr;
    m_emitters[1] = nullptr;
    if (m_isSuperPomegranate || m_isSuperChest)
    {
        const Vector3 superSpin(0.0f, 6.0f, (2.0f + WaveRandomFloat(3.0f)) * RandomSign());
        for (int i = 0; i < 2; ++i)
        {
            m_rotation[i] = AxisRotation(kAxisX, kSuperFruitTilt);
            m_spin[i] = superSpin;
        }
    }
    // A fruit that is not moving feels no gravity in FlightGravity and keeps its launch velocity.
    m_moving = !IsChallengeModActive("FloatingFruit") && !IsChallengeModTypeActive(kModTypeWindows);
    m_superFruitControl = nullptr;
    m_holdTime = -1.0f;
    m_effectDepth = 0.0f;
    m_isMenuFruit = false;
    ForgetMenuOwner();
    m_drawDepth = NextFruitDepth();
    m_gravity = Vector3(0.0f, -12.0f, 0.0f);
    // Runs last, so the hook sees a finished fruit and Init overwrites nothing that it sets.
    if (m_isSuperPomegranate && s_superPomegranateSetUp != nullptr)
    {
        s_superPomegranateSetUp(this);
    }
}

void SetSuperPomegranateSetUp(SuperPomegranateSetUp setUp)
{
    s_superPomegranateSetUp = setUp;
}

// The type's scale is a percentage. For a type with scale 100 and collision 4, a spawn scale of
// 1.5 gives a scale vector of 1.5 and a radius of (4 + 52) x 1.5 = 84. A type out of range leaves
// the scale, the super flags and the shape as they were.
void Fruit::SetTypeAndScale(int type, float scale)
{
    m_fruitType = u8(type);
    const FruitInfo* info = CheckedInfo(type);
    if (info == nullptr)
    {
        return;
    }
    m_isSuperPomegranate = info->nameId == Vellum::HashStringNoCase("super_pomegranate");
    m_isSuperChest = info->nameId == Vellum::HashStringNoCase("super_chest");
    const float s = info->scale * 0.01f * scale;
    m_scale = Vector3(s, s, s);
    m_baseScale = m_scale;
    SetCollisionRadius((info->collision + info->scale * 0.52f) * scale);
}

// Reuses an existing shape and casts it without a check, so a fruit's shape must always be a
// sphere. The centre is flattened to z 0.
void Fruit::SetCollisionRadius(float radius)
{
    if (radius > 0.0f)
    {
        if (m_shape == nullptr)
        {
            m_shape = new Vellum::ColSphere();
        }
        Vellum::ColSphere* sphere = static_cast<Vellum::ColSphere*>(m_shape);
        sphere->m_radius = radius;
        sphere->m_position = Vector3(m_position.x, m_position.y, 0.0f);
    }
    else
    {
        // The pointer is nulled as well, since other code takes a null shape to mean no collision.
        delete m_shape;
        m_shape = nullptr;
    }
}

void Fruit::EnableCollision(bool enable)
{
    const FruitInfo* info = enable ? CheckedInfo(m_fruitType) : nullptr;
    SetCollisionRadius(info != nullptr ? info->collision + info->scale * 0.52f : 0.0f);
}

// Call it once the fruit is in place, as the second piece starts from the current position. It
// zeroes the bounce count and the hit cool-down, which is why Bounce sets both after calling it.
void Fruit::Launch(float delay)
{
    m_piecePosition = m_position;
    m_launchDelay = delay < 0.0f ? kDefaultLaunchDelay : delay;
    m_bounces = 0;
    m_hitCooldown = 0.0f;
    m_keepyUppy = IsChallengeModActive("KeepyUppy");
}

void Fruit::Release()
{
    ReleaseEmitters();
    // The effect emitter holds this fruit's slot: it ends with the fruit, so that it never writes into a
    // record that has gone back to the pool.
    if (m_emitters[2] != nullptr)
    {
        ParticleManager::GetInstance().ReleaseEmitter(m_emitters[2]);
        m_emitters[2] = nullptr;
    }
    // A super-fruit control that still follows this fruit lets go of it: its watchers hear of the fruit's
    // removal (a killed fruit has told them already).
    if (m_superFruitControl != nullptr)
    {
        // Cleared before the event, so a second Release, such as the destructor's, doesn't tell
        // the watchers again.
        m_superFruitControl = nullptr;
        m_onRemoved.Invoke(this);
    }
    ForgetMenuOwner();
    SetRope(nullptr);
    Entity::Release();
}

void Fruit::ForgetMenuOwner()
{
    // The button may point to another fruit by now; then only this fruit's link is dropped. The
    // button's pointer is read here, so it must outlive the link.
    if (m_menuOwner != nullptr && *m_menuOwner == this)
    {
        *m_menuOwner = nullptr;
    }
    m_menuOwner = nullptr;
}

// The order matters: the miss test needs the super-fruit control before it is cleared, and the
// removal events run while the rope still exists and before this call sets the dead flag. The id
// is already 0 when they run.
void Fruit::Kill(bool dropped)
{
    ReleaseEmitters();
    const FruitInfo* info = CheckedInfo(m_fruitType);
    if (info != nullptr && !m_isMenuFruit && !m_isPiece && !m_noCount && info->score < 5 && dropped)
    {
        AddStat("dropped", Vellum::HashStringNoCase("dropped"), 1, false, true);
        AddStat(info->dropsStatName, info->dropsStatId, 1, true, true);
        // A dropped fruit counts in the statistics above even when it is no miss: power-up types,
        // fruit under a super-fruit control, zero-score types and drops while a super fruit is
        // registered are spared.
        if (!info->powerUps && m_superFruitControl == nullptr && !info->zeroScore && SuperFruitRegistry::IsEmpty())
        {
            CountClassicMiss(this);
        }
    }
    // Also keeps Release from raising the fruit's own removal event a second time.
    m_superFruitControl = nullptr;
    ForgetMenuOwner();
    // The dead test stops a repeated Kill from counting the same fruit down twice.
    if ((m_flags & FLAG_DEAD) == 0 && info != nullptr && info->powerUps && s_powerFruitCount > 0)
    {
        --s_powerFruitCount;
    }
    if (m_id != 0)
    {
        UnregisterEntityId(0, m_id);
        m_id = 0;
    }
    FruitRemovedEvent().Invoke(this);
    m_onRemoved.Invoke(this);
    SetRope(nullptr);
    m_flags |= FLAG_DEAD;
}

void Fruit::SetRotation(const Vector3& degrees)
{
    const Quaternion r = ThenRotate(ThenRotate(AxisRotation(kAxisX, DegreesToAngle(degrees.x)),
                                               AxisRotation(kAxisY, DegreesToAngle(degrees.y))),
                                    AxisRotation(kAxisZ, DegreesToAngle(degrees.z)));
    m_rotation[0] = r;
    m_rotation[1] = r;
}

void Fruit::SpinForMenu(bool flag, const Vector3& axis)
{
    const float speed = (2.0f + EffectRandom().GetRandomFloat(2.0f)) * (EffectRandom().GetRandom(2) == 0 ? 1.0f : -1.0f);
    for (int i = 0; i < 2; ++i)
    {
        // 290 degrees at 182 steps per degree, about the negative X axis.
        m_rotation[i] = AxisRotation(Vector3(-1.0f, 0.0f, 0.0f), 52780);
        if (flag)
        {
            // 110 degrees one way or the other: 65536 - 20020 = 45516 is the 16-bit form of -110.
            // An axis of (0, 1, 0) sums to 1 and takes the positive tilt, (0, -1, 0) the negative
            // one.
            const Vellum::u16 tilt = axis.x + axis.y >= 0.0f ? 20020 : Vellum::u16(65536 - 20020);
            m_rotation[i] = ThenRotate(m_rotation[i], AxisRotation(kAxisZ, tilt));
        }
        // The axis is not normalised, so its length scales the speed.
        m_spin[i] = axis * speed;
    }
}

// An unknown id returns before the release, so the running trail goes on. True means that the id
// is known.
bool Fruit::StartEmitter(Vellum::u32 emitterId)
{
    ParticleManager& particles = ParticleManager::GetInstance();
    if (!particles.HasEmitter(emitterId))
    {
        return false;
    }
    if (m_emitters[0] != nullptr)
    {
        particles.ReleaseEmitter(m_emitters[0]);
    }
    // The manager is given the slot's address, so the emitter has to be released before this
    // record goes away or is reused.
    m_emitters[0] = particles.CreateEmitter(emitterId, &m_emitters[0], false);
    return true;
}

void Fruit::StartEffectEmitter(Vellum::u32 emitterId)
{
    ParticleManager& particles = ParticleManager::GetInstance();
    if (!particles.HasEmitter(emitterId))
    {
        return;
    }
    if (m_emitters[2] != nullptr)
    {
        particles.ReleaseEmitter(m_emitters[2]);
    }
    m_emitters[2] = particles.CreateEmitter(emitterId, &m_emitters[2], false);
    if (EmitterInstance* e = m_emitters[2])
    {
        // Placed at the fruit's position at this moment, so move the fruit first.
        e->m_position = m_position;
    }
}

void Fruit::SetRope(Rope* rope)
{
    // Passing the rope it already has must do nothing; otherwise the fruit would delete it and
    // keep the dead pointer.
    if (rope != m_rope)
    {
        delete m_rope;
        m_rope = rope;
    }
}

void Fruit::ReleaseEmitters()
{
    ParticleManager& particles = ParticleManager::GetInstance();
    // Stops short of the third slot: the extra effect plays on after Kill and ends in Release.
    for (int i = 0; i < 2; ++i)
    {
        if (m_emitters[i] != nullptr)
        {
            particles.ReleaseEmitter(m_emitters[i]);
            m_emitters[i] = nullptr;
        }
    }
}

Fruit::SlicedEvent& Fruit::FruitSlicedEvent()
{
    // Built on first use, so subscribing is possible at any point of start-up. Init empties the
    // fruit's own events but not these shared ones, so their subscribers stay across lives.
    static SlicedEvent s_event;
    return s_event;
}

Fruit::FruitEvent& Fruit::FruitRemovedEvent()
{
    static FruitEvent s_event;
    return s_event;
}

Fruit::FruitEvent& Fruit::FruitLaunchedEvent()
{
    static FruitEvent s_event;
    return s_event;
}

int CountFruit(int player, bool byPlayer)
{
    int count = 0;
    ForEachLiveFruit([&](const Fruit& fruit) {
        // The player number is ignored when byPlayer is false.
        if (byPlayer ? fruit.GetPlayer() == player : !fruit.HasLaunched())
        {
            ++count;
        }
    });
    return count;
}

int CountPowerUpFruit()
{
    int count = 0;
    ForEachLiveFruit([&](const Fruit& fruit) {
        const FruitInfo* info = GetFruitTypeInfo(fruit.GetFruitType());
        if (info != nullptr && info->powerUps)
        {
            ++count;
        }
    });
    return count;
}

void KillUnlaunchedFruit(bool all)
{
    ForEachLiveFruit([&](Fruit& fruit) {
        if (all || !fruit.HasLaunched())
        {
            // Kill only marks the fruit dead and does not free it, so the walk can go on. Passing
            // false keeps it out of the drop statistics and the misses, but the removal events
            // still run.
            fruit.Kill(false);
        }
    });
}

bool WasThrowSoundPlayed()
{
    return s_throwSoundPlayed;
}

void ResetFruitSliceState()
{
    // -1 equals no valid type, so the next cut can't continue the old streak.
    s_lastSlicedType = -1;
    s_sameTypeStreak = 0;
}

int GetLastSlicedFruitType()
{
    return s_lastSlicedType;
}

int GetSameTypeStreak()
{
    return s_sameTypeStreak;
}

// Sets the pair together and unchecked; a count belongs to its type and means nothing with
// another.
void SetSameTypeStreak(int type, int count)
{
    s_lastSlicedType = type;
    s_sameTypeStreak = count;
}
} // namespace Pulpstrike
