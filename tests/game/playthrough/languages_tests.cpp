// One language of each script the game's list holds (Latin with its accents, Cyrillic, the CJK ideographs
// and kana, Arabic), in the real program under a private Xvfb: the main menu, then a classic game lost by
// three misses to its results, with the glyph audit on (German and Russian chosen by the desktop's locale,
// the others by -lang). Every glyph drawn is compared with its font's own notdef box, every HUD letter looked up in the
// bitmap font: none may draw a box or go missing. The screens are kept under the build's Testing folder.
#include "engine/unicode/arabicstringshaper.h"
#include "tests/game/datacheckallowlist.h"
#include "tests/game/gamewindowtesting.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace PulpstrikeTest;
using VellumTest::ChildProcess;

struct Language
{
    const char* code;   // after -lang
    const char* locale; // or, without -lang, the desktop's locale (LANG) that picks it
    const char* font;   // the TrueType font its texts are drawn in
    const char* sample; // a text of its main menu, as the string table holds it
};

// Tests are named by the language's code.
void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.code;
}

// The sample as the program draws it: shaped into visual order for Arabic.
std::string Drawn(const Language& language)
{
    if (std::string(language.code) != "ar")
    {
        return language.sample;
    }
    char* shaped = nullptr;
    const bool done = Vellum::ArabicStringShaper::GetInstance().Shape(language.sample, &shaped);
    const std::string drawn = done ? shaped : "(not shaped)";
    delete[] shaped;
    return drawn;
}

class LanguageScreens : public GameWindow, public testing::WithParamInterface<Language>
{
protected:
    // Waves of single fruit, three at a time, for ever: no bomb, and the classic game ends by its misses.
    void LinkDataWithFruitOnly()
    {
        LinkData({kTestWavesFile});
        m_sandbox->Folder().Put(kTestWavesFile,
                                "<waveManagerFile>"
                                "<defaults waveChance=\"10\" beforeDelay=\"0.6\" nextDelay=\"0\"/>"
                                "<WaveInfo waveNo=\"0\" until=\"forever\" debugName=\"test fruit\">"
                                "<Spawn type=\"1fruit\" min=\"3\" max=\"3\" delay=\"0.3\"/></WaveInfo>"
                                "</waveManagerFile>");
    }

    // The window as a picture under the build's Testing folder.
    void Keep(const std::string& step) const
    {
        const std::string folder = VellumTest::BuildFolder() + "/Testing/languages";
        fs::create_directories(folder);
        Screen();
        m_sandbox->X().Run("convert xwd:'" + m_sandbox->Folder().Path("screen.xwd") + "' -crop 480x320+" +
                           std::to_string(kWindowX) + "+" + std::to_string(kWindowY) + " '" + folder + "/" +
                           GetParam().code + "-" + step + "-" + std::to_string(getpid()) + ".png'");
    }

    // Whether the observer's record has a text showing text.
    static bool Records(const std::string& observed, const std::string& text)
    {
        for (const ObservedFrame& frame : ReadObservedFrames(VellumTest::ReadFile(observed), false))
        {
            for (const auto& [path, shown] : frame.texts)
            {
                if (shown == text)
                {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_P(LanguageScreens, TheMainMenuAndTheResultsDrawEveryGlyphFromTheLanguagesFonts)
{
    const Language& language = GetParam();
    LinkDataWithFruitOnly();
    const std::string observed = m_sandbox->Folder().Path("observed.txt");
    ChildProcess program;
    std::vector<std::string> args = {"-glyphaudit", "-observe", observed};
    std::vector<std::string> environment;
    if (language.locale != nullptr)
    {
        environment = {std::string("LANG=") + language.locale, "LC_ALL=", "LC_MESSAGES="};
    }
    else
    {
        args.insert(args.begin(), {"-lang", language.code});
    }
    ASSERT_TRUE(Start(program, environment, args));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(WaitForLog("GlyphAudit> on"));
    m_sandbox->X().Run("sleep 0.5");
    Keep("main-menu");
    EXPECT_TRUE(Records(observed, Drawn(language))) << LastObservedFrame(observed);
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    ASSERT_TRUE(WaitForLog("results TransitionIn complete.")) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.5");
    Keep("results");
    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());

    const std::string log = Output();
    EXPECT_NE(log.find(std::string("GlyphAudit> ") + language.font + ": its glyphs are compared"), std::string::npos)
        << log.substr(0, 4000);
    for (const char* finding : {"draws the notdef box", "has no letter in the bitmap font"})
    {
        const size_t at = log.find(finding);
        EXPECT_EQ(at, std::string::npos) << log.substr(at == std::string::npos ? 0 : log.rfind('\n', at) + 1, 400);
    }
    for (const char* failure : kFailureLines)
    {
        EXPECT_EQ(log.find(failure), std::string::npos) << failure;
    }
}

INSTANTIATE_TEST_SUITE_P(EachScript, LanguageScreens,
                         testing::Values(Language{"pl", nullptr, "fontstruetype/bronic.ttf", "Graj"},
                                         Language{"de", "de_DE.UTF-8", "fontstruetype/bronic.ttf", "Spielen"},
                                         Language{"ru", "ru_RU.UTF-8", "fontstruetype/miserable.ttf", "Играть"},
                                         Language{"ja", nullptr, "fontstruetype/gangofchinese.ttf", "プレイ"},
                                         Language{"ar", nullptr, "fontstruetype/miserable.ttf", "العب"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });
} // namespace
