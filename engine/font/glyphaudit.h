// The glyph audit, a developer's and the tests' check that no text draws the empty box a font shows for a
// character it lacks. While it is on, every glyph image the TrueType fonts render is compared with its font's
// own notdef glyph (glyph 0) at the same size, and every letter a bitmap font is asked for and lacks is
// noted. Each finding is logged once: "GlyphAudit> U+XXXX draws the notdef box of FONT" or "GlyphAudit>
// U+XXXX has no letter in the bitmap font FONT"; "GlyphAudit> FONT: its glyphs are compared with its notdef
// box" tells that a font is being audited (FONT is its path, with "/" between folders). Off by default, on
// with the developer switch "-glyphaudit"; main thread only (as the fonts are).
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class GlyphAudit
{
public:
    static void SetEnabled(bool enabled);
    // Switches the audit on when the command line has "-glyphaudit".
    static void NoteCommandLine(int argc, char** argv);
    static bool IsEnabled() { return s_enabled; }

    // Whether a code point draws nothing by design (controls, spaces): never a finding.
    static bool IsBlank(u32 codePoint);
    // A TrueType glyph was rendered for codePoint in font (its path); drawsNotdef when its coverage is the
    // font's notdef glyph's.
    static void NoteRendered(const char* font, u32 codePoint, bool drawsNotdef);
    // A bitmap font (named by its page texture) has no letter for codePoint.
    static void NoteMissingLetter(const char* font, u32 codePoint);
    // Findings since the audit was switched on.
    static u32 GetFindingCount() { return s_findings; }

private:
    static inline bool s_enabled = false;
    static inline u32 s_findings = 0;
};
} // namespace Vellum
