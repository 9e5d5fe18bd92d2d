// The game's localised texts: its one string table (gameWork.stringTables, "PulpstrikeMoxyInGales") loaded
// for gameWork.language with US English as the fallback body, handed to the UI manager, and looked up by key.
#pragma once

namespace Pulpstrike
{
// The body file's language name for a gameWork.language value ("english_us" for 0 and for 20 and above).
const char* GetStringTableLanguageName(int language);

// Loads "stringtables/PulpstrikeMoxyInGales_header.str" and the body of gameWork.language, else the
// "english_us" body (with a warning; an assertion when that is missing too, and the table stays without a
// body). A loaded table is unloaded first. Then the UI manager resolves its texts from this table, with
// "english_us" as its fallback language and the requested language as its current one.
void LoadStringTables();
// Unloads the table when loaded (a second call does nothing); the UI manager stops using it.
void UnloadStringTables();
bool AreStringTablesLoaded();

// The text of key in table (0, the game's table, is the only one), valid until the table is unloaded. A key
// the table lacks (or any key while no body is loaded) is reported and the key itself is returned; a null
// key is reported and gives "".
const char* GetLocalisedString(const char* key, int table);
const char* GetLocalisedString(const char* key);
} // namespace Pulpstrike
