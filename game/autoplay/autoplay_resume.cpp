// The autoplay driver's suspend and resume: the game task's save, the tear-down, the save read back and written
// again, the bring-up from the file, and the resumed game compared with what was saved.
#include "game/autoplay/autoplay.h"

#include "engine/debug/debugreport.h"
#include "engine/startup/vellumgame.h"
#include "game/controls/superfruitcontrol.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/gametask/framedriver.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Pulpstrike
{
namespace
{
// Saved times are written as text: a resumed time within this of the saved one is the same.
constexpr float kTimeTolerance = 0.01f;
// The challenge map's state, and its leaving and left states.
constexpr const char* kMapState = "map state";
// Only the pair saved 9, resumed 8 is let through in CompareResumeViews; the reverse, saved 8 and
// resumed 9, counts as a difference like any other change.
constexpr int kMapLeaving = 8;
constexpr int kMapLeft = 9;

// The save file's bytes, or false when it cannot be read.
bool ReadSaveFile(std::string& out)
{
    // Binary, so that no line-end translation hides or adds a difference: RoundTripSave compares
    // these bytes one for one.
    std::ifstream file(GetSaveFilePath(), std::ios::binary);
    if (!file)
    {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// Ints pass through double unchanged, but %g keeps six significant digits, so a score of 1234567
// reads 1.23457e+06. The text is for the log only: callers compare the values before they come
// here.
std::string Describe(const char* what, double saved, double resumed)
{
    char text[160];
    std::snprintf(text, sizeof(text), "%s: saved %g, resumed %g", what, saved, resumed);
    return text;
}
} // namespace

// Collects differences instead of stopping at the first, so one log shows all that changed. Counts
// and states must be equal; only the controller time has a tolerance.
std::vector<std::string> Autoplay::CompareResumeViews(const AutoplayResumeView& saved,
                                                      const AutoplayResumeView& resumed)
{
    std::vector<std::string> differences;
    const auto same = [&](const char* what, int a, int b) {
        if (a != b)
        {
            differences.push_back(Describe(what, a, b));
        }
    };
    same("mode", saved.mode, resumed.mode);
    same("controller state", saved.modeState, resumed.modeState);
    // Written as a negated <= so that a NaN on either side counts as a difference. Saved 12.340
    // against 12.345 passes, against 12.360 does not.
    if (!(std::fabs(saved.modeTime - resumed.modeTime) <= kTimeTolerance))
    {
        differences.push_back(Describe("controller time", saved.modeTime, resumed.modeTime));
    }
    same("score", saved.score, resumed.score);
    same("misses", saved.misses, resumed.misses);
    same("wave count", saved.waveCount, resumed.waveCount);
    same("slice streak type", saved.streakType, resumed.streakType);
    same("slice streak", saved.streakCount, resumed.streakCount);
    same("dropped fruit", saved.dropped ? 1 : 0, resumed.dropped ? 1 : 0);
    // Matched by name, not position. Only the saved names are walked, so a name found in the
    // resumed view alone is not reported; if the mode changed, the saved names are missing and
    // each gives a "not resumed" line.
    for (const auto& [name, value] : saved.controller)
    {
        const auto found = std::find_if(resumed.controller.begin(), resumed.controller.end(),
                                        [&](const auto& entry) { return entry.first == name; });
        if (found == resumed.controller.end())
        {
            differences.push_back(name + ": saved " + std::to_string(value) + ", not resumed");
        }
        else if (!(name == kMapState && value == kMapLeft && found->second == kMapLeaving))
        {
            // A map saved after it had left plays its way out again when restored.
            same(name.c_str(), value, found->second);
        }
    }
    // Compared as text and in order, which works because ReadResumeView rounds the numbers and
    // sorts the list on both sides.
    if (saved.superFruit != resumed.superFruit)
    {
        std::string text = "super fruit: saved [";
        for (const std::string& state : saved.superFruit)
        {
            text += " " + state;
        }
        text += " ], resumed [";
        for (const std::string& state : resumed.superFruit)
        {
            text += " " + state;
        }
        differences.push_back(text + " ]");
    }
    return differences;
}

// Called once before the tear-down and once after the bring-up, so both views come from the live
// game by the same path. With no mode controller, the state and time stay 0 and the controller
// list stays empty.
AutoplayResumeView Autoplay::ReadResumeView()
{
    AutoplayResumeView view;
    view.mode = gameWork.gameMode;
    view.score = gameWork.score;
    view.misses = GetMissCount();
    view.waveCount = WaveManager::GetInstance().GetWaveCount(0);
    view.streakType = GetLastSlicedFruitType();
    view.streakCount = GetSameTypeStreak();
    view.dropped = gameWork.fruitMissed;
    if (const BaseModeControl* mode = GetModeControl())
    {
        // The controller writes its state into a scratch record, which gives the fields a save
        // would hold without passing it the game's own record.
        SaveData copy;
        mode->SaveState(copy);
        view.modeState = copy.gameStateData.modeState;
        view.modeTime = copy.gameStateData.modeTime;
        if (mode->GetGameMode() == 1)
        {
            // Of the tiers only their number is compared, not their contents.
            const ChallengeSaveData& challenge = copy.challengeData;
            view.controller = {{"challenge round", challenge.currentChallenge},
                               {"rounds", challenge.roundCount},
                               {"challenge fruit", challenge.challengeFruit},
                               {"run score", challenge.score},
                               {"run misses", challenge.fails},
                               {"last round score", challenge.lastRoundScore},
                               {"UI state", challenge.uistate},
                               {kMapState, challenge.uimapstate},
                               {"combo points", challenge.comboPoints},
                               {"tiers recorded", int(challenge.tiers.size())}};
        }
        else
        {
            const SaveData::GameStateData& classic = copy.gameStateData;
            view.controller = {{"beans", classic.classicBeanCount},
                               {"bean wave", classic.classicRequiredWaves},
                               {"current wave", classic.classicCurrentWave}};
        }
    }
    std::vector<ObservedEntity> entities;
    CollectObservedEntities(entities);
    for (const ObservedEntity& seen : entities)
    {
        // Must come before the cast below, which takes the entity for a Fruit without checking.
        if (seen.bomb)
        {
            continue;
        }
        const Fruit* fruit = static_cast<const Fruit*>(seen.entity);
        // Fruit without a control is ordinary and is left out of the view.
        const SuperFruitControl* control = SuperFruitControl::Find(fruit);
        if (control == nullptr)
        {
            continue;
        }
        const SuperFruitSavedState state = control->GetSavedState();
        char text[160];
        // Two decimals absorb small rounding from the save's text: 1.501 and 1.499 both give 1.50.
        // The hits are exact.
        std::snprintf(text, sizeof(text), "%s time=%.2f hits=%d sliceTime=%.2f rot=%.2f", seen.kind, state.time,
                      int(state.hits), state.sliceTime, state.rot);
        view.superFruit.push_back(text);
    }
    std::sort(view.superFruit.begin(), view.superFruit.end());
    return view;
}

// Needs the save file already written, and overwrites it. On success the bytes are unchanged, so
// Suspend's own load then reads the same save. The reason is set only when the result is false.
bool Autoplay::RoundTripSave(std::string& why)
{
    std::string written;
    if (!ReadSaveFile(written))
    {
        why = std::string("the save file ") + GetSaveFilePath() + " cannot be read";
        return false;
    }
    SaveData again;
    if (!LoadSaveData(&again))
    {
        why = "the save file does not read back";
        return false;
    }
    if (!WriteSaveData(&again))
    {
        why = "the save read back cannot be written again";
        return false;
    }
    std::string rewritten;
    if (!ReadSaveFile(rewritten) || rewritten != written)
    {
        size_t at = 0;
        // Stops at the first differing byte or at the end of the shorter text: "abc" against
        // "abcd" gives 3. If the second read failed, the rewritten text is empty and this gives 0.
        while (at < written.size() && at < rewritten.size() && written[at] == rewritten[at])
        {
            ++at;
        }
        // Shows up to 80 bytes before the difference and 80 from it on: at byte 200 the excerpt
        // starts at 120. The start never exceeds either length, so substr cannot throw.
        const size_t from = at > 80 ? at - 80 : 0;
        why = "the save read back and written again differs at byte " + std::to_string(at) + ": written \"" +
              written.substr(from, 160) + "\", again \"" + rewritten.substr(from, 160) + "\"";
        return false;
    }
    return true;
}

void Autoplay::Suspend()
{
    // Taken before the tear-down, while the controller and the entities still exist.
    m_saved = ReadResumeView();
    DEBUG_LOG("Autoplay> game %d: suspended after %.2f s of play, score %d; the game is torn down", m_game,
              m_gameTime, m_saved.score);
    // What the platform does on suspend, then the end of the process: the save and the tear-down (whose own
    // save writes the same state again).
    if (Vellum::VellumGame* game = GetRunningGame())
    {
        game->SaveState();
    }
    ExitGameTask();
    std::string why;
    if (!RoundTripSave(why))
    {
        // Fail has already moved the phase to Done, so returning here keeps it from being set to
        // Resuming.
        Fail(why);
        return;
    }
    // The next start: the save data from the file, as start-up reads it; the next frame brings the game task up
    // from it.
    gameWork.resumeGame = false;
    *gameWork.saveData = SaveData();
    // The result is not tested here: the record was reset and resumeGame cleared just above, so
    // the flag tested below tells whether this load found a game, not an earlier one.
    LoadSaveData(gameWork.saveData);
    gameWork.gameMode = gameWork.saveData->mode;
    if (!gameWork.resumeGame)
    {
        Fail("the save holds no game to resume");
        return;
    }
    m_bot.Release();
    // Keeps StepPlay from suspending the same game twice, and lets EndGame tell a game that ended
    // too early from one that resumed differently.
    m_resumed = true;
    m_phase = Phase::Resuming;
}

// Reached from Step once the front end is ready again, before any further play is stepped. A
// mismatch does not stop the run: the game plays on, and EndGame counts it as failed.
void Autoplay::CheckResumed()
{
    m_phase = Phase::Playing;
    const std::vector<std::string> differences = CompareResumeViews(m_saved, ReadResumeView());
    m_resumeMatched = differences.empty();
    if (m_resumeMatched)
    {
        DEBUG_LOG("Autoplay> game %d: resumed as saved (mode %d, controller state %d, score %d, misses %d, wave %d, "
                  "%d super fruit)",
                  m_game, m_saved.mode, m_saved.modeState, m_saved.score, m_saved.misses, m_saved.waveCount,
                  int(m_saved.superFruit.size()));
        return;
    }
    for (const std::string& difference : differences)
    {
        DEBUG_LOG("Autoplay> game %d: resumed unlike its save: %s", m_game, difference.c_str());
    }
}
} // namespace Pulpstrike
