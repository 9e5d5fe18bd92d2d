// The base of the in-play super-fruit controls (the chest's and the pinata's): the HUD control that runs the
// show around a super fruit that takes hit after hit instead of being cut, with the hooks on the fruit
// events that create the controls and deliver their hits, the steps the kinds share (gather, end phase with
// its shock wave and rings, fruit rays, the hit texts) and the "superFruitState" of a saved game.
//
// While any control runs it holds shared state (the wave manager's hold flag and time factor, the particle
// burst values, the HUD show factor and second tint, the camera's zoom) and gives it back when it finishes or
// is reset. Times are seconds on the control's own clock, which the kinds' updates advance. Main thread only.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"
#include "game/core/superfruitsavedstate.h"
#include "game/entities/actormanager.h"
#include "game/entity/entity.h"
#include "game/hud/hudcontrol3d.h"

class TiXmlElement;

namespace Vellum
{
class FancyBakedString;
class VellumSound;
} // namespace Vellum

namespace Pulpstrike
{
class Fruit;
class SlashEntity;

class SuperFruitControl : public HUDControl3d
{
public:
    // Every slice of a super fruit is worth two hits: the pace of the shows (a pinata cycle ends at its 15th
    // slice) is set by two hits a slice, while the hooks run once per event, so glows, statistics and the
    // mirrored throw happen once. The slice that creates a control already counts for one of the two.
    static constexpr int kHitsPerSlice = 2;
    // The shock wave's rings in the layer pass of this mask.
    static constexpr Vellum::u32 kRingLayer = 512;
    // The hit texts' layer pass.
    static constexpr Vellum::u32 kTextLayer = 128;
    // The second text sits this far below the hit text (HUD units, before the control's scale).
    static constexpr float kSecondTextOffset = 40.0f;
    // A hit while the hit heat is above kHeatLimit is ignored; the heat falls by kHeatFall a second.
    static constexpr float kHeatLimit = 1.5f;
    static constexpr float kHeatFall = 17.5f;
    // A held super fruit's collision radius is this much of its own.
    static constexpr float kCollisionScale = 0.775f;
    // The show's looping effect.
    static constexpr const char* kLoopSound = "pome-lp";

    // A kind of super fruit: its fruit type name and how its control is made. The kinds' static loads
    // register themselves, so the hooks create and restore controls without knowing the kinds.
    struct Kind
    {
        const char* fruitTypeName = nullptr;
        // A new control for the first slice of fruit.
        SuperFruitControl* (*create)(Fruit* fruit) = nullptr;
        // A control rebuilt for a restored fruit from its saved state.
        SuperFruitControl* (*restore)(Fruit* fruit, const SuperFruitSavedState& state) = nullptr;
        int fruitType = -1; // filled at registration; -1 while the fruit list has no such type
    };

    // The control of fruit, registered; also links the fruit's control and subscribes the stroke-end release.
    explicit SuperFruitControl(Fruit* fruit);
    // The base of a restoring set-up: only previous time and the texts are set; the kind links the fruit
    // (LinkFruit) and sets what it needs from state.
    SuperFruitControl(Fruit* fruit, const SuperFruitSavedState& state);
    // Runs Release.
    ~SuperFruitControl() override;

    // The unsubscriptions, the registry entry, the rays, the fruit (killed, not dropped) and the texts; the
    // HUD's second tint back to white when the burst never came. Safe to run more than once.
    void Release() override;
    // Gives the shared state back and finishes the control.
    void Reset() override;
    // The hit texts in the layer-128 pass, the rings in the layer-512 pass.
    void DrawLayer(const Vector3* tint, Vellum::u32 layerMask) override;
    // One frame of the show, in the order every kind keeps: the kind may end its show first
    // (EndsBeforeClock: then nothing more runs); the clock steps, and while the game is paused the frame
    // goes no further; then the kind's step of its show (StepShow).
    void Update(float dt) final;
    // Stops the rays, the camera's zoom to 0, then Release and HUDControl::Close.
    bool Close() override;
    void Save() override {}

