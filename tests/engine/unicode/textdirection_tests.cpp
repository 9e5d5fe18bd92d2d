// Which texts the text box lays out from the right: Arabic in logical order or shaped into presentation
// forms, with or without Latin and digits beside it; never Latin or Cyrillic text, Arabic-Indic digits alone,
// the empty text or null.
#include "engine/unicode/textdirection.h"

#include <gtest/gtest.h>

TEST(TextDirection, ArabicLettersAndTheirPresentationFormsReadRightToLeft)
{
    const struct
    {
        const char* text;
        bool rightToLeft;
    } cases[] = {
        {"\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8", true},          // U+0627 U+0644 U+0639 U+0628, logical order
        {"\xEF\xBA\x90\xEF\xBB\x8C\xEF\xBB\xBB", true},      // U+FE90 U+FECC U+FEFB, shaped
        {"Score 250 \xD9\x86\xD9\x82\xD8\xB7\xD8\xA9", true}, // Latin and digits before an Arabic word
        {"\xD9\xA1\xD9\xA2\xD9\xA3", false},                 // Arabic-Indic digits alone read left to right
        {"Caf\xC3\xA9 \xD0\xA1\xD0\xBB\xD0\xB8\xD0\xB2\xD0\xB0", false},
        {"Slice three melons, 250 points!", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Vellum::IsRightToLeftText(c.text), c.rightToLeft) << (c.text != nullptr ? c.text : "(null)");
    }
}
