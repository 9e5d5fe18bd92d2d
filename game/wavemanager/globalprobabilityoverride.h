// Global probability overrides: a schedule kept in a player statistic (every so many fruit, past a score, or
// after some game time) on which an ordinary wave launch is given a fruit type drawn from the override's own
// weighted list; refunded when the chosen fruit never got into play.
#pragma once

#include "engine/types/basictypes.h"

#include <string>
#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
class Fruit;

// Owned by the wave manager. Main thread only.
struct GlobalProbabilityOveride
{
    struct TypeChance
    {
        std::string type;
        int chance = 100;
        int runningTotal = 0;
    };

    virtual ~GlobalProbabilityOveride() = default;

    // Whether the current wave and the power-ups in play allow firing now.
    virtual bool CanTrigger() const;
    virtual void LoadExtra(const TiXmlElement* element) { (void)element; }
    // Advances the schedule; true when this launch is taken over (type then holds the new type).
    virtual bool TryOverride(int& type);
    // Gives the turn back: the fruit it chose never got into play.
    virtual void Refund();
    // A new game.
    virtual void Reset() {}

    // The common attributes and the fruit list, then LoadExtra. False (nothing usable) without a name.
    bool Load(const TiXmlElement* element);
    // A fruit type drawn from the list by chance with the shared generator; 0 when none is a fruit type.
    int PickType() const;
    // Whether the mode mask holds the current game mode.
    bool IsForCurrentMode() const;
    // The counter statistic of the override's name.
    int GetCounter() const;
    void SetCounter(int value, bool lifetime) const;
    // Binds the two fruit reactions to the fruit this override chose.
    void AttachReactions(Fruit* fruit);
    void OnFruitKilled(Fruit* fruit);
    void OnFruitLaunched(Fruit* fruit);

    int total = 0;
    std::vector<TypeChance> types;
    std::string name;
    Vellum::u32 nameHash = 0;
    int modeMask = -1;
    int minWait = 0;
    int maxWait = 0;
    bool canSpawnWithPowers = true;
    int dontSpawnBeforeWave = 0;
};

// Fires once the per-game score passes a threshold, then every everyMin to everyMax points.
struct GlobalProbabilityOveridePointBased : GlobalProbabilityOveride
{
    void LoadExtra(const TiXmlElement* element) override;
    bool TryOverride(int& type) override;
    void Refund() override;
    void Reset() override;

    int everyMin = 0;
    int everyMax = 0;
    int fromMin = 0;
    int fromMax = 0;
};

// Fires once per game after minWait to maxWait seconds of game time.
struct GlobalProbabilityOverideTimed : GlobalProbabilityOveride
{
    bool TryOverride(int& type) override;
    void Refund() override;
    void Reset() override;
};
} // namespace Pulpstrike
