// The game's global state record.
#include "game/core/gamework.h"

namespace Pulpstrike
{
GameWork gameWork;
Vellum::Font* hudFont = nullptr;
} // namespace Pulpstrike