    // Rebuilds the target text (the hit text for null) with text in the big font, coloured by the heat of
    // the hits; resetPop sets the text pop to 0.
    virtual void DisplayText(const char* text, bool resetPop, Vellum::FancyBakedString** target);
    // The kinds' burst; nothing here.
    virtual void Burst() {}
    // One hit by slicer (may be null), in the order every kind keeps: a hit while the hit heat is above
    // kHeatLimit is ignored (the first one starts the clock); the kind hears it (OnHitTaken); it is counted;
    // the kind moves for it and sizes its impact (StepHit); the impact streak shows; the kind follows it up
    // (OnHitShown); and the hit finishes with the juice, the slice sound and a fruit ray on every odd hit.
    void Hit(Entity* slicer);
    // A stroke has ended: a held fruit may be sliced by the next one while the end has not come.
    virtual void OnStrokeEnd(SlashEntity* slash);
    // The camera zoom's callback: the fruit's hold is released.
    virtual void ReleaseFruit();

    // ---- the family ----
    // Loads the shared textures and registers the hooks on the fruit events once, then the kinds' loads.
    static void LoadStatics();
    static void UnloadStatics();
    // Enters kind (by its fruit type name); a second registration of the same name replaces the first.
    static void RegisterKind(const Kind& kind);
    // The hooks on the game-wide fruit events.
    static void OnFruitLaunched(Fruit* fruit);
    static void OnFruitSliced(Fruit* fruit, int score, Entity* slicer);
    // True while any control is registered: the clock stands, the fruit shadows are skipped and a dropped
    // fruit counts no miss.
    static bool IsAnyActive();
    // Reset on every registered control, in registry order.
    static void ResetAll();
    // The control registered for fruit, or null.
    static SuperFruitControl* Find(const Fruit* fruit);
    // Appends fruit's "superFruitState" (time, sliceTime, hits, rot) to parent when fruit has a control.
    static void SaveState(const Fruit* fruit, TiXmlElement* parent);
    // Fills state from element ("time", "sliceTime", "hits", "rot"); a missing element or attribute keeps
    // the record's values.
    static void LoadState(SuperFruitSavedState* state, const TiXmlElement* element);
    // A restored fruit with its saved state: the state goes onto the control the fruit already has (null
    // is returned), else onto a new control of the fruit's kind, which is returned for the caller to add to
    // the HUD. Null, with a log, for a fruit of no registered kind.
    static SuperFruitControl* Restore(Fruit* fruit, const SuperFruitSavedState& state);
    // The control's values as a saved game keeps them.
    SuperFruitSavedState GetSavedState() const;
    // Takes t, hits, E and the rotation from state.
    void ApplySavedState(const SuperFruitSavedState& state);

    // The shared textures (null when missing).
    static const Vellum::SmartPtr<Vellum::Texture>& GetGlowTexture();
    static const Vellum::SmartPtr<Vellum::Texture>& GetRingTexture();
    static const Vellum::SmartPtr<Vellum::Texture>& GetPomegranateRaysTexture();
    // The fruit type of a registered kind's name, -1 when unknown.
    static int GetKindFruitType(const char* fruitTypeName);

    Fruit* GetFruit() const { return m_fruit; }
    float GetTime() const { return m_time; }
    float GetPreviousTime() const { return m_previousTime; }
    int GetHits() const { return m_hits; }
    float GetEndTime() const { return m_endTime; }
    float GetHitHeat() const { return m_hitHeat; }
    bool HasBurst() const { return m_burst; }
    float GetInnerRingRadius() const { return m_innerRingRadius; }
    float GetOuterRingRadius() const { return m_outerRingRadius; }
    const Vector3& GetBurstPosition() const { return m_burstPosition; }
    Vellum::FancyBakedString* GetHitText() const { return m_hitText; }
    Vellum::FancyBakedString* GetSecondText() const { return m_secondText; }

