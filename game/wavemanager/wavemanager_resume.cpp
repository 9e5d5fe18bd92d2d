// A game in progress: the wave state written into the save data on suspend, and the play field and wave
// state rebuilt from it at the next start. Records that do not fit the loaded wave list are dropped with a
// log line; everything that fits is restored.
#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/balloon.h"
#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/superfruitregistry.h"
#include "game/hud/hud.h"
#include "game/hud/hudcontrol.h"
#include "game/save/savedata.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
bool IsEligibleToSave(const WAVE_INFO& wave, int waveCount)
{
    return wave.from <= waveCount && (waveCount <= wave.until || wave.until == kWaveUntilForever);
}

// The same-kind slice streak and the dropped flag of the saved game; a streak of a type the fruit list does
// not have starts over.
void RestoreSliceTracking(const SaveData& save)
{
    const bool known = save.consecutiveType >= -1 && save.consecutiveType < MAX_FRUIT_TYPES;
    if (!known)
    {
        DEBUG_LOG("WaveManager::RestoreFromSave> the slice streak of fruit type %d starts over",
                  save.consecutiveType);
    }
    SetSameTypeStreak(known ? save.consecutiveType : -1,
                      known && save.consecutiveType >= 0 ? std::max(0, save.consecutiveCount) : 0);
    gameWork.fruitMissed = save.hasDropped;
}

// Gives entity the saved id when it is a free one, else a new id.
void RegisterSavedId(Entity* entity, Vellum::s32 savedId)
{
    const bool usable =
        savedId > 0 && savedId <= 0xFFFF && FindEntityById(0, Vellum::u16(savedId)) == nullptr;
    if (savedId != 0 && !usable)
    {
        DEBUG_LOG("WaveManager::RestoreFromSave> saved entity id %d is taken or out of range: a new one",
                  savedId);
    }
    RegisterEntityId(entity, 0, usable ? Vellum::u16(savedId) : 0);
}

// A bomb blast as it was: born at the saved point and grown through its update by its saved age.
bool RestoreBombBlast(ActorManager& actors, const EntityResumeRecord& state)
{
    Entity* blast = actors.CreateEntity(kEntityTypeBombBlast);
    if (blast == nullptr)
    {
        return false;
    }
    blast->m_position = state.pos;
    blast->Init(0, 0, 0);
    if (state.wait > 0.0f)
    {
        const float frameTime = gameWork.scaledFrameTime;
        gameWork.scaledFrameTime = state.wait;
        blast->Update(state.wait);
        gameWork.scaledFrameTime = frameTime;
    }
    return true;
}

// Re-creates one saved entity; false when no class takes its kind.
bool RestoreEntity(const EntityResumeRecord& state)
{
    ActorManager* actors = ActorManager::GetInstance();
    if (actors == nullptr)
    {
        return false;
    }
    if (state.kind == EntityResumeKind::BombBlast)
    {
        return RestoreBombBlast(*actors, state);
    }
    if (state.kind == EntityResumeKind::Fruit)
    {
        if (state.type < 0 || state.type >= MAX_FRUIT_TYPES)
        {
            DEBUG_LOG("WaveManager::RestoreFromSave> fruit of type %d dropped: %d fruit types", state.type,
                      MAX_FRUIT_TYPES);
            return false;
        }
        Fruit* fruit = static_cast<Fruit*>(actors->CreateEntity(kEntityTypeFruit));
        if (fruit == nullptr)
        {
            return false;
        }
        fruit->Init(0, EntityWord(state.type), 0);
        fruit->m_position = state.pos;
        fruit->m_velocity = state.vel;
        fruit->m_scale = state.scale;
        fruit->m_gravity = state.grav;
        fruit->m_bounces = std::max(state.hits, 0); // the keepy-uppy hits it has taken
        if (state.superFruit.has_value())
        {
            // A fruit whose set-up already made its control gets the saved values; otherwise a new control.
            HUDControl* control = SuperFruitRegistry::RestoreControl(fruit, *state.superFruit);
            if (control != nullptr && gameWork.hud != nullptr)
            {
                gameWork.hud->AddControl(control, false);
            }
            else
            {
                delete control;
            }
        }
        RegisterSavedId(fruit, state.id);
        if (state.wait > 0.0f)
        {
            fruit->Launch(state.wait);
        }
        return true;
    }
    Bomb* bomb = static_cast<Bomb*>(actors->CreateEntity(kEntityTypeBomb));
    if (bomb == nullptr)
    {
        return false;
    }
    bomb->Init(0, 0, 0);
    bomb->m_position = state.pos;
    bomb->m_velocity = state.vel;
    bomb->m_scale = state.scale;
    bomb->m_gravity = state.grav;
    RegisterSavedId(bomb, state.id);
    if (state.wait > 0.0f)
    {
        bomb->SetLaunchDelay(state.wait);
    }
    // A bomb saved as carried (state.hit) hung on a balloon, which a bomb gets only at its launch: it has no
    // delay left to hold, and the challenge's resume hangs it on a new balloon.
    return true;
}

