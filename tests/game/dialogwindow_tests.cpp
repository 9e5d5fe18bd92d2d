// The game's questions and the keys and buttons a player answers them with, in the real program under a
// private Xvfb driven by xdotool and the window manager's close request: the "Quit?" question drawn in the
// game's window in German (chosen by the desktop's locale), Arabic and Japanese with every glyph from the
// language's fonts, Escape and No going on and Yes (a click, or Return) ending the program; the rating
// question over the results answering the first click while the game behind it keeps running; Escape closing
// the news page and the developer menu; the privacy button and the more-games fruit handing the shipped pages
// to a stand-in desktop opener, and a note in the game when the opener fails. The screens are kept under the
// build's Testing folder.
#include "game/save/savefile.h"
#include "tests/game/gamewindowtesting.h"
#include "tests/game/glyphaudittesting.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace PulpstrikeTest;
using VellumTest::ChildProcess;
using VellumTest::WaitUntil;

// The dialog's card lies at (20, 64), 440 x 192, its title along the top; with two buttons their centres are
// at these window points.
constexpr int kFirstButtonX = 150;
constexpr int kSecondButtonX = 330;
constexpr int kButtonY = 229;

struct Language
{
    const char* code;   // after -lang
    const char* locale; // or, without -lang, the desktop's locale (LANG) that picks it
    const char* font;   // the TrueType font its texts are drawn in
    const char* title;  // the quit question as the string table holds it
    const char* text;
    const char* yes;
    const char* no;
    const char* ratingTitle; // the rating question's title
};

const Language kEnglish{"en",  nullptr, "fontstruetype/bronic.ttf", "Quit?", "Are you sure you want to quit?",
                        "Yes", "No",    "Love Pulpstrike?"};
const Language kGerman{
    "de", "de_DE.UTF-8", "fontstruetype/bronic.ttf", "Beenden?", "Möchtest du das Spiel wirklich beenden?",
    "Ja", "Nein",        "Magst du Pulpstrike?"};
const Language kArabic{"ar",  nullptr, "fontstruetype/miserable.ttf", "خروج؟", "هل تريد الخروج فعلا؟",
                       "نعم", "لا",    "هل تحب Pulpstrike؟"};
const Language kJapanese{"ja",
                         nullptr,
                         "fontstruetype/gangofchinese.ttf",
                         "終了しますか？",
                         "本当に終了しますか？",
                         "はい",
                         "いいえ",
                         "Pulpstrikeは楽しい？"};

class Dialogs : public GameWindow
{
protected:
    // The window manager's close request (the title bar's close button), then the question up; whether it
    // came.
    bool RequestClose() const
    {
        const size_t asked = LogCount("GameDialog> asks");
        const unsigned long window = m_sandbox->X().FindWindowNow("Pulp Strike");
        return window != 0 && m_sandbox->X().RequestClose(window) &&
               WaitUntil([&] { return LogCount("GameDialog> asks") > asked; });
    }
    // Runs the answer (a click or a key) and waits for the dialog to report it; whether it did.
    bool Answer(const std::function<void()>& answer, const std::string& label) const
    {
        const std::string line = "answered with \"" + label + "\"";
        const size_t before = LogCount(line);
        answer();
        return WaitUntil([&] { return LogCount(line) > before; });
    }
    void Key(const std::string& key) const
    {
        const std::string window = std::to_string(m_sandbox->X().FindWindowNow("Pulp Strike"));
        m_sandbox->X().Run("xdotool key --window " + window + " " + key);
    }

    // Whether the card's title is drawn in its full orange (255, 138, 31) once the card has faded in,
    // whatever the load; the window is kept under name then.
    bool CardShown(const std::string& name) const
    {
        const bool shown = WaitUntil(
            [&]
            {
                const std::string screen = Screen();
                int count = 0;
                for (int y = 74; y < 116; y += 2)
                {
                    for (int x = 60; x < 420; x += 2)
                    {
                        const Rgb c = At(screen, x, y);
                        count += c[0] > 235 && c[1] > 118 && c[1] < 158 && c[2] < 60 ? 1 : 0;
                    }
                }
                // The start-up logo's orange in the same place is no card.
                return count > 10 && OrangeInRow(screen, kLogoRow) == 0;
            });
        KeepWindow("dialogs", name);
        return shown;
    }

