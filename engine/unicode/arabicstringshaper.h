// Turns Arabic text from logical order into what the text renderer draws left to right: the characters in
// visual order with the contextual (initial, medial, final, isolated) presentation forms of the letters.
// The string tables run it over every text of a right-to-left language when they load it.
#pragma once

namespace Vellum
{
// Stateless; one instance for the process, built on first use. Runs on any thread (it keeps no state).
class ArabicStringShaper
{
public:
    static ArabicStringShaper& GetInstance();

    virtual ~ArabicStringShaper() = default;

    // Shapes input (NUL-terminated UTF-8). On success frees *output with delete[] when it is not null,
    // stores a new NUL-terminated UTF-8 buffer (allocated with new[]; the caller owns it and frees it with
    // delete[]) and returns true. On failure (null arguments, input that is not well-formed UTF-8, or an ICU
    // error) logs why, returns false and leaves *output as it was.
    //
    // Visual order: the text is laid out as one right-to-left line. Runs of Arabic letters and of the
    // neutral characters line feed, carriage return, space, '!', ':', '=', '_', '(' and ')' read right to
    // left ('(' and ')' swap, as a mirrored bracket), and every run of other characters (Latin words, Western
    // and Arabic-Indic digits, with the neutrals inside them) keeps its left-to-right order. A text without
    // any right-to-left character is a left-to-right line and only its letters are shaped. Characters
    // outside the Basic Multilingual Plane pass through unshaped.
    virtual bool Shape(const char* input, char** output) const;

protected:
    ArabicStringShaper() = default;
};
} // namespace Vellum
