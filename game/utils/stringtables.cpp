// Loading, unloading and looking up the game's string table.
#include "game/utils/stringtables.h"

#include "engine/debug/debugreport.h"
#include "engine/platform/messagebox.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"

#include <string>

namespace Pulpstrike
{
namespace
{
// The position here is the table number. A name added here also needs an answer from Table, or
// LoadStringTable reports that number and returns.
constexpr const char* kTableNames[] = {"PulpstrikeMoxyInGales"};
constexpr int kTableCount = int(sizeof(kTableNames) / sizeof(kTableNames[0]));
constexpr const char* kFallbackLanguage = "english_us";

bool s_tablesLoaded = false;

// The game's tables: gameWork.stringTables is table 0, the only one.
Vellum::StringTable* Table(int table)
{
    // Any other number gives null, which callers must test before use.
    return table == 0 ? &gameWork.stringTables : nullptr;
}

// For "PulpstrikeMoxyInGales" and "french" this gives
// "stringtables/PulpstrikeMoxyInGales_french.str". The language name goes in as it stands, spaces
// and brackets included.
std::string BodyPath(const char* tableName, const char* language)
{
    return std::string("stringtables/") + tableName + "_" + language + ".str";
}
} // namespace

// Leaves s_tablesLoaded as it is; only LoadStringTables and UnloadStringTables change the flag.
void UnloadStringTable(int tableIndex)
{
    const bool tables_loaded = s_tablesLoaded;
    DEBUG_ASSERT(tables_loaded);
    Vellum::StringTable* table = Table(tableIndex);
    if (table == nullptr)
    {
        DEBUG_ASSERT_MSG(table != nullptr, "There is no string table %d", tableIndex);
        return;
    }
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    // The UI manager lets go of the table before its texts are cleared. Another table set as the
    // default in the meantime stays in place.
    if (ui->GetDefaultStringTable() == table)
    {
        ui->SetDefaultStringTable(nullptr);
    }
    table->Clear();
}

// Loads in a fixed order: the header with the keys, the body with the texts, then the UI manager's
// settings. A failed header or body does not stop the later steps, so lookups then end in their
// own fallbacks.
void LoadStringTable(int tableIndex)
{
    // The number is checked first because it indexes kTableNames further down.
    Vellum::StringTable* found = Table(tableIndex);
    if (found == nullptr)
    {
        DEBUG_ASSERT_MSG(found != nullptr, "There is no string table %d", tableIndex);
        return;
    }
    // On the very first load the flag is still false, so the unload and its assertion are skipped.
    if (s_tablesLoaded)
    {
        UnloadStringTable(tableIndex);
    }
    Vellum::StringTable& table = *found;
    const char* tableName = kTableNames[tableIndex];
    // Clear first: a header of another build would otherwise be refused for its hash.
    table.Clear();
    const char* language = GetStringTableLanguageName(gameWork.language);
    const std::string header = std::string("stringtables/") + tableName + "_header.str";
    if (!table.LoadHeader(header.c_str()))
    {
        DEBUG_LOG("LoadStringTables> %s cannot be loaded; every text shows its key", header.c_str());
    }
    const Vellum::StringTableShaping shaping = Vellum::StringTable::IsRightToLeftLanguage(language)
                                                   ? Vellum::StringTableShaping::RightToLeft
                                                   : Vellum::StringTableShaping::None;
    if (!table.LoadLanguage(BodyPath(tableName, language).c_str(), shaping))
    {
        DEBUG_WARNING(
            "Couldn't find the string table for the current language, falling back to 'english_us'");
        const std::string fallback = BodyPath(tableName, kFallbackLanguage);
        // The shaping chosen for the requested language is not passed on, since the fallback text
        // is English: a missing Arabic body must not have English laid out right to left.
        const bool backupLoadSuccess = table.LoadLanguage(fallback.c_str());
        DEBUG_ASSERT_MSG(backupLoadSuccess, "Failed loading backup stringtable '%s'.", fallback.c_str());
    }
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    ui->SetDefaultStringTable(&table);
    ui->SetFallbackLanguageSuffix(kFallbackLanguage);
    // The requested language is set even when its body was missing and the English one was loaded
    // instead.
    ui->SetLanguageSuffix(language);
    // The window's own question on closing speaks the same language; a text the table lacks keeps the one it
    // had (English at first).
    const auto text = [&table](const char* key)
    {
        const Vellum::StringTableEntry* entry = table.GetString(key);
        return entry != nullptr ? entry->text : nullptr;
    };
    Vellum::SetQuitQuestion(text("QUIT_TITLE"), text("QUIT_QUESTION"), text("GEN_YES"), text("GEN_NO"));
}

const char* GetStringTableLanguageName(int language)
{
    // The order is that of the gameWork.language values, 0 to 19, so 3 is "spanish" and 19 is
    // "arabic". Moving or inserting a name changes which body file a stored language value opens.
    // The names are also parts of file names.
    static const char* const s_names[] = {
        "english_us",    "english_uk", "french",          "spanish",         "german",  "italian",  "dutch",
        "swedish",       "danish",     "norwegian",       "finnish",         "korean",  "japanese", "chinese",
        "latin spanish", "polish",     "portuguese (pt)", "portuguese (br)", "russian", "arabic",
    };
    constexpr int kCount = int(sizeof(s_names) / sizeof(s_names[0]));
    // Both ends are tested, so a negative value gives the fallback language too.
    return language >= 0 && language < kCount ? s_names[language] : kFallbackLanguage;
}

void InitStringTables()
{
}

void LoadStringTables()
{
    for (int table = 0; table < kTableCount; ++table)
    {
        LoadStringTable(table);
    }
    // Set after the loop, so that a first load does not try to unload. When the function runs
    // again the flag is already true and each table is unloaded before it is reloaded.
    s_tablesLoaded = true;
}

void UnloadStringTables()
{
    if (!s_tablesLoaded)
    {
        return;
    }
    for (int table = 0; table < kTableCount; ++table)
    {
        UnloadStringTable(table);
    }
    // Cleared last, because UnloadStringTable asserts that the flag is still set.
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
    DEBUG_ASSERT_MSG(Table(table) != nullptr, "There is no string table %d", table);
    const Vellum::StringTableEntry* entry = Table(table) != nullptr ? Table(table)->GetString(key) : nullptr;
    if (entry == nullptr)
    {
        DEBUG_ASSERT_MSG(entry != NULL, "Couldn't find the string entry for \"%s\"", key);
        // This is the caller's own pointer, so in this case the result lives only as long as the
        // key passed in.
        return key;
    }
    return entry->text;
}

const char* GetLocalisedString(const char* key)
{
    return GetLocalisedString(key, 0);
}

const char* GetLocalisedStringByIndex(int index, int table)
{
    DEBUG_ASSERT_MSG(Table(table) != nullptr, "There is no string table %d", table);
    const Vellum::StringTableEntry* entry =
        Table(table) != nullptr && index >= 0 ? Table(table)->GetStringByIndex(Vellum::u32(index)) : nullptr;
    if (entry == nullptr)
    {
        DEBUG_ASSERT_MSG(entry != NULL, "Couldn't find the string entry for enum: %i", index);
        return "STRING NOT FOUND";
    }
    return entry->text;
}
} // namespace Pulpstrike
