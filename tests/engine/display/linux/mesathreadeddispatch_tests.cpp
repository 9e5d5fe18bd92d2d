// Mesa's threaded dispatch: decided once from the player's setting and the kind of driver, applied to the
// environment only while the process has one thread, and Mesa's notice of it kept off the terminal.
#include "engine/display/linux/mesathreadeddispatch.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

using Vellum::MesaThreadedDispatch;
using Threading = MesaThreadedDispatch::Threading;
using Reason = MesaThreadedDispatch::Reason;

// Each row goes straight into Choose, so the result depends neither on this machine's driver nor
// on its environment. A player's value that can be read wins over the kind of driver: "false" with
// a software rasteriser gives Off, "true" with a GPU gives On.
TEST(MesaThreadedDispatch, ThePlayersSettingStandsAndOnlyASoftwareRasteriserIsThreadedByDefault)
{
    const struct
    {
        const char* player; // the player's mesa_glthread
        bool software;
        Threading threading;
        Reason reason;
        // True only where the software rasteriser alone turns threading on; a row decided by the
        // player's setting leaves the environment as it is.
        bool setsEnvironment;
    } cases[] = {
        {nullptr, true, Threading::On, Reason::SoftwareRasteriser, true},
        {nullptr, false, Threading::DriverDefault, Reason::GpuDriver, false},
        // An empty value is no setting.
        {"", true, Threading::On, Reason::SoftwareRasteriser, true},
        {"false", true, Threading::Off, Reason::PlayerSetting, false},
        {"0", true, Threading::Off, Reason::PlayerSetting, false},
        {"true", false, Threading::On, Reason::PlayerSetting, false},
        {"1", false, Threading::On, Reason::PlayerSetting, false},
        // Mesa passes over a value it cannot read.
        {"maybe", true, Threading::DriverDefault, Reason::PlayerSetting, false},
    };
    for (const auto& c : cases)
    {
        // A std::string must not be built from a null pointer, so the unset rows get a name of
        // their own: the first row reads "(unset) / software".
        const std::string label =
            std::string(c.player != nullptr ? c.player : "(unset)") + (c.software ? " / software" : " / GPU");
        MesaThreadedDispatch::DriverFacts facts;
        facts.playerSetting = c.player;
        facts.softwareRasteriser = c.software;
        facts.why = "test";
        const MesaThreadedDispatch::Decision decision = MesaThreadedDispatch::Choose(facts);
        EXPECT_EQ(decision.threading, c.threading) << label;
        EXPECT_EQ(decision.reason, c.reason) << label;
        EXPECT_EQ(decision.setsEnvironment, c.setsEnvironment) << label;
    }
}

TEST(MesaThreadedDispatch, TheLogLineSaysWhetherThreadingIsOnAndWhy)
{
    // playerSetting keeps its default here, which has to count as unset for the first line to give
    // the rasteriser as the reason.
    MesaThreadedDispatch::DriverFacts facts;
    facts.softwareRasteriser = true;
    facts.why = "no GPU render node can be opened";
    EXPECT_EQ(
        MesaThreadedDispatch::Describe(MesaThreadedDispatch::Choose(facts)),
        "MesaThreadedDispatch> the GL driver's threaded dispatch: on (a software rasteriser: no GPU render "
        "node can be opened)");
    // The facts still report a software rasteriser, yet the line must now name only the player's
    // setting, with its value in quotes.
    facts.playerSetting = "false";
    EXPECT_EQ(MesaThreadedDispatch::Describe(MesaThreadedDispatch::Choose(facts)),
              "MesaThreadedDispatch> the GL driver's threaded dispatch: off (the player's mesa_glthread: "
              "\"false\")");
}

TEST(MesaThreadedDispatch, TheProcessDecidedWhileItHadOneThreadAndKeepsTheDecisionForTheRun)
{
    // The test program's entry decided before any test ran; asking again answers the same.
    const MesaThreadedDispatch::Decision& decision = MesaThreadedDispatch::Decide();
    EXPECT_NE(decision.reason, Reason::ThreadsRunning);
    // Compares addresses, not contents: a second decision with equal values would fail here.
    EXPECT_EQ(&MesaThreadedDispatch::Decide(), &decision);
    // Read after Decide, so that a value it put in the environment is seen.
    const char* setting = std::getenv(MesaThreadedDispatch::kThreadingOption);
    if (decision.setsEnvironment)
    {
        ASSERT_NE(setting, nullptr);
        EXPECT_STREQ(setting, "true");
    }
    // The calling thread counts itself, so zero would mean the count failed; other threads may be
    // running by now, so no upper limit is checked.
    EXPECT_GE(MesaThreadedDispatch::CountThreads(), 1u);
}

TEST(MesaThreadedDispatch, ASoftwareRendererAskedForInTheEnvironmentIsSeenAsOne)
{
    const char* before = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Copied before setenv, which may invalidate the pointer getenv returned. An empty optional
    // keeps "unset" apart from "set to nothing".
    const std::optional<std::string> saved =
        before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    const MesaThreadedDispatch::DriverFacts facts = MesaThreadedDispatch::ExamineDriver();
    // The environment belongs to the whole process, so it is put back before the checks; a
    // variable that was unset is removed, not left empty.
    if (saved)
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", saved->c_str(), 1);
    }
    else
    {
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
    EXPECT_TRUE(facts.softwareRasteriser);
    EXPECT_EQ(facts.why, "LIBGL_ALWAYS_SOFTWARE is set");
}

TEST(MesaThreadedDispatch, TheDriversNoticeGoesToTheLogAndEveryOtherLineStillReachesTheTerminal)
{
    VellumTest::ReportCapture log;
    // Redirects the stderr descriptor itself, so the raw write below is captured too. It has to
    // start before the call whose forwarded lines it collects.
    testing::internal::CaptureStderr();
    MesaThreadedDispatch::KeepDriverNoticeOffTerminal(
        []
        {
            // One write carries three lines with the notice in the middle, so text has to be split
            // within a chunk. The last line has no newline and must still arrive, without one
            // being added.
            const std::string printed =
                "a diagnostic before\n"
                "ATTENTION: default value of option mesa_glthread overridden by environment.\n"
                "a diagnostic after";
            EXPECT_EQ(write(STDERR_FILENO, printed.data(), printed.size()), ssize_t(printed.size()));
        });
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "a diagnostic before\na diagnostic after");
    EXPECT_NE(log.Output().find("MesaThreadedDispatch> the driver noted that it took mesa_glthread from the "
                                "environment.\n"),
              std::string::npos)
        << log.Output();
}
