// Upper case for UTF-8 text in any script: each code point takes its simple upper-case mapping (ICU's
// u_toupper), so "fidèle" becomes "FIDÈLE" and "слива" "СЛИВА"; letters without case stay as they are.
#pragma once

namespace Vellum
{
// In place; the text never grows: a letter whose upper case needs more bytes than it has keeps its own
// form. Text that is not well-formed UTF-8 is left from its first bad byte on. Null is ignored.
void ToUpperUtf8InPlace(char* text);
} // namespace Vellum