    // The mean brightness of the window's bottom band, under the card: the dialog's shade darkens it to less
    // than half.
    static float Brightness(const std::string& screen)
    {
        long sum = 0;
        long count = 0;
        for (int y = 262; y < 318; y += 2)
        {
            for (int x = 0; x < 480; x += 2)
            {
                const Rgb c = At(screen, x, y);
                sum += c[0] + c[1] + c[2];
                ++count;
            }
        }
        return float(sum) / float(count);
    }
    // Waits for the shade to go after an answer: the band brighter by more than half than under the dialog.
    bool ShadeGoes(float shaded) const
    {
        return WaitUntil([&] { return Brightness(Screen()) > shaded * 1.5f; });
    }

    // The quit question in one language: shown whole with no box for a missing glyph; Escape and No go on,
    // and the last close request is answered Yes by a click (or by Return) and ends the program.
    void AskQuit(const Language& language, bool yesByReturn)
    {
        LinkData();
        const std::string observed = m_sandbox->Folder().Path("observed.txt");
        ChildProcess program;
        ASSERT_TRUE(StartInLanguage(program, language.code, language.locale, observed));
        ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
        ASSERT_TRUE(WaitForLog("GlyphAudit> on"));
        // The start-up logo gone and the title up: the question is asked over the menu.
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                const std::string screen = Screen();
                return OrangeInRow(screen, kTitleRow) > 40 && OrangeInRow(screen, kLogoRow) == 0;
            }))
            << "the menu never showed";

        ASSERT_TRUE(RequestClose()) << Tail();
        for (const char* text : {language.title, language.text, language.yes, language.no})
        {
            EXPECT_TRUE(WaitUntil(
                [&]
                { return ShowsText(ReadRecentObservedFrames(observed), DrawnText(language.code, text)); }))
                << text;
        }
        EXPECT_TRUE(CardShown(std::string("quit-") + language.code)) << "no title drawn on the card";
        const std::string screen = Screen();

        // Escape is No: the game goes on, and asks again at the next close request.
        ASSERT_TRUE(Answer([&] { Key("Escape"); }, DrawnText(language.code, language.no))) << Tail();
        EXPECT_TRUE(ShadeGoes(Brightness(screen))) << "the dialog stayed";
        ASSERT_TRUE(RequestClose()) << Tail();
        ASSERT_TRUE(Answer([&] { Click(kSecondButtonX, kButtonY); }, DrawnText(language.code, language.no)))
            << Tail();
        EXPECT_TRUE(program.Running());

        // Yes ends the program, as the window's close always has.
        ASSERT_TRUE(RequestClose()) << Tail();
        m_sandbox->X().Run("sleep 0.3");
        if (yesByReturn)
        {
            Key("Return");
        }
        else
        {
            Click(kFirstButtonX, kButtonY);
        }
        const std::optional<int> status = program.Wait(VellumTest::kConditionTimeout);
        ASSERT_TRUE(status.has_value()) << "Yes did not end the program\n" << Tail();
        EXPECT_EQ(*status, 0);

        ExpectEveryGlyphDrawn(Output(), language.font);
    }

    // The rating question over the results of a first best score after four finished games, in the language:
    // shown whole, answered by one click on its first button while the game behind it keeps running.
    void AskRating(const Language& language);

    // A stand-in for the desktop's opener on the program's PATH: it notes each address in opened.txt; the
    // PATH entry to start the program with.
    std::string PutOpener() const
    {
        const std::string bin = m_sandbox->Folder().Path("bin");
        fs::create_directories(bin);
        const std::string opener = bin + "/xdg-open";
        m_sandbox->Folder().Put("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> '" +
                                                    m_sandbox->Folder().Path("opened.txt") + "'\n");
        chmod(opener.c_str(), 0755);
        const char* path = std::getenv("PATH");
        return "PATH=" + bin + ":" + (path != nullptr ? path : "/usr/bin:/bin");
    }
    // The log's last lines, for failures late in a run.
    std::string Tail() const
    {
        const std::string log = Output();
        return log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    }
    std::string Opened() const
    {
        return fs::exists(m_sandbox->Folder().Path("opened.txt")) ? m_sandbox->Folder().Get("opened.txt")
                                                                  : "";
    }
};

