// A bomb in play (entity type 2): hidden while it waits for its launch, then flying under gravity that grows
// as it falls, spinning and trailing fuse smoke from its fuse tip until it leaves the screen through the
// edge it falls towards. Cut by the blade in classic play it ends the game: it stays where it was hit and
// throws a blast ray every 0.05 s. Cut in challenge mode, or as a menu button, it is knocked away instead.
//
// The wave manager spawns bombs and sets their launch delay; the slash cuts them through Slice; the game
// task draws the blast rays (DrawBombBlasts) and takes the fuse-sound level from GetHighestBombLevel. Units:
// play-field units (320 high, origin at the screen centre, y up), velocities per 1/60 s, seconds, 16-bit
// angles (65536 a turn). Main thread only.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/vector3.h"
#include "engine/types/delegates/delegate.h"
#include "game/entity/entity.h"

namespace Pulpstrike
{
class EmitterInstance;
class Rope;
class ShadowBatch;

class Bomb : public Entity
{
public:
    using MenuSliceCallback = Vellum::Delegate0<void>;

    // 0 the ordinary bomb, 1 the purple one: each has its model and its fuse smoke.
    static constexpr int kVariantCount = 2;
    // The launch delay SetLaunchDelay gives for 0 or less, and the delay left when "Throw-bomb" plays.
    static constexpr float kMinLaunchDelay = 0.2f;
    // Seconds before the first blast ray after a fatal cut, then between rays.
    static constexpr float kFirstBlastDelay = 0.6f;
    static constexpr float kBlastInterval = 0.05f;

    Bomb();
    // Runs Release.
    ~Bomb() override;

    // Set-up: the two words are ignored; scale is a const float* (0 for 1) multiplying the fruit list's bomb
    // size and collision. The spawner then sets position, velocity, time scale and launch delay.
    void Init(EntityWord a, EntityWord b, EntityWord scale) override;
    // Releases the fuse smoke, deletes the rope, forgets the owner, then the entity's own release.
    void Release() override;
    // Waiting, launch, flight or the exploded state; dt in seconds.
    void Update(float dt) override;
    // Keeps the fuse smoke at the fuse tip and steers a bomb kept on screen by the challenge mods.
    void UpdateAnimation(float dt) override;
    // The model (nothing while waiting or without a model), then the rope.
    void Draw() override;
    // The cut; only whether a slicer is given matters. A knocked bomb ignores it. Always false.
    bool Slice(Entity* slicer, int a, int b, const Vector3* stroke) override;
    // Whether a cut defuses the bomb instead of setting it off: never, in this game.
    bool CanBeDefused() const { return false; }
    // The defused bomb: the lifetime statistic "bombs_defused" (notified), the "starfruit" effect at its
    // place, and it flies on harmless, no longer to be cut, its fuse out.
    void Defuse();

    // Seconds until the launch; 0 or less gives kMinLaunchDelay.
    void SetLaunchDelay(float seconds);
    void SetMoving(bool moving) { m_moving = moving; }
    // Dead at the end of the actor manager's pass; forgets the owner and releases the fuse smoke.
    void Kill();
    // Makes this a menu button: a cut knocks it off and runs callback. owner is the menu control's pointer
    // to this bomb, cleared when the bomb dies (may be null). The caller places the bomb.
    void SetMenuItem(const MenuSliceCallback& callback, Bomb** owner);
    // The launch mods of a challenge (balloon, rope) at the bomb's own position; position is not used and
    // attached only marks a new balloon as attached, which attaching it does anyway.
    void ApplyChallengeMods(const Vector3& position, bool attached);

    // Past the screen's edge by 50 x scale.y, through an edge the gravity pulls towards (any edge without
    // gravity), while moving outwards.
    bool IsOffScreen() const;
    // The blast countdown once exploded, else the launch delay.
    float GetTimer() const { return m_exploded ? m_blastTimer : m_launchDelay; }
    int GetVariant() const { return m_variant; }
    // 0 or 1; another value is logged and gives 0.
    void SetVariant(int variant);
    bool IsExploded() const { return m_exploded; }
    bool IsHarmless() const { return m_harmless; }
    bool HasLaunched() const { return m_launchDelay <= 0.0f; }
    bool CanBeKnocked() const { return !m_knocked; }
    void MakeUncuttable() { m_knocked = true; }
    // Whether a blade can cut it now: alive, awake, launched, not knocked or exploded, with its sphere.
    bool IsCollidable() const;
    // The model's transform: scale, the tilt that turns the model's +z (its fuse) up the screen, the spins
    // about Y and Z, then the position with the draw depth.
    Matrix44 GetWorldMatrix() const;
    // The bomb's shadow quad into the menu shadow batch; count grows by one.
    void AddShadow(ShadowBatch& batch, int& count) const;

