// The game's side of the engine-to-game seam: the factories the entry function may be given. The game
// object is the program's; the engine's example application (with the UI demo under it) answers the
// options "-uidemo", "-demo2d" and "-example".
#pragma once

namespace Vellum
{
class VellumGame;
}

namespace Pulpstrike
{
// The title of the example application's window.
inline constexpr const char* kGameTitle = "Pulpstrike";

// Creates the game object (game.h) on the first call and returns the same object on every call until it is
// deleted; the engine owns it.
Vellum::VellumGame* CreateGameInstance();
// The same for the example application with the UI demo, under the product's title and version.
Vellum::VellumGame* CreateExampleInstance();
// Whether the command line asks for the example application ("-uidemo", "-demo2d" or "-example" anywhere).
bool WantsExampleApplication(int argc, char** argv);
} // namespace Pulpstrike
