// The game's factory, linked from the game library.
#include "engine/startup/vellumgame.h"
#include "game/gamefactory.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(GameFactory, CreatesOneApplicationCarryingTheProductVersion)
{
    Vellum::VellumGame* game = Pulpstrike::CreateGameInstance();
    ASSERT_NE(game, nullptr);
    // The engine may call the factory again before the object is gone: it is the same object.
    EXPECT_EQ(Pulpstrike::CreateGameInstance(), game);
    EXPECT_TRUE(std::regex_match(std::string(game->GetVersion()), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
        << game->GetVersion();
    delete game;

    // Once deleted, the next call makes a new one.
    Vellum::VellumGame* again = Pulpstrike::CreateGameInstance();
    ASSERT_NE(again, nullptr);
    delete again;
}
