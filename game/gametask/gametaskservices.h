// What the game task does for the rest of the game: the save of the whole game state (when the game task
// exits, on suspend, from the results and pause screens), the achievement pop-up the network announces, the
// player's preferred social network and its prompts, the in-game background pair, and the scattering of the
// menu fruit when a menu is left. Main thread only.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"

namespace Pulpstrike
{
// The in-game background's base name, and the room for the name with its device suffix.
inline constexpr const char* kDefaultGameBackground = "gb_game";
inline constexpr int kGameBackgroundNameSize = 72;

// ---- save ----
// Set while SaveGame runs; the exit and SaveOnSuspend do not start a second save meanwhile.
bool IsSaveInProgress();
// Writes the item save file, then a copy of the save data with the resume state of the game in play (with
// saveState, the mode's and the waves' state too, so that the game can be resumed; without it, no game to
// resume) and the audio options as per-game statistics. The live save data is left as it was. A failed
// write is logged and leaves the old file; false then. Clears the in-progress flag on every path.
bool SaveGame(bool saveState);
// The save on suspend: when no save runs and the HUD exists, every HUD control stores its state, then
// SaveGame(true).
void SaveOnSuspend();

// ---- network callbacks ----
// The network manager's notification callback (registered by the achievement manager): for kind 2 and an
// achievement (an AchievementInfo), makes its pop-up, which the game task's next update adds to the HUD.
// Other kinds do nothing.
void OnAchievementPopup(void* achievement, int state);
// The pop-up waiting for the next update, or null; TakePendingNotification hands it over (to the HUD).
class HUDControl;
HUDControl* GetPendingNotification();

// ---- preferred social network ----
// 1 when the social manager's preferred provider type is 1, else 2.
int GetPreferredNetworkIndex();
// Adds network to the lifetime statistic "preferredNetwork" unless onlyIfUnset and one was chosen; on the
// first choice tells the player which network was taken; when the network changed and the main screen
// exists, the main screen and the high-score lists follow.
void SetPreferredNetwork(int network, bool onlyIfUnset);
// The choice prompt's two answers: network 1 and network 2.
void ChooseNetwork1();
void ChooseNetwork2();
// The two-button choice of the preferred network. Without dialogs on this platform, its text is logged and
// nothing waits for an answer.
void AskPreferredNetwork();

// ---- in-game backgrounds ----
// The pair "<name>.tex" and "<name>1.tex" (name: kDefaultGameBackground when null; "_sml" added on a slow
// device) through the localised texture lookup. A name that does not fit kGameBackgroundNameSize with its
// suffix is refused (logged) and the pair is left as it was; false then.
bool LoadGameBackground(const char* name);
Vellum::SmartPtr<Vellum::Texture> GetGameBackground();
const Vellum::SmartPtr<Vellum::Texture>& GetGameBackground2();
// The pair of the equipped background item, else the default one.
void LoadEquippedBackground();
// The item manager's background setter: LoadGameBackground(name), left out when onlyWhenUnset and a
// background is already loaded.
void ApplyItemBackground(const char* name, bool onlyWhenUnset);
// Stores texture as the in-game background.
void SetBackgroundTexture(const Vellum::SmartPtr<Vellum::Texture>& texture);
// Drops both (the game task's exit).
void ReleaseGameBackgrounds();

// ---- menus ----
// Every fruit not yet cut flies off as a whole piece, away from the centre.
void ScatterMenuFruit();
} // namespace Pulpstrike
