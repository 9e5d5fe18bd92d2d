// The game's application factory.
#include "game/gamefactory.h"

#include "game/uidemo/uidemoapplication.h"

namespace Pulpstrike
{
Vellum::VellumGame* CreateGameInstance()
{
    return UIDemoApplication::Create(kGameTitle, PULPSTRIKE_VERSION);
}
} // namespace Pulpstrike
