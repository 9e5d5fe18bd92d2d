// The game's application factories.
#include "game/gamefactory.h"

#include "game/game.h"
#include "game/uidemo/uidemoapplication.h"

#include <cstring>

namespace Pulpstrike
{
Vellum::VellumGame* CreateGameInstance()
{
    if (Game* game = GetGame())
    {
        return game;
    }
    return new Game();
}

Vellum::VellumGame* CreateExampleInstance()
{
    // The window title here is "Pulpstrike", in one word, unlike the "Pulp Strike" that
    // Game::GetTitle returns.
    return UIDemoApplication::Create(kGameTitle, PULPSTRIKE_VERSION);
}

bool WantsExampleApplication(int argc, char** argv)
{
    // Starts past the program name, so an argc of 0 or 1 gives false.
    for (int i = 1; i < argc; ++i)
    {
        for (const char* option : {"-uidemo", "-demo2d", "-example"})
        {
            // Whole, case-sensitive match: "-UIDemo" or "-demo2d=1" does not count.
            if (std::strcmp(argv[i], option) == 0)
            {
                return true;
            }
        }
    }
    return false;
}
} // namespace Pulpstrike
