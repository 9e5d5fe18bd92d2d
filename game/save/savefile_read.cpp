// The save file's reader: one handler per element name, walking the document in order.
#include "engine/types/stringhash.h"
#include "game/core/activepowers.h"
#include "game/core/gamework.h"
#include "game/save/savefile.h"
#include "game/save/savefile_internal.h"
#include "game/save/savexml.h"
#include "game/save/superfruitstate.h"
#include "game/utils/gamemodemask.h"

#include <tinyxml.h>

#include <cstring>
#include <string>

namespace Pulpstrike
{
namespace
{
// Turns a parsed save document into a SaveData record and, for a game that can go on, into running
// game state. Walk goes depth-first and hands an element it knows to one handler, whose return
// value says whether Walk also visits the children. The handlers share m_save, so document order
// counts: the root gives the version code and "state" the mode, and MayResume tests both before
// waves, entities and powers are taken. A number missing from the file mostly leaves the earlier
// value in place, which then serves as the default.
void Read(const TiXmlElement* element, const std::vector<SaveField>& fields)
{
    ReadSaveFields(element, fields.data(), Vellum::u32(fields.size()));
}

bool IsNamed(const TiXmlElement* element, const char* name)
{
    return std::strcmp(element->Value(), name) == 0;
}

bool HasText(const char* text)
{
    return text != nullptr && *text != 0;
}

// Statistics that are lifetime ones even without the lifetime mark.
bool IsLifetimeName(const char* type)
{
    // The comparison respects case, while ReadTotal makes its key with HashStringNoCase: "Bomb"
    // without the lifetime mark is not matched here.
    static const char* const s_names[] = {"all", "games", "totalscore", "sessions", "bomb", "coming_soon",
                                          "unrated_games"};
    for (const char* name : s_names)
    {
        if (std::strcmp(type, name) == 0)
        {
            return true;
        }
    }
    return false;
}

// Keeps at most N values. A missing or empty attribute gives count 0 and leaves the old numbers in
// the array, so count alone tells what is valid.
template <Vellum::u32 N> void ReadList(const TiXmlElement* element, const char* name, SaveIntList<N>& list)
{
    list.count = ParseIntList(element->Attribute(name), list.values, N, name);
}
} // namespace

// Nodes that are not elements, such as the document itself, have no handler but their children are
// still visited, so a walk may start at the document. Elements of unknown name are passed through
// the same way.
void SaveReader::Walk(const TiXmlNode* node)
{
    if (node == nullptr)
    {
        return;
    }
    bool visitChildren = true;
    if (const TiXmlElement* element = node->ToElement())
    {
        const std::string name = element->ValueStr();
        if (name == "save_file")
        {
            visitChildren = ReadRoot(element);
        }
        else if (name == "que" || name == "unlocked")
        {
            visitChildren = ReadUnlocks(element, name == "que");
        }
        else if (name == "challengeData")
        {
            visitChildren = ReadChallengeData(element);
        }
        else if (name == "challengeDataPersistent")
        {
            visitChildren = ReadChallengePersistent(element);
        }
        else if (name == "gameStateData")
        {
            visitChildren = ReadGameStateData(element);
        }
        else if (name == "total")
        {
            visitChildren = ReadTotal(element);
        }
        else if (name == "state")
        {
            visitChildren = ReadState(element);
        }
        else if (name == "wave_info")
        {
            visitChildren = ReadWaveInfo(element);
        }
        else if (name == "ent")
        {
            visitChildren = ReadEntity(element);
        }
        else if (name == "powers")
        {
            visitChildren = ReadPowers(element);
        }
        else
        {
            for (int mode = 0; mode < kSaveModeCount; ++mode)
            {
                if (name == std::string("wave_counts_") + ModeName(mode))
                {
                    visitChildren = ReadWaveCounts(element, mode);
                }
            }
        }
    }
    // A handler returns false when it has read the children itself or when they must not be read:
    // after a refused "state", this keeps its wave_info and ent children out of the record.
    if (!visitChildren)
    {
        return;
    }
    for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling())
    {
        Walk(child);
    }
}

// The saved version must equal the running one exactly, so a file from a newer program is refused
// just like one from an older. The answer is meaningful only after ReadRoot has set versionCode
// and ReadState has set mode.
bool SaveReader::MayResume() const
{
    return m_save->mode <= 1 && m_save->versionCode == m_programVersion;
}

