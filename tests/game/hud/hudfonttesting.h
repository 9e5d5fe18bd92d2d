// Test helper: a bitmap font for the HUD widgets' text (Pulpstrike::hudFont) made from a descriptor in
// memory: upper-case letters, digits, '.', '-' and the space, each an 8 x 16 cell advancing half a 20-pixel
// line. Its page picture is not there (logged once), so the letters draw untextured; tests read the print
// counts.
#pragma once

#include "engine/font/font.h"
#include "game/core/gamework.h"
#include "tests/support/reportcapture.h"

#include <string>

namespace PulpstrikeTest
{
class HUDFontScope
{
public:
    HUDFontScope()
    {
        std::string text = "info face=\"HUD Test\" size=20 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
                           "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n"
                           "common lineHeight=20 base=16 scaleW=128 scaleH=128 pages=1 packed=0\n"
                           "page id=0 file=\"hudtest_0.tex\"\n";
        std::string ids;
        for (char c = 'A'; c <= 'Z'; ++c)
        {
            ids += c;
        }
        ids += "0123456789.-";
        text += "chars count=" + std::to_string(ids.size() + 1) + "\n";
        text += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n";
        for (size_t i = 0; i < ids.size(); ++i)
        {
            text += "char id=" + std::to_string(int(ids[i])) + " x=" + std::to_string(10 * (i % 12)) +
                    " y=" + std::to_string(20 * (i / 12)) +
                    " width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n";
        }
        VellumTest::ReportCapture quiet;
        loaded = font.LoadFromMemory(text.data(), Vellum::u32(text.size()), "hudtest.fnt");
        Pulpstrike::hudFont = &font;
    }
    ~HUDFontScope() { Pulpstrike::hudFont = nullptr; }
    HUDFontScope(const HUDFontScope&) = delete;
    HUDFontScope& operator=(const HUDFontScope&) = delete;

    Vellum::Font font;
    bool loaded = false;
};
} // namespace PulpstrikeTest
