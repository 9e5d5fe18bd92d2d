// A challenge modifier as the play field sees it: its name, its type and the per-challenge values that the
// fruit, bomb and wave code keep in it. The subclasses add the parameters of the mods that have their own
// data (collision walls, circling, balloons, ropes, the stroke limit).
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "game/entities/modrecord.h"

class TiXmlElement;

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class Entity;
class Fruit;

// Owned by ChallengeMods. Main thread only.
class ModBase : public ModRecord
{
public:
    static constexpr int kNameSize = 64;

    // name is copied (at most 63 characters; longer names are cut and reported).
    ModBase(int type, const char* name);
    // A mod to be read by Load.
    explicit ModBase(int type);
    ~ModBase() override = default;
    ModBase(const ModBase&) = delete;
    ModBase& operator=(const ModBase&) = delete;

    // The challenge's values back to "not set": count, heading and step -1, point (-1, -1, -1);
    // the bound component to null.
    virtual void Reset();
    // Reads "name" (required); the subclasses then read their own values. Whether everything was read.
    virtual bool Load(const TiXmlElement* element);
    virtual void OnWaveReset() {}
    virtual void OnWaveSpawned() {}
    virtual void OnFruitSliced(Fruit* fruit) { (void)fruit; }
    // A fruit or bomb has just been thrown while the mod is active.
    virtual void OnEntityLaunched(Entity* entity) { (void)entity; }
    virtual void OnChallengeStart() {}

    // The challenge screen's component of the mod (its "challengeMods" child of the mod's name), or null.
    void Bind(Vellum::Component* component) { m_component = component; }
    Vellum::Component* GetComponent() const { return m_component; }

    bool CheckUsable(bool usable, const char* what, float value) override;

    int GetType() const { return m_type; }
    const char* GetName() const { return m_name; }
    Vellum::u32 GetNameId() const { return m_nameId; }

protected:
    void SetName(const char* name);

private:
    Vellum::Component* m_component = nullptr;
    bool m_refusalLogged = false;
    char m_name[kNameSize];
    Vellum::u32 m_nameId;
    int m_type;
};
} // namespace Pulpstrike
