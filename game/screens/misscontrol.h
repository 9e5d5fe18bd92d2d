// The pool of miss pop-ups: the crosses that show where a fruit fell unsliced. Each is a persistent HUD
// control made once at the game task's bring-up; showing them comes with the classic mode.
#pragma once

#include "game/hud/hudcontrol.h"

namespace Pulpstrike
{
class HUD;

// One pop-up. Main thread only.
class MissControl : public HUDControl
{
public:
    // Loads the pop-ups' textures; nothing to load until the pop-ups draw.
    static void LoadTextures() {}
};

// Makes count pop-ups, each added to the back of hud (which may be null) and marked persistent; the pool
// owns them. A second call replaces the first pool.
void CreateMissPopups(int count, HUD* hud);
// Takes the pop-ups out of the HUD they were added to (when it still exists: pass it) and deletes them.
void DestroyMissPopups(HUD* hud);
// The pool's size (0 before CreateMissPopups and after DestroyMissPopups).
int GetMissPopupCount();
} // namespace Pulpstrike
