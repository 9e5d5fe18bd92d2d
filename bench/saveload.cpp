// The save file of a long-played game (1,000 statistics, 200 entities in flight, 50 waves of 4 spawners)
// written and read back through the game's save code, beside pugixml doing the same work.
//
//   write: the game's WriteSaveData builds the record into a TinyXML document, prints it and commits it
//          with the host file system's atomic write (temporary file, fsync, rename, the folder's fsync). The
//          peer builds a pugixml document from the same record (the same elements and attribute texts),
//          prints it and commits it the same way.
//   read:  the game's LoadSaveData reads the file, parses it and fills a fresh record. The peer reads its
//          file, parses it in place and fills a fresh record from its document with the same conversions
//          (the same record operations for statistics, the same number forms).
//
// Before timing, both printed files must be equal byte for byte, and both read-back records must write the
// same file again. Then the four jobs alternate (engine write, peer write, engine read, peer read) for 21
// rounds; each prints its median thread CPU time and the ratio of the rounds (the fsync's wait on the disk
// is not CPU; wall times follow). --callgrind write|read|peerwrite|peerread counts one job's instructions:
//
//   valgrind --tool=callgrind --collect-atstart=no build/bench_saveload --callgrind read
#include "bench/cputimereporter.h"
#include "bench/pairedsides.h"
#include "bench/scratchhome.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"
#include "game/save/savefile_internal.h"
#include "game/save/savexml.h"
#include "game/utils/gamemodemask.h"

#include <pugixml.hpp>
#include <tinyxml.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Pulpstrike;

