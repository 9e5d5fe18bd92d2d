// The bomb's set-up, release, removal and settings, its module state, and the module functions over every
// bomb (models, counts, the fuse level).
#include "game/entities/bomb.h"

#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/texture/texturemanager.h"
#include "engine/types/stringhash.h"
#include "game/core/drawdepth.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/balloon.h"
#include "game/entities/bomb_state.h"
#include "game/entities/bombblast.h"
#include "game/entities/modrecord.h"
#include "game/entities/rope.h"
#include "game/entities/wavecalls.h"
#include "game/sound/gamesound.h"
#include "game/utils/namedassets.h"
#include "game/utils/particlemanager.h"

namespace Pulpstrike
{
namespace BombState
{
Vellum::SmartPtr<Vellum::Model> s_models[Bomb::kVariantCount];
bool s_modelsLoaded = false;
Vellum::u32 s_fuseEmitterIds[Bomb::kVariantCount] = {};
Vellum::u32 s_megaFuseEmitterId = 0;
bool s_throwSoundPlayed = false;
BombHitHandler s_onBombHit = nullptr;
BombHitHandler s_onChallengeBombHit = nullptr;
Vellum::SmartPtr<Vellum::Texture> s_playerBombWarning;

// Hashes the fuse emitter names into ids once. s_fuseEmitterIds uses the same index as the bomb's
// variant, while a mega bomb has an id of its own.
void InternFuseEmitterNames()
{
    // The mega id doubles as the "done" mark, so it has to be assigned last. ReleaseBombResources
    // leaves the ids alone, and a later LoadBombModels returns here.
    if (s_megaFuseEmitterId != 0)
    {
        return;
    }
    s_fuseEmitterIds[0] = Vellum::HashStringNoCase("bomb_smoke");
    s_fuseEmitterIds[1] = Vellum::HashStringNoCase("purple_bomb_smoke");
    s_megaFuseEmitterId = Vellum::HashStringNoCase("bigbomb_smoke");
}

void PlaySound(const char* name)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, SoundFinishedCallback(), 1.0f);
    }
}

// Draws go through the wave calls rather than the global generator that Slice uses for a menu
// bomb's knock.
Vellum::u32 WaveRandom(Vellum::u32 range)
{
    return GetWaveCalls().GetRandom(range);
}
} // namespace BombState

using namespace BombState;

namespace
{
const Vector3 kZero(0.0f, 0.0f, 0.0f);
// Indexed by variant, in step with s_models and s_fuseEmitterIds; a new variant needs an entry in
// each.
constexpr const char* kModelFiles[Bomb::kVariantCount] = {"models/Fruit/Bomb", "models/Fruit/Bomb_purple"};
constexpr float kNoBombLevel = -10000.0f;
constexpr float kHalfScreenHeight = kScreenHeight / 2.0f;
} // namespace

Bomb::Bomb()
    : m_blastTimer(kFirstBlastDelay), m_variant(0), m_fuseEmitter(nullptr), m_heldThisFrame(false),
      m_exploded(false), m_drawDepth(0.0f), m_spinSpeed{0, 0}, m_spinAngle{0, 0}, m_knocked(false),
      m_moving(true), m_owner(nullptr), m_harmless(false), m_gravity(0.0f, -12.0f, 0.0f), m_baseScale(kZero),
      m_shadowOffset(kZero), m_launchDelay(0.0f), m_timeScale(1.0f), m_isMega(false), m_playerBomb(false),
      m_rope(nullptr)
{
}

Bomb::~Bomb()
{
    // ReleaseFuse, DeleteRope and ForgetOwner each null their pointer, so running them again after
    // an earlier Release does nothing.
    Release();
}

