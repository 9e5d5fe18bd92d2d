// The fruit list: every fruit type of the game, read once at start-up from "xml/fruitlist.xml" with the
// critical-hit and bomb settings, the models of each type and the shared slice-flash models and shadow
// textures; lookups by name id and by index, and spawn choices weighted by each type's chance.
//
// Types are indices 0 to MAX_FRUIT_TYPES - 1 in file order. A type out of range is a caller's fault: every
// lookup asserts and gives a safe answer (a null record, 0, an empty text, opaque black). Random draws use
// the wave manager's seeded generator, so a seeded game repeats its fruit. Main thread only.
#pragma once

#include "engine/containers/colour.h"
#include "engine/mesh/model.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitmodelset.h"

namespace Pulpstrike
{
// The number of fruit types loaded: 0 until LoadFruitList and after FreeFruitData.
extern const int& MAX_FRUIT_TYPES;

// The most types a list holds (a fruit keeps its type in a byte); further FruitInfo elements are logged and
// dropped.
constexpr int kMaxFruitTypes = 255;
// The largest spawn weight a type keeps; larger (and negative) chances are logged and brought into range.
constexpr int kMaxFruitChance = 1000000;

// Reads "xml/fruitlist.xml" into the table, then loads the models (LoadFruitModels). False at once when the
// list is already loaded; true otherwise, also when the file is missing or damaged (the list then holds
// what could be read, perhaps nothing, which is logged once).
bool LoadFruitList();
// Loads each type's models and the shared slice-flash models; once, until FreeFruitData. Needs a current GL
// context for the models to draw; missing files leave null models (a type without its halves is logged).
void LoadFruitModels();
// Releases the models, the shared models and textures and the table, and clears the loaded flags.
void FreeFruitData();

// The first type whose nameId or altNameId equals nameId. No match (or the id of an empty name, or 0): -1, or with
// randomIfUnmatched a uniformly random type that is never the file's last (the only one of a list of one).
int FruitTypeFromName(Vellum::u32 nameId, bool randomIfUnmatched);

// The type's record; null for a type out of range.
FruitInfo* GetFruitTypeInfo(int type);
// The type's nameId; 0 out of range.
Vellum::u32 GetFruitNameId(int type);
// The type's fact texture name; "" out of range.
const char* GetFruitFactTexture(int type);
// The type's fact colour; opaque black out of range.
Colour GetFruitFactColour(int type);
// The type's juice colour; type MAX_FRUIT_TYPES gives the critical colour; opaque black out of range.
Colour GetFruitJuiceColour(int type);

// A type drawn by chance from all types (RandomFruitType) or from a group, each in table order: all but
// "banana"; "strawberry", "kiwifruit", "lime"; the round fruit "orange", "mango", "apple_red", "tomato",
// "apple", "plum", "passionfruit", "lemon", "peach", "pear"; the long "banana", "watermelon", "pineapple".
// Without includeCoinFruit, coin fruit (coinsMax of 1 or more) are left out; during the critical frenzy only
// types that can be criticals are eligible. When no eligible candidate has a chance, a candidate is drawn
// uniformly from all but the group's last. -1 when the group has no type in the list.
int RandomFruitType(bool includeCoinFruit);
int RandomFruitTypeNotBanana(bool includeCoinFruit);
int RandomFruitTypeSmall(bool includeCoinFruit);
int RandomFruitTypeRound(bool includeCoinFruit);
int RandomFruitTypeLong(bool includeCoinFruit);

// A power id drawn by chance from powerUps (asserted non-null; 0 for null); the first entry when every
// chance is 0.
Vellum::u32 PickPowerUp(const FruitPowerUps* powerUps);

// The critical-hit settings (the defaults until a list is loaded).
const FruitCriticalSettings& GetFruitCriticalSettings();
// Whether the wave manager's critical rate for player 0 is above half the critical base chance.
bool IsCriticalFrenzy();

// The shared slice-flash models.
enum SliceFlashModel
{
    kSliceFlashNormal,
    kSliceFlashCritical,
    kSliceFlashNone,  // no model
    kSliceFlashAlpha, // the normal model drawn with "effects/flatAlpha.tex"
    kSliceFlashModelCount
};

// The type's models; null for a type out of range or before LoadFruitModels.
const FruitModelSet* GetFruitModelSet(int type);
// A slice-flash model; null for kSliceFlashNone, a kind out of range or a missing model.
Vellum::SmartPtr<Vellum::Model> GetSliceFlashModel(int kind);
// The shadow texture of fruit in play, or with menu set that of menu fruit and bombs; null unless the
// device is fast and the file exists.
Vellum::SmartPtr<Vellum::Texture> GetFruitShadowTexture(bool menu);
// Type 0's whole-fruit skin, kept while the models are loaded; null without it.
Vellum::SmartPtr<Vellum::Texture> GetDefaultFruitTexture();
bool AreFruitModelsLoaded();
} // namespace Pulpstrike
