// A fruit in play (entity type 1): thrown up after its launch delay, flying under gravity and the soft
// screen walls, cut by the blade into two halves that part, spin and fall, drawn as its whole model or its
// two piece models with a soft shadow, and removed once off screen, where a dropped one may count as a miss.
//
// The actor manager creates, recycles, updates and draws fruit; the wave manager, the game task and the
// challenges set them up (Init) and throw them (Launch); the slash calls Slice. Units: play-field units
// (320 high, origin at the screen centre, y up), velocities per 1/60 s, seconds, 16-bit angles.
// Main thread only.
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/quaternion.h"
#include "engine/containers/vector3.h"
#include "engine/types/delegates/event.h"
#include "game/entity/entity.h"

namespace Pulpstrike
{
class EmitterInstance;
class HUDControl;
class Rope;

class Fruit : public Entity
{
public:
    using SlicedEvent = Vellum::Event3<Fruit*, int, Entity*>; // (fruit, points, slicer)
    using FruitEvent = Vellum::Event1<Fruit*>;

    // Emitter slots: flight trail then juice of piece 1, juice of piece 2, one extra effect.
    static constexpr int kEmitterSlots = 3;
    // The critical countdown never falls below this once lowered.
    static constexpr int kMinCriticalChance = 2;

    Fruit();
    // Runs Release.
    ~Fruit() override;

    // Set-up: a (ignored), type (an index of the fruit list; out of range draws a random one), scale (a
    // float* or 0 for 1). A list without types leaves the fruit dead, with a log line.
    void Init(EntityWord a, EntityWord type, EntityWord scale) override;
    // Releases the juice emitters, unlinks the super-fruit control, then the entity's own release.
    void Release() override;
    void Update(float dt) override;
    // The soft screen walls; dt in seconds.
    void UpdateAnimation(float dt) override;
    void Draw() override;
    // The hit: true when the fruit was already cut and nothing happened; false otherwise (also while the hit
    // cool-down runs). stroke is the slash's movement (may be null: no direction, the slowest parting).
    bool Slice(Entity* slicer, int a, int b, const Vector3* stroke) override;

    // Arms the throw: after delay seconds (negative: 0.125) of unpaused play the fruit appears and flies.
    void Launch(float delay);
    // Parts a hit fruit into its halves: its juice, their velocities and spins.
    void Split();
    // Removal: a dropped whole fruit may count as dropped and as a miss; then the removal events and death.
    void Kill(bool dropped);

    bool HasLaunched() const { return m_launchDelay <= 0.0f; }
    bool IsPiece() const { return m_isPiece; }
    // Hit or split.
    bool IsSliced() const { return m_isPiece || m_sliceTimer > -1.0f; }
    bool IsCritical() const { return m_isCritical; }
    int GetFruitType() const { return m_fruitType; }
    void SetMoving(bool moving) { m_moving = moving; }
    // Hangs the fruit on rope (owned from now; null for none); the old rope is deleted.
    void SetRope(Rope* rope);
    Rope* GetRope() const { return m_rope; }
    void SetPlayer(int player) { m_player = player; }
    int GetPlayer() const { return m_player; }
    // With true: the type's collision sphere (without the spawn scale); false deletes the shape.
    void EnableCollision(bool enable);
    // The type and its scale vector and collision sphere; scale multiplies the type's own.
    void SetTypeAndScale(int type, float scale);
    // Both rotations become the rotation about X, then Y, then Z by the three angles in degrees.
    void SetRotation(const Vector3& degrees);
    // Menu fruit spin: a random speed of 2 to 4 either way about axis; with flag a tilt about Z too.
    void SpinForMenu(bool flag, const Vector3& axis);
    // Starts the emitter in the trail slot (true when it exists), or in the extra slot at the position.
    bool StartEmitter(Vellum::u32 emitterId);
    void StartEffectEmitter(Vellum::u32 emitterId);
    // Releases the two juice emitters.
    void ReleaseEmitters();
    // The launch mods of a challenge (balloon, rope) again, as at the throw (a resumed challenge's fruit).
    void ApplyChallengeMods() { ApplyLaunchMods(); }
    // A random live bomb becomes a new fruit of type (the bomb's position and velocity, "fruit-spawn" and
    // "fruit_bomb_transform") and is killed; false without a live bomb.
    static bool TurnABombIntoFruit(int type, int player);
    // Nulls the menu button's pointer to this fruit (when it still points here) and forgets it.
    void ForgetMenuOwner();

