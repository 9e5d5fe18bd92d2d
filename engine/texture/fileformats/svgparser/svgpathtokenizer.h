// Cuts the text of an SVG path's "d" attribute into command letters and numbers.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Separators are " ,\t\n\r"; command characters "+-MmZzLlHhVvCcSsQqTtAaFfPp" (a sign starts a number);
// number characters ".Ee0123456789". Numbers are read as the format writes them: an optional sign, digits, one
// decimal point and an exponent with its own sign, so "10-20" reads 10 and -20, "1e-3" reads 0.001 and
// "1.5.5" reads 1.5 and 0.5. Reading never allocates; the text is not owned and must
// outlive the tokenizer's use.
class SVGPathTokenizer
{
public:
    SVGPathTokenizer();

    // Starts reading text (null reads nothing); last number and last command back to 0.
    void SetPath(const char* text);
    // Moves to the next token: true for a number, or for a command letter at the very end of the text; false
    // at the end or at an invalid character (reported; the text stays there, so every later call stops too).
    bool next();
    char LastCommand() const { return m_lastCommand; }
    double LastNumber() const { return m_lastNumber; }
    // The next parameter of command: 0, with a report, when the text ends or a new command letter comes first.
    double parse_path(char command);

private:
    static bool InSet(const u8 (&set)[32], char c)
    {
        const u8 byte = u8(c);
        return (set[byte >> 3] & (1u << (byte & 7))) != 0;
    }
    void ReadNumber();

    u8 m_separators[32];
    u8 m_commands[32];
    u8 m_numbers[32];
    const char* m_text = nullptr;
    double m_lastNumber = 0.0;
    char m_lastCommand = 0;
};
} // namespace Vellum