// Resets a new or reused bomb to its defaults. Anything particular to one bomb, such as launch
// delay, menu set-up or the player-bomb mark, must be set after this call or it is wiped.
void Bomb::Init(EntityWord, EntityWord, EntityWord scaleWord)
{
    // The word carries an address, and the float behind it is read only during this call. With
    // bombSize 50 and a scale of 2, the size below comes to 50 * 0.01 * 2 = 1.
    const float* scaleArg = reinterpret_cast<const float*>(scaleWord);
    const float s = scaleArg != nullptr ? *scaleArg : 1.0f;
    SetCollisionRadius(gameWork.bombCollision * 0.5f * s);
    // A balloon still holding the entity this bomb was before lets go of it.
    ReleaseBalloonsCarrying(this);
    m_heldThisFrame = false;
    m_isMega = false;
    m_playerBomb = false;
    m_shadowOffset = kZero;
    LoadBombBlastTexture();
    m_variant = 0;
    // A reused entity may still carry the dead mark from Kill; the bomb could not be cut or
    // counted while it stayed set.
    m_flags = (m_flags | FLAG_ALWAYS_ACTIVE) & ~FLAG_DEAD;
    m_knocked = false;
    m_exploded = false;
    // When false, gravity no longer builds up speed in the challenge's projectile flight, and
    // Stack leaves the bomb alone.
    m_moving = !IsChallengeModTypeActive(kModTypeWindows) && !IsChallengeModActive("FloatingFruit");
    m_timeScale = 1.0f;
    m_blastTimer = kFirstBlastDelay;
    const bool mega = IsChallengeModActive("MegaBomb");
    for (int axis = 0; axis < 2; ++axis)
    {
        // The + 1 turns a draw of 0 into 1 degree per update, so no axis starts without spin. Mega
        // or not, each axis takes two draws, speed before angle, so both cases use up the same
        // number of draws.
        m_spinSpeed[axis] = Vellum::s16(mega ? WaveRandom(2) + 1 : WaveRandom(7) + 1);
        m_spinAngle[axis] = Vellum::u16(mega ? WaveRandom(119) : WaveRandom(359));
    }
    m_harmless = false;
    ReleaseFuse();
    m_owner = nullptr;
    m_onMenuSlice = MenuSliceCallback();
    DeleteRope();
    const float size = gameWork.bombSize * 0.01f * s;
    m_scale = Vector3(size, size, size);
    // Kept apart from m_scale as the unmodified size; the player's warning and the drop of the
    // shadow are measured from it.
    m_baseScale = m_scale;
    m_launchDelay = 0.0f;
    m_gravity = Vector3(0.0f, -12.0f, 0.0f);
    m_drawDepth = NextBombDepth();
}

// The bomb's own belongings go first and the base class's release comes last.
void Bomb::Release()
{
    ReleaseFuse();
    DeleteRope();
    ForgetOwner();
    Entity::Release();
}

// Only marks the bomb and lets go of its owner and smoke; it removes nothing from the actor list,
// so it can be called from within ForEachBomb. The rope stays until Release or the next Init.
void Bomb::Kill()
{
    m_flags |= FLAG_DEAD;
    ForgetOwner();
    ReleaseFuse();
}

void Bomb::SetLaunchDelay(float seconds)
{
    // A delay of 0 would count as launched already, so 0 and -1 both become 0.2 and the bomb still
    // goes through its wait.
    m_launchDelay = seconds > 0.0f ? seconds : kMinLaunchDelay;
}

// Only stores the owner's address and does not write to it. The caller must point *owner at this
// bomb itself, because ForgetOwner clears it only on a match.
void Bomb::SetMenuItem(const MenuSliceCallback& callback, Bomb** owner)
{
    m_harmless = true;
    m_onMenuSlice = callback;
    m_owner = owner;
    // A steady 2 degrees per update about Y, with the tilt about Z fixed at 45 degrees, replaces
    // the random spin from Init.
    m_spinSpeed[0] = 2;
    m_spinSpeed[1] = 0;
    m_spinAngle[0] = 0;
    m_spinAngle[1] = 45;
}

void Bomb::SetVariant(int variant)
{
    if (variant < 0 || variant >= kVariantCount)
    {
        DEBUG_LOG("Bomb::SetVariant> no bomb variant %d; the ordinary bomb is used", variant);
        // Both -1 and 2 end up as 0, so the stored value is a valid index into the per-variant
        // tables.
        variant = 0;
    }
    m_variant = variant;
}

bool Bomb::IsCollidable() const
{
    return (m_flags & (FLAG_DEAD | FLAG_ASLEEP)) == 0 && HasLaunched() && !m_knocked && !m_exploded &&
           m_shape != nullptr;
}

void Bomb::SetCollisionRadius(float radius)
{
    // The sphere is created on first use and kept, so a reused bomb only gets a new radius and
    // centre. The casts here and in GetCollisionRadius rely on m_shape being a ColSphere.
    if (m_shape == nullptr)
    {
        m_shape = new Vellum::ColSphere();
    }
    if (m_shape != nullptr)
    {
        Vellum::ColSphere* sphere = static_cast<Vellum::ColSphere*>(m_shape);
        sphere->m_radius = radius;
        // The centre is flattened to z 0, which keeps the bomb's own z out of the collision
        // position.
        sphere->m_position = Vector3(m_position.x, m_position.y, 0.0f);
    }
}

float Bomb::GetCollisionRadius() const
{
    return m_shape != nullptr ? static_cast<const Vellum::ColSphere*>(m_shape)->m_radius : 0.0f;
}

void Bomb::ForgetOwner()
{
    // The control may have moved on to another bomb by now; its pointer is cleared only while it
    // still names this one.
    if (m_owner != nullptr && *m_owner == this)
    {
        *m_owner = nullptr;
    }
    m_owner = nullptr;
}