// Whether a live balloon carries entity.
bool IsCarriedByBalloon(const ActorManager& actors, const Entity* entity)
{
    ActorManager::Iterator it;
    for (Entity* e = actors.GetFirst(kEntityTypeBalloon, it); e != nullptr;
         e = actors.GetNext(kEntityTypeBalloon, it))
    {
        const Balloon* balloon = static_cast<const Balloon*>(e);
        if (balloon->IsActive() && balloon->GetCarried() == entity)
        {
            return true;
        }
    }
    return false;
}

// The record of a fruit or bomb's motion and launch wait.
EntityResumeRecord MotionRecord(EntityResumeKind kind, const Entity& entity, const Vector3& gravity, int type,
                                float launchDelay)
{
    EntityResumeRecord record;
    record.kind = kind;
    record.pos = entity.m_position;
    record.vel = entity.m_velocity;
    record.grav = gravity;
    record.scale = entity.m_scale;
    record.type = type;
    record.id = entity.m_id;
    record.wait = std::max(launchDelay, 0.0f);
    return record;
}

// The play field in flight for the save: every whole fruit (a super fruit with its control's values), every
// bomb that has not gone off, every bomb blast. Menu fruit and dead entities are left out.
void CollectEntities(SaveData* saveData)
{
    saveData->entities.clear();
    ActorManager* actors = ActorManager::GetInstance();
    if (actors == nullptr)
    {
        return;
    }
    ActorManager::Iterator it;
    for (Entity* entity = actors->GetFirst(kEntityTypeFruit, it); entity != nullptr;
         entity = actors->GetNext(kEntityTypeFruit, it))
    {
        Fruit* fruit = static_cast<Fruit*>(entity);
        if ((fruit->m_flags & Entity::FLAG_DEAD) != 0 || fruit->m_isMenuFruit)
        {
            continue;
        }
        // A plain fruit already cut is on its way into halves; a super fruit with a control stays the show's
        // anchor through its hits (the chest's even once its loose model stands in for it).
        const SuperFruitControl* control = SuperFruitRegistry::Find(fruit);
        if (control == nullptr && (fruit->IsPiece() || fruit->IsSliced()))
        {
            continue;
        }
        EntityResumeRecord record =
            MotionRecord(EntityResumeKind::Fruit, *fruit, fruit->m_gravity, fruit->GetFruitType(), fruit->m_launchDelay);
        record.hits = fruit->m_bounces;
        if (control != nullptr)
        {
            record.superFruit = SuperFruitRegistry::SavedStateOf(control);
        }
        saveData->entities.push_back(record);
    }
    for (Entity* entity = actors->GetFirst(kEntityTypeBomb, it); entity != nullptr;
         entity = actors->GetNext(kEntityTypeBomb, it))
    {
        const Bomb* bomb = static_cast<const Bomb*>(entity);
        if ((bomb->m_flags & Entity::FLAG_DEAD) != 0 || bomb->IsExploded())
        {
            continue;
        }
        EntityResumeRecord record = MotionRecord(EntityResumeKind::Bomb, *bomb, bomb->m_gravity,
                                                 MAX_FRUIT_TYPES, bomb->m_launchDelay);
        record.hit = IsCarriedByBalloon(*actors, bomb);
        saveData->entities.push_back(record);
    }
    for (Entity* entity = actors->GetFirst(kEntityTypeBombBlast, it); entity != nullptr;
         entity = actors->GetNext(kEntityTypeBombBlast, it))
    {
        if ((entity->m_flags & Entity::FLAG_DEAD) == 0)
        {
            // A blast keeps its age: the restore grows it back to its size.
            EntityResumeRecord record;
            record.kind = EntityResumeKind::BombBlast;
            record.pos = entity->m_position;
            record.type = -1;
            record.wait = static_cast<const BombBlast*>(entity)->GetAge();
            saveData->entities.push_back(record);
        }
    }
}
} // namespace

