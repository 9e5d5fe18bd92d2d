// What a headless run counts against itself: assertions, panics but the ones play goes on from, lookup misses
// outside the allow-list and the log lines of a missing name, each counted once, the first and the last kept.
#include "game/autoplay/runreports.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

namespace
{
using Pulpstrike::RunReports;

TEST(RunReports, CountsWhatFailsARunAndPassesThePlayPanicsAndTheAllowedMisses)
{
    VellumTest::ReportCapture quiet;
    RunReports reports;
    DEBUG_LOG("an ordinary line");
    DEBUG_LOG("LookupMiss> exists models/fruit/apple.mmd");
    DEBUG_PANIC("Couldnt find a old fruit!");
    EXPECT_TRUE(reports.IsClean());
    EXPECT_TRUE(reports.GetFirst().empty());

    DEBUG_LOG("LookupMiss> texture textures/hud/hud_apple.tex");
    DEBUG_ASSERT_MSG(false, "a broken rule");
    DEBUG_PANIC("the field has gone");
    DEBUG_LOG("Couldn't find the string entry GEN_OK");
    EXPECT_EQ(reports.GetMisses(), 1);
    EXPECT_EQ(reports.GetAssertions(), 1);
    EXPECT_EQ(reports.GetPanics(), 1);
    EXPECT_EQ(reports.GetFailureLines(), 1);
    EXPECT_EQ(reports.GetCount(), 4);
    EXPECT_EQ(reports.GetFirst(), "LookupMiss> texture textures/hud/hud_apple.tex");
    EXPECT_EQ(reports.GetLast(), "Couldn't find the string entry GEN_OK");
    // The listener before it heard everything too.
    EXPECT_TRUE(quiet.HasMessage("the field has gone"));
}

TEST(RunReports, OnlyTheProbesForOptionalFilesAreAllowedMisses)
{
    for (const char* allowed : {"exists models/fruit/apple.mmd", "open localized/fr/title.tex",
                                "exists FruityMoxySave.xml", "open stringtables/PulpstrikeMoxyInGales_ko.str"})
    {
        EXPECT_TRUE(RunReports::IsAllowedLookupMiss(allowed)) << allowed;
    }
    for (const char* missed : {"texture textures/hud/hud_apple.tex", "open xml/FruitList.xml",
                               "component backgroundControl on mainscreen", "component btnText",
                               "component btnText on button", "emitter 0x1234ABCD",
                               "exists models/fruit/apple.binmodel"})
    {
        EXPECT_FALSE(RunReports::IsAllowedLookupMiss(missed)) << missed;
    }
}
} // namespace
