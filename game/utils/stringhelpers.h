// Text helpers of the game's data readers and its shown texts: in-place case changes, prefix tests and comma
// lists.
#pragma once

#include <string>
#include <vector>

namespace Pulpstrike
{
// Upper case in place for a shown text in any language (Vellum::ToUpperUtf8InPlace: "fidèle" to "FIDÈLE").
// A null text is reported and ignored.
void StringToUpper(char* text);
// A-Z to a-z in place; other bytes stay (names in data files). A null text is reported and ignored.
void StringToLower(char* text);
// Case-sensitive; false when either is null. An empty prefix matches.
bool StartsWith(const char* text, const char* prefix);
// Appends the comma-separated pieces of text to out and returns how many: empty pieces are skipped, spaces
// after a comma are dropped, spaces before one (and at the very start) stay. Null or empty text appends
// nothing.
int SplitString(const char* text, std::vector<std::string>& out);
} // namespace Pulpstrike
