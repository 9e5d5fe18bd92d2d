// Which text is written right to left: the Arabic letters that the Arabic shaper reorders, and the
// presentation forms it turns them into, which a shaped text (already in visual order) holds. The text box
// lays such a text's lines out from the right.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// U+0600-U+06FF, U+0750-U+077F and U+08A0-U+08FF, except the Arabic-Indic digits (U+0660-U+0669 and
// U+06F0-U+06F9), which read left to right.
bool IsArabicLetter(u32 codePoint);
// The presentation forms A (U+FB50-U+FDFF) and B (U+FE70-U+FEFF).
bool IsArabicPresentationForm(u32 codePoint);
// Whether a letter of a shaped text (in visual order) reaches across to the letter on its left: the initial
// and medial presentation forms and the tatweel. Such a pair is drawn touching.
bool JoinsToItsLeft(u32 codePoint);
// Whether the UTF-8 text holds an Arabic letter or presentation form; false for null.
bool IsRightToLeftText(const char* text);
} // namespace Vellum
