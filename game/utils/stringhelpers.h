// Text helpers of the game's data readers: in-place ASCII case changes, prefix tests and comma lists.
#pragma once

#include <string>
#include <vector>

namespace Pulpstrike
{
// a-z to A-Z (respectively A-Z to a-z) in place; other bytes stay. A null text is reported and ignored.
void StringToUpper(char* text);
void StringToLower(char* text);
// Case-sensitive; false when either is null. An empty prefix matches.
bool StartsWith(const char* text, const char* prefix);
// Appends the comma-separated pieces of text to out and returns how many: empty pieces are skipped, spaces
// after a comma are dropped, spaces before one (and at the very start) stay. Null or empty text appends
// nothing.
int SplitString(const char* text, std::vector<std::string>& out);
} // namespace Pulpstrike