TEST_F(Dialogs, TheQuitQuestionInGermanByTheLocaleIsWholeAndOnlyYesQuits)
{
    AskQuit(kGerman, false);
}

TEST_F(Dialogs, TheQuitQuestionInArabicIsWholeAndReturnAnswersYes)
{
    AskQuit(kArabic, true);
}

TEST_F(Dialogs, TheQuitQuestionInJapaneseIsWholeAndOnlyYesQuits)
{
    AskQuit(kJapanese, false);
}

void Dialogs::AskRating(const Language& language)
{
    // Four classic games finished before: the next new best asks.
    fs::create_directories(m_sandbox->DataHome() + "/Larkspire/Pulpstrike");
    m_sandbox->Folder().Put(
        "home/.local/share/Larkspire/Pulpstrike/FruityMoxySave.xml",
        std::string("<save_file version=\"") + Pulpstrike::GetProgramVersionText() +
            "\"><total u=\"true\" type=\"desperadoGamesFinished\" score=\"4\"/></save_file>");
    LinkDataWithFruitOnly();
    const std::string observed = m_sandbox->Folder().Path("observed.txt");
    ChildProcess program;
    ASSERT_TRUE(StartInLanguage(program, language.code, language.locale, observed));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    // A fruit cut in play (the menus' two were cut before) for a first best score; the game ends by the
    // misses after it.
    const size_t menuCuts = LogCount("SlashEntity> cut");
    ASSERT_TRUE(StrikeUntil(
        observed, false, [&](const std::string&) { return LogCount("SlashEntity> cut") > menuCuts; }, 40s))
        << Tail();
    ASSERT_TRUE(WaitForLog("GameDialog> asks \"" + DrawnText(language.code, language.ratingTitle) + "\""))
        << Tail();
    EXPECT_TRUE(CardShown(std::string("rating-") + language.code)) << "no title drawn on the card";
    const std::string screen = Screen();

    // The game keeps running under the question: the observer's record grows frame by frame.
    const auto lastFrame = [&]
    {
        const std::vector<ObservedFrame> frames = ReadRecentObservedFrames(observed);
        return frames.empty() ? size_t(0) : frames.back().number;
    };
    const size_t frameBefore = lastFrame();
    m_sandbox->X().Run("sleep 0.6");
    EXPECT_GT(lastFrame(), frameBefore + 5) << "the game stopped behind the question";

    // One click on "No thanks" answers it.
    const size_t declined = LogCount("ComponentScore> rating declined");
    Click(kFirstButtonX, kButtonY);
    EXPECT_TRUE(WaitUntil([&] { return LogCount("ComponentScore> rating declined") > declined; })) << Tail();
    EXPECT_TRUE(ShadeGoes(Brightness(screen))) << "the dialog stayed";

    // The results take input again: Escape goes back to the menus.
    m_sandbox->X().Run("sleep 0.3");
    Key("Escape");
    EXPECT_TRUE(WaitForLog("ResultsScreen> back to the menus")) << Tail();
    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    ExpectEveryGlyphDrawn(Output(), language.font);
}

TEST_F(Dialogs, TheRatingQuestionOverTheResultsAnswersTheFirstClickWhileTheGameBehindKeepsRunning)
{
    AskRating(kEnglish);
}

TEST_F(Dialogs, TheRatingQuestionInGermanByTheLocale)
{
    AskRating(kGerman);
}

TEST_F(Dialogs, TheRatingQuestionInArabic)
{
    AskRating(kArabic);
}

TEST_F(Dialogs, TheRatingQuestionInJapanese)
{
    AskRating(kJapanese);
}

