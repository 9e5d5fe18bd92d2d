// The blade: one stroke of the pointer as a ribbon-shaped trail that widens behind the pointer, tapers off as
// it ages and carries the equipped blade's colours and texture, with the short newest segment the hit tests
// cut with. The game task keeps one per touch slot and routes its pointer events here; the actor manager
// updates them with the other entities (type 4).
#pragma once

#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/mesh/gles2/immediatevertex.h"
#include "engine/types/delegates/event.h"
#include "game/entity/entity.h"

namespace Vellum
{
struct InputEvent;
}

namespace Pulpstrike
{
class EmitterInstance;
class SlashEntity;

// Vertices of each half-strip: 160 for 80 trail points (centre and outer vertex each), the tip and a spare.
inline constexpr int kSlashMaxVertices = 160;
inline constexpr int kSlashHalfStripSize = kSlashMaxVertices + 2;
inline constexpr int kSlashComboTypes = 11;

// How best combos are compared: the combo's score from its fruit types (most common type written when the
// pointer is not null). The combo checker by default.
using ComboScoreFunction = int (*)(const int* types, int count, int* mostCommon);
// Null puts the combo checker back.
void SetComboScoreFunction(ComboScoreFunction function);

// Fired with the slash when a stroke closes a combo (the hit tests send it); combo modifiers and super-fruit
// controls listen. Other parts of the game know it as the stroke-ended and slash-ended event.
Vellum::Event1<SlashEntity*>& SlashComboEvent();

// Main thread only. Positions are play-field units (the virtual screen, origin at its centre, y up).
class SlashEntity : public Entity
{
public:
    SlashEntity();
    ~SlashEntity() override;

    // a and b are unused; c, when not 0, is the address of the scale (a Vector3). Makes the line shape and
    // the two half-strips (once: a recycled blade keeps its arrays) and clears everything.
    void Init(EntityWord a, EntityWord b, EntityWord c) override;
    // Frees the strips and the emitter, then the entity's own.
    void Release() override;
    // One step of dt seconds (the game's scaled frame time replaces any dt but 0): the trail, the ghost
    // copy, the hit tests against fruit, bombs and balloons with the slash modifiers on what they miss, the
    // combo window, the swipe sound, the juice drips and the glow. The actor manager runs it after the
    // fruit, bombs and balloons of the same update.
    void Update(float dt) override;
    void Draw() override {}
    // Lets pointer events through from the first animation step on.
    void UpdateAnimation(float dt) override;
    // A blade cannot be cut.
    bool Slice(Entity* slicer, int a, int b, const Vector3* stroke) override;

    // A pointer event of the slot: takes the game's pointer position and moves the stroke there (starting a
    // new stroke when none is alive). True when the event moved it.
    bool HandlePointer(Vellum::InputEvent* e);
    // A touch axis (0 to 1 across the display) sets the position's x or y; false during the game-over
    // sequence, when nothing changes.
    bool SetTouchX(Vellum::InputEvent* e);
    bool SetTouchY(Vellum::InputEvent* e);
    // Moves the stroke to the entity's position, adding trail points.
    void MoveTo();
    // Clears the stroke (trail, recent positions, history, combo list, the bomb hit) without reallocating.
    void Reset();
    // Takes the blade settings again: the emitter goes, and a live stroke starts its trail over.
    void RefreshBlade();
    // The drawn frame's ageing of the stroke, which ends one drawn frame after its last event (leaving its
    // ghost copy and release particles). DrawTrail runs it first.
    void AgeStroke();
    // Draws the trail, after ageing the stroke.
    void DrawTrail();

    // Whether the stroke's newest segment (the newest half of the last movement) cuts the entity's shape:
    // never without a segment or a shape, or while the game is paused or a restart is pending.
    bool TestHit(Entity* entity) const;
    // The same with the sphere of a bomb (or any entity) one and a half times as large.
    bool TestNearMiss(Entity* bomb) const;
    // Starts the juice drips still owed along the stroke, each after a short random interval.
    void DropSplats(float dt);
    // Forgets the juice drips the stroke still owes (-1, as a new blade starts): a super fruit's control
    // makes the juice of its hits itself.
    void ForgetOwedSplats() { m_splatsToDrop = -1; }
    // Forgets the last fruit of the combo.
    void ClearComboLastFruit() { m_comboLastFruit = nullptr; }

    // Half the width of the newest point over the full width of a new one, 0 to 1; 0 without vertices.
    float GetWidthRatio() const;
    // A stroke is alive while pointer events keep coming.
    bool IsAlive() const { return m_touchBits != 0; }