    // Past the margin of 50 x scale.y on an axis while moving outwards (see the .cpp).
    bool HasLeftScreen() const;
    // The gravity the whole fruit's flight obeys: none while it is not moving (a floating fruit keeps its
    // launch velocity).
    Vector3 FlightGravity() const { return m_moving ? m_gravity : Vector3::Zero; }
    // Either half beyond the screen's edge along the gravity's axis.
    bool IsOffScreenAlongGravity() const;

    // The three events are emptied by Init.
    SlicedEvent& OnSliced() { return m_onSliced; }
    FruitEvent& OnRemoved() { return m_onRemoved; }
    FruitEvent& OnLaunched() { return m_onLaunched; }

    // Game-wide events: every fruit's cut, removal and launch.
    static SlicedEvent& FruitSlicedEvent();
    static FruitEvent& FruitRemovedEvent();
    static FruitEvent& FruitLaunchedEvent();

    // ---- the record (public: the game task, the waves, the modes and the HUD read and write it) ----
    u8 m_fruitType;
    bool m_moving;
    EmitterInstance* m_emitters[kEmitterSlots];
    Vector3 m_slicePosition;
    float m_launchTime; // gameWork.gameTime at the launch
    Vector3 m_wallPush; // per second, decays
    int m_player;
    float m_timeSinceSplit;
    Vector3 m_savedVelocity;
    float m_hitCooldown;
    bool m_enteredScreen;
    bool m_heldThisFrame; // a balloon carries it; cleared by every update
    float m_age;
    bool m_collidable;
    bool m_isSuperPomegranate;
    bool m_isSuperChest;
    bool m_isMega;
    bool m_noCount; // neither dropped nor scored
    int m_bounces;
    bool m_keepyUppy;
    float m_launchDelay;
    float m_timeScale;
    float m_drawDepth;
    Vector3 m_gravity; // per second
    Vector3 m_baseScale;
    Vector3 m_shadowOffset;
    float m_timeOnScreen;
    float m_sliceTimer; // -1 until hit, then seconds until the split
    u16 m_sliceAngle;
    float m_separationSpeed;
    Vector3 m_sliceDirection;
    Vector3 m_piecePosition; // piece 2; follows the whole fruit until the split
    Vector3 m_pieceVelocity;
    Quaternion m_rotation[2];
    Vector3 m_spin[2]; // degrees per 1/60 s about each of the piece's axes
    Vector3 m_axes[2][3];
    HUDControl* m_superFruitControl; // follows this fruit; not owned
    // Seconds the fruit stays frozen and cannot be sliced, counted down by its update while above 0; -1 once
    // released. The super-fruit controls hold their fruit between strokes.
    float m_holdTime;
    float m_effectDepth; // added to the fruit's depth for the effects placed on it
    bool m_isMenuFruit;
    // The menu button's pointer to this fruit, nulled when the fruit dies or is released (may be null).
    Entity** m_menuOwner = nullptr;
    bool m_frozen;
    bool m_isCritical;
    bool m_challengeCounted;
    bool m_isPiece;
    float m_sliceBlend; // 0 whole to 1 fully parted
    bool m_drawWhole;

private:
    // A collision sphere of radius at (x, y, 0) when the radius is above 0, else no shape.
    void SetCollisionRadius(float radius);
    // The frame's update steps (fruit_update.cpp).
    void UpdatePiece(float t, float frames);
    // False while the launch delay holds the fruit back.
    bool UpdateLaunch();
    void OnLaunch();
    void SpawnExtraFruit();
    void UpdateWholeMotion(float t);
    void UpdateSliceTimer(float t);
    void TurnPieces(float frames);
    void FollowEmitters(float t);
    void TrackOnScreen(float t);
    void PushBombsApart(float t);
    // The cut (fruit_slice.cpp).
    bool DecideCritical(Entity* slicer);
    void PlaySliceSounds();
    void StartSliceEffects();
    void ScoreSlice(Entity* slicer);
    bool IsSplitFlipped() const;
    void ThrowSplats(float speed, int count);
    void PartHalves(float speed, bool flipped);
    void SetHalvesSpin(bool special, bool flip);
    // The seams of the challenge mods (fruit_challenge.cpp): what they add at the launch, in the update and
    // whether one is active.
    void ApplyLaunchMods();
    void RunChallengeModSteps(float t);
    static bool IsChallengeModActive(const char* name);
    static bool IsChallengeModTypeActive(int type);
    void CircleStep(float t);
    void Bounce();
    void SnakeStep();
    void MegaSplit();
    // The mods' steps of an update in a challenge (fruit_challenge.cpp).
    void TrampolineStep();
    void StackStep();
    // The "FruitOrder" mod at a hit: a live bomb becomes a fruit of this type.
    void TurnABombIntoThisFruit();
    // Drawing (fruit_draw.cpp).
    void DrawModel(int slot, const Quaternion& rotation, const Vector3& position) const;