bool WaveManager::SaveWaveState(SaveData* saveData)
{
    DEBUG_ASSERT_MSG(saveData != nullptr, "saveData");
    if (saveData == nullptr)
    {
        return false;
    }
    SaveData::WaveInfo& info = saveData->wave_info;
    saveData->speedLossTime = 0.0f;
    saveData->desiredSpeed = 0.0f;
    saveData->nextComboBonus = 0.0f;
    info.blitzSpawnedThisGame = m_blitzSpawnedThisGame;
    info.blitzForceSpawnedCounter = m_blitzForceSpawnedCounter;
    info.blitzSpawnTime = m_blitzSpawnTime;
    info.numberOfWavesSinceReset = m_wavesSinceReset;
    info.waves.clear();
    CollectEntities(saveData);
    const std::vector<WAVE_INFO*>& list = GetCurrentList();
    if ((gameWork.roundOver && m_waveCount >= 0) || list.empty())
    {
        return false;
    }
    info.globalWaveDt = m_globalWaveDt;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const WAVE_INFO* wave = list[i];
        if (!IsEligibleToSave(*wave, m_waveCount))
        {
            continue;
        }
        WaveResumeRecord record;
        record.index = int(i);
        record.inc = wave->repeatLevel;
        if (wave == m_currentWave)
        {
            for (const SPAWNER_INFO& spawner : wave->spawners)
            {
                record.spawners.push_back(SpawnerResumeRecord{spawner.timer, spawner.remaining});
            }
        }
        info.waves.push_back(record);
    }
    info.waveCount = m_waveCount;
    info.numberOfWavesSpawned = m_wavesSpawned;
    info.waveDelay = m_waveDelay;
    info.waveWait = m_waveWait;
    saveData->speedLossTime = m_speedLossTime;
    saveData->nextComboBonus = m_nextComboBonus;
    saveData->desiredSpeed = m_desiredSpeed;
    saveData->typesToPickFrom.Clear();
    saveData->typesToPickFrom.count = Vellum::u32(m_pickCount);
    for (int i = 0; i < kPickCount; ++i)
    {
        saveData->typesToPickFrom.values[i] = m_typesToPickFrom[i];
    }
    return true;
}

void WaveManager::RestoreFromSave()
{
    SaveData* save = gameWork.saveData;
    if (save == nullptr)
    {
        DEBUG_LOG("WaveManager::RestoreFromSave> no save data");
        return;
    }
    gameWork.score = save->score;
    RestoreSliceTracking(*save);
    m_lastChooseWave = 0;
    m_pickCount = 1;
    std::fill(std::begin(m_typesToPickFrom), std::end(m_typesToPickFrom), -1);
    int rebuilt = 0;
    for (const EntityResumeRecord& state : save->entities)
    {
        rebuilt += RestoreEntity(state) ? 1 : 0;
    }
    if (ActorManager* actors = ActorManager::GetInstance())
    {
        actors->PostLoadAll();
    }
    const bool gameOverStarted = save->go_bombHitTime > 0.0f || save->go_state >= 0;
    if (gameWork.gameMode == 0 && gameOverStarted)
    {
        // The game-over sequence goes on from the game task's own resume of the mode; no wave runs.
        DEBUG_LOG("WaveManager::RestoreFromSave> saved during game over: no wave state restored");
    }
    else
    {
        RestoreWaveState(*save, rebuilt);
    }
    if (gameWork.camera != nullptr)
    {
        gameWork.camera->SetShakeTimes(save->shake_time, save->shake_max_time);
    }
    save->entities.clear();
}