    // The colour-ramp rule: c at or above 1 gives the last stop, at or below 0 (or one stop) the first,
    // otherwise stop trunc(c (n - 1)) moved toward the next by the fraction.
    static Colour ReadColourRamp(const Colour* stops, int count, float c);
    // The fruit-ray step's order table entry for a counter value: 1, 3, 5, 7, 2, 4, 0, 6 by counter mod 8.
    static int RayOrderIndex(int counter);

protected:
    // visit(Entity*) on every entity of the type that is not dead, in list order.
    template <typename Visit> static void ForEachLiveEntity(int type, Visit visit)
    {
        ActorManager* actors = ActorManager::GetInstance();
        ActorManager::Iterator it;
        for (Entity* entity = actors->GetFirst(type, it); entity != nullptr; entity = actors->GetNext(type, it))
        {
            if ((entity->m_flags & Entity::FLAG_DEAD) == 0)
            {
                visit(entity);
            }
        }
    }
    // min plus a draw below max - min from the wave generator, negated when a second draw is at most
    // negateChance.
    static float RandomFloatInRange(float min, float max, float negateChance);
    // Registers the kind K, built from a fruit (its first slice) or from a fruit and its saved state, under
    // the fruit type name.
    template <typename K> static void RegisterKindOf(const char* fruitTypeName)
    {
        Kind kind;
        kind.fruitTypeName = fruitTypeName;
        kind.create = [](Fruit* fruit) -> SuperFruitControl* { return new K(fruit); };
        kind.restore = [](Fruit* fruit, const SuperFruitSavedState& state) -> SuperFruitControl*
        { return new K(fruit, state); };
        RegisterKind(kind);
    }
    // A sound effect through the game's sound (volume factors levelWeight and volume); null without it.
    static Vellum::VellumSound* PlayShowSound(const char* name, float levelWeight, float volume, float pitch);

    // ---- set-up steps of the kinds ----
    // The halves' tilt about x once squared up: just under a quarter turn.
    static constexpr Vellum::u16 kHalvesTilt = 16380;
    // A new show's set-up, in the order every kind keeps, run by the kind's first-slice constructor: the
    // fruit is held; the kind shows its first text (ShowFirstText); the field is held and the show's sounds
    // start; no end has come and the hits are cold; the kind readies itself (ReadyForHalves); and the halves
    // are squared up.
    void BeginShow();
    // The kind's parts of BeginShow. Nothing by default.
    virtual void ShowFirstText() {}
    virtual void ReadyForHalves() {}
    // Only the collision radius, for a restored fruit; nothing without a fruit or a shape.
    void ScaleFruitCollision();
    // The play field is held: the waves halt, fruit and bombs not yet thrown are killed and every live bomb
    // becomes harmless to the blade.
    void HoldField();
    // Three draws from the wave generator that the show does not use, then both halves of the fruit squared
    // up, turned a quarter about x and spun by (0, 6, s), s a wave draw of 2 to 5, negated at odds of one
    // half.
    void SetUpHalves();
    void StartLoopSound();
    // Releases the loop sound, when there is one.
    void ReleaseLoopSound();

    // ---- what the kinds add to a frame and to a hit (see Update and Hit) ----
    // The size and the strength of a hit's impact streak (see ShowHitImpact).
    struct HitImpact
    {
        float size;
        float strength;
    };
    // Before the clock: whether the kind has ended its show this frame. Not by default.
    virtual bool EndsBeforeClock() { return false; }
    // The kind's part of an unpaused frame, once its clock has stepped by dt.
    virtual void StepShow(float dt) = 0;
    // A hit taken, before it is counted. Nothing by default.
    virtual void OnHitTaken() {}
    // A hit counted: the kind's move for it, and the impact streak it shows.
    virtual HitImpact StepHit() = 0;
    // After the impact streak, with the hit's slicer (may be null). Nothing by default.
    virtual void OnHitShown(Entity* slicer) { (void)slicer; }
    // The kind's own count of hits for the juice, which all its controls share (see FinishHit).
    virtual int& GetJuiceCounter() = 0;

    // For a restoring set-up: fruit and key := fruit, the registry entry, the fruit's killed event and the
    // stroke-end release.
    void LinkFruit(Fruit* fruit);