    // The stroke's state, for the hit tests and for inspection.
    int GetVertexCount() const { return m_vertexCount; }
    const Vellum::ImmediateVertex* GetHalf(int half) const { return m_halves[half & 1]; }
    const Vector3& GetLastMove() const { return m_lastMove; }
    const Vector3& GetRecentPosition(int index) const { return m_recentPositions[index]; }
    float GetHitSegmentLengthSq() const { return m_hitSegmentLengthSq; }
    float GetComboTimer() const { return m_comboTimer; }
    // Fruit in the open combo (it keeps counting past the kSlashComboTypes types it stores), their types
    // (-1 past the count) and the player of the last one.
    int GetComboCount() const { return m_comboCount; }
    int GetComboType(int index) const
    {
        return index >= 0 && index < kSlashComboTypes ? m_comboTypes[index] : -1;
    }
    int GetComboPlayer() const { return m_comboPlayer; }
    // Rewrites the open combo while it closes (the combo modifier's collected fruit): the count, and the
    // type at index (below kSlashComboTypes; others are ignored).
    void SetComboCount(int count) { m_comboCount = count; }
    void SetComboType(int index, int type)
    {
        if (index >= 0 && index < kSlashComboTypes)
        {
            m_comboTypes[index] = type;
        }
    }
    bool HasScored() const { return m_hasScored; }
    int GetSplatsToDrop() const { return m_splatsToDrop; }
    // The type the juice drips take (a critical cut adds MAX_FRUIT_TYPES), and the stroke at the last cut.
    int GetLastHitFruitType() const { return m_lastHitFruitType; }
    const Vector3& GetLastHitDirection() const { return m_lastHitDirection; }
    const Colour& GetColour() const { return m_colour; }
    EmitterInstance* GetGlowEmitter() const { return m_glowEmitter; }
    bool HasHitBomb() const { return m_hitBomb; }
    void SetHitBomb(bool hit) { m_hitBomb = hit; }

    // Shared by every slash: set once any blade has taken an animation step (pointer events wait for it);
    // set when a bomb or menu fruit was cut, stopping every slash's fruit and bomb tests until a reset; the
    // frame's strongest stroke, 0.5 to 1.
    static bool s_inputReady;
    static bool s_bombStop;
    static float s_strongestIntensity;
    // The active slash modifiers (SlashModEffect bits), which the modifiers set and clear.
    static Vellum::u32 s_slashModFlags;
    // The combo score of the saved best combo; -1 until computed.
    static int s_bestComboScore;

private:
    // The hit tests of one update (slashentity_hits.cpp).
    void FruitPass(float dt);
    void HitFruit(Entity* fruit);
    void BombPass(float dt);
    void BalloonPass(float dt);
    // Adds 1 to the statistic in the save data, if any.
    static void AddStat(const char* name, bool lifetime, bool notify);
    // TestHit with the entity's sphere scaled by radiusScale.
    bool TestShape(Entity* entity, float radiusScale) const;
    // A stroke position mapped onto the play field through the camera.
    static Vector3 ToPlayField(const Vector3& point);
    // The slash modifiers' pull (pullFlag, checked first) or push on an entity the blade missed.
    // With both flags set, fruit are pulled and bombs pushed (pushWins).
    void PushOrPull(Entity* entity, Vellum::u32 pushFlag, Vellum::u32 pullFlag, bool pushWins, float dt) const;
    // The combo window (slashentity_combo.cpp): tick is the update's game time, 0 when it had none.
    void UpdateCombo(float tick);
    void CloseCombo();
    void ClearCombo();
    void KeepBestCombo();
    void AddTrailPoint(const Vector3& position, const Vector3& direction, float weight);
    void UpdateTrail(float dt);
    // Step 5 of UpdateTrail: the outer vertices of every point from its width and direction.
    void ShapeTrail(float dt, const float* widths, int points);
    void UpdateGlow(float dt);
    void UpdateSwipeSound();
    void PlaySwipeSound();
    // The glow blend of baseColour towards the critical colour.
    Colour GlowColour() const;
    void ClearVertices();
    void WriteVertex(Vellum::ImmediateVertex& v, const Vector3& position, float u, float vCoord) const;
    void ReleaseEmitter();
    void StartTrailParticles();

    int m_splatsToDrop = -1;
    float m_splatTimer = 0.0f;
    float m_splatInterval = 0.0f;
    int m_firstNewPoint = -1;
    int m_lastNewPoint = -1;
    Vellum::u8 m_touchBits = 0;
    bool m_hasScored = false;
    Vellum::u16 m_slashAngle = 0;
    int m_comboTypes[kSlashComboTypes] = {};
    int m_comboCount = 0;
    int m_comboPlayer = 0;
    EmitterInstance* m_glowEmitter = nullptr; // the particle manager's; cleared by it when the emitter ends
    float m_glowFade = 0.0f;
    Colour m_colour;
    Colour m_baseColour;
    bool m_hitBomb = false;
    bool m_startFlash = false;
    Vellum::s8 m_sideSign = 0;
    float m_flipTimer = 0.0f;
    int m_maxVertices = kSlashMaxVertices;
    int m_vertexCount = 0;
    Vellum::ImmediateVertex* m_halves[2] = {}; // owned, kSlashHalfStripSize each
    Vector3 m_lastMove{0.0f, 0.0f, 0.0f};
    Vector3 m_recentPositions[3];
    float m_hitSegmentLengthSq = -1.0f;
    float m_widthFactor = 0.0f;
    Vector3 m_lastHitDirection{0.0f, 0.0f, 0.0f};
    Vector3 m_lastHitPosition{0.0f, 0.0f, 0.0f};
    int m_lastHitFruitType = 0;
    float m_swipeTimer = 0.0f;
    Vector3 m_directionHistory[6];
    int m_historyIndex = 0;
    int m_historyCount = 0;
    Vector3 m_averageDirection{0.0f, 0.0f, 0.0f};
    float m_comboTimer = 0.1f;
    float m_flashTimer = 0.0f;
    Entity* m_comboLastFruit = nullptr;
};
} // namespace Pulpstrike
