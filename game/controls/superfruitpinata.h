// The super pomegranate's pinata: the pomegranate hangs on a rope while every slice counts as hits; the
// field is held, the HUD slides away and the scene darkens as hits pile up; at a cycle's 30th hit the fruit
// bursts into twelve pieces and eight seeds (with the pinata reward in challenge mode), shrinks to 80 % and
// the count starts again.
#pragma once

#include "engine/mesh/model.h"
#include "engine/types/smartptr.h"
#include "game/controls/superfruitcontrol.h"

namespace Pulpstrike
{
class Fruit;

// One per super pomegranate, made when the fruit is set up; the HUD owns it and the super-fruit registry
// lists it. Seconds on the pinata's own clock. Main thread only.
class SuperFruitPinata : public SuperFruitControl
{
public:
    // Counted hits that end a cycle; the burst comes kBurstDelay after the last one, the next cycle
    // kNextCycleDelay after it.
    static constexpr int kHitsPerCycle = 30;
    static constexpr float kBurstDelay = 0.1f;
    static constexpr float kNextCycleDelay = 0.2f;
    static constexpr int kPieceCount = 12;
    static constexpr int kSeedCount = 8;
    // Each cycle's fruit is this much of the one before.
    static constexpr float kCycleShrink = 0.8f;
    // The burst's shock wave is over this long after the cycle's end.
    static constexpr float kBurstPhaseEnd = 2.4f;

    // Registers the kind and the fruit set-up hook, loads the seed and piece models and finds the type.
    static void LoadStatics();
    static void UnloadStatics();
    // Builds every glyph the super fruit's texts show in the big font once a run, so that no text stalls
    // the frame it first shows in. Nothing without the big font.
    static void PreloadGlyphs();
    // Seed model, and piece models 0 to 11; null when missing.
    static const Vellum::SmartPtr<Vellum::Model>& GetSeedModel();
    static const Vellum::SmartPtr<Vellum::Model>& GetPieceModel(int index);

    // Hangs fruit (not owned; may be null) on a new rope, holds the field and starts the loop sound.
    explicit SuperFruitPinata(Fruit* fruit);
    // A pinata rebuilt from a saved game: its clock, hits, end and tilt come from state.
    SuperFruitPinata(Fruit* fruit, const SuperFruitSavedState& state);
    ~SuperFruitPinata() override;

    // Stops the loop sound, then the base's release.
    void Release() override;
    // The pieces, the reward and the burst's sound and statistic; without a fruit it reports "m_fruit" and
    // only marks the burst.
    void Burst() override;
    // The rings run on the burst's clock (see m_burstClock).
    void DrawLayer(const Vector3* tint, Vellum::u32 layerMask) override;
    // Preloads the glyphs first.
    void DisplayText(const char* text, bool resetPop, Vellum::FancyBakedString** target) override;

    int GetCycle() const { return m_cycle; }
    // The points the last burst paid (the challenge's pinata reward); 0 when it paid nothing.
    int GetRewardPaid() const { return m_rewardPaid; }
    // Seconds since the last cycle's end while its shock wave runs; -1 otherwise.
    float GetBurstClock() const { return m_burstClock; }
    float GetTextPop() const { return m_textPop; }

private:
    // The slice text above the fruit along the tilt.
    void ShowFirstText() override;
    // The fruit hangs on its rope; the first cycle.
    void ReadyForHalves() override;
    // A decided challenge ends the show before the clock.
    bool EndsBeforeClock() override;
    // The cycle: the held field, the HUD sliding away, the cycle's end, burst and next cycle.
    void StepShow(float dt) override;
    HitImpact StepHit() override;
    // Every hit swings the rope away from the slicer.
    void OnHitShown(Entity* slicer) override;
    int& GetJuiceCounter() override;

    // The fruit set-up's hook: a super pomegranate without a control gets its pinata.
    static void OnPomegranateSetUp(Fruit* fruit);

    void HangOnRope();
    void StartNextCycle();
    void ThrowPieces();
    void ThrowSeeds();
    void EndChallengeShow();
    // The text's place: a quarter of the screen height above the fruit along the tilt.
    void FollowFruit();
    // The last burst's shock wave, slow motion and particle push, on the burst's own clock.
    void RunBurstPhase(float dt);
    // Runs step with the shared clock reading the burst's clock (t - E = m_burstClock), then puts it back.
    template <typename Step> void OnBurstClock(Step step)
    {
        const float time = m_time;
        const float endTime = m_endTime;
        const float previous = m_previousTime;
        m_endTime = 0.0f;
        m_time = m_burstClock;
        step();
        m_time = time;
        m_endTime = endTime;
        m_previousTime = previous;
    }

    int m_cycle = 0;
    int m_rewardPaid = 0; // by the last burst
    // The next cycle starts 0.2 s after a cycle's end, while the burst's shock wave (rings, slow motion, the
    // particle push) runs to 2.4 s: it keeps a clock of its own, the seconds since that end, and the shared
    // clock reads it while the wave's steps run. -1 while no wave runs.
    float m_burstClock = -1.0f;
    float m_tilt = 0.0f; // degrees
};
} // namespace Pulpstrike