    // Stops every fruit and bomb around the burst (the pinata's end).
    void Gather();
    // The shock wave at the end: rings, slow motion back to 1, the particle burst, and the push and slicing
    // of what the rings pass.
    void EndPhase(float dt);
    // One more fruit ray on the fruit.
    void SpawnFruitRay();
    // Every ray fades; the fruit's halves stop turning.
    void StopRays();
    // Every fruit ray is marked dead.
    static void MarkFruitRaysDead();
    // The screen's white flash from the fruit (an opening or a burst).
    void FlashWhite();
    // Both rings where they show.
    void DrawRings();
    // Both texts, centred on the control's position with its rotation at its scale times the text pop.
    void DrawTexts(const Vector3* tint);

    Fruit* m_fruit = nullptr;             // not owned; null once the control has killed it or it died
    const Fruit* m_registryKey = nullptr; // the registry entry's key, kept after m_fruit is cleared
    float m_hitHeat = 0.0f;               // +1 a hit; the kinds let it fall by 17.5 a second
    float m_time = -2.0f;                 // t; negative until the first hit
    float m_previousTime = -2.0f;
    int m_hits = 0;
    Vellum::FancyBakedString* m_hitText = nullptr;    // owned
    Vellum::FancyBakedString* m_secondText = nullptr; // owned
    float m_endTime = 100000.0f; // E: the clock value at the end; 100000 while no end has come
    float m_textPop = 0.0f;      // 0..1
    Vector3 m_swingOffset{0.0f, 0.0f, 0.0f};
    Vector3 m_swingStart{0.0f, 0.0f, 0.0f};
    Vector3 m_swingTarget{0.0f, 0.0f, 0.0f};
    float m_swingBlend = 1.0f;
    int m_hitsUntilSwing = 0;
    Vellum::VellumSound* m_loopSound = nullptr; // "pome-lp"; the kinds release it
    bool m_burst = false;
    float m_innerRingRadius = 0.0f;
    float m_outerRingRadius = 0.0f;
    Vector3 m_burstPosition{0.0f, 0.0f, 0.0f};

private:
    // ---- the steps of a new show, of a hit and of a frame, in the order BeginShow, Hit and Update run them
    // The fruit is held (hold time 1: it cannot be cut), its collision radius scaled by kCollisionScale, and
    // its effects drawn at depth 10. Nothing without a fruit.
    void HoldFruit();
    // "pome-rampdown", then the loop sound started silent (the updates set its volume).
    void StartShowSounds();
    // The start of a hit: the first one starts the clock; a later one is ignored (false) while the hit heat
    // is above kHeatLimit.
    bool TakeHit();
    // The hit counted: heat and hits up by one, the waves' first chance by 0.1.
    void CountHit();
    // A hit's impact streak on the fruit along its last cut (the fruit code's slice flash of that size, run
    // at strength times its rate), and the slicing blade forgets the juice it still owed: the kinds make a
    // hit's juice themselves.
    void ShowHitImpact(Entity* slicer, float size, float strength);
    // The end of a hit: the fruit's juice from the slicer's point (the slicer may be null) on every hit whose
    // count has bit 0, 4 or 8 set on a fast device, and on every second hit otherwise (juiceCounter is the
    // kind's own count of hits for that); the slice sound pitched up with the hits; a fruit ray on every odd
    // hit.
    void FinishHit(Entity* slicer, int& juiceCounter);
    // The start of a frame: the loop sound silent while the game is paused, at full volume otherwise; then,
    // unpaused, the clock advances by dt (unless the developer's super-fruit freeze is on), the hit heat
    // falls and a held fruit stays held. False while paused: the frame goes no further.
    bool StepClock(float dt);

    // The fruit's killed event: the control forgets it and leaves the registry.
    void OnFruitRemoved(Fruit* fruit);
    void Subscribe();
    void Unsubscribe();

    bool m_subscribed = false;
    Fruit* m_watchedFruit = nullptr; // whose killed event this control listens to
};
} // namespace Pulpstrike
