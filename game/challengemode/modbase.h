// A challenge modifier as the play field sees it: its name, its type and the per-challenge values that the
// fruit, bomb and wave code keep in it. The subclasses add the parameters of the mods that have their own
// data (collision walls, circling, balloons, ropes, the stroke limit).
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

class TiXmlElement;

namespace Vellum
{
class Component;
} // namespace Vellum

namespace Pulpstrike
{
class Entity;
class Fruit;

// Mod type numbers.
inline constexpr int kModTypeSimple = 0;
inline constexpr int kModTypeSliceLimit = 1;
inline constexpr int kModTypeCollision = 2;
inline constexpr int kModTypeWindows = 3;
inline constexpr int kModTypeCircleVelocity = 4;
inline constexpr int kModTypeBalloons = 5;
inline constexpr int kModTypeFan = 6;
inline constexpr int kModTypeRopes = 7;
// One past the last type: an unknown type's mod, and "any type" when walking the mods.
inline constexpr int kModTypeAny = 8;

// Owned by ChallengeMods. Main thread only.
class ModBase
{
public:
    static constexpr int kNameSize = 64;

    // name is copied (at most 63 characters; longer names are cut and reported).
    ModBase(int type, const char* name);
    // A mod to be read by Load.
    explicit ModBase(int type);
    virtual ~ModBase() = default;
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

    // Whether a value of the mod can be used; an unusable one (usable false) is logged, once per mod and
    // challenge, as what the user does without (what names the value).
    bool CheckUsable(bool usable, const char* what, float value);

    int GetType() const { return m_type; }
    const char* GetName() const { return m_name; }
    Vellum::u32 GetNameId() const { return m_nameId; }

    // ---- the challenge's values, written and read by the code that implements a named mod ----
    // One record: three integers and a point, all -1 after Reset.
    int m_count;
    int m_heading;   // "SnakeFruit": 16-bit angle of the snake's heading
    int m_step;      // "SnakeFruit": the heading's turn per new fruit, 16-bit angle units
    Vector3 m_point; // "SnakeFruit": the snake's head; x is "FruitStack"/"FruitSuperStack"'s stack size and
                     // "MegaFruit"'s size factor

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
