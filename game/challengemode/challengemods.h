// The challenge's mods: every mod the game knows (owned), the ones the running challenge uses (active), and
// the questions the fruit, bombs, balloons, ropes and the blade ask of them. Until the challenge data is read
// from its file, the mods are added by code (tests, the developer's challenge set-up).
#pragma once

#include "engine/types/basictypes.h"
#include "game/challengemode/modbase.h"

#include <initializer_list>
#include <vector>

class TiXmlElement;

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class Entity;
class Fruit;

// One object exists (ChallengeControl::GetMods). Main thread only. The queries walk the short active list.
class ChallengeMods
{
public:
    ChallengeMods() = default;
    ~ChallengeMods();
    ChallengeMods(const ChallengeMods&) = delete;
    ChallengeMods& operator=(const ChallengeMods&) = delete;

    // Takes ownership of mod (null is ignored); a second mod of the same name is refused (reported and
    // deleted). Returns mod when kept, else null.
    ModBase* AddMod(ModBase* mod);
    // Reads every "mod" child of root (type by name, without case; an unknown type makes a plain mod of type
    // 8). A mod read again under a loaded name replaces (and frees) the loaded one. Null reads nothing.
    void Load(const TiXmlElement* root);
    // The type number of a "type" text: 8 for null or unknown.
    static int FindModType(const char* text);
    // Deletes every mod; the active list empties.
    void Unload();
    // Empties the active list.
    void Reset();
    // Begins a challenge: the named mods (name ids) become the active list in that order, each Reset; a name
    // that is not loaded is logged ("Mod not found") and skipped; no hatch has sounded yet. Then every active
    // mod hears the start.
    // Each active mod is bound to the child of challengeModsComponent with its name (null without one).
    void Start(std::initializer_list<Vellum::u32> nameIds);
    void Start(const std::vector<Vellum::u32>& nameIds, Vellum::Component* challengeModsComponent = nullptr);
    // Once per frame of play: a hatch may sound again.
    void Update(float dt);

    // Walks every loaded mod of the type (8: of any type): the first, then the next after it; null at the end.
    using Iterator = std::size_t;
    ModBase* FirstMod(Iterator& it, int type) const;
    ModBase* NextMod(Iterator& it, int type) const;

    // The loaded mod of that name id, active or not; null when there is none.
    ModBase* FindMod(Vellum::u32 nameId) const;
    bool IsModActive(Vellum::u32 nameId) const;
    // The same by text (compared without case); false for null.
    bool IsModActive(const char* name) const;
    bool IsModTypeActive(int type) const { return FindActiveModOfType(type) != nullptr; }
    // The first active mod of the type, or null.
    ModBase* FindActiveModOfType(int type) const;
    const std::vector<ModBase*>& GetActiveMods() const { return m_active; }

    // Broadcasts to every active mod in order: the waves were reset, a wave was spawned, a fruit was sliced,
    // a fruit or bomb was thrown, the challenge began.
    void OnWaveReset();
    void OnWaveSpawned();
    void OnFruitSliced(Fruit* fruit);
    void OnEntityLaunched(Entity* entity);
    void OnChallengeStart();
    // Whether a new stroke may start: always outside a challenge game in play; otherwise the first active
    // stroke-limit mod decides and counts the stroke, allowed or not.
    bool CanStartSlash();

private:
    std::vector<ModBase*> m_mods;   // owned, in the order added
    std::vector<ModBase*> m_active; // not owned
};

// The bounce effect: "megafruit-bounce" or "megabomb-bounce" for a mega entity, else "bomb-bounce" for a bomb
// and one of "bounce-1" to "bounce-3" at random for a fruit. Nothing without the game's sound.
void PlayBounceSound(bool isBomb, bool isMega);
} // namespace Pulpstrike
