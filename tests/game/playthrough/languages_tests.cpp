// One language of each script the game's list holds (Latin with its accents, Cyrillic, the CJK ideographs
// and kana, Arabic), in the real program under a private Xvfb: the main menu, then a classic game lost by
// three misses to its results, with the glyph audit on (German and Russian chosen by the desktop's locale,
// the others by -lang). Every glyph drawn is compared with its font's own notdef box, every HUD letter looked up in the
// bitmap font: none may draw a box or go missing. The screens are kept under the build's Testing folder.
#include "tests/game/gamewindowtesting.h"
#include "tests/game/glyphaudittesting.h"

#include <gtest/gtest.h>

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

class LanguageScreens : public GameWindow, public testing::WithParamInterface<Language>
{
protected:
    void Keep(const std::string& step) const
    {
        KeepWindow("languages", std::string(GetParam().code) + "-" + step);
    }
};

TEST_P(LanguageScreens, TheMainMenuAndTheResultsDrawEveryGlyphFromTheLanguagesFonts)
{
    const Language& language = GetParam();
    LinkDataWithFruitOnly();
    const std::string observed = m_sandbox->Folder().Path("observed.txt");
    ChildProcess program;
    ASSERT_TRUE(StartInLanguage(program, language.code, language.locale, observed));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(WaitForLog("GlyphAudit> on"));
    m_sandbox->X().Run("sleep 0.5");
    Keep("main-menu");
    EXPECT_TRUE(ShowsText(ReadObservedFrames(VellumTest::ReadFile(observed), false),
                          DrawnText(language.code, language.sample)))
        << LastObservedFrame(observed);
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    ASSERT_TRUE(WaitForLog("results TransitionIn complete.")) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.5");
    Keep("results");
    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());

    ExpectEveryGlyphDrawn(Output(), language.font);
}

INSTANTIATE_TEST_SUITE_P(EachScript, LanguageScreens,
                         testing::Values(Language{"pl", nullptr, "fontstruetype/bronic.ttf", "Graj"},
                                         Language{"de", "de_DE.UTF-8", "fontstruetype/bronic.ttf", "Spielen"},
                                         Language{"ru", "ru_RU.UTF-8", "fontstruetype/miserable.ttf", "Играть"},
                                         Language{"ja", nullptr, "fontstruetype/gangofchinese.ttf", "プレイ"},
                                         Language{"ar", nullptr, "fontstruetype/miserable.ttf", "العب"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });
} // namespace
