// The string tables the UI manager holds: file names from the table id, the language suffix and its
// fallback; loading, registering, handing out and releasing tables.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <cstring>

namespace Vellum
{
namespace
{
// A table id becomes part of a file name: it may not leave the string-table folder.
bool IsSafeTableId(const AsciiString& id)
{
    // The lengths differ when the id holds an embedded NUL. The check on c_str() would then see
    // only the part before it.
    return std::strlen(id.c_str()) == id.Length() && IsSafeDataName(id.c_str());
}

StringTableShaping ShapingFor(const AsciiString& suffix)
{
    // The suffix is lower-cased first so that its spelling in the settings does not decide the
    // shaping.
    return StringTable::IsRightToLeftLanguage(suffix.ToLower().c_str()) ? StringTableShaping::RightToLeft
                                                                        : StringTableShaping::None;
}
} // namespace

// Returns 0 when the table is available and 1 when it is not. The out pointer is optional and is
// cleared first, so it stays null on each failure path.
int UserInterfaceManager::LoadStringTable(const AsciiString& id, StringTable** out)
{
    if (out != nullptr)
    {
        *out = nullptr;
    }
    // A table already held under the id, including one registered from outside, is returned
    // without touching the files or checking the id as a file name.
    if (const auto found = m_stringTables.find(id); found != m_stringTables.end())
    {
        if (out != nullptr)
        {
            *out = found->second.table;
        }
        return 0;
    }
    if (!IsSafeTableId(id))
    {
        DEBUG_PANIC("The string table id '%s' cannot name a file: it is not loaded.", id.c_str());
        return 1;
    }
    const AsciiString& folder = m_projectSettings.stringTablesPath;
    const AsciiString& fallback = m_projectSettings.defaultLanguageSuffix;
    const AsciiString headerPath = folder + "/" + id + "_header.str";
    // With folder "text", id "menu" and suffix "fr", the two paths are "text/menu_header.str" and
    // "text/menu_fr.str".
    const AsciiString bodyPath = folder + "/" + id + "_" + m_languageSuffix + ".str";
    DEBUG_LOG_DETAIL("UserInterfaceManager> Loading string table '%s',\r\n\theaderPath: %s\r\n\ttablePath  : %s",
              id.c_str(), headerPath.c_str(), bodyPath.c_str());

    StringTable* table = new StringTable();
    // The header is loaded first, and no language body is tried without it.
    bool loaded = table->LoadHeader(headerPath.c_str());
    if (!loaded)
    {
        DEBUG_PANIC("The string table '%s' failed to load header file '%s'.", id.c_str(), headerPath.c_str());
    }
    else if (!table->LoadLanguage(bodyPath.c_str(), ShapingFor(m_languageSuffix)))
    {
        DEBUG_WARNING("Couldn't find the string table for the current language, falling back to '%s'",
                      fallback.c_str());
        const AsciiString fallbackPath = folder + "/" + id + "_" + fallback + ".str";
        // The flag is still true from the header, so the fallback's result must replace it.
        // Shaping follows the fallback's suffix, as the text now comes from that language.
        loaded = table->LoadLanguage(fallbackPath.c_str(), ShapingFor(fallback));
        if (!loaded)
        {
            DEBUG_PANIC("Failed to load string table body %s. File path: %s", id.c_str(),
                        fallbackPath.c_str());
        }
    }
    // A half-loaded table is not kept: a later request tries the files again.
    if (!loaded)
    {
        delete table;
        return 1;
    }
    // Registered only once header and body are both in, and marked as owned so that the manager
    // deletes it. The lookup above missed this id, so the table is inserted rather than released
    // as a duplicate, and the pointer given out below stays valid.
    AddStringTable(id, UIStringTableReference(table, true));
    if (out != nullptr)
    {
        *out = table;
    }
    return 0;
}

// The first table registered under an id stays. Adding the same table again changes nothing, not
// even its ownership flag, and a different table under that id is released.
void UserInterfaceManager::AddStringTable(const AsciiString& id, UIStringTableReference reference)
{
    DEBUG_LOG_DETAIL("Adding string table '%s' %s", id.c_str(),
              reference.owned ? "internally owned by QuillUI." : "external, will not be deleted by QuillUI.");
    const auto found = m_stringTables.find(id);
    if (found == m_stringTables.end())
    {
        DEBUG_LOG_DETAIL("Adding string table '%s'.", id.c_str());
        m_stringTables.emplace(id, reference);
        return;
    }
    if (found->second.table == reference.table)
    {
        DEBUG_LOG("Warning. Trying to add the same StringTable with id '%s'", id.c_str());
        return; // the held reference decides who deletes it
    }
    DEBUG_LOG("Warning! Trying to add a second StringTable with duplicate id '%s'", id.c_str());
    // Nobody else will: an owned table handed over here would otherwise leak.
    reference.Release();
}

// Looks only among the held tables and never loads one. The manager keeps its hold on the result,
// so the caller must not delete it.
StringTable* UserInterfaceManager::GetStringTable(const AsciiString& id)
{
    const auto found = m_stringTables.find(id);
    if (found == m_stringTables.end())
    {
        DEBUG_LOG("Warning! Requested StringTable with id '%s' not found.", id.c_str());
        return nullptr;
    }
    return found->second.table;
}

StringTable* UserInterfaceManager::RemoveStringTable(const AsciiString& id)
{
    const auto found = m_stringTables.find(id);
    if (found == m_stringTables.end())
    {
        DEBUG_LOG("Warning! Requested StringTable with id '%s' not found.", id.c_str());
        return nullptr;
    }
    // Taken out before the erase, which destroys the entry. The table is not released here, even
    // when the reference was marked as owned.
    StringTable* table = found->second.table;
    m_stringTables.erase(found);
    if (m_defaultStringTable == table)
    {
        m_defaultStringTable = nullptr; // the caller owns it now and may delete it
    }
    return table;
}

void UserInterfaceManager::LoadProjectStringTables()
{
    StringTable* defaultTable = nullptr;
    const AsciiString& defaultName = m_projectSettings.defaultStringTable;
    for (const AsciiString& id : m_projectSettings.stringTables)
    {
        // Reset for each id. A failed load leaves it null, so the returned code is not needed and
        // the remaining tables still load.
        StringTable* table = nullptr;
        LoadStringTable(id, &table);
        // The default is matched without regard to case. If several ids match, the last one loaded
        // wins.
        if (!defaultName.IsEmpty() && id.EqualsNoCase(defaultName) && table != nullptr)
        {
            defaultTable = table;
        }
    }
    // When no listed table matches, the default set earlier is left as it is.
    if (defaultTable != nullptr)
    {
        SetDefaultStringTable(defaultTable);
    }
}

void UserInterfaceManager::ReleaseStringTables()
{
    for (auto& [id, reference] : m_stringTables)
    {
        // Release comes before the clear, since dropping the entries first would lose the pointers
        // to the owned tables.
        reference.Release();
    }
    m_stringTables.clear();
    m_defaultStringTable = nullptr;
}
} // namespace Vellum
