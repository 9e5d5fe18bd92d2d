// The save file's writer: the record as one "save_file" element, in the file's order.
#include "game/core/activepowers.h"
#include "game/save/savefile.h"
#include "game/save/savefile_internal.h"
#include "game/save/savexml.h"
#include "game/save/superfruitstate.h"
#include "game/utils/gamemodemask.h"

#include <tinyxml.h>

#include <string>

namespace Pulpstrike
{
namespace
{
// Builds the XML tree of a save from the record; storing it is left to the caller.
// BuildSaveDocument lays down the root and then calls one function for each part, which hangs its
// elements below the parent it is given. The part for a game in play is added only when there is
// one, while scores, statistics, unlocks and counts are always handled. Names, nesting and order
// have to match what SaveReader expects, and the position of "state" before "powers" matters to
// it.
void Write(TiXmlElement* element, const std::vector<SaveField>& fields)
{
    WriteSaveFields(element, fields.data(), Vellum::u32(fields.size()));
}

// LinkEndChild hands the element to the parent, which deletes it with the tree. The returned
// pointer is only for filling it in: it must not be deleted and is valid as long as the tree.
TiXmlElement* AddChild(TiXmlNode* parent, const char* name)
{
    TiXmlElement* element = new TiXmlElement(name);
    parent->LinkEndChild(element);
    return element;
}

// The suffix brings its own underscore, if it has one: "highscore" is joined directly, "_unposted"
// and "_dolg" are not. ReadRoot builds its keys in the same way.
std::string ModeKey(int mode, const char* suffix)
{
    return std::string(ModeName(mode)) + suffix;
}

void WriteRootAttributes(SaveData& save, TiXmlElement* root)
{
    root->SetAttribute("version", GetProgramVersionText());
    SetIntAttribute(root, "highscore", save.highscore);
    for (int mode = 0; mode < kSaveModeCount; ++mode)
    {
        SetIntAttribute(root, ModeKey(mode, "highscore").c_str(), save.highScore[mode]);
        // Nothing to post means no attribute, and the reader then leaves its value as it was.
        if (save.unposted[mode] > 0)
        {
            SetIntAttribute(root, ModeKey(mode, "_unposted").c_str(), save.unposted[mode]);
        }
        SetIntAttribute(root, ModeKey(mode, "_dolg").c_str(), save.dolg[mode]);
    }
    SetIntAttribute(root, "critical_chance", save.critical_chance);
    SetBoolAttribute(root, "rated", save.rated);
    SetBoolAttribute(root, "p2pCancelled", save.p2pCancelled);
}

// Called once for each map, with the results side by side under the root; the "u" mark is what
// tells them apart on reading. The map key is not written, as the reader makes it again from the
// name.
void WriteStatistics(const SaveData::StatMap& stats, bool lifetime, TiXmlElement* root)
{
    for (const auto& [id, total] : stats)
    {
        (void)id;
        // The reader keeps only positive totals: one of 0 or below would not come back, and a file read and
        // written again would differ from the one that was read.
        if (total.value <= 0)
        {
            continue;
        }
        TiXmlElement* element = AddChild(root, "total");
        if (lifetime)
        {
            element->SetAttribute("u", "true");
        }
        element->SetAttribute("type", total.name);
        SetIntAttribute(element, "score", total.value);
    }
}

// The list element is added even when the map is empty. Keys are left out here too, since
// ReadUnlocks hashes the names again.
void WriteUnlocks(const SaveData::UnlockMap& unlocks, const char* name, bool withTime, TiXmlElement* root)
{
    TiXmlElement* list = AddChild(root, name);
    for (const auto& [id, item] : unlocks)
    {
        (void)id;
        TiXmlElement* ach = AddChild(list, "ach");
        ach->SetAttribute("name", item.name);
        if (withTime)
        {
            SetFloatAttribute(ach, "time", item.time);
        }
    }
}

// These records outlast a single challenge, so they are written whether or not one is in play,
// unlike those of WriteChallengeResume. The numeric map key goes into "name" as unsigned.
void WriteChallengePersistent(const ChallengeSaveData& data, TiXmlElement* root)
{
    TiXmlElement* element = AddChild(root, "challengeDataPersistent");
    for (const auto& [key, info] : data.groups)
    {
        TiXmlElement* group = AddChild(element, "grp");
        SetUnsignedAttribute(group, "name", key);
        SetIntAttribute(group, "chance", info.chance);
        SetIntAttribute(group, "death", info.death);
    }
    for (const auto& [key, info] : data.challenges)
    {
        TiXmlElement* challenge = AddChild(element, "chl");
        SetUnsignedAttribute(challenge, "name", key);
        SetIntAttribute(challenge, "chance", info.chance);
        SetIntAttribute(challenge, "death", info.death);
        SetIntAttribute(challenge, "plays", info.plays);
    }
}

void WriteChallengeResume(ChallengeSaveData& data, TiXmlElement* root)
{
    TiXmlElement* element = AddChild(root, "challengeData");
    Write(element, ChallengeDataFields(data));
    for (const ChallengeSaveData::TierInfo& tier : data.tiers)
    {
        TiXmlElement* challenge = AddChild(element, "challenge");
        challenge->SetAttribute("name", tier.name);
        SetIntAttribute(challenge, "index", tier.index);
        SetIntAttribute(challenge, "challengeIndex", tier.challengeIndex);
        SetIntAttribute(challenge, "result", tier.result);
    }
}

void WriteWaveInfo(SaveData::WaveInfo& info, TiXmlElement* state)
{
    TiXmlElement* element = AddChild(state, "wave_info");
    Write(element, WaveInfoFields(info));
    // A beanTime below 0 leaves out the positions and the visible flag together.
    if (info.beanTime >= 0.0f)
    {
        Write(element, BeanPositionFields(info));
        SetBoolAttribute(element, "beanVisible", info.beanVisible);
    }
    for (const WaveResumeRecord& wave : info.waves)
    {
        TiXmlElement* waveElement = AddChild(element, "wave");
        // inc is stored as a whole number, and the cast cuts off the fraction. The added 0.01
        // makes up for float error: 2.9999 becomes 3.0099 and is stored as 3, where the plain cast
        // would give 2.
        SetIntAttribute(waveElement, "inc", Vellum::s32(wave.inc + 0.01f));
        SetIntAttribute(waveElement, "index", wave.index);
        for (const SpawnerResumeRecord& spawner : wave.spawners)
        {
            TiXmlElement* spawnerElement = AddChild(waveElement, "spawner");
            SetFloatAttribute(spawnerElement, "delay", spawner.delay);
            SetIntAttribute(spawnerElement, "toSpawn", spawner.toSpawn);
        }
    }
}

// The kind is not written by name. The reader recognises it by type -1 for a blast and by the
// presence of "hit" for a bomb, so "hit" must never be added to a fruit.
void WriteEntity(const EntityResumeRecord& entity, TiXmlElement* state)
{
    TiXmlElement* element = AddChild(state, "ent");
    if (entity.kind == EntityResumeKind::BombBlast)
    {
        SetVectorAttribute(element, "pos", entity.pos);
        SetFloatAttribute(element, "wait", entity.wait);
        element->SetAttribute("type", "-1");
        return;
    }
    SetVectorAttribute(element, "pos", entity.pos);
    SetVectorAttribute(element, "vel", entity.vel);
    SetVectorAttribute(element, "grav", entity.grav);
    SetVectorAttribute(element, "scale", entity.scale);
    SetIntAttribute(element, "type", entity.type);
    if (entity.kind == EntityResumeKind::Bomb)
    {
        // Written even when false, because its presence marks the bomb.
        SetBoolAttribute(element, "hit", entity.hit);
        element->SetAttribute("hits", "0");
        SetIntAttribute(element, "id", entity.id);
        SetFloatAttribute(element, "wait", entity.wait);
        return;
    }
    SetFloatAttribute(element, "wait", entity.wait);
    SetFloatAttribute(element, "sliceWait", entity.sliceWait);
    // A negative count survives the unsigned form, as ReadEntity casts it back.
    SetUnsignedAttribute(element, "hits", Vellum::u32(entity.hits));
    SetIntAttribute(element, "id", entity.id);
    if (entity.superFruit.has_value())
    {
        WriteSuperFruitState(element, *entity.superFruit);
    }
}

void WriteState(SaveData& save, TiXmlElement* root)
{
    TiXmlElement* state = AddChild(root, "state");
    Write(state, StateHeadFields(save));
    // A mode outside 0 to 2 is written as mode 2, so that ModeName gets an index in range: 5 and
    // -1 both become 2. The reader resumes nothing above mode 1.
    state->SetAttribute("mode", ModeName(save.mode >= 0 && save.mode <= 2 ? save.mode : 2));
    Write(state, StateMiddleFields(save));
    SetIntListAttribute(state, "typesToPickFrom", save.typesToPickFrom.values, save.typesToPickFrom.count);
    SetIntListAttribute(state, "best_combo", save.best_combo.values, save.best_combo.count);
    Write(state, StateGameOverFields(save));
    if (save.desiredSpeed > 0.0f)
    {
        Write(state, StateSpeedFields(save));
    }
    Write(state, StateShakeFields(save));

    // Waves and entities are children of "state", so a reader that refuses the state skips them
    // with it.
    WriteWaveInfo(save.wave_info, state);
    for (const EntityResumeRecord& entity : save.entities)
    {
        WriteEntity(entity, state);
    }
}
} // namespace

// Adds to the document without clearing it, so the caller should pass an empty one. The record is
// not const because the attribute tables bind to its fields for reading as well.
void BuildSaveDocument(SaveData& save, TiXmlDocument& document)
{
    TiXmlElement* root = AddChild(&document, "save_file");
    WriteRootAttributes(save, root);
    WriteStatistics(save.gameStats, false, root);
    WriteStatistics(save.lifetimeStats, true, root);
    WriteUnlocks(save.que, "que", true, root);
    WriteUnlocks(save.unlocked, "unlocked", false, root);
    Write(AddChild(root, "gameStateData"), GameStateDataFields(save.gameStateData));
    WriteChallengePersistent(save.challengeData, root);

    // A bomb hit still being timed counts as a game in play, even with hasGameState false.
    if (save.hasGameState || save.go_bombHitTime > 0.0f)
    {
        if (save.challengeData.hasData)
        {
            WriteChallengeResume(save.challengeData, root);
        }
        WriteState(save, root);
    }

    for (int mode = 0; mode < kSaveModeCount; ++mode)
    {
        TiXmlElement* counts = AddChild(root, ("wave_counts_" + std::string(ModeName(mode))).c_str());
        for (const auto& [index, games] : save.waveCounts[mode])
        {
            TiXmlElement* count = AddChild(counts, "game_count");
            SetIntAttribute(count, "waveIdx", index);
            SetIntAttribute(count, "games", games);
        }
    }
    // Comes after "state" because the reader needs the saved mode before it can decide whether to
    // load the powers.
    GetActivePowers().SaveActivePowers(AddChild(root, "powers"));
}
} // namespace Pulpstrike
