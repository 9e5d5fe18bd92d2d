// The save file's location, the version rule, and the load and write around the reader and the writer.
#include "game/save/savefile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/ifilesystem.h"
#include "engine/startup/vellumgame.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/save/progresshooks.h"
#include "game/save/savedata.h"
#include "game/save/savefile_internal.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef PULPSTRIKE_VERSION
// Stands in when the engine has no version text; a build may define its own. This default reads as
// code 10000.
#define PULPSTRIKE_VERSION "1.0.0"
#endif

namespace Pulpstrike
{
namespace
{
Vellum::u32 SaveMountId()
{
    static const Vellum::u32 s_id = Vellum::HashStringNoCase(kSaveMountName);
    return s_id;
}

// One part of a version: its number, tens for a single digit, clamped to limit.
Vellum::s32 VersionPart(const char* text, Vellum::s32 limit, bool singleDigitIsTens, bool& clamped)
{
    // Parsing stops at the first character that is not a digit, so "6.3" gives 6, and text without
    // a number gives 0. A number too big for long long comes back as the largest one and is
    // clamped below.
    const long long parsed = std::strtoll(text, nullptr, 10);
    long long value = parsed < 0 ? 0 : parsed;
    // "6" becomes 60, while "06" stays 6 and "16" stays 16, since a second digit turns the rule
    // off.
    if (singleDigitIsTens && text[0] >= '0' && text[0] <= '9' && !(text[1] >= '0' && text[1] <= '9'))
    {
        value *= 10;
    }
    if (value > limit)
    {
        clamped = true;
        value = limit;
    }
    return Vellum::s32(value);
}

// Sets the damaged file aside so that the next save does not replace it, and says so.
void SetDamagedSaveAside(const char* reason)
{
    // A failed rename changes only the message; the caller goes on with a fresh save either way.
    const bool moved = Vellum::FileSystemManager::GetInstance()->RenameFile(kSaveFileName, kCorruptSaveFileName,
                                                                            SaveMountId());
    DEBUG_LOG("LoadSaveData> Error: the save file '%s' %s; %s, and the game starts from a fresh save",
              GetSaveFilePath(), reason,
              moved ? "it is kept as \"FruityMoxySave.xml.corrupt\"" : "it could not be set aside");
}
} // namespace

void BuildSaveFolderPath(char* out, const char* fileName, Vellum::u32 size)
{
    if (out == nullptr || size == 0)
    {
        return;
    }
    const char* name = fileName != nullptr ? fileName : "";
    // The folder the save mount was made over.
    std::string path;
    Vellum::IFileSystem* mount = Vellum::FileSystemManager::GetInstance()->Find(SaveMountId());
    // The strict comparison leaves room for the terminator: a size of 10 takes at most 9
    // characters. A longer path is refused rather than cut, since a cut path would name a
    // different file.
    if (mount != nullptr && mount->GetHostPath(name, path) && path.size() < size)
    {
        std::snprintf(out, size, "%s", path.c_str());
        return;
    }
    out[0] = '\0';
}

const char* GetSaveFilePath()
{
    // Built at every call: the save mount may have changed since the last one.
    static char s_path[kSavePathSize] = {};
    BuildSaveFolderPath(s_path, kSaveFileName, kSavePathSize);
    return s_path;
}

Vellum::s32 ParseVersionCode(const char* text)
{
    if (text == nullptr)
    {
        return 10000;
    }
    bool clamped = false;
    // The limit also keeps the product in range: 99999 * 10000 is 999990000, which fits in 32
    // bits.
    Vellum::s32 code = VersionPart(text, 99999, false, clamped) * 10000;
    if (const char* minor = std::strchr(text, '.'))
    {
        // "2.10.5" adds 10 * 100 and then 50 to 20000, giving 21050. With both parts held to 99,
        // they add at most 9999 and cannot spill into the major number.
        code += VersionPart(minor + 1, 99, true, clamped) * 100;
        if (const char* patch = std::strchr(minor + 1, '.'))
        {
            code += VersionPart(patch + 1, 99, true, clamped);
        }
    }
    if (clamped)
    {
        DEBUG_LOG("ParseVersionCode> the version '%s' has an oversized part; it reads as %d", text, code);
    }
    return code;
}

const char* GetProgramVersionText()
{
    const Vellum::VellumGame* game = Vellum::VellumGame::GetInstanceUnchecked();
    return game != nullptr && game->HasVersion() ? game->GetVersionText() : PULPSTRIKE_VERSION;
}

Vellum::s32 GetProgramVersionCode()
{
    return ParseVersionCode(GetProgramVersionText());
}

bool LoadSaveData(SaveData* save)
{
    DEBUG_ASSERT_MSG(save, "saveData");
    if (save == nullptr)
    {
        return false;
    }
    // Stays false on every path but a completed read, and all of those paths still reach the
    // streak check at the end.
    bool loaded = false;
    if (!Vellum::File::Exists(kSaveFileName, SaveMountId()))
    {
        gameWork.freshSave = true;
    }
    else
    {
        // Entities already in the record are dropped before parsing, even if the file then proves
        // unreadable.
        save->entities.clear();
        TiXmlDocument document;
        Vellum::File file(kSaveFileName, 0, SaveMountId());
        const bool parsed = Vellum::XmlLoadFile(document, &file);
        const TiXmlElement* root = document.RootElement();
        if (!parsed)
        {
            // A failure without a document error means that the file could not be read, not that
            // its XML is wrong, so there is no parser message to log.
            if (document.Error())
            {
                DEBUG_LOG("Error parsing file: %s, Reason: %s", kSaveFileName, document.ErrorDesc());
            }
            SetDamagedSaveAside(document.Error() ? document.ErrorDesc() : "could not be read");
            gameWork.freshSave = true;
        }
        else if (root == nullptr || std::strcmp(root->Value(), "save_file") != 0)
        {
            SetDamagedSaveAside("has no save_file root");
            gameWork.freshSave = true;
        }
        else
        {
            gameWork.freshSave = false;
            ParseSaveNode(save, &document);
            // The per-mode arrays have two entries, so a mode above 1 has no records and falls
            // back to mode 0.
            if (save->mode > 1)
            {
                save->mode = 0;
            }
            const Vellum::s32 program = GetProgramVersionCode();
            gameWork.versionChanged = save->versionCode != program;
            // A stored code of 0, the record's default, counts as a changed version above but does
            // not drop anything here. This must follow the parse, which would otherwise fill these
            // fields again.
            if (save->versionCode != 0 && save->versionCode != program)
            {
                save->RemoveStat(Vellum::HashStringNoCase("unrated_games"));
                for (SaveData::WaveCountMap& counts : save->waveCounts)
                {
                    counts.clear();
                }
                save->rated = false;
            }
            loaded = true;
        }
    }
    // Comes after the parse because it compares today with the last-played days just read.
    save->CheckDayStreaks();
    return loaded;
}

bool WriteSaveData(SaveData* save)
{
    DEBUG_ASSERT_MSG(save, "saveData");
    if (save == nullptr)
    {
        return false;
    }
    // Done before the document is built, so that a streak that has ended is not written out.
    save->CheckDayStreaks();
    TiXmlDocument document;
    // The whole document is ready in memory before the file is opened for writing.
    BuildSaveDocument(*save, document);

    Vellum::File file(kSaveFileName, Vellum::File::WRITE | Vellum::File::CREATE | Vellum::File::TRUNCATE,
                      SaveMountId());
    if (!file.Open(nullptr))
    {
        DEBUG_LOG("Failed to save the xml document: Couldn't open destination file \"%s\"", GetSaveFilePath());
        return false;
    }
    const bool written = Vellum::XmlSaveFile(document, &file);
    // Closed even after a failed write, and its result is kept: both steps must succeed for the
    // save to count as written.
    const bool committed = file.Close();
    if (!written || !committed)
    {
        DEBUG_LOG("WriteSaveData> Error: the save file '%s' could not be written; it keeps its old contents",
                  GetSaveFilePath());
        return false;
    }
    return true;
}

void ParseSaveNode(SaveData* save, const TiXmlNode* node)
{
    // Leaves intoGame at its default of true, so saved active powers go to the running game,
    // unlike in ReadSaveText.
    SaveReader reader(save, GetProgramVersionCode());
    reader.Walk(node);
}

bool ReadSaveText(const std::string& text, SaveData* save, std::string& why)
{
    DEBUG_ASSERT_MSG(save, "saveData");
    if (save == nullptr)
    {
        why = "no record to read into";
        return false;
    }
    TiXmlDocument document;
    document.Parse(text.c_str());
    // Both this check and the root check return before the reader runs, so a refused text leaves
    // the record as it was.
    if (document.Error())
    {
        why = std::string("it does not parse: ") + document.ErrorDesc() + " at row " +
              std::to_string(document.ErrorRow());
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Value(), "save_file") != 0)
    {
        why = "it has no save_file root";
        return false;
    }
    // The reader sets the running game's resume flags and game time from a saved game, and every statistic it
    // adds tells the running challenge: both are put back or held off for a record of its own.
    const bool resumeGame = gameWork.resumeGame;
    const bool resumedFromSave = gameWork.resumedFromSave;
    const float gameTime = gameWork.gameTime;
    // The whole hook set is copied, and only statsChanged is nulled for the walk.
    const ProgressHooks hooks = GetProgressHooks();
    GetProgressHooks().statsChanged = nullptr;
    SaveReader reader(save, GetProgramVersionCode(), false);
    // Nothing may return between the copies above and the restoring lines below, or the running
    // game would keep the values read here and lose its statistics listener.
    reader.Walk(&document);
    GetProgressHooks() = hooks;
    gameWork.resumeGame = resumeGame;
    gameWork.resumedFromSave = resumedFromSave;
    gameWork.gameTime = gameTime;
    // The same mode correction as in LoadSaveData. The day streaks are not checked here, and a
    // different version does not clear wave counts, rated or "unrated_games".
    if (save->mode > 1)
    {
        save->mode = 0;
    }
    return true;
}
} // namespace Pulpstrike
