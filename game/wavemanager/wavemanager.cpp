// The wave manager's instance, start-up, new game, frame update, fixed steps, speed meter and drawing.
#include "game/wavemanager/wavemanager.h"

#include "engine/debug/debugreport.h"
#include "engine/math/enginemath.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengemods.h"
#include "game/challengemode/modcollision.h"
#include "game/core/activepowers.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/hud/hud.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/wavemanager/globalprobabilityoverride.h"
#include "game/wavemanager/wavemanager_internal.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// Runs the life of the waves: loading the lists, starting a game, and turning frame time into
// fixed steps that wait, launch or move on to the next wave. A step counts down the delay before a
// wave, then runs its spawners. When nothing is pending any more, it counts down the wait after
// the wave and has the next one chosen. The game mode picks the list and the settings together.
// The lists own their waves, so the current-wave pointer must be cleared whenever they are freed.
Vellum::Math::Random* s_waveRandom = nullptr;
constexpr float kBlitzSpawnBase = 10.0f;
constexpr float kGameTimeRetryLimit = 10.5f;
// Degrees to the 65536-a-turn angle unit, truncated as the angle tables have it.
constexpr float kAngleUnitsPerDegree = 182.0f;
// The camera distance of a camera whose field of view gives no positive tangent.
constexpr float kFallbackCameraDistance = 800.0f;
} // namespace

Vellum::Math::Random& GetWaveRandom()
{
    // Before Init has set the pointer, the singleton's own generator is used, so this may be
    // called at any time during play.
    if (s_waveRandom == nullptr)
    {
        return WaveManager::GetInstance().GetRandomGenerator();
    }
    return *s_waveRandom;
}

WaveManager& WaveManager::GetInstance()
{
    static WaveManager s_manager;
    return s_manager;
}

WaveManager::WaveManager()
{
    std::fill(std::begin(m_typesToPickFrom), std::end(m_typesToPickFrom), -1);
}

WaveManager::~WaveManager()
{
    Shutdown();
    // Dropped only when it points into this object, since it would dangle once the generator is
    // gone.
    if (s_waveRandom == &m_random)
    {
        s_waveRandom = nullptr;
    }
}

int WaveManager::DrawBelow(int bound)
{
    // A bound of 0 or less gives 0 without drawing, so the random sequence does not advance. It
    // also keeps a negative bound from turning into a huge unsigned one: -1 would become
    // 4294967295.
    return bound <= 0 ? 0 : int(m_random.GetRandom(Vellum::u32(bound)));
}

int WaveManager::CurrentModeIndex() const
{
    // Every mode but 1 shares index 0, the classic waves and their settings.
    return gameWork.gameMode == 1 ? 1 : 0;
}

std::vector<WAVE_INFO*>& WaveManager::GetCurrentList()
{
    if (CurrentModeIndex() == 1)
    {
        return m_chapterWaves[std::clamp(m_chapter, 0, kChapterCount - 1)];
    }
    return m_classicWaves;
}

const std::vector<WAVE_INFO*>& WaveManager::GetList(int mode) const
{
    return mode == 1 ? m_chapterWaves[std::clamp(m_chapter, 0, kChapterCount - 1)] : m_classicWaves;
}

void WaveManager::SetChapter(int chapter)
{
    if (chapter < 0 || chapter >= kChapterCount)
    {
        DEBUG_LOG("WaveManager::SetChapter> chapter %d out of range, kept %d", chapter, m_chapter);
        return;
    }
    // Only the index changes. The current wave still points into the former chapter's list until
    // another one is chosen, as Reset does.
    m_chapter = chapter;
}

void WaveManager::Init()
{
    // LoadWaveList appends, so a second Init without this would double every list.
    Shutdown();
    s_waveRandom = &m_random;
    m_halted = false;
    m_forcedWave = nullptr;
    m_powerUpTimeFactor = 1.0f;
    m_globalWaveDt = 1.0f;
    m_timeMultiplier = 1.0f;
    m_blitzSpawnedThisGame = 0;
    m_blitzForceSpawnedCounter = 0;
    m_blitzSpawnTime = kBlitzSpawnBase + m_random.GetRandomFloat(10.0f);
    // Loading changes only what a file mentions, so values of an earlier Init would otherwise live
    // on.
    for (WaveListSettings& settings : m_settings)
    {
        settings = WaveListSettings();
    }
    m_currentWave = nullptr;
    LoadWaveList(kWaveListFiles[0], 0, m_classicWaves, m_settings[0]);
    for (int chapter = 0; chapter < kChapterCount; ++chapter)
    {
        m_chapter = chapter;
        // File 1 of the table is skipped, so chapters 0 to 2 read files 2 to 4. All three write to
        // the same settings, and where several files give a value the last one loaded holds.
        LoadWaveList(kWaveListFiles[2 + chapter], 1, m_chapterWaves[chapter], m_settings[1]);
    }
    m_chapter = 0;
    LoadOverrides("xml/globalprobabilities.xml");
}