    Rope* m_rope; // owned
    SlicedEvent m_onSliced;
    FruitEvent m_onRemoved;
    FruitEvent m_onLaunched;
};

// What a super pomegranate's set-up starts: its pinata, which the super-fruit controls install at start-up
// (the fruit code knows nothing of the HUD); null: nothing.
using SuperPomegranateSetUp = void (*)(Fruit* fruit);
void SetSuperPomegranateSetUp(SuperPomegranateSetUp setUp);

// How a critical (or ultra-rare) cut starts the screen's critical-hit flash at a point in a colour: the game
// task installs its flash at bring-up; without one the cut shows no flash.
using CritHitStarter = void (*)(const Vector3& point, Colour colour);
void SetCritHitStarter(CritHitStarter starter);
// Starts the installed flash at point in colour (nothing without one); the super fruit's bursts flash white.
void StartScreenFlash(const Vector3& point, Colour colour);
// How an ultra-rare cut (a type of score 50) shows the HUD's next free miss pop-up at its point: the pop-up
// pool installs it while it exists; without one the cut shows none.
using UltraRarePopup = void (*)(const Vector3& point);
void SetUltraRarePopup(UltraRarePopup popup);

// The "SnakeFruit" mod's growth: of the live fruit other than except that are not cut and not at their own
// size (the small segments), the oldest (the first in list order among equals) takes its own size back and
// can be cut. Null when there is none.
Fruit* GrowOldestSnakeSegment(const Fruit* except);
// With byPlayer: live fruit of that player; else live fruit not yet launched.
int CountFruit(int player, bool byPlayer);
// Live fruit whose type grants power-ups.
int CountPowerUpFruit();
// Kills, not as dropped, every fruit still waiting to launch, or every fruit with all.
void KillUnlaunchedFruit(bool all);
// Draws the soft shadows of every fruit in play (and of menu fruit) in at most two textured strips per 85
// quads; the game task calls it once a frame with the play field's camera.
void DrawFruitShadows();
// Every fruit's "Throw-fruit" plays at most once between two fruit draws; drawing clears the flag.
bool WasThrowSoundPlayed();
// The slicing's module state back to the start of a game: no last type, no streak.
void ResetFruitSliceState();
// The last sliced type (-1 none) and the count of cuts in a row of it (the save's consecutive fields).
int GetLastSlicedFruitType();
int GetSameTypeStreak();
void SetSameTypeStreak(int type, int count);
} // namespace Pulpstrike
