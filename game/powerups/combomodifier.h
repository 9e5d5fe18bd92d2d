// The combo modifier ("combo_mod"): while it runs, cut fruit hang where they were cut and are collected
// across strokes; a stroke that closes with three or more collected fruit scores them all as one combo.
#pragma once

#include "game/powerups/listeningmodifier.h"

#include <vector>

namespace Pulpstrike
{
class Entity;
class Fruit;
class SlashEntity;

// Does not own the collected fruit; a fruit that is removed from play leaves the collection at once.
// Main thread only.
class ComboModifier : public ListeningModifier
{
public:
    // A combo counts at most this many of the collected fruit.
    static constexpr int kMaxComboFruit = 10;
    // The slash flag raised in every frame the modifier runs.
    static constexpr unsigned kSlashFlag = 0x80;

    ComboModifier() = default;
    // Lets go of the fruit it still holds when it is still running (the listeners come off by themselves).
    ~ComboModifier() override;

    // Raises the slash flag.
    bool Tick(float dt) override;
    // Stops listening and lets every collected fruit go, without a combo; clears the slash flags.
    void Stop() override;
    int GetType() const override { return kTypeCombo; }
    void LoadParams(const TiXmlElement* element) override { (void)element; }
    // The clone listens to nothing and collects nothing.
    GameModifier* Clone() const override;

    void OnFruitSliced(Fruit* fruit, int points, Entity* slicer);
    // Runs when a slash's combo closes, before the slash scores it.
    void OnStrokeEnded(SlashEntity* slash);
    void OnFruitRemoved(Fruit* fruit);

    const std::vector<Fruit*>& GetCollected() const { return m_collected; }

private:
    ComboModifier(const ComboModifier&) = default;
    friend class GameModifier;

    // The listeners on cuts (OnFruitSliced), closing combos (OnStrokeEnded) and removals (OnFruitRemoved).
    void Listen(Vellum::Subscriptions& listeners) override;
    void Release(Fruit* fruit);

    std::vector<Fruit*> m_collected; // in cut order
};
} // namespace Pulpstrike