bool SaveReader::ReadRoot(const TiXmlElement* element)
{
    SaveData& save = *m_save;
    save.versionCode = ParseVersionCode(element->Attribute("version"));
    ReadIntAttribute(element, "highscore", save.highscore);
    ReadIntAttribute(element, "critical_chance", save.critical_chance);
    save.rated = ReadBoolAttribute(element, "rated");
    save.p2pCancelled = ReadBoolAttribute(element, "p2pCancelled");
    // Seeds mode 0 before the loop, for a file without the prefixed attribute. With
    // highscore="500" alone, highScore[0] ends at 500; with a prefixed 700 as well, the loop
    // replaces it by 700.
    save.highScore[0] = save.highscore;
    for (int mode = 0; mode < kSaveModeCount; ++mode)
    {
        const std::string prefix = ModeName(mode);
        ReadIntAttribute(element, (prefix + "highscore").c_str(), save.highScore[mode]);
        ReadIntAttribute(element, (prefix + "_unposted").c_str(), save.unposted[mode]);
        ReadIntAttribute(element, (prefix + "_dolg").c_str(), save.dolg[mode]);
    }
    return true;
}

bool SaveReader::ReadUnlocks(const TiXmlElement* element, bool queue)
{
    SaveData::UnlockMap& unlocks = queue ? m_save->que : m_save->unlocked;
    for (const TiXmlElement* ach = element->FirstChildElement("ach"); ach != nullptr;
         ach = ach->NextSiblingElement("ach"))
    {
        const char* name = ach->Attribute("name");
        // An overlong name is skipped, not cut: the key is the hash of the full name, and a cut
        // one would hash differently after the next write and read.
        if (!HasText(name) || !FitsNameField(name, sizeof(AchievementItem::name), "unlock name"))
        {
            continue;
        }
        AchievementItem item;
        CopyBoundedName(item.name, sizeof(item.name), name, "unlock name");
        // The writer gives times only to "que"; for "unlocked" this normally finds nothing and
        // item.time keeps its initial value.
        ReadFloatAttribute(ach, "time", item.time);
        unlocks[Vellum::HashStringNoCase(name)] = item;
    }
    return true;
}

bool SaveReader::ReadChallengeData(const TiXmlElement* element)
{
    ChallengeSaveData& data = m_save->challengeData;
    // The element is written only for a challenge in play: it is one again, and is written again.
    data.hasData = true;
    Read(element, ChallengeDataFields(data));
    for (const TiXmlElement* challenge = element->FirstChildElement("challenge"); challenge != nullptr;
         challenge = challenge->NextSiblingElement("challenge"))
    {
        ChallengeSaveData::TierInfo tier;
        // Here an overlong name is cut instead of the entry being skipped, so the tier keeps its
        // place in the list.
        CopyBoundedName(tier.name, sizeof(tier.name), challenge->Attribute("name"), "challenge tier name");
        ReadIntAttribute(challenge, "index", tier.index);
        ReadIntAttribute(challenge, "challengeIndex", tier.challengeIndex);
        ReadIntAttribute(challenge, "result", tier.result);
        data.tiers.push_back(tier);
    }
    return true;
}

// Groups and challenges go to separate maps, so one key can stand in both. A group's "plays" is
// not read and keeps its initial value. A repeated key replaces the earlier entry.
bool SaveReader::ReadChallengePersistent(const TiXmlElement* element)
{
    ChallengeSaveData& data = m_save->challengeData;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const bool group = IsNamed(child, "grp");
        if (!group && !IsNamed(child, "chl"))
        {
            continue;
        }
        Vellum::u32 key = 0;
        ReadUnsignedAttribute(child, "name", key);
        ChallengeSaveData::SelectionInfo info;
        ReadIntAttribute(child, "chance", info.chance);
        ReadIntAttribute(child, "death", info.death);
        if (!group)
        {
            ReadIntAttribute(child, "plays", info.plays);
        }
        (group ? data.groups : data.challenges)[key] = info;
    }
    return true;
}

bool SaveReader::ReadGameStateData(const TiXmlElement* element)
{
    Read(element, GameStateDataFields(m_save->gameStateData));
    return true;
}

// A total without a type, or of 0 or below, is dropped. The lifetime flag comes from the mark or
// the name: type="games" gets it even without u="true".
bool SaveReader::ReadTotal(const TiXmlElement* element)
{
    Vellum::s32 score = 0;
    ReadIntAttribute(element, "score", score);
    const char* type = element->Attribute("type");
    if (HasText(type) && score > 0)
    {
        const bool lifetime = ReadBoolAttribute(element, "u") || IsLifetimeName(type);
        m_save->AddStat(type, Vellum::HashStringNoCase(type), score, lifetime, false);
    }
    return true;
}

