// The fruit type record read from the fruit list, with the impact sounds and power-ups a type carries, and
// the game-wide critical-hit settings the same file holds. The fruit list owns every record (fruitlist.h).
#pragma once

#include "engine/containers/colour.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"

#include <memory>
#include <vector>

namespace Pulpstrike
{
// Text buffers of a record, terminator included; longer texts are cut (and logged) by the loader.
constexpr int kFruitNameLength = 64;
constexpr int kFruitFactTextureLength = 128;

// One sound a slice of the type may play, picked by weight.
struct FruitImpactSound
{
    char name[kFruitNameLength] = {};
    int chance = 10;
    int cumulative = 0; // running sum of chance up to and including this entry
};

// One power-up a type may grant, picked by weight (PickPowerUp).
struct FruitPowerUp
{
    Vellum::u32 powerId = 0; // HashStringNoCase of the power's name; 0 without a name
    int chance = 100;
    int cumulative = 0;
};

struct FruitPowerUps
{
    std::vector<FruitPowerUp> entries;
    int count = 0;
};

// One fruit type. Names are the type's name with its first letter in lower case; ids are HashStringNoCase
// of the whole texts, so a cut text keeps the id of the name the file gave.
struct FruitInfo
{
    char name[kFruitNameLength] = {};
    char singularEnglish[kFruitNameLength] = {};
    char pluralEnglish[kFruitNameLength] = {};
    char singular[kFruitNameLength] = {};
    char plural[kFruitNameLength] = {};
    char totalStatName[kFruitNameLength] = {};
    char pointTotalStatName[kFruitNameLength] = {};
    char dropsStatName[kFruitNameLength] = {};
    char modelName[kFruitNameLength] = {};
    Colour juiceColour;  // opaque black unless the file gives one
    float scale = 25.0f; // the entity's scale is scale x 0.01 x the spawn scale
    float collision = 1.0f; // added to scale x 0.52 for the collision radius
    float hitInfluence = 0.75f;
    Vellum::u32 nameId = 0;
    Vellum::u32 altNameId = 0; // the "altName" attribute's hash, 0 when the list gives none
    Vellum::u32 trailEmitterId = 0;  // "<name>_trail"
    Vellum::u32 slicedEmitterId = 0; // "<name>_sliced"
    Vellum::u32 totalStatId = 0;
    Vellum::u32 pointTotalStatId = 0;
    Vellum::u32 dropsStatId = 0;
    bool onSide = false;
    int factCount = 0;
    char factTexture[kFruitFactTextureLength] = {};
    Colour factColour;
    bool onlySprinkle = false;
    Vellum::SmartPtr<Vellum::Texture> hudTexture;     // "hud/hud_<name>.tex", null when missing
    Vellum::SmartPtr<Vellum::Texture> resultsTexture; // "results_screen/zen_<name>.tex", null when missing
    int chance = 0;                   // spawn weight, 0 to kMaxFruitChance
    int cumulativeChance = 0;         // running sum of chance over the whole table
    int cumulativeCriticalChance = 0; // the same over the types that can be criticals
    int score = 1;
    bool canCritical = true;
    bool hasSplatSeeds = false;
    bool superFruit = false;      // takes hit after hit under a super-fruit control instead of being cut
    Vellum::u32 juiceEmitterId = 0; // the juice emitter, named after the type
    std::vector<FruitImpactSound> impactSounds;
    int impactSoundCount = 1;
    int coinsMin = 0;
    int coinsMax = 0; // 1 or more: a coin fruit
    std::unique_ptr<FruitPowerUps> powerUps; // null when the type grants none
    bool zeroScore = false;                  // score 0: a special fruit, not scored by the usual path
};

// The critical-hit settings of the whole game.
struct FruitCriticalSettings
{
    Colour colour = Colour(0, 0, 255, 255); // juice colour index MAX_FRUIT_TYPES
    int newLifeAt = 100;                    // read, not used
    int score = 5;       // bonus points of a critical; types scoring this or more cannot be criticals
    int baseChance = 5;  // "chance"
    int chanceIncrease = 30;
    int splats = 10;
    float splatScale = 1.5f;
    float splatSpread = 1.2f;
    float disappearSpeed = 2.0f; // read, not used
};
} // namespace Pulpstrike