void WaveManager::Shutdown()
{
    for (WAVE_INFO* wave : m_classicWaves)
    {
        DeleteWave(wave);
    }
    std::vector<WAVE_INFO*>().swap(m_classicWaves); // the memory too: the exit's leak check follows

    for (std::vector<WAVE_INFO*>& list : m_chapterWaves)
    {
        for (WAVE_INFO* wave : list)
        {
            DeleteWave(wave);
        }
        std::vector<WAVE_INFO*>().swap(list);
    }
    // Both pointers are cleared along with the waves. The lists end up empty too, so calling this
    // again, as Init and the destructor do, finds nothing left to free.
    m_currentWave = nullptr;
    m_forcedWave = nullptr;
    for (GlobalProbabilityOveride* o : m_overrides)
    {
        delete o;
    }
    std::vector<GlobalProbabilityOveride*>().swap(m_overrides);
}

void WaveManager::Reset(bool fullReset)
{
    ++m_resetCount;
    // Takes a new seed from the global generator before anything is drawn for this game, so the
    // draws below already belong to the new sequence.
    m_random.SetSeed(Vellum::Math::GetGlobalRandom().GetRandom(0));
    DEBUG_LOG("===============    NEW GAME    ===============\n");
    GetActivePowers().LoadTextures();
    m_wavesSinceReset = 1;
    m_stepAccumulator = 0.0f;
    m_blitzSpawnedThisGame = 0;
    m_blitzForceSpawnedCounter = 0;
    m_halted = false;
    m_blitzSpawnTime = kBlitzSpawnBase + m_random.GetRandomFloat(10.0f);
    // Mode 1 keeps its score across a reset.
    if (gameWork.gameMode != 1)
    {
        gameWork.score = 0;
    }
    m_waveCount = -1;
    m_wavesSpawned = 0;
    m_waveWait = 0.0f;
    m_waveDelay = 0.0f;
    m_speed = 0.0f;
    m_desiredSpeed = 0.0f;
    m_speedLossTime = 0.0f;
    m_nextComboBonus = 0.0f;
    m_blitzLevel = 0;
    m_pending = true;
    gameWork.fruitMissed = false;
    ResetFruitSliceState();
    gameWork.retryWindow = true;
    gameWork.gameTime = 0.0f;
    ResetCamera();
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->ResetAll();
    }
    KillUnlaunched();
    ResetWaveStats();
    m_lastChooseWave = 0;
    m_pickCount = 1;
    std::fill(std::begin(m_typesToPickFrom), std::end(m_typesToPickFrom), -1);
    m_currentWave = nullptr;
    // With an empty list the current wave stays null, which the code that reads it has to allow
    // for; Update then runs no steps.
    if (!GetCurrentList().empty())
    {
        ChooseNextWave(0);
    }
    DEBUG_LOG("Setting game_work.otherPlayerHasStartedGame = false in WaveManager::Reset()\n");
    gameWork.otherPlayerHasStartedGame = false;
    m_powerUpTimeFactor = 1.0f;
    m_globalWaveDt = m_settings[CurrentModeIndex()].globalDtStart;
    m_timeMultiplier = 1.0f;
    for (GlobalProbabilityOveride* o : m_overrides)
    {
        o->Reset();
    }
    if (fullReset)
    {
        ResetForNewGame();
    }
}