bool SaveReader::ReadState(const TiXmlElement* element)
{
    SaveData& save = *m_save;
    gameWork.resumeGame = true;
    gameWork.resumedFromSave = true;
    save.hasGameState = true;
    // The entities arrive after this handler returns, one by one through ReadEntity; clearing here
    // keeps those of an earlier read from mixing with them.
    save.entities.clear();
    const char* mode = element->Attribute("mode");
    // The mode has to be set before MayResume is asked, since it is one of the two conditions.
    // Without the attribute, the record's earlier mode decides.
    if (HasText(mode))
    {
        save.mode = ModeFromName(Vellum::HashStringNoCase(mode));
    }
    if (!MayResume())
    {
        gameWork.resumeGame = false;
        save.hasGameState = false;
        return false;
    }
    Read(element, StateHeadFields(save));
    // This run also binds gameWork.gameTime, so reading it changes the running game and not just
    // the record.
    Read(element, StateMiddleFields(save));
    ReadList(element, "typesToPickFrom", save.typesToPickFrom);
    ReadList(element, "best_combo", save.best_combo);
    Read(element, StateGameOverFields(save));
    Read(element, StateSpeedFields(save));
    Read(element, StateShakeFields(save));
    return true;
}

bool SaveReader::ReadWaveInfo(const TiXmlElement* element)
{
    if (!MayResume())
    {
        return false;
    }
    SaveData::WaveInfo& info = m_save->wave_info;
    Read(element, WaveInfoFields(info));
    Read(element, BeanPositionFields(info));
    const char* visible = element->Attribute("beanVisible");
    // Visible unless the text is exactly "false", so a missing attribute means true, unlike in
    // ReadBoolAttribute. The writer leaves it out whenever beanTime is below 0.
    info.beanVisible = visible == nullptr || std::strcmp(visible, "false") != 0;
    info.waves.clear();
    for (const TiXmlElement* waveElement = element->FirstChildElement("wave"); waveElement != nullptr;
         waveElement = waveElement->NextSiblingElement("wave"))
    {
        WaveResumeRecord wave;
        ReadFloatAttribute(waveElement, "inc", wave.inc);
        ReadIntAttribute(waveElement, "index", wave.index);
        for (const TiXmlElement* spawnerElement = waveElement->FirstChildElement("spawner");
             spawnerElement != nullptr; spawnerElement = spawnerElement->NextSiblingElement("spawner"))
        {
            SpawnerResumeRecord spawner;
            ReadFloatAttribute(spawnerElement, "delay", spawner.delay);
            ReadIntAttribute(spawnerElement, "toSpawn", spawner.toSpawn);
            wave.spawners.push_back(spawner);
        }
        info.waves.push_back(wave);
    }
    return false;
}

bool SaveReader::ReadEntity(const TiXmlElement* element)
{
    if (!MayResume())
    {
        return false;
    }
    EntityResumeRecord entity;
    entity.pos = ReadVectorAttribute(element, "pos");
    entity.vel = ReadVectorAttribute(element, "vel");
    entity.grav = ReadVectorAttribute(element, "grav");
    entity.scale = ReadVectorAttribute(element, "scale");
    ReadFloatAttribute(element, "wait", entity.wait);
    entity.hit = ReadBoolAttribute(element, "hit");
    // The writer stores the count as unsigned: -1 becomes 4294967295 and the cast brings back -1,
    // where ReadIntAttribute would clamp it to 2147483647.
    Vellum::u32 hits = 0;
    ReadUnsignedAttribute(element, "hits", hits);
    entity.hits = Vellum::s32(hits);
    ReadIntAttribute(element, "id", entity.id);
    ReadIntAttribute(element, "type", entity.type);
    ReadFloatAttribute(element, "sliceWait", entity.sliceWait);
    // The kind is worked out from the attributes, and the order of the tests counts: type -1 is a
    // blast; otherwise the mere presence of "hit" makes a bomb, so hit="false" is one too; the
    // rest are fruit.
    entity.kind = entity.type == -1                     ? EntityResumeKind::BombBlast
                  : element->Attribute("hit") != nullptr ? EntityResumeKind::Bomb
                                                         : EntityResumeKind::Fruit;
    if (const TiXmlElement* superFruit = element->FirstChildElement("superFruitState"))
    {
        entity.superFruit.emplace();
        ReadSuperFruitState(superFruit, *entity.superFruit);
    }
    m_save->entities.push_back(entity);
    return false;
}

// Powers load straight into the shared active powers, not into the record, hence the m_intoGame
// condition. MayResume relies on the mode from "state", which the writer places ahead of this
// element.
bool SaveReader::ReadPowers(const TiXmlElement* element)
{
    if (m_intoGame && MayResume())
    {
        GetActivePowers().LoadActivePowers(element, m_save->versionCode);
    }
    return false;
}

bool SaveReader::ReadWaveCounts(const TiXmlElement* element, int mode)
{
    for (const TiXmlElement* count = element->FirstChildElement("game_count"); count != nullptr;
         count = count->NextSiblingElement("game_count"))
    {
        // A missing attribute leaves -1, and a repeated index takes the later count.
        Vellum::s32 index = -1;
        Vellum::s32 games = -1;
        ReadIntAttribute(count, "waveIdx", index);
        ReadIntAttribute(count, "games", games);
        m_save->waveCounts[mode][index] = games;
    }
    return false;
}
} // namespace Pulpstrike