void Bomb::ReleaseFuse()
{
    if (m_fuseEmitter != nullptr)
    {
        // The emitter belongs to the particle manager, so it is handed back rather than deleted.
        ParticleManager::GetInstance().ReleaseEmitter(m_fuseEmitter);
        m_fuseEmitter = nullptr;
    }
}

void Bomb::DeleteRope()
{
    delete m_rope;
    m_rope = nullptr;
}

void SetBombHitHandlers(BombHitHandler onBombHit, BombHitHandler onChallengeBombHit)
{
    s_onBombHit = onBombHit;
    s_onChallengeBombHit = onChallengeBombHit;
}

void LoadBombModels()
{
    if (s_modelsLoaded)
    {
        return;
    }
    for (int variant = 0; variant < Bomb::kVariantCount; ++variant)
    {
        LoadModelByName(s_models[variant], kModelFiles[variant]);
        // A missing model does not stop the loading. Its slot stays null, which Draw tests, and
        // s_modelsLoaded is set all the same, so the load is not tried again until
        // ReleaseBombResources.
        if (!s_models[variant])
        {
            DEBUG_LOG("LoadBombModels> no model \"%s\"; bombs of variant %d are not drawn",
                      kModelFiles[variant], variant);
        }
    }
    InternFuseEmitterNames();
    s_modelsLoaded = true;
}

void ReleaseBombResources()
{
    for (Vellum::SmartPtr<Vellum::Model>& model : s_models)
    {
        model = nullptr;
    }
    s_modelsLoaded = false;
    s_playerBombWarning = nullptr;
    ReleaseBombBlastTexture();
}

Bomb* LaunchPlayerBomb(const Vector3& position, const Vector3& velocity)
{
    static const char* const kWarningFile = "textures/effects/red_bomb_warning.tex";
    auto* bomb = static_cast<Bomb*>(ActorManager::GetInstance()->CreateEntity(kEntityTypeBomb));
    if (bomb == nullptr)
    {
        return nullptr;
    }
    // A scale word of 0 is a null pointer and gives scale 1. Init comes first because it zeroes
    // the launch delay and clears m_playerBomb.
    bomb->Init(0, 0, 0);
    bomb->m_position = position;
    bomb->m_velocity = velocity;
    bomb->SetLaunchDelay(kPlayerBombWarning);
    bomb->m_playerBomb = true;
    // While the picture is missing, each launch tries to load it again, but the log gets just one
    // line.
    if (!s_playerBombWarning)
    {
        s_playerBombWarning = Vellum::TextureManager::GetInstance().Load(kWarningFile);
        static bool s_logged = false;
        if (!s_playerBombWarning && !s_logged)
        {
            DEBUG_LOG("LaunchPlayerBomb> \"%s\" is missing: the player's bomb comes without its warning",
                      kWarningFile);
            s_logged = true;
        }
    }
    PlaySound("player-bomb-launch");
    return bomb;
}

bool AreBombModelsLoaded()
{
    return s_modelsLoaded;
}

void KillUnlaunchedBombs()
{
    ForEachBomb(
        [](Bomb& bomb)
        {
            if ((bomb.m_flags & Entity::FLAG_DEAD) == 0 && !bomb.IsExploded() && !bomb.HasLaunched())
            {
                bomb.Kill();
            }
        });
}

void MakeAllBombsUncuttable()
{
    ForEachBomb([](Bomb& bomb) { bomb.MakeUncuttable(); });
}

int CountBombs(int variant, bool byVariant)
{
    int count = 0;
    ForEachBomb(
        [&](const Bomb& bomb)
        {
            // A killed bomb is out of play though it stays listed until the next update pass.
            if ((bomb.m_flags & Entity::FLAG_DEAD) != 0)
            {
                return;
            }
            if (byVariant)
            {
                // Here waiting and exploded bombs count too, as long as they are not dead.
                count += (variant == -1 ? bomb.GetVariant() <= 0 : bomb.GetVariant() == variant) ? 1 : 0;
            }
            else
            {
                // GetTimer switches to the blast countdown after an explosion, so the exploded
                // test must stay: otherwise a bomb with 0.6 s to its first ray would pass for one
                // waiting to launch.
                count += !bomb.IsExploded() && bomb.GetTimer() > 0.0f ? 1 : 0;
            }
        });
    return count;
}

float GetHighestBombLevel()
{
    float level = kNoBombLevel;
    ForEachBomb(
        [&](const Bomb& bomb)
        {
            // With y at -100 the level is 160 - 100 = 60. A bomb just below the edge, at y -180,
            // gives -20, still well above the value that means no bomb.
            if (!bomb.IsHarmless() && kHalfScreenHeight + bomb.m_position.y > level)
            {
                level = kHalfScreenHeight + bomb.m_position.y;
            }
        });
    return level;
}

bool WasBombThrowSoundPlayed()
{
    return s_throwSoundPlayed;
}
} // namespace Pulpstrike
