// Loading, unloading and looking up the game's string table.
#include "game/utils/stringtables.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/gamework.h"

#include <string>

namespace Pulpstrike
{
namespace
{
constexpr const char* kTableName = "PulpstrikeMoxyInGales";
constexpr const char* kFallbackLanguage = "english_us";

bool s_tablesLoaded = false;

std::string BodyPath(const char* language)
{
    return std::string("stringtables/") + kTableName + "_" + language + ".str";
}

void UnloadStringTable()
{
    DEBUG_ASSERT(s_tablesLoaded);
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    if (ui->GetDefaultStringTable() == &gameWork.stringTables)
    {
        ui->SetDefaultStringTable(nullptr);
    }
    gameWork.stringTables.Clear();
}

void LoadStringTable()
{
    if (s_tablesLoaded)
    {
        UnloadStringTable();
    }
    Vellum::StringTable& table = gameWork.stringTables;
    // Clear first: a header of another build would otherwise be refused for its hash.
    table.Clear();
    const char* language = GetStringTableLanguageName(gameWork.language);
    const std::string header = std::string("stringtables/") + kTableName + "_header.str";
    if (!table.LoadHeader(header.c_str()))
    {
        DEBUG_LOG("LoadStringTables> %s cannot be loaded; every text shows its key", header.c_str());
    }
    const Vellum::StringTableShaping shaping = Vellum::StringTable::IsRightToLeftLanguage(language)
                                                   ? Vellum::StringTableShaping::RightToLeft
                                                   : Vellum::StringTableShaping::None;
    if (!table.LoadLanguage(BodyPath(language).c_str(), shaping))
    {
        DEBUG_WARNING(
            "Couldn't find the string table for the current language, falling back to 'english_us'");
        const std::string fallback = BodyPath(kFallbackLanguage);
        const bool backupLoadSuccess = table.LoadLanguage(fallback.c_str());
        DEBUG_ASSERT_MSG(backupLoadSuccess, "Failed loading backup stringtable '%s'.", fallback.c_str());
    }
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    ui->SetDefaultStringTable(&table);
    ui->SetFallbackLanguageSuffix(kFallbackLanguage);
    ui->SetLanguageSuffix(language);
}
} // namespace

const char* GetStringTableLanguageName(int language)
{
    static const char* const s_names[] = {
        "english_us",    "english_uk", "french",          "spanish",         "german",  "italian",  "dutch",
        "swedish",       "danish",     "norwegian",       "finnish",         "korean",  "japanese", "chinese",
        "latin spanish", "polish",     "portuguese (pt)", "portuguese (br)", "russian", "arabic",
    };
    constexpr int kCount = int(sizeof(s_names) / sizeof(s_names[0]));
    return language >= 0 && language < kCount ? s_names[language] : kFallbackLanguage;
}

void LoadStringTables()
{
    LoadStringTable();
    s_tablesLoaded = true;
}

void UnloadStringTables()
{
    if (!s_tablesLoaded)
    {
        return;
    }
    UnloadStringTable();
    s_tablesLoaded = false;
}

bool AreStringTablesLoaded()
{
    return s_tablesLoaded;
}

const char* GetLocalisedString(const char* key, int table)
{
    if (key == nullptr)
    {
        DEBUG_ASSERT(key != nullptr);
        return "";
    }
    DEBUG_ASSERT_MSG(table == 0, "There is no string table %d", table);
    const Vellum::StringTableEntry* entry = table == 0 ? gameWork.stringTables.GetString(key) : nullptr;
    if (entry == nullptr)
    {
        DEBUG_ASSERT_MSG(entry != NULL, "Couldn't find the string entry for \"%s\"", key);
        return key;
    }
    return entry->text;
}

const char* GetLocalisedString(const char* key)
{
    return GetLocalisedString(key, 0);
}
} // namespace Pulpstrike
