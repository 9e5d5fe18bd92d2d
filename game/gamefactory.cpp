// The game's application factory.
#include "game/gamefactory.h"

#include "engine/startup/exampleapplication.h"

namespace Pulpstrike
{
Vellum::VellumGame* CreateGameInstance()
{
    return Vellum::ExampleApplication::Create(kGameTitle, PULPSTRIKE_VERSION);
}
} // namespace Pulpstrike