TEST_F(Dialogs, EscapeClosesTheNewsPageAndTheDeveloperMenu)
{
    LinkData();
    m_sandbox->Folder().Put("news.txt", "Shop update!\n");
    ChildProcess program;
    ASSERT_TRUE(Start(program, {}, {"-localnews", m_sandbox->Folder().Path("news.txt")}));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.6"); // the news button's own fade in

    // The news button, then Escape.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt)
    {
        Click(54, 23);
        opened = WaitUntil(
            [&] { return Output().find("newsscreen TransitionIn complete.") != std::string::npos; }, 3s);
    }
    ASSERT_TRUE(opened) << Output().substr(0, 4000);
    Key("Escape");
    ASSERT_TRUE(WaitForLog("NewsScreen::Update> closed")) << Tail();

    // F12 opens the developer menu (its black backdrop over the slate one); Escape closes it.
    Key("F12");
    ASSERT_TRUE(WaitUntil([&] { return !IsSlate(At(Screen(), 20, 300)); })) << Output().substr(0, 4000);
    Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return IsSlate(At(Screen(), 20, 300)); })) << "the developer menu stayed";
    // The main menu under it heard nothing: it still leads on.
    EXPECT_EQ(Output().find("gamemode TransitionIn complete."), std::string::npos);
    EXPECT_TRUE(StartClassicFromMenus()) << Tail();

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

TEST_F(Dialogs, PrivacyAndMoreGamesHandTheShippedPagesToTheDesktopsOpenerAndAMissingOpenerIsToldInTheGame)
{
    LinkData();
    // The shipped pages beside the rest of the data.
    fs::create_directories(m_sandbox->Folder().Path("pages"));
    for (const fs::directory_entry& entry : fs::directory_iterator(VellumTest::BuildFolder() + "/pages"))
    {
        fs::create_symlink(entry.path(),
                           m_sandbox->Folder().Path("pages/" + entry.path().filename().string()));
    }
    {
        ChildProcess program;
        ASSERT_TRUE(Start(program, {PutOpener()}));
        ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
        m_sandbox->X().Run("sleep 0.5");

        const std::string privacy = "file://" + m_sandbox->Folder().Path("pages/privacy.html");
        for (int attempt = 0; attempt < 3 && Opened().find(privacy) == std::string::npos; ++attempt)
        {
            Click(88, 303);
            WaitUntil([&] { return Opened().find(privacy) != std::string::npos; }, 3s);
        }
        EXPECT_NE(Opened().find(privacy), std::string::npos) << Opened() << "\n" << Tail();

        const std::string gamePage = "file://" + m_sandbox->Folder().Path("pages/pulpstrike.html");
        for (int attempt = 0; attempt < 3 && Opened().find(gamePage) == std::string::npos; ++attempt)
        {
            SliceMenuFruit(396, 6, 40);
            WaitUntil([&] { return Opened().find(gamePage) != std::string::npos; }, 3s);
        }
        EXPECT_NE(Opened().find(gamePage), std::string::npos) << Opened() << "\n" << Tail();
        const std::optional<int> status = Terminate(program);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    }

    // No opener on PATH: the game says so, with the page's place, and Return closes the note.
    fs::create_directories(m_sandbox->Folder().Path("nobin"));
    ChildProcess program;
    ASSERT_TRUE(Start(program, {"PATH=" + m_sandbox->Folder().Path("nobin")}));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.5");
    bool told = false;
    for (int attempt = 0; attempt < 3 && !told; ++attempt)
    {
        Click(88, 303);
        told = WaitUntil(
            [&] { return Output().find("GameDialog> asks \"No browser\"") != std::string::npos; }, 3s);
    }
    ASSERT_TRUE(told) << Tail();
    EXPECT_NE(Output().find(m_sandbox->Folder().Path("pages/privacy.html")), std::string::npos) << Tail();
    EXPECT_TRUE(CardShown("no-opener-en")) << "no title drawn on the card";
    ASSERT_TRUE(Answer([&] { Key("Return"); }, "OK")) << Tail();

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}
} // namespace