    // ---- the record (public: the waves, the slash, the game flow and the menus read and write it) ----
    float m_blastTimer;
    MenuSliceCallback m_onMenuSlice;
    int m_variant;
    EmitterInstance* m_fuseEmitter; // the particle manager's; cleared when it ends
    bool m_heldThisFrame;           // a balloon carries it; cleared by every update in flight
    bool m_exploded;
    float m_drawDepth;
    Vellum::s16 m_spinSpeed[2]; // degrees per update about Y, then Z
    Vellum::u16 m_spinAngle[2]; // degrees about Y, then Z
    bool m_knocked;
    bool m_moving;
    Bomb** m_owner; // the menu control's pointer to this bomb; not owned
    bool m_harmless;
    Vector3 m_gravity; // per second
    Vector3 m_baseScale;
    Vector3 m_shadowOffset;
    float m_launchDelay;
    float m_timeScale;
    bool m_isMega;
    bool m_playerBomb; // thrown by LaunchPlayerBomb: its warning shows while it waits
    Rope* m_rope;      // owned

private:
    // The update's states (bomb_update.cpp); each returns whether the end of the update runs.
    void UpdateExploded(float t, float frames);
    bool UpdateWaiting();
    void Launch();
    void UpdateFlight(float t, float frames);
    void Fall(float t, float frames);
    void GrowGravity(float frames);
    void Spin(float t, float frames, bool perUpdate);
    void FinishUpdate();
    void SetCollisionRadius(float radius);
    float GetCollisionRadius() const;
    void ForgetOwner();
    void ReleaseFuse();
    void DeleteRope();
    // The challenge mods' seams (bomb_challenge.cpp).
    static bool IsChallengeModActive(const char* name);
    static bool IsChallengeModTypeActive(int type);
    bool RunChallengeFlight(float t);
    bool CircleStep(float t);
    void RunChallengeModSteps();
    bool Trampoline();
    void Stack();
    void KeepOnScreen(float dt);
    // The player bomb's warning over its waiting place (bomb_draw.cpp).
    void DrawPlayerWarning() const;
};

// How a bomb cut reaches the game flow: the classic game-over sequence and the challenge's knock-away
// sequence, each with the bomb's position. The game installs them at bring-up; without them a cut bomb only
// explodes (logged once).
using BombHitHandler = void (*)(const Vector3& point);
void SetBombHitHandlers(BombHitHandler onBombHit, BombHitHandler onChallengeBombHit);

// The two bomb models ("models/Fruit/Bomb.mmd", "models/Fruit/Bomb_purple.mmd", found as lower-case
// .binmodel files) and the fuse-smoke names, once; at start-up. A missing model is logged and leaves that
// variant undrawn.
void LoadBombModels();
// Drops both models and the blast texture; at unload.
void ReleaseBombResources();
bool AreBombModelsLoaded();
// Kills every bomb that has not exploded and is still waiting for its launch.
void KillUnlaunchedBombs();
// No bomb can be cut any more.
void MakeAllBombsUncuttable();
// With byVariant: listed bombs of that variant (-1: variants 0 and below); else bombs waiting to launch.
int CountBombs(int variant, bool byVariant);
// The fuse-sound level: the largest height above the bottom edge (160 + y) of the listed bombs that are not
// harmless, -10000 when there is none.
float GetHighestBombLevel();
// The shadows of the menu bombs on show (harmless, awake, launched, of some size) into the menu batch.
void AddBombShadows(ShadowBatch& batch);
// Every "Throw-bomb" plays at most once between two bomb draws; drawing clears the flag.
bool WasBombThrowSoundPlayed();
// A bomb the player throws: "player-bomb-launch" plays, and the bomb waits kPlayerBombWarning seconds at
// position with the warning "textures/effects/red_bomb_warning.tex" over it before it flies off with
// velocity. Null when no bomb can be had. A missing warning picture is logged once; the bomb still comes.
constexpr float kPlayerBombWarning = 0.5f;
Bomb* LaunchPlayerBomb(const Vector3& position, const Vector3& velocity);
} // namespace Pulpstrike
