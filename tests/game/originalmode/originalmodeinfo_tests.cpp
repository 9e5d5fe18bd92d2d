// The classic mode's tuning file: the shipped one, and missing, broken, rootless and partial files, each a
// clear report and a record that keeps the classic clock running; a second load changes nothing.
#include "game/originalmode/originalmodeinfo.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/game/builddatamount.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using Pulpstrike::OriginalModeInfo;
using VellumTest::ReportCapture;

namespace
{
// The loaded record is static and outlives a test, so the fixture forgets it both before and after
// each one: every test starts unloaded and leaves none of its values to later tests. One test
// loads the shipped data and checks its tuning as ranges, the other feeds small XML texts through
// the same Load and checks the report and the values left behind.
class OriginalModeInfoTest : public ::testing::Test
{
protected:
    OriginalModeInfoTest() { OriginalModeInfo::Forget(); }
    ~OriginalModeInfoTest() override { OriginalModeInfo::Forget(); }

    VellumTest::UIDataFiles files;
};
} // namespace

TEST_F(OriginalModeInfoTest, TheShippedFileStartsBeansNearWaveSixAndTheClockAtOne)
{
    PulpstrikeTest::BuildDataMount data("originalmodeinfo");
    ReportCapture reports;
    OriginalModeInfo::Load();
    ASSERT_TRUE(OriginalModeInfo::IsLoaded()) << reports.Interleaved();
    EXPECT_EQ(OriginalModeInfo::beanScore, 25);
    // Half the variation is added to compare the middle of the random span, which may lie from 4.5
    // to 7.5.
    EXPECT_NEAR(OriginalModeInfo::initalSpawn + OriginalModeInfo::intervalVariation / 2.0f, 6.0f, 1.5f);
    EXPECT_GE(OriginalModeInfo::baseInterval, 10.0f);
    EXPECT_LE(OriginalModeInfo::baseInterval + OriginalModeInfo::intervalVariation, 15.0f);
    EXPECT_EQ(OriginalModeInfo::dtStart, 1.0f);
    // The growth goes with the square of the time: 300 squared is 90000, so a rise of 0.5 needs a
    // dtIncrease near 0.0000056.
    const float fiveMinutes = OriginalModeInfo::dtStart + OriginalModeInfo::dtIncrease * 300.0f * 300.0f;
    EXPECT_NEAR(fiveMinutes, 1.5f, 0.01f);
    // Counted before the second load, whose own report is expected.
    EXPECT_EQ(reports.Panics() + reports.Assertions(), 0u) << reports.Interleaved();

    // A second load is reported and changes nothing.
    OriginalModeInfo::beanScore = 7;
    // The 7 set by hand differs from the file's 25, so a load that read the file again would show.
    OriginalModeInfo::Load();
    EXPECT_TRUE(reports.HasMessage("!m_isLoaded Already loaded"));
    EXPECT_EQ(OriginalModeInfo::beanScore, 7);
}

TEST_F(OriginalModeInfoTest, BadFilesAreReportedAndKeepTheClockRunning)
{
    const struct
    {
        const char* what;
        const char* text; // null: no file
        // Null where no particular report is looked for.
        const char* report;
        bool loaded;
    } cases[] = {
        {"missing", nullptr, "Error loading: xml/originalModeInfo.xml", false},
        {"truncated", "<originalMode><magicBean baseInterval=\"1", "Error loading: xml/originalModeInfo.xml", false},
        {"damaged", "<originalMode><timing dtStart=\"2\"></magicBean></originalMode>",
         "Error loading: xml/originalModeInfo.xml", false},
        {"no root", "<classicMode><timing dtStart=\"2\"/></classicMode>", "root", false},
        {"no dtStart", "<originalMode><magicBean beanScore=\"9\"/><timing dtIncrease=\"0.5\"/></originalMode>",
         nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this, a case after a successful load would only get the already loaded report.
        OriginalModeInfo::Forget();
        // The loop never removes a file it has put, so the missing case has to stay first.
        if (c.text != nullptr)
        {
            files.Put("xml/originalModeInfo.xml", c.text);
        }
        // A new capture for each case: three cases expect the same text, and an earlier report
        // must not answer for a later one.
        ReportCapture reports;
        OriginalModeInfo::Load();
        EXPECT_EQ(OriginalModeInfo::IsLoaded(), c.loaded);
        if (c.report != nullptr)
        {
            EXPECT_TRUE(reports.HasMessage(c.report)) << reports.Interleaved();
        }
        // This holds for the damaged and rootless texts too, though both carry a dtStart of 2:
        // nothing is taken from a rejected file.
        EXPECT_EQ(OriginalModeInfo::dtStart, 1.0f) << "a factor of 0 would stop the clock";
        if (c.loaded)
        {
            EXPECT_EQ(OriginalModeInfo::beanScore, 9);
            EXPECT_EQ(OriginalModeInfo::dtIncrease, 0.5f);
            EXPECT_EQ(OriginalModeInfo::baseInterval, 0.0f) << "absent attributes stay 0";
        }
    }
}