void WaveManager::ResetCamera()
{
    FruitCamera* camera = gameWork.camera;
    if (camera == nullptr)
    {
        return;
    }
    // The perspective takes its angle as half the vertical field, so at this distance the play field's
    // height fills the view.
    const auto angle = Vellum::u16(Vellum::u32(camera->GetFovY() * kAngleUnitsPerDegree));
    const float tangent = Vellum::TanIdx(angle);
    // Half the screen height divided by the tangent. For an angle of 45 degrees, 45 * 182 = 8190
    // units have a tangent of about 1, so the camera stands about half a screen height away. A
    // tangent of 0 or less would make the division meaningless and takes the fallback.
    const float distance = tangent > 0.0f ? GetScreenHeight() / 2.0f / tangent : kFallbackCameraDistance;
    camera->SetTarget(Vector3(0.0f, 0.0f, 0.0f));
    camera->SetPosition(Vector3(0.0f, 0.0f, distance));
    camera->SetUp(Vector3(0.0f, 1.0f, 0.0f));
}

void WaveManager::ResetForNewGame()
{
    SetGlobalWaveDt(1.0f);
    GetActivePowers().OnGameReset(true);
}

void WaveManager::SetGlobalWaveDt(float value)
{
    m_globalWaveDt = value;
    // Drops the part of a step saved from the last frame, so stepping starts afresh with the new
    // value.
    m_stepAccumulator = 0.0f;
}

void WaveManager::KillUnlaunched()
{
    KillUnlaunchedFruit(false);
    KillUnlaunchedBombs();
}

// Does nothing at all while there is no mode or the mode blocks spawning: game time, powers and
// the saved part of a step all stand still.
void WaveManager::Update(float dt)
{
    BaseModeControl* mode = GetModeControl();
    if (mode == nullptr || mode->IsSpawnBlocked())
    {
        return;
    }
    // Back to neutral before the powers are updated, so a change to one of these factors does not
    // carry over from the last frame.
    m_powerUpTimeFactor = 1.0f;
    m_bombSize = 1.0f;
    m_bombSpawning = 1.0f;
    m_fruitSpawning = 1.0f;
    m_criticalMultiplier = 1.0f;
    // Scales everything below, game time included. UpdateSpeed divides the factor out again where
    // it needs unscaled time.
    dt *= m_timeMultiplier;
    ActivePowers& powers = GetActivePowers();
    if (gameWork.menuTransition < 1.0f && !gameWork.paused)
    {
        powers.Update(dt);
        m_powerUpTimeFactor = powers.GetTimeScale();
    }
    else
    {
        powers.ResetFrame();
        m_powerUpTimeFactor = 1.0f;
    }
    // After the round only the speed meter goes on. It gets the whole frame's time here, since the
    // fixed steps that normally feed it are not reached.
    if (gameWork.roundOver && m_waveCount > 0)
    {
        UpdateSpeed(dt);
        return;
    }
    const WaveListSettings& settings = m_settings[CurrentModeIndex()];
    const float raised = m_globalWaveDt + settings.globalDtInc * dt;
    // Keeps the value between start and max while it grows. With start 1, max 1.5 and an increment
    // of 0.01, a value of 1.2 becomes 1.205 after half a second; anything at or below start is put
    // back to start.
    m_globalWaveDt = raised > settings.globalDtStart ? std::min(raised, settings.globalDtMax) : settings.globalDtStart;
    const float before = gameWork.gameTime;
    gameWork.gameTime += dt;
    // Comparing the time before and after makes this fire only on the frame that crosses the
    // limit, not on every later one.
    if (gameWork.gameTime > kGameTimeRetryLimit && before <= kGameTimeRetryLimit && gameWork.saveData != nullptr)
    {
        gameWork.saveData->RemoveStat(Vellum::HashStringNoCase("retries_in_a_row"));
    }
    if (gameWork.retryWindow && gameWork.gameTime > kRetryWindow && dt > 0.0f)
    {
        gameWork.retryWindow = false;
    }
    float t = m_stepAccumulator + dt;
    const bool hasWaves = !GetCurrentList().empty();
    // Spends the time in whole steps and saves the rest: 2.5 steps' worth runs two and carries
    // half a step over. Exactly one step's worth waits for the next frame. With no waves the time
    // is still used up, so no backlog of steps builds.
    while (t > kStepTime)
    {
        if (hasWaves)
        {
            Step(kStepTime, 0);
        }
        t -= kStepTime;
    }
    m_stepAccumulator = t;
    RefillChallengeStacks();
}

