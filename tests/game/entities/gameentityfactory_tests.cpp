// The game's entity factory and type-name resolver, alone and bound to the actor manager.
#include "engine/types/stringhash.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/gameentityfactory.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;
using VellumTest::ReportCapture;

// Checks which type numbers and names the game can turn into entities. Numbers with no class
// behind them go to CreateGameEntity, directly and then as an ActorManager's create delegate, and
// must give null and a logged message. Hashed names go to EntityTypeFromName, which returns a type
// and reports through its second argument whether the name was known.
TEST(GameEntityFactory, TypesWithoutAClassAreLoggedAndGiveNull)
{
    for (s32 type : {kEntityTypeCoin, -1, kEntityTypeCount, 1000})
    {
        ReportCapture capture;
        EXPECT_EQ(CreateGameEntity(type), nullptr);
        EXPECT_TRUE(
            capture.HasMessage("Attempted to create an unknown entity type: " + std::to_string(type)));
    }
}

TEST(GameEntityFactory, TheActorManagerListsNothingForACoin)
{
    Entity::CreateHeap(16384);
    {
        // The inner scope ends the manager's life before DestroyHeap, so its destructor still runs
        // with the entity heap in place.
        ActorManager manager;
        manager.Init(kEntityTypeCount, 8192);
        manager.SetCreateDelegate(ActorManager::CreateDelegate(&CreateGameEntity));
        ReportCapture capture;
        EXPECT_EQ(manager.CreateEntity(kEntityTypeCoin), nullptr);
        EXPECT_TRUE(capture.HasMessage("Attempted to create an unknown entity type: 3"));
        EXPECT_EQ(manager.GetTotalCount(), 0);
    }
    Entity::DestroyHeap();
}

TEST(GameEntityFactory, TypeNamesResolveWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        s32 type;
        bool known;
    };
    const Case cases[] = {
        {"fruit", kEntityTypeFruit, true},
        {"BOMB", kEntityTypeBomb, true},
        {"Slash", kEntityTypeSlash, true},
        {"blast", kEntityTypeBombBlast, true},
        {"coin", kEntityTypeCoin, true},
        {"jiblet", kEntityTypeJiblet, true},
        {"FruitRay", kEntityTypeFruitRay, true},
        {"balloon", -1, false}, // balloons are never named in level data
        {"fruits", -1, false},
        {"", -1, false},
    };
    for (const Case& c : cases)
    {
        // Starts as the opposite of the expected answer, so the check on it passes only if the
        // resolver writes it for found and missing names alike.
        bool known = !c.known;
        EXPECT_EQ(EntityTypeFromName(Vellum::HashStringNoCase(c.name), known), c.type) << c.name;
        EXPECT_EQ(known, c.known) << c.name;
    }
}
