// The game's localised texts: its one string table (gameWork.stringTables, "PulpstrikeMoxyInGales") loaded
// for gameWork.language with US English as the fallback body, handed to the UI manager, and looked up by key.
#pragma once

namespace Pulpstrike
{
// The body file's language name for a gameWork.language value ("english_us" for 0 and for 20 and above).
const char* GetStringTableLanguageName(int language);

// An empty hook, called before every LoadStringTables.
void InitStringTables();
// Loads every table (LoadStringTable) and marks them loaded: "stringtables/PulpstrikeMoxyInGales_header.str"
// and the body of gameWork.language, else the "english_us" body (with a warning; an assertion when that is missing too, and the table stays without a
// body). A loaded table is unloaded first. Then the UI manager resolves its texts from this table, with
// "english_us" as its fallback language and the requested language as its current one.
void LoadStringTables();
// Unloads every table when loaded (a second call does nothing); the UI manager stops using them.
void UnloadStringTables();
// One table (0, the game's, is the only one): unloaded first when the tables are loaded, then loaded as above.
void LoadStringTable(int table);
// Unloads one table, its keys and texts; asserted when the tables are not loaded.
void UnloadStringTable(int table);
bool AreStringTablesLoaded();

// The text of key in table (0, the game's table, is the only one), valid until the table is unloaded. A key
// the table lacks (or any key while no body is loaded) is reported and the key itself is returned; a null
// key is reported and gives "".
const char* GetLocalisedString(const char* key, int table);
const char* GetLocalisedString(const char* key);
// The text of the index-th key of the table in key order; an index past the keys is reported and gives
// "STRING NOT FOUND".
const char* GetLocalisedStringByIndex(int index, int table);
} // namespace Pulpstrike
