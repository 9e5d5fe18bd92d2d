// The start-up preload list of the game's effects.
#include "game/sound/preloadsounds.h"

#include "engine/sound/soundmanager.h"
#include "engine/types/stringformat.h"

#include <iterator>

namespace Pulpstrike
{
namespace
{
// Builds one list of effect names from two tables and hands it to the sound manager name by name.
// The names in this table come first, spelled exactly as they are passed on; the numbered families
// below are expanded behind them. PreloadSounds gets its names from GetPreloadSoundNames alone, so
// a change to either table reaches both functions.
const char* const kNames[] = {
    "achievement",
    "act-change",
    "bean-collect",
    "bean-lp",
    "blade-bean-1",
    "blade-bean-2",
    "blade-bean-3",
    "blade-bean-4",
    "blade-bean-5",
    "blade-fire-1",
    "blade-fire-2",
    "blade-fire-3",
    "blade-fire-4",
    "blade-fire-5",
    "blade-fire-6",
    "blade-fire-7",
    "blade-fire-impact-1",
    "blade-fire-impact-2",
    "blade-fire-impact-3",
    "blade-fire-impact-4",
    "blade-fire-impact-5",
    "blade-guitar-hit-1",
    "blade-guitar-hit-2",
    "blade-guitar-hit-3",
    "blade-guitar-hit-4",
    "blade-paw-1",
    "blade-paw-2",
    "blade-paw-3",
    "blade-paw-cut-1",
    "blade-paw-cut-2",
    "blade-paw-cut-3",
    "bomb-bounce",
    "Bomb-explode",
    "Bomb-Fuse",
    "Bonus-drum-roll",
    "Bonus-Explosion-1",
    "Bonus-Explosion-3",
    "Bonus-Explosion-5",
    "bonus",
    "bounce-1",
    "bounce-2",
    "bounce-3",
    "button-press",
    "challenge-cross",
    "challenge-pass",
    "challenge-tick",
    "Clean-Slice-1",
    "Clean-Slice-2",
    "Clean-Slice-3",
    "coconut-bounce",
    "Combo",
    "count-1",
    "count-2",
    "count-3",
    "count-complete",
    "count-display",
    "Critical",
    "equip-new-sword",
    "equip-new-wallpaper",
    "equip-unlock",
    "extra-life",
    "final-score",
    "fruit-spawn",
    "Game-over",
    "Game-start",
    "gank",
    "hatch-close",
    "hatch-open",
    "Impact-Apple",
    "Impact-Banana",
    "Impact-Coconut-More-Attack",
    "Impact-Coconut",
    "Impact-kiwifruit",
    "Impact-Orange",
    "Impact-Pineapple",
    "Impact-Plum",
    "Impact-Strawberry",
    "Impact-Watermelon",
    "life-lose",
    "megabomb-bounce",
    "megafruit-bounce",
    "menu-bomb",
    "New-best-score",
    "Next-screen-button",
    "Pause",
    "pome-burst",
    "pome-lp",
    "pome-rampdown",
    "pome-slice-1",
    "pome-slice-2",
    "pome-slice-3",
    "pome-zoomout",
    "popup-1",
    "reflex",
    "silencio",
    "slot_spin_lp",
    "Splatter-Medium-1",
    "Splatter-Medium-2",
    "Splatter-Small-1",
    "Splatter-Small-2",
    "tally",
    "Throw-bomb",
    "Throw-fruit",
    "time-normal",
    "Time-tick",
    "Time-tock",
    "time-up",
    "time-urgent",
    "togo-1",
    "togo-2",
    "togo-3",
    "togo-4",
    "togo-5",
    "ui-door-close",
    "ui-door-open",
    "ui-panel-rotate",
    "ui-panel-stop",
    "ui-scroll",
    "ui-select",
    "Unpause",
    "VO_Bomb_1",
    "VO_Bomb_2",
    "VO_Bomb_3",
    "VO_Bomb_4",
    "VO_Bomb_5",
    "VO_Bomb_6",
    "VO_Bomb_7",
    "VO_Bomb_8",
    "VO_Combo_1",
    "VO_Combo_2",
    "VO_Combo_3",
    "VO_Combo_4",
    "VO_Combo_5",
    "VO_Combo_6",
    "VO_Combo_7",
    "VO_Combo_8",
    "VO_Combo_9",
    "VO_Combo_10",
    "VO_Combo_11",
    "VO_Combo_12",
    "VO_Combo_13",
    "VO_Combo_14",
    "VO_Equip_1",
    "VO_Equip_2",
    "VO_Equip_3",
    "VO_Equip_4",
    "VO_Equip_5",
    "VO_Equip_6",
    "VO_HighScore_1",
    "VO_HighScore_2",
    "VO_HighScore_3",
    "VO_Life_1",
    "VO_Life_2",
    "VO_Life_3",
};

// The families named by prefix and count: their members are "<prefix><n>" for n from 1.
struct Family
{
    // Carries its own trailing hyphen, since nothing is put between the prefix and the number.
    const char* prefix;
    // The highest number, itself included. A count of 0 would add no names, because the loop's
    // test fails at once.
    int count;
};

// Adds 7 + 3 + 8 = 18 names, in this order. The "Combo-" family is separate from the plain "Combo"
// in the table above.
const Family kFamilies[] = {{"Sword-swipe-", 7}, {"Visceral-impact-", 3}, {"Combo-", 8}};
} // namespace

std::vector<std::string> GetPreloadSoundNames()
{
    // Copies the whole table by its own bounds, so a name added there needs no count changed here.
    // The strings belong to the returned list.
    std::vector<std::string> names(std::begin(kNames), std::end(kNames));
    for (const Family& family : kFamilies)
    {
        // Numbering starts at 1 and includes the count: a count of 3 gives 1, 2 and 3, never 0.
        for (int n = 1; n <= family.count; ++n)
        {
            // No zero padding: prefix "Sword-swipe-" with n = 7 gives "Sword-swipe-7".
            names.push_back(Vellum::FormatPrintf("%s%d", family.prefix, n));
        }
    }
    return names;
}

void PreloadSounds(Vellum::SoundManager* manager)
{
    if (manager == nullptr)
    {
        manager = Vellum::SoundManager::GetInstance();
    }
    // The returned list is a temporary that the loop keeps alive until its last pass, so the
    // references into it stay valid.
    for (const std::string& name : GetPreloadSoundNames())
    {
        // The character pointer belongs to the list's string and ends with the loop.
        manager->Preload(name.c_str());
    }
}
} // namespace Pulpstrike