namespace
{
constexpr int kStatistics = 1000;
constexpr int kEntities = 200;
constexpr int kWaves = 50;
constexpr int kRounds = 21;
constexpr int kSmokeRounds = 3;
constexpr const char* kPeerFileName = "PeerSave.xml";

SaveData MakeRecord()
{
    SaveData save;
    for (int i = 0; i < kStatistics; ++i)
    {
        const std::string name = "statistic_" + std::to_string(i);
        save.AddStat(name.c_str(), Vellum::HashStringNoCase(name.c_str()), 1 + i * 37, i % 3 == 0, false);
    }
    save.hasGameState = true;
    for (int i = 0; i < kEntities; ++i)
    {
        EntityResumeRecord entity;
        entity.kind = i % 10 == 9 ? EntityResumeKind::Bomb : EntityResumeKind::Fruit;
        entity.pos = Vector3(float(i), float(-i) * 0.5f, 0.0f);
        entity.vel = Vector3(1.25f, 6.5f, 0.0f);
        entity.grav = Vector3(0.0f, -12.0f, 0.0f);
        entity.scale = Vector3(1.0f, 1.0f, 1.0f);
        entity.type = i % 12;
        entity.id = i;
        entity.wait = 0.1f * float(i % 7);
        save.entities.push_back(entity);
    }
    for (int i = 0; i < kWaves; ++i)
    {
        WaveResumeRecord wave{float(i % 5), i, {}};
        for (int s = 0; s < 4; ++s)
        {
            wave.spawners.push_back({0.25f * float(s), s + 1});
        }
        save.wave_info.waves.push_back(wave);
    }
    for (int i = 0; i < 20; ++i)
    {
        save.waveCounts[i % kSaveModeCount][i] = i % 4;
    }
    return save;
}

// ---- the peer's writer: the record into a pugixml document, in the save file's order and forms ----

void SetText(pugi::xml_node node, const char* name, const char* text)
{
    node.append_attribute(name).set_value(text);
}

void SetInt(pugi::xml_node node, const char* name, Vellum::s32 value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", int(value));
    SetText(node, name, text);
}

void SetUnsigned(pugi::xml_node node, const char* name, Vellum::u32 value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u", unsigned(value));
    SetText(node, name, text);
}

void SetFloat(pugi::xml_node node, const char* name, float value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%f", double(value));
    SetText(node, name, text);
}

void SetBool(pugi::xml_node node, const char* name, bool value)
{
    SetText(node, name, value ? "true" : "false");
}

void SetVector(pugi::xml_node node, const char* name, const Vector3& value)
{
    char text[200];
    std::snprintf(text, sizeof(text), "%f,%f,%f", double(value.x), double(value.y), double(value.z));
    SetText(node, name, text);
}

void SetFields(pugi::xml_node node, const std::vector<SaveField>& fields)
{
    for (const SaveField& f : fields)
    {
        switch (f.form)
        {
        case SaveFieldForm::Int: SetInt(node, f.name, *static_cast<Vellum::s32*>(f.field)); break;
        case SaveFieldForm::Float: SetFloat(node, f.name, *static_cast<float*>(f.field)); break;
        case SaveFieldForm::Bool: SetBool(node, f.name, *static_cast<bool*>(f.field)); break;
        case SaveFieldForm::Vector: SetVector(node, f.name, *static_cast<Vector3*>(f.field)); break;
        }
    }
}

template <Vellum::u32 N> void SetList(pugi::xml_node node, const char* name, const SaveIntList<N>& list)
{
    if (list.count == 0)
    {
        return;
    }
    std::string text;
    for (Vellum::u32 i = 0; i < list.count; ++i)
    {
        char item[16];
        std::snprintf(item, sizeof(item), i == 0 ? "%d" : ",%d", int(list.values[i]));
        if (text.size() + std::strlen(item) > kSaveListTextLimit)
        {
            break;
        }
        text += item;
    }
    SetText(node, name, text.c_str());
}

void PeerBuild(SaveData& save, pugi::xml_document& document)
{
    save.CheckDayStreaks();
    pugi::xml_node root = document.append_child("save_file");
    SetText(root, "version", GetProgramVersionText());
    SetInt(root, "highscore", save.highscore);
    for (int mode = 0; mode < kSaveModeCount; ++mode)
    {
        const std::string prefix = ModeName(mode);
        SetInt(root, (prefix + "highscore").c_str(), save.highScore[mode]);
        if (save.unposted[mode] > 0)
        {
            SetInt(root, (prefix + "_unposted").c_str(), save.unposted[mode]);
        }
        SetInt(root, (prefix + "_dolg").c_str(), save.dolg[mode]);
    }
    SetInt(root, "critical_chance", save.critical_chance);
    SetBool(root, "rated", save.rated);
    SetBool(root, "p2pCancelled", save.p2pCancelled);
    for (const bool lifetime : {false, true})
    {
        for (const auto& [id, total] : lifetime ? save.lifetimeStats : save.gameStats)
        {
            (void)id;
            if (total.value <= 0)
            {
                continue;
            }
            pugi::xml_node element = root.append_child("total");
            if (lifetime)
            {
                SetText(element, "u", "true");
            }
            SetText(element, "type", total.name);
            SetInt(element, "score", total.value);
        }
    }
    for (const bool queue : {true, false})
    {
        pugi::xml_node list = root.append_child(queue ? "que" : "unlocked");
        for (const auto& [id, item] : queue ? save.que : save.unlocked)
        {
            (void)id;
            pugi::xml_node ach = list.append_child("ach");
            SetText(ach, "name", item.name);
            if (queue)
            {
                SetFloat(ach, "time", item.time);
            }
        }
    }
    SetFields(root.append_child("gameStateData"), GameStateDataFields(save.gameStateData));
    pugi::xml_node persistent = root.append_child("challengeDataPersistent");
    for (const auto& [key, info] : save.challengeData.groups)
    {
        pugi::xml_node group = persistent.append_child("grp");
        SetUnsigned(group, "name", key);
        SetInt(group, "chance", info.chance);
        SetInt(group, "death", info.death);
    }
    for (const auto& [key, info] : save.challengeData.challenges)
    {
        pugi::xml_node challenge = persistent.append_child("chl");
        SetUnsigned(challenge, "name", key);
        SetInt(challenge, "chance", info.chance);
        SetInt(challenge, "death", info.death);
        SetInt(challenge, "plays", info.plays);
    }
    if (save.hasGameState || save.go_bombHitTime > 0.0f)
    {
        pugi::xml_node state = root.append_child("state");
        SetFields(state, StateHeadFields(save));
        SetText(state, "mode", ModeName(save.mode >= 0 && save.mode <= 2 ? save.mode : 2));
        SetFields(state, StateMiddleFields(save));
        SetList(state, "typesToPickFrom", save.typesToPickFrom);
        SetList(state, "best_combo", save.best_combo);
        SetFields(state, StateGameOverFields(save));
        if (save.desiredSpeed > 0.0f)
        {
            SetFields(state, StateSpeedFields(save));
        }
        SetFields(state, StateShakeFields(save));
        pugi::xml_node info = state.append_child("wave_info");
        SetFields(info, WaveInfoFields(save.wave_info));
        if (save.wave_info.beanTime >= 0.0f)
        {
            SetFields(info, BeanPositionFields(save.wave_info));
            SetBool(info, "beanVisible", save.wave_info.beanVisible);
        }
        for (const WaveResumeRecord& wave : save.wave_info.waves)
        {
            pugi::xml_node waveNode = info.append_child("wave");
            SetInt(waveNode, "inc", Vellum::s32(wave.inc + 0.01f));
            SetInt(waveNode, "index", wave.index);
            for (const SpawnerResumeRecord& spawner : wave.spawners)
            {
                pugi::xml_node spawnerNode = waveNode.append_child("spawner");
                SetFloat(spawnerNode, "delay", spawner.delay);
                SetInt(spawnerNode, "toSpawn", spawner.toSpawn);
            }
        }
        for (const EntityResumeRecord& entity : save.entities)
        {
            pugi::xml_node ent = state.append_child("ent");
            SetVector(ent, "pos", entity.pos);
            SetVector(ent, "vel", entity.vel);
            SetVector(ent, "grav", entity.grav);
            SetVector(ent, "scale", entity.scale);
            SetInt(ent, "type", entity.type);
            if (entity.kind == EntityResumeKind::Bomb)
            {
                SetBool(ent, "hit", entity.hit);
                SetText(ent, "hits", "0");
                SetInt(ent, "id", entity.id);
                SetFloat(ent, "wait", entity.wait);
                continue;
            }
            SetFloat(ent, "wait", entity.wait);
            SetFloat(ent, "sliceWait", entity.sliceWait);
            SetUnsigned(ent, "hits", Vellum::u32(entity.hits));
            SetInt(ent, "id", entity.id);
        }
    }
    for (int mode = 0; mode < kSaveModeCount; ++mode)
    {
        pugi::xml_node counts = root.append_child(("wave_counts_" + std::string(ModeName(mode))).c_str());
        for (const auto& [index, games] : save.waveCounts[mode])
        {
            pugi::xml_node count = counts.append_child("game_count");
            SetInt(count, "waveIdx", index);
            SetInt(count, "games", games);
        }
    }
    root.append_child("powers");
}

struct StringWriter final : pugi::xml_writer
{
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The commit the engine's host files make: a temporary beside the file, written and flushed, renamed over
// the file, then the folder flushed.
bool CommitAtomically(const std::string& folder, const std::string& path, const std::string& text)
{
    const std::string temporary = path + "tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
    ::close(fd);
    if (!written)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0)
    {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

bool PeerWrite(SaveData& save, const std::string& folder, std::string* printed = nullptr)
{
    pugi::xml_document document;
    PeerBuild(save, document);
    StringWriter out;
    document.save(out, "    ", pugi::format_default | pugi::format_no_declaration);
    if (printed != nullptr)
    {
        *printed = out.text;
    }
    return CommitAtomically(folder, folder + "/" + kPeerFileName, out.text);
}

// ---- the peer's reader: a pugixml document into a fresh record, with the game's number forms ----

const char* Text(const pugi::xml_node& node, const char* name)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute.value() : nullptr;
}

bool ReadInt(const pugi::xml_node& node, const char* name, Vellum::s32& value)
{
    const char* text = Text(node, name);
    if (text == nullptr)
    {
        return false;
    }
    char* end = nullptr;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text)
    {
        return false;
    }
    value = parsed < INT_MIN ? INT_MIN : (parsed > INT_MAX ? INT_MAX : Vellum::s32(parsed));
    return true;
}

bool ParseFloat(const char* text, float& value)
{
    if (text == nullptr)
    {
        return false;
    }
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    if (end == text || !std::isfinite(parsed) || std::fabs(parsed) > 3.0e38)
    {
        return false;
    }
    value = float(parsed);
    return true;
}

bool ReadFloat(const pugi::xml_node& node, const char* name, float& value)
{
    return ParseFloat(Text(node, name), value);
}

bool ReadUnsigned(const pugi::xml_node& node, const char* name, Vellum::u32& value)
{
    const char* text = Text(node, name);
    if (text == nullptr)
    {
        return false;
    }
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (end == text)
    {
        return false;
    }
    value = Vellum::u32(parsed & 0xFFFFFFFFull);
    return true;
}

bool ReadBool(const pugi::xml_node& node, const char* name)
{
    const char* text = Text(node, name);
    return text != nullptr && std::strcmp(text, "true") == 0;
}

Vector3 ReadVector(const pugi::xml_node& node, const char* name)
{
    Vector3 value(0.0f, 0.0f, 0.0f);
    const char* text = Text(node, name);
    if (text == nullptr || *text == 0)
    {
        return value;
    }
    float parts[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3 && text != nullptr; ++i)
    {
        float part = 0.0f;
        parts[i] = ParseFloat(text, part) ? part : 0.0f;
        text = std::strchr(text, ',');
        text = text != nullptr ? text + 1 : nullptr;
    }
    return Vector3(parts[0], parts[1], parts[2]);
}

void ReadFields(const pugi::xml_node& node, const std::vector<SaveField>& fields)
{
    for (const SaveField& f : fields)
    {
        switch (f.form)
        {
        case SaveFieldForm::Int: ReadInt(node, f.name, *static_cast<Vellum::s32*>(f.field)); break;
        case SaveFieldForm::Float: ReadFloat(node, f.name, *static_cast<float*>(f.field)); break;
        case SaveFieldForm::Bool: *static_cast<bool*>(f.field) = ReadBool(node, f.name); break;
        case SaveFieldForm::Vector: *static_cast<Vector3*>(f.field) = ReadVector(node, f.name); break;
        }
    }
}

bool IsLifetimeName(const char* type)
{
    for (const char* name : {"all", "games", "totalscore", "sessions", "bomb", "coming_soon", "unrated_games"})
    {
        if (std::strcmp(type, name) == 0)
        {
            return true;
        }
    }
    return false;
}

template <Vellum::u32 N> void ReadList(const pugi::xml_node& node, const char* name, SaveIntList<N>& list)
{
    list.count = 0;
    const char* text = Text(node, name);
    for (const char* item = text; item != nullptr && *item != 0 && list.count < N;)
    {
        char* end = nullptr;
        const long long parsed = std::strtoll(item, &end, 10);
        list.values[list.count++] = end == item ? 0 : Vellum::s32(std::clamp<long long>(parsed, INT_MIN, INT_MAX));
        item = std::strchr(item, ',');
        item = item != nullptr ? item + 1 : nullptr;
    }
}

void PeerReadState(const pugi::xml_node& state, SaveData& save, bool mayResume)
{
    save.hasGameState = true;
    save.entities.clear();
    const char* mode = Text(state, "mode");
    if (mode != nullptr && *mode != 0)
    {
        save.mode = ModeFromName(Vellum::HashStringNoCase(mode));
    }
    if (!mayResume || save.mode > 1)
    {
        save.hasGameState = false;
        return;
    }
    ReadFields(state, StateHeadFields(save));
    ReadFields(state, StateMiddleFields(save));
    ReadList(state, "typesToPickFrom", save.typesToPickFrom);
    ReadList(state, "best_combo", save.best_combo);
    ReadFields(state, StateGameOverFields(save));
    ReadFields(state, StateSpeedFields(save));
    ReadFields(state, StateShakeFields(save));
    for (const pugi::xml_node& child : state.children())
    {
        if (std::strcmp(child.name(), "wave_info") == 0)
        {
            SaveData::WaveInfo& info = save.wave_info;
            ReadFields(child, WaveInfoFields(info));
            ReadFields(child, BeanPositionFields(info));
            const char* visible = Text(child, "beanVisible");
            info.beanVisible = visible == nullptr || std::strcmp(visible, "false") != 0;
            info.waves.clear();
            for (const pugi::xml_node& waveNode : child.children("wave"))
            {
                WaveResumeRecord wave;
                ReadFloat(waveNode, "inc", wave.inc);
                ReadInt(waveNode, "index", wave.index);
                for (const pugi::xml_node& spawnerNode : waveNode.children("spawner"))
                {
                    SpawnerResumeRecord spawner;
                    ReadFloat(spawnerNode, "delay", spawner.delay);
                    ReadInt(spawnerNode, "toSpawn", spawner.toSpawn);
                    wave.spawners.push_back(spawner);
                }
                info.waves.push_back(wave);
            }
        }
        else if (std::strcmp(child.name(), "ent") == 0)
        {
            EntityResumeRecord entity;
            entity.pos = ReadVector(child, "pos");
            entity.vel = ReadVector(child, "vel");
            entity.grav = ReadVector(child, "grav");
            entity.scale = ReadVector(child, "scale");
            ReadFloat(child, "wait", entity.wait);
            entity.hit = ReadBool(child, "hit");
            Vellum::u32 hits = 0;
            ReadUnsigned(child, "hits", hits);
            entity.hits = Vellum::s32(hits);
            ReadInt(child, "id", entity.id);
            ReadInt(child, "type", entity.type);
            ReadFloat(child, "sliceWait", entity.sliceWait);
            entity.kind = entity.type == -1 ? EntityResumeKind::BombBlast
                          : Text(child, "hit") != nullptr ? EntityResumeKind::Bomb
                                                          : EntityResumeKind::Fruit;
            save.entities.push_back(entity);
        }
    }
}

void PeerFill(const pugi::xml_node& root, SaveData& save)
{
    save.versionCode = ParseVersionCode(Text(root, "version"));
    ReadInt(root, "highscore", save.highscore);
    ReadInt(root, "critical_chance", save.critical_chance);
    save.rated = ReadBool(root, "rated");
    save.p2pCancelled = ReadBool(root, "p2pCancelled");
    save.highScore[0] = save.highscore;
    for (int mode = 0; mode < kSaveModeCount; ++mode)
    {
        const std::string prefix = ModeName(mode);
        ReadInt(root, (prefix + "highscore").c_str(), save.highScore[mode]);
        ReadInt(root, (prefix + "_unposted").c_str(), save.unposted[mode]);
        ReadInt(root, (prefix + "_dolg").c_str(), save.dolg[mode]);
    }
    const Vellum::s32 program = GetProgramVersionCode();
    const bool sameVersion = save.versionCode == program;
    for (const pugi::xml_node& child : root.children())
    {
        const char* name = child.name();
        if (std::strcmp(name, "total") == 0)
        {
            Vellum::s32 score = 0;
            ReadInt(child, "score", score);
            const char* type = Text(child, "type");
            if (type != nullptr && *type != 0 && score > 0)
            {
                const bool lifetime = ReadBool(child, "u") || IsLifetimeName(type);
                save.AddStat(type, Vellum::HashStringNoCase(type), score, lifetime, false);
            }
        }
        else if (std::strcmp(name, "que") == 0 || std::strcmp(name, "unlocked") == 0)
        {
            SaveData::UnlockMap& unlocks = name[0] == 'q' ? save.que : save.unlocked;
            for (const pugi::xml_node& ach : child.children("ach"))
            {
                const char* achName = Text(ach, "name");
                if (achName == nullptr || *achName == 0)
                {
                    continue;
                }
                AchievementItem item;
                std::snprintf(item.name, sizeof(item.name), "%s", achName);
                ReadFloat(ach, "time", item.time);
                unlocks[Vellum::HashStringNoCase(achName)] = item;
            }
        }
        else if (std::strcmp(name, "gameStateData") == 0)
        {
            ReadFields(child, GameStateDataFields(save.gameStateData));
        }
        else if (std::strcmp(name, "challengeDataPersistent") == 0)
        {
            for (const pugi::xml_node& entry : child.children())
            {
                const bool group = std::strcmp(entry.name(), "grp") == 0;
                Vellum::u32 key = 0;
                ReadUnsigned(entry, "name", key);
                ChallengeSaveData::SelectionInfo info;
                ReadInt(entry, "chance", info.chance);
                ReadInt(entry, "death", info.death);
                if (!group)
                {
                    ReadInt(entry, "plays", info.plays);
                }
                (group ? save.challengeData.groups : save.challengeData.challenges)[key] = info;
            }
        }
        else if (std::strcmp(name, "state") == 0)
        {
            PeerReadState(child, save, sameVersion);
        }
        else if (std::strncmp(name, "wave_counts_", 12) == 0)
        {
            for (int mode = 0; mode < kSaveModeCount; ++mode)
            {
                if (std::strcmp(name + 12, ModeName(mode)) != 0)
                {
                    continue;
                }
                for (const pugi::xml_node& count : child.children("game_count"))
                {
                    Vellum::s32 index = -1;
                    Vellum::s32 games = -1;
                    ReadInt(count, "waveIdx", index);
                    ReadInt(count, "games", games);
                    save.waveCounts[mode][index] = games;
                }
            }
        }
    }
    if (save.mode > 1)
    {
        save.mode = 0;
    }
    if (save.versionCode != 0 && !sameVersion)
    {
        save.RemoveStat(Vellum::HashStringNoCase("unrated_games"));
        for (SaveData::WaveCountMap& counts : save.waveCounts)
        {
            counts.clear();
        }
        save.rated = false;
    }
    save.CheckDayStreaks();
}

bool PeerRead(const std::string& folder, SaveData& save)
{
    const int fd = ::open((folder + "/" + kPeerFileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0)
    {
        ::close(fd);
        return false;
    }
    const size_t size = size_t(info.st_size);
    void* buffer = pugi::get_memory_allocation_function()(size);
    size_t done = 0;
    while (buffer != nullptr && done < size)
    {
        const ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, size - done);
        if (n <= 0)
        {
            break;
        }
        done += size_t(n);
    }
    ::close(fd);
    save.entities.clear();
    pugi::xml_document document;
    // The document takes the buffer over and parses it in place.
    if (done != size || !document.load_buffer_inplace_own(buffer, size))
    {
        return false;
    }
    const pugi::xml_node root = document.child("save_file");
    if (!root)
    {
        return false;
    }
    PeerFill(root, save);
    return true;
}

// ---- both sides ----

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game would write for the record now.
std::string PrintedByTheGame(SaveData save)
{
    save.CheckDayStreaks();
    TiXmlDocument document;
    BuildSaveDocument(save, document);
    return Vellum::XmlPrintToString(document);
}

struct Fixture
{
    std::string folder;
    SaveData record;
    std::string text; // the game's written file
};

bool Prepare(Fixture& fixture)
{
    // Both sides write into the save folder of the program's scratch home, which is the save mount.
    fixture.folder = std::filesystem::path(BenchScratchHome::Use().GetSaveFolder()).parent_path().string();
    fixture.record = MakeRecord();
    SaveData engineCopy = fixture.record;
    SaveData peerCopy = fixture.record;
    std::string peerText;
    if (!WriteSaveData(&engineCopy) || !PeerWrite(peerCopy, fixture.folder, &peerText))
    {
        std::fprintf(stderr, "saveload: a side could not write the save\n");
        return false;
    }
    fixture.text = FileText(fixture.folder + "/" + kSaveFileName);
    if (fixture.text != peerText || FileText(fixture.folder + "/" + kPeerFileName) != peerText)
    {
        std::fprintf(stderr, "saveload: the two sides wrote different files\n");
        return false;
    }
    SaveData engineRead;
    SaveData peerRead;
    if (!LoadSaveData(&engineRead) || !PeerRead(fixture.folder, peerRead))
    {
        std::fprintf(stderr, "saveload: a side could not read the save back\n");
        return false;
    }
    const std::string engineAgain = PrintedByTheGame(engineRead);
    if (engineAgain != fixture.text || PrintedByTheGame(peerRead) != engineAgain ||
        engineRead.entities.size() != size_t(kEntities) || engineRead.wave_info.waves.size() != size_t(kWaves))
    {
        std::fprintf(stderr, "saveload: a read-back record differs from the written one\n");
        return false;
    }
    return true;
}

int RunCallgrind(Fixture& fixture, const std::string& job)
{
    SaveData copy = fixture.record;
    SaveData read;
    bool done = false;
    CALLGRIND_TOGGLE_COLLECT;
    if (job == "write")
        done = WriteSaveData(&copy);
    else if (job == "read")
        done = LoadSaveData(&read);
    else if (job == "peerwrite")
        done = PeerWrite(copy, fixture.folder);
    else if (job == "peerread")
        done = PeerRead(fixture.folder, read);
    CALLGRIND_TOGGLE_COLLECT;
    if (!done)
    {
        std::fprintf(stderr, "saveload: --callgrind takes write, read, peerwrite or peerread\n");
        return 1;
    }
    return 0;
}

double WallMilliseconds(const std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main(int argc, char** argv)
{
    TakeBenchSmoke(argc, argv);
    const int rounds = BenchSmokeOr(kRounds, kSmokeRounds);
    Fixture fixture;
    int status = Prepare(fixture) ? 0 : 1;
    if (status == 0 && argc == 3 && std::strcmp(argv[1], "--callgrind") == 0)
    {
        status = RunCallgrind(fixture, argv[2]);
    }
    else if (status == 0)
    {
        std::printf("saveload: a save of %d statistics, %d entities and %d waves, %zu bytes\n", kStatistics,
                    kEntities, kWaves, fixture.text.size());
        // The copies the writers take are made before each round's clock starts.
        std::vector<SaveData> engineCopies(rounds, fixture.record);
        std::vector<SaveData> peerCopies(rounds, fixture.record);
        std::vector<double> engineWall, peerWall;
        int round = 0;
        bool ok = true;
        const PairedTimes writes = RunPaired(
            rounds,
            [&]
            {
                const auto start = std::chrono::steady_clock::now();
                ok = WriteSaveData(&engineCopies[size_t(round)]) && ok;
                engineWall.push_back(WallMilliseconds(start));
            },
            [&]
            {
                const auto start = std::chrono::steady_clock::now();
                ok = PeerWrite(peerCopies[size_t(round++)], fixture.folder) && ok;
                peerWall.push_back(WallMilliseconds(start));
            });
        const PairedTimes reads = RunPaired(
            rounds,
            [&]
            {
                SaveData read;
                ok = LoadSaveData(&read) && ok;
            },
            [&]
            {
                SaveData read;
                ok = PeerRead(fixture.folder, read) && ok;
            });
        PrintPaired("saveload write (thread CPU)", "engine", "pugixml", writes, 1e3, "ms");
        PrintPaired("saveload read  (thread CPU)", "engine", "pugixml", reads, 1e3, "ms");
        std::printf("saveload write, wall (the fsyncs' waits included): engine %.3f ms, pugixml %.3f ms\n",
                    Median(engineWall), Median(peerWall));
        status = ok ? 0 : 1;
    }
    return status;
}
