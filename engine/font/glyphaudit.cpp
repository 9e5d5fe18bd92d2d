// The glyph audit's findings, each logged once.
#include "engine/font/glyphaudit.h"

#include "engine/debug/debugreport.h"
#include "engine/unicode/linebreak.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace Vellum
{
namespace
{
// What was logged already: (font, code point), and the fonts announced. Both are made on the first note,
// once the engine runs: made when the switch is read (before the engine starts its memory tracker) they would
// outlive the tracker's leak report at exit.
bool s_made = false;

std::set<std::pair<std::string, u32>>& Logged()
{
    static std::set<std::pair<std::string, u32>> s_logged;
    s_made = true;
    return s_logged;
}

std::set<std::string>& Announced()
{
    static std::set<std::string> s_announced;
    s_made = true;
    return s_announced;
}
// The font's name with '/' between folders, however the font was named when loaded.
std::string FontName(const char* font)
{
    std::string name = font != nullptr ? font : "?";
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// "U+XXXX", at least four upper-case hexadecimal digits.
std::string CodePointName(u32 codePoint)
{
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", unsigned(codePoint));
    return text;
}
} // namespace

void GlyphAudit::SetEnabled(bool enabled)
{
    s_enabled = enabled;
    s_findings = 0;
    if (s_made)
    {
        Logged().clear();
        Announced().clear();
    }
    if (enabled)
    {
        DEBUG_LOG("GlyphAudit> on: each glyph drawn is compared with its font's notdef box");
    }
}

void GlyphAudit::NoteCommandLine(int argc, char** argv)
{
    for (int i = 1; i < argc && argv != nullptr; ++i)
    {
        if (argv[i] != nullptr && std::strcmp(argv[i], "-glyphaudit") == 0)
        {
            SetEnabled(true);
        }
    }
}

bool GlyphAudit::IsBlank(u32 codePoint)
{
    return codePoint < 0x20 || IsBreakSpace(codePoint) || IsZeroWidthSpace(codePoint) || codePoint == 0xA0;
}

void GlyphAudit::NoteRendered(const char* font, u32 codePoint, bool drawsNotdef)
{
    const std::string name = FontName(font);
    if (Announced().insert(name).second)
    {
        DEBUG_LOG("GlyphAudit> %s: its glyphs are compared with its notdef box", name.c_str());
    }
    if (drawsNotdef && !IsBlank(codePoint) && Logged().insert({name, codePoint}).second)
    {
        ++s_findings;
        DEBUG_LOG("GlyphAudit> %s draws the notdef box of %s", CodePointName(codePoint).c_str(), name.c_str());
    }
}

void GlyphAudit::NoteMissingLetter(const char* font, u32 codePoint)
{
    const std::string name = FontName(font);
    if (!IsBlank(codePoint) && Logged().insert({name, codePoint}).second)
    {
        ++s_findings;
        DEBUG_LOG("GlyphAudit> %s has no letter in the bitmap font %s", CodePointName(codePoint).c_str(),
                  name.c_str());
    }
}
} // namespace Vellum
