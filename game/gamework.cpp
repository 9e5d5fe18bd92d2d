// The game's global state record.
#include "game/gamework.h"

namespace Pulpstrike
{
GameWork gameWork;
Vellum::Font* hudFont = nullptr;
} // namespace Pulpstrike
