// One shop item as the item list defines it: its identity, price or owned state, the texts the shop shows
// and its look. Backgrounds are plain items; blades derive from this (SlashModInfo).
#pragma once

#include "engine/containers/colour.h"
#include "engine/types/basictypes.h"

#include <string>

class TiXmlElement;

namespace Pulpstrike
{
// Item types, named in the list by "type".
enum ItemType : int
{
    kItemSlashModifier = 0, // "SLASH_MODIFIER", equipped in slot 0
    kItemBackground = 1,    // "BACKGROUND", equipped in slot 1
    kItemTypeCount = 2,
};

// The item type of a "type" text (without regard to case), or -1 for none of them.
int ItemTypeFromName(const char* name);
// A colour text: up to four comma-separated integers red, green, blue, alpha (each 0 to 255); channels not
// given are 255. Null or empty gives fallback.
Colour ParseItemColour(const char* text, Colour fallback);

// Main thread only. Made and owned by ItemManager.
class ItemInfo
{
public:
    // coins: price above 0, free at 0, owned at -1.
    static constexpr int kOwned = -1;

    virtual ~ItemInfo() = default;
    // The item stops being equipped / becomes equipped (a plain item has nothing to do).
    virtual void OnUnequip() {}
    virtual void OnEquip() {}
    // Reads the item element. False, with a log, when the required "name" or "title" is missing.
    virtual bool Load(const TiXmlElement* element);

    bool IsOwned() const { return coins == kOwned; }
    // Free or owned: the player may equip it.
    bool IsUsable() const { return coins <= 0; }

    std::string name;
    Vellum::u32 nameHash = 0;
    int coins = 0;
    int type = kItemBackground;
    std::string title;
    std::string description;
    std::string requirementText;
    std::string singular;
    int showMode = 0; // 1 upside down, 2 played today, 3 join buttons
    std::string total;
    int countDownFrom = 0;
    std::string texture; // a background's base name for the background setter
    Colour colour{255, 255, 255, 255};
    Colour titleColour{255, 255, 255, 255};
    float falloff = 0.125f;
    bool tiles = false;
    bool seen = true; // false: new to the player
};
} // namespace Pulpstrike