void WaveManager::Step(float dt, int player)
{
    // Cleared on every step and set again while something is still due; as long as it is set the
    // wave cannot end.
    m_spawningInProgress = false;
    if (m_halted || player != 0)
    {
        return;
    }
    UpdateSpeed(dt);
    if (m_waveDelay > 0.0f)
    {
        m_waveDelay -= dt;
        m_spawningInProgress = true;
        // The inner test holds only on the step in which the delay runs out, so with the windows
        // modifier active the playfield is cleared once, just before the spawners start on the
        // next step.
        if (ChallengeControl* challenge = ChallengeControl::GetCurrent();
            challenge != nullptr && m_waveDelay <= 0.0f &&
            ChallengeControl::GetMods().FindActiveModOfType(kModTypeWindows) != nullptr)
        {
            GetGameTaskCalls().ClearPlayfield(false, true);
            challenge->OnPlayfieldCleared();
        }
    }
    else
    {
        m_waveDelay = 0.0f;
        if (m_currentWave != nullptr)
        {
            RunSpawners(m_currentWave, dt, player);
        }
    }
    bool over = false;
    // IsWaitingForLaunched stands first and so is called on every step, which matters because it
    // can also clear m_pending.
    if (!IsWaitingForLaunched() && !m_spawningInProgress)
    {
        over = true;
        // The wait starts only when nothing is pending. The wave ends on the very step that brings
        // it to 0, or at once when there was no wait.
        if (m_currentWave != nullptr && m_waveWait > 0.0f)
        {
            m_waveWait -= dt;
            over = m_waveWait <= 0.0f;
        }
    }
    if (!over)
    {
        return;
    }
    static const Vellum::u32 s_freeze = Vellum::HashStringNoCase("freeze");
    // Once the round is over, a further wave is chosen only while the freeze power is running.
    if (gameWork.roundOver && GetActivePowers().IsPowerActive(s_freeze) == nullptr)
    {
        return;
    }
    if (m_currentWave != nullptr)
    {
        ++m_currentWave->timesCompleted;
    }
    if (BaseModeControl* mode = GetModeControl())
    {
        mode->OnNextWave();
    }
    ChallengeControl* challenge = ChallengeControl::GetCurrent();
    // The count starts at 1 for the wave that Reset chose. With a limit of 3, the ends of waves 1
    // and 2 each bring another (1 < 3, 2 < 3), and the end of wave 3 does not. Without a challenge
    // there is no limit.
    if (challenge == nullptr || m_wavesSinceReset < challenge->GetWaveLimit())
    {
        ChooseNextWave(player);
    }
    ++m_wavesSinceReset;
}

// Works as a latch: once the wait is found to be over, m_pending stays false and the entities are
// not counted again until it is set anew. A wave with waitForProcessing off skips the wait
// altogether, and having no wave counts as waitForEntities being on.
bool WaveManager::IsWaitingForLaunched()
{
    if (!m_pending)
    {
        return false;
    }
    const WAVE_INFO* wave = m_currentWave;
    if (wave != nullptr && !wave->waitForProcessing)
    {
        m_pending = false;
        return false;
    }
    bool waiting;
    if (wave == nullptr || wave->waitForEntities)
    {
        waiting = CountLiveEntities(kEntityTypeFruit, false) > 0 || CountLiveEntities(kEntityTypeBomb, false) > 0;
    }
    else
    {
        waiting = CountLiveEntities(kEntityTypeFruit, true) > 0 || CountLiveEntities(kEntityTypeBomb, true) > 0;
    }
    if (!waiting)
    {
        m_pending = false;
    }
    return waiting;
}

