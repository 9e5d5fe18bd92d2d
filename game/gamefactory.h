// The game's side of the engine-to-game seam: the one factory the engine's entry calls to create the
// program's application object.
#pragma once

namespace Vellum
{
class VellumGame;
}

namespace Pulpstrike
{
// The product's title, shown on the window.
inline constexpr const char* kGameTitle = "Pulpstrike";

// Creates the program's application object; the engine calls it once and owns the result. Until the game's
// own application object exists, this is the engine's example application under the product's title and
// version, which also runs the UI demo ("-uidemo NAME").
Vellum::VellumGame* CreateGameInstance();
} // namespace Pulpstrike
