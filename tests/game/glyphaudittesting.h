// The glyph audit's verdict for the window tests that run the program in a language (with VELLUM_SOURCE_DIR
// defined, for the data check's allow list).
#pragma once

#include "tests/game/datacheckallowlist.h"

#include <gtest/gtest.h>

#include <string>

namespace PulpstrikeTest
{
// The log of a run with the glyph audit on: the language's font was audited, no glyph drew its font's notdef
// box, no HUD letter was missing from the bitmap font, and no failure line was logged.
inline void ExpectEveryGlyphDrawn(const std::string& log, const char* font)
{
    EXPECT_NE(log.find(std::string("GlyphAudit> ") + font + ": its glyphs are compared"), std::string::npos)
        << log.substr(0, 4000);
    for (const char* finding : {"draws the notdef box", "has no letter in the bitmap font"})
    {
        const size_t at = log.find(finding);
        EXPECT_EQ(at, std::string::npos)
            << log.substr(at == std::string::npos ? 0 : log.rfind('\n', at) + 1, 400);
    }
    for (const char* failure : kFailureLines)
    {
        EXPECT_EQ(log.find(failure), std::string::npos) << failure;
    }
}
} // namespace PulpstrikeTest
