// The one checked way to fill an integer into a text taken from a data file ("x%d", "%d in a row"): such
// a format is used as a printf format only when it is exactly one integer conversion, so that a translated
// or edited text can never read arguments that are not there or pad its result to any length.
#pragma once

#include <cstddef>

namespace Pulpstrike
{
// The widest width or precision a format may ask for: two digits. Wider ones cannot fit any shown text.
constexpr int kMaxIntegerFormatDigits = 2;

// True when format holds exactly one integer conversion (%d or %i, with the flags "-+ #0", a width and a
// precision of at most kMaxIntegerFormatDigits digits each, no length modifier, no '*') and otherwise only
// plain text and "%%" escapes. False for null.
bool IsSingleIntegerFormat(const char* format);

// Writes format with value in place of its one integer conversion into out (size bytes, cut there, always
// ended by a zero); a format that is not exactly one integer conversion (IsSingleIntegerFormat) is written
// as it stands, and null as an empty text. Nothing for a zero size.
void FormatSingleInteger(char* out, std::size_t size, const char* format, int value);
} // namespace Pulpstrike
