// What ICU's own letter shaping makes of right-to-left text: the reference the shaping tests compare with.
#pragma once

#include <string>

namespace VellumTest
{
// Reverses the characters of utf8 (the visual order of a line that is right-to-left throughout: Arabic
// letters and spaces) and shapes them with u_shapeArabic, letters shaped, text in visual left-to-right
// order. Returns UTF-8; empty when ICU fails.
std::string IcuShapedVisual(const std::string& utf8);

// The text as "U+XXXX" code points separated by spaces, for readable failures.
std::string CodePoints(const std::string& utf8);
} // namespace VellumTest