void WaveManager::UpdateSpeed(float dt)
{
    if (gameWork.menuTransition != 0.0f)
    {
        return;
    }
    // A wanted speed below 2.9 counts as none, so the meter sinks to 0.
    const float target = m_desiredSpeed < 2.9f ? 0.0f : m_desiredSpeed;
    // Update has already multiplied dt, so dividing here moves the meter by 5 per unscaled second.
    // With a multiplier of 2, a frame of 0.1 s arrives as 0.2 and gives 5 * 0.2 / 2 = 0.5. The min
    // and max below stop it from overshooting.
    const float step = 5.0f * dt / m_timeMultiplier;
    if (m_speed < target)
    {
        m_speed = std::min(target, m_speed + step);
    }
    else if (m_speed > target)
    {
        m_speed = std::max(target, m_speed - step);
    }
    if (m_speedLossTime > 0.0f && m_currentWave != nullptr && m_currentWave->speedLoss > 0.0f)
    {
        const float scale = std::min(GetDtScale(0) / m_timeMultiplier, 1.0f);
        // speedLoss is the time in seconds that a full value of 1 lasts at scale 1. With speedLoss
        // 4, a step of 0.02 s takes off 0.005, so 200 steps empty it. A wave whose speedLoss is 0
        // never drains it. Running empty ends the streak: speed, level and combo bonus go back to
        // 0 together.
        m_speedLossTime -= dt * scale / m_currentWave->speedLoss;
        if (m_speedLossTime <= 0.0f)
        {
            m_speedLossTime = 0.0f;
            m_speed = 0.0f;
            m_desiredSpeed = 0.0f;
            m_blitzLevel = 0;
            m_nextComboBonus = 0.0f;
            if (gameWork.saveData != nullptr)
            {
                gameWork.saveData->RemoveStat(Vellum::HashStringNoCase("blitz_bonus"));
            }
        }
    }
}

float WaveManager::GetDtScale(int player) const
{
    (void)player;
    const BaseModeControl* mode = GetModeControl();
    if (mode == nullptr)
    {
        return 1.0f;
    }
    if (mode->GetGameMode() == 1)
    {
        // Only mode 1 applies the wave's own dt on top of the mode's scale.
        return m_currentWave != nullptr ? mode->GetDtScale() * m_currentWave->dt : mode->GetDtScale();
    }
    return mode->GetDtScale();
}

float WaveManager::GetSpeedGauge(int player) const
{
    (void)player;
    // The gauge has six parts, one per level, and the bonus fills the next one as m_nextComboBonus
    // falls from 2.5 to 0. Level 2 with 1.0 left gives (2 + 0.6) / 6, about 0.43.
    const float bonus = std::clamp(1.0f - m_nextComboBonus / 2.5f, 0.0f, 1.0f);
    return std::min(1.0f, (float(m_blitzLevel) + bonus) / 6.0f);
}

void WaveManager::AddSpeedLossTime(float amount, int player)
{
    // Extends only a countdown that is still running; one that has reached 0 is not revived. The
    // cap of 1 is a full countdown.
    if (player == 0 && m_speedLossTime > 0.0f)
    {
        m_speedLossTime = std::min(1.0f, m_speedLossTime + amount);
    }
}

float WaveManager::GetCriticalChance(int player) const
{
    const WAVE_INFO* wave = GetCurrentWave(player);
    return (wave != nullptr ? wave->criticalChance : 1.0f) * m_criticalMultiplier;
}

bool WaveManager::IsCriticalBoosted(int player) const
{
    return float(GetFruitCriticalSettings().baseChance / 2) < GetCriticalChance(player);
}

void WaveManager::Draw(int player)
{
    if (player == 0)
    {
        GetActivePowers().Draw();
    }
    if (gameWork.showDebugText && gameWork.menuTransition >= 0.0f)
    {
        FormatDebugOverlay(m_debugText, sizeof(m_debugText), GetDtScale(player), GetWaveCount(player),
                           GetCurrentWave(player));
        DrawDebugOverlay(m_debugText);
    }
    // A challenge's walls show their collision shapes while the developer menu asks for them.
    if (gameWork.gameMode == 1 && ChallengeControl::GetCurrent() != nullptr)
    {
        // The cast relies on kModTypeCollision being the type of ModCollision objects alone.
        if (const auto* walls = static_cast<const ModCollision*>(
                ChallengeControl::GetMods().FindActiveModOfType(kModTypeCollision)))
        {
            walls->DebugDraw();
        }
    }
}

void WaveManager::IncreaseChance(float amount, int index)
{
    // An entry at 0 is switched off and cannot be raised here; SetChance has to give it a value
    // first. Growth stops at 1, while SetChance stores what it is given without a cap.
    if (index >= 0 && index < kChanceCount && m_chances[index] > 0.0f)
    {
        m_chances[index] = std::min(1.0f, m_chances[index] + amount);
    }
}

void WaveManager::SetChance(int index, float value)
{
    if (index >= 0 && index < kChanceCount)
    {
        m_chances[index] = value;
    }
}
} // namespace Pulpstrike
