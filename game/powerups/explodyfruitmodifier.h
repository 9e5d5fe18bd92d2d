// The exploding-fruit modifier ("explody_mod"): while it runs, every cut fruit that scores bursts into a ring
// that grows from where it was cut and cuts every other live fruit inside it, so explosions chain; long
// chains pay a combo bonus, ring by ring ("cumulative") or once at the end ("total").
#pragma once

#include "game/hud/hudcontrol3d.h"
#include "game/powerups/listeningmodifier.h"

#include <vector>

namespace Pulpstrike
{
class Entity;
class Fruit;

// Main thread only.
class ExplodyFruitModifier : public ListeningModifier
{
public:
    enum ComboType
    {
        kComboNone = 0,
        kComboCumulative = 1,
        kComboTotal = 2,
    };
    // Chains of more rings than this pay.
    static constexpr int kPayingChain = 2;

    // The ring of one cut fruit: grows to its radius, holds, fades, and finishes. The first ring of a chain
    // waits for its newest chained ring to be removed from the HUD. The HUD owns it.
    class FruitSplosion : public HUDControl3d
    {
    public:
        static constexpr const char* kTextureName = "effects/explosion_radius.tex";
        // The ring's drawn diameter is this fraction of its texture's width.
        static constexpr float kDrawnDiameter = 0.84375f;
        static constexpr Vellum::u32 kLayerMask = 128;

        FruitSplosion(Fruit* fruit, const ExplodyFruitModifier& modifier);
        // Lets go of its fruit's kill event and of every ring that would call back into it.
        ~FruitSplosion() override;

        void DrawLayer(const Vector3* tint, Vellum::u32 layerMask) override;
        void Update(float dt) override;

        // The ring whose cut is running now, null otherwise.
        static FruitSplosion* GetCurrentRing() { return s_current; }

        Fruit* GetFruit() const { return m_fruit; }
        float GetElapsed() const { return m_elapsed; }
        FruitSplosion* GetRoot() const { return m_root; }
        FruitSplosion* GetNewestChained() const { return m_newestChained; }
        int GetChainCount() const { return m_chainCount; }

    private:
        void OnFruitKilled(Fruit* fruit);
        // On a chain's first ring: a chained ring has left the HUD.
        void OnChainedRingRemoved(HUDControl* control);
        // On a chain's first ring: a chained ring is being destroyed.
        void Forget(FruitSplosion* ring);
        void PayChain(const Vector3& position) const;
        void CutFruit(float radius);

        Fruit* m_fruit;
        float m_elapsed = 0.0f;
        float m_radius;
        float m_growEnd;
        float m_waitEnd;
        float m_fadeEnd;
        int m_comboType;
        FruitSplosion* m_newestChained = nullptr;
        FruitSplosion* m_root = nullptr;
        int m_chainCount = 0;
        std::vector<FruitSplosion*> m_chained; // on a first ring: every chained ring still alive

        static FruitSplosion* s_current;
    };

    ExplodyFruitModifier() = default;

    int GetType() const override { return kTypeExplodyFruit; }
    // "radius", "growTime", "waitTime", "fadeTime" and "comboType"; the wait and fade become times since
    // the ring's start.
    void LoadParams(const TiXmlElement* element) override;
    // The clone listens to nothing.
    GameModifier* Clone() const override;

    // A cut fruit of a scoring type gets a ring, added at the back of the HUD (none without a HUD).
    void OnFruitSliced(Fruit* fruit, int points, Entity* slicer);

    float GetRadius() const { return m_radius; }
    float GetGrowTime() const { return m_growTime; }
    float GetWaitTime() const { return m_waitTime; }
    float GetFadeTime() const { return m_fadeTime; }
    int GetComboType() const { return m_comboType; }

private:
    ExplodyFruitModifier(const ExplodyFruitModifier&) = default;
    friend class GameModifier;

    // The cut listener (OnFruitSliced) on the fruit's global cut event.
    void Listen(Vellum::Subscriptions& listeners) override;

    float m_radius = 100.0f;
    float m_growTime = 0.25f;
    float m_waitTime = 0.0f;
    float m_fadeTime = 0.2f;
    int m_comboType = kComboNone;
};
} // namespace Pulpstrike
