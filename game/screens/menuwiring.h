// What the menu screens share: binding their fruit, buttons and toggles to handlers (each event cleared
// first), the menu effects, the reseed of the shared random generator, the tutorial hint's dismissal, the
// three audio options, the web pages the menus open, and the few game services they call (statistics, the
// save, the string table, the shop's new items, the preferred network). The screens reach the components,
// the save data, the helpers and the game task through here only.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/delegates/delegate.h"

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
// A menu fruit's slice: (the fruit component, its id, handled).
using FruitHandler = Vellum::Delegate3<void, Vellum::Component*, const Vellum::AsciiString&, bool&>;
using ButtonHandler = Vellum::Delegate2<void, Vellum::Component*, bool&>;
using ToggleHandler = Vellum::Delegate1<void, bool&>;

// Each finds the child at path under screen (a null screen finds nothing), clears its event (listeners and
// script commands) and binds handler alone. The child found, or null when there is none of that kind: a
// missing child is skipped without a report.
Vellum::Component* BindFruit(Vellum::Component* screen, const char* path, const FruitHandler& handler);
Vellum::Component* BindButton(Vellum::Component* screen, const char* path, const ButtonHandler& handler);
Vellum::Component* BindToggle(Vellum::Component* screen, const char* path, const ToggleHandler& handler);
// Sets the toggle at path (when there is one) to checked without raising its event.
void SetToggle(Vellum::Component* screen, const char* path, bool checked);

// A button's effect at the effects level (weight 1, gain 1, normal pitch); nothing without the game sound.
void PlayMenuEffect(const char* name);
// The shared random generator takes the low 32 bits of gameWork.clockMs.
void ReseedSharedRandom();
// The tutorial hint stops pointing at its target.
void DismissTutorialHint();
// The "animate_out" of the screen at path; null or missing plays nothing.
void PlayChildAnimation(Vellum::Component* screen, const char* path, const char* animation);

// The audio options. Sound: the UI's own sounds muted while off, the game sound enabled with it and every
// playing effect stopped. Music: only the option (the music player follows it). Voice: the voice-over player
// enabled with it and its line stopped.
void SetSoundOption(bool on);
void SetMusicOption(bool on);
void SetVoiceOption(bool on);

// The pages the menus open: registered variables, empty unless the installation sets them.
inline constexpr const char* kPromoPageVariable = "Game.PromoPage";
inline constexpr const char* kPrivacyPageVariable = "Game.PrivacyPage";
inline constexpr const char* kMoreGamesPageVariable = "Game.MoreGamesPage";
inline constexpr const char* kTwitterPageVariable = "Game.TwitterPage";
inline constexpr const char* kTwitterAppVariable = "Game.TwitterApp";
inline constexpr const char* kFacebookPageVariable = "Game.FacebookPage";
// The address kept in the variable of that name ("" when unset or unknown).
Vellum::AsciiString GetMenuPage(const char* variable);
void SetMenuPage(const char* variable, const Vellum::AsciiString& address);
// The pages that come with the game, in the data folder: the game's own page (for the promotional and the
// more-games pages) and the privacy statement.
inline constexpr const char* kGamePageFile = "pages/pulpstrike.html";
inline constexpr const char* kPrivacyPageFile = "pages/privacy.html";
// The shipped page that stands in for the variable's address while it is empty, or null (the social pages).
const char* GetShippedPage(const char* variable);
// Opens the page kept in the variable through OpenURL; while it is empty, the shipped page standing in for it
// through OpenLocalPage: when the desktop has no opener for it, a dialog tells the player so and where the
// page is. Nothing to open is logged. True when the address was handed to the browser.
bool OpenMenuPage(const char* variable);

// ---- game services ----
// Adds 1 to the statistic name (lifetime or per game) with the achievement notification; nothing without
// save data.
void AddMenuStat(const char* name, bool lifetime);
// The per-game statistics cleared; nothing without save data.
void ResetGameStats();
// The game in play will not be resumed: gameWork.resumeGame and the save data's resume state cleared.
void ClearResumeState();
// Writes the save file without the resume state of a game in progress.
void SaveGameWithoutResume();
// The localised text of key (the key itself when the table lacks it).
const char* MenuString(const char* key);
// The shop has an item the player has not seen.
bool HasUnseenShopItems();
// The background control at path under screen starts tracking again from where the background is.
void ResetBackgroundTracking(Vellum::Component* screen, const char* path);
// The game's preferred social network (1 or 2), and its change (recorded, with its first-time notice).
int GetMenuNetwork();
void SetMenuNetwork(int network);
} // namespace Pulpstrike