void WaveManager::RestoreWaveState(SaveData& save, int rebuilt)
{
    SaveData::WaveInfo& info = save.wave_info;
    const int missLimit = gameWork.gameMode == 1 ? 4 : 3;
    if ((rebuilt == 0 && info.waves.empty()) || save.misses >= missLimit)
    {
        return;
    }
    const int savedPicks = int(save.typesToPickFrom.count);
    if (savedPicks > kPickCount)
    {
        DEBUG_LOG("WaveManager::RestoreFromSave> %d picks saved, %d kept", savedPicks, kPickCount);
    }
    std::vector<WAVE_INFO*>& list = GetCurrentList();
    int picks = 0;
    for (int i = 0; i < std::min(savedPicks, kPickCount); ++i)
    {
        const int type = save.typesToPickFrom.values[i];
        if (type < -1 || type >= MAX_FRUIT_TYPES)
        {
            DEBUG_LOG("WaveManager::RestoreFromSave> pick type %d dropped", type);
            continue;
        }
        m_typesToPickFrom[picks++] = type;
    }
    m_pickCount = std::max(1, picks);
    m_pending = true;
    m_waveCount = std::max(-1, info.waveCount);
    m_wavesSpawned = std::max(0, info.numberOfWavesSpawned);
    m_waveDelay = std::max(0.0f, info.waveDelay);
    m_waveWait = std::max(0.0f, info.waveWait);
    m_globalWaveDt = info.globalWaveDt;
    m_blitzSpawnedThisGame = Vellum::u8(info.blitzSpawnedThisGame != 0);
    m_blitzForceSpawnedCounter = Vellum::u8(std::clamp(info.blitzForceSpawnedCounter, 0, 2));
    m_blitzSpawnTime = info.blitzSpawnTime;
    m_wavesSinceReset = std::max(1, info.numberOfWavesSinceReset);
    m_speedLossTime = std::clamp(save.speedLossTime, 0.0f, 1.0f);
    m_nextComboBonus = save.nextComboBonus;
    m_blitzLevel = save.GetStat("blitz_bonus");
    m_desiredSpeed = save.desiredSpeed;
    m_speed = m_desiredSpeed;
    ResetWaveStats();
    for (const WaveResumeRecord& record : info.waves)
    {
        if (record.index < 0 || record.index >= int(list.size()))
        {
            DEBUG_LOG("WaveManager::RestoreFromSave> saved wave %d dropped: the list holds %d", record.index,
                      int(list.size()));
            continue;
        }
        WAVE_INFO* wave = list[size_t(record.index)];
        wave->repeatLevel = record.inc;
        if (record.spawners.empty())
        {
            continue;
        }
        m_currentWave = wave;
        if (record.spawners.size() > wave->spawners.size())
        {
            DEBUG_LOG("WaveManager::RestoreFromSave> wave %s: %d spawner states saved, %d spawners", wave->name,
                      int(record.spawners.size()), wave->GetSpawnerCount());
        }
        for (size_t s = 0; s < wave->spawners.size(); ++s)
        {
            SPAWNER_INFO& spawner = wave->spawners[s];
            ResetSpawner(&spawner, wave->repeatLevel);
            if (s < record.spawners.size())
            {
                spawner.remaining = std::max(0, record.spawners[s].toSpawn);
                spawner.initialCount = spawner.remaining;
                spawner.timer = record.spawners[s].delay;
            }
            spawner.replacedBy = -1;
        }
    }
}
} // namespace Pulpstrike
