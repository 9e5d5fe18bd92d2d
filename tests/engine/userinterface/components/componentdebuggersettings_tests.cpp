// The UI debugger's settings file: what it yields, its round trip through the disk, and every truncation
// and random damage giving a log and the defaults, never a crash.
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/components/componentdebugger.h"
#include "engine/userinterface/components/componentdebuggersettings.h"
#include "engine/userinterface/uidebuggerstate.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/engine/userinterface/uidatafiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Feeds XML text to ComponentDebuggerSettings and compares the fields it fills with the messages
// ReportCapture caught on the way. The text usually goes into the fixture's files at kPath and is
// read back with Load. The round-trip test instead mounts a real folder, so Save and Load meet on
// disk. ComponentDebugger's static calls move the same record between that file and
// UIDebuggerState, a singleton all tests share, so values set in one test would reach the next
// without the reset in the fixture's destructor.
const char* const kPath = ComponentDebuggerSettings::kDefaultPath;

// Uneven on purpose: the root has an arbitrary name, Debugger and ITEM differ in case from the
// other tags, and one item is empty. The thing element and the items list under other must both be
// passed over, which leaves Update and Draw as the result.
const char* const kFullFile = R"(<?xml version="1.0" encoding="utf-8"?>
<anything>
  <Debugger>
    <enabled>true</enabled>
    <layer>-1</layer>
    <layername>hud</layername>
    <watch>.main.title</watch>
  </Debugger>
  <other><items><item>ignored</item></items></other>
  <profiling>
    <items><item>Update</item><item></item><thing>x</thing><ITEM>Draw</ITEM></items>
    <maxframes>120</maxframes>
  </profiling>
</anything>)";

class DebuggerSettingsTest : public VellumTest::UIComponentTest
{
protected:
    ~DebuggerSettingsTest() override { UIDebuggerState::Get().Reset(); }
};
} // namespace

TEST_F(DebuggerSettingsTest, ReadsItemsFramesAndTheDebuggerRecord)
{
    files.Put(kPath, kFullFile);
    ComponentDebuggerSettings settings;
    ReportCapture reports;
    ASSERT_EQ(settings.Load(), 0) << reports.Interleaved();
    // An ASSERT, because the two lines below index the vector and must not run on a shorter one.
    ASSERT_EQ(settings.m_profileItems.size(), 2u);
    EXPECT_EQ(settings.m_profileItems[0], "Update");
    EXPECT_EQ(settings.m_profileItems[1], "Draw");
    EXPECT_EQ(settings.m_maxProfileFrames, 120u);
    EXPECT_TRUE(settings.m_enabled);
    EXPECT_EQ(settings.m_layerIndex, -1);
    EXPECT_EQ(settings.m_layerName, "hud");
    EXPECT_EQ(settings.m_watchPath, ".main.title");
    // An empty item is worth a log but no panic, and Load still returns 0.
    EXPECT_TRUE(reports.HasMessage("ComponentDebugger> Found empty profile item. Ignored."));
    EXPECT_TRUE(reports.HasMessage("ComponentDebugger> Found profile item. Draw"));
    EXPECT_TRUE(reports.HasMessage("Max frames set to 120"));
    EXPECT_EQ(reports.Panics(), 0u);
}

TEST_F(DebuggerSettingsTest, ValuesOutOfRangeAreLoggedAndFallBack)
{
    // Each row gives a body, the values expected after loading it and a piece of the message it
    // logs. A number below the minimum is raised (-5 becomes 1), while text that is empty,
    // malformed or too large for the type falls back to 300. Spaces around a number are accepted,
    // so " 7 " gives layer 7.
    const struct
    {
        const char* body;
        u32 frames;
        s32 layer;
        const char* log;
    } cases[] = {
        {"<profiling><maxframes>-5</maxframes></profiling>", 1, -1, "Max frames set to 1"},
        {"<profiling><maxframes></maxframes></profiling>", 300, -1, "Max frames empty. Default to 300"},
        {"<profiling><maxframes>12abc</maxframes></profiling>", 300, -1, "is not a number"},
        {"<profiling><maxframes>99999999999999</maxframes></profiling>", 300, -1, "is not a number"},
        {"<debugger><layer>seven</layer></debugger>", 300, -1, "is not a number. Default to -1."},
        {"<debugger><layer> 7 </layer></debugger>", 300, 7, ""},
        {"<debugger><enabled>maybe</enabled></debugger>", 300, -1, "is not true or false"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body);
        files.Put(kPath, std::string("<r>") + c.body + "</r>");
        ComponentDebuggerSettings settings;
        ReportCapture reports;
        EXPECT_EQ(settings.Load(), 0);
        EXPECT_EQ(settings.m_maxProfileFrames, c.frames);
        EXPECT_EQ(settings.m_layerIndex, c.layer);
        // Holds for every row, including the one whose enabled text is "maybe": an unreadable flag
        // counts as false.
        EXPECT_FALSE(settings.m_enabled);
        // The expected side is true just when the row names a message. For the row with an empty
        // log the search itself must come back false.
        EXPECT_EQ(reports.MessageContains(c.log), *c.log != 0) << reports.Interleaved();
    }
    // Names longer than the record holds are dropped, not cut.
    files.Put(kPath, "<r><debugger><watch>." + std::string(1100, 'w') + "</watch><layername>" +
                         std::string(300, 'n') + "</layername></debugger></r>");
    ComponentDebuggerSettings settings;
    ReportCapture reports;
    EXPECT_EQ(settings.Load(), 0);
    EXPECT_EQ(settings.m_watchPath, "");
    EXPECT_EQ(settings.m_layerName, "");
    // One log for each dropped name; the load as a whole still succeeds.
    EXPECT_EQ(reports.Logs(), 2u) << reports.Interleaved();
}

TEST_F(DebuggerSettingsTest, AMissingFileIsReportedAndLeavesTheDefaults)
{
    ComponentDebuggerSettings settings;
    // Values that differ from the defaults, so the checks below prove that a failed Load resets
    // the object and does not merely leave it alone.
    settings.m_maxProfileFrames = 5;
    settings.m_profileItems.push_back(AsciiString("stale"));
    ReportCapture reports;
    EXPECT_EQ(settings.Load("xml/nosuchsettings.xml"), -1);
    EXPECT_TRUE(reports.HasMessage("Failed to load ComponentDebugger settings file xml/nosuchsettings.xml"));
    EXPECT_EQ(settings.m_maxProfileFrames, 300u);
    EXPECT_TRUE(settings.m_profileItems.empty());
    // Applying a file that is not there changes nothing and says nothing.
    reports.Clear();
    // A marker in the shared state: if the failed apply wrote anything to the index, the 4 would
    // be gone.
    UIDebuggerState::Get().m_index = 4;
    EXPECT_FALSE(ComponentDebugger::ApplySettingsFile("xml/nosuchsettings.xml"));
    EXPECT_EQ(UIDebuggerState::Get().m_index, 4);
    EXPECT_EQ(reports.Reports().size(), 0u);
}

TEST_F(DebuggerSettingsTest, EveryTruncationAndDamageGivesEitherItsValuesOrTheDefaults)
{
    for (const std::string& damaged : VellumTest::DamagedCopies(kFullFile, 200, 300))
    {
        files.Put(kPath, damaged);
        ComponentDebuggerSettings settings;
        ReportCapture reports;
        const s32 result = settings.Load();
        // Damage may still leave a readable file, so success is allowed here. A failure must be
        // the clean kind: -1, one panic and nothing half read.
        if (result != 0)
        {
            ASSERT_EQ(result, -1);
            EXPECT_EQ(reports.Panics(), 1u);
            EXPECT_TRUE(settings.m_profileItems.empty());
            EXPECT_EQ(settings.m_maxProfileFrames, 300u);
            EXPECT_EQ(settings.m_watchPath, "");
        }
        // These limits hold for both outcomes. The lengths stay strictly below the sizes of the
        // state's buffers, which leaves room for the terminator when the names are copied there.
        EXPECT_GE(settings.m_maxProfileFrames, 1u);
        EXPECT_LT(settings.m_watchPath.Length(), UIDebuggerState::kWatchPathSize);
        EXPECT_LT(settings.m_layerName.Length(), UIDebuggerState::kNameSize);
    }
}

TEST_F(DebuggerSettingsTest, TheRecordSurvivesARoundTripThroughTheDiskAndReplacesTheOldFileWhole)
{
    VellumTest::TempFolder folder;
    const u32 mount = HashStringNoCase("debuggersettingstest");
    FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(folder.Path().c_str(), false), mount, 2000);
    // The 5000 spaces put the old tag far past the end of the short new file. Writing over the
    // start without cutting the rest would leave it there for the search below to find.
    folder.Put(kPath, std::string(5000, ' ') + "<old/>");

    UIDebuggerState& state = UIDebuggerState::Get();
    state.m_enabled = true;
    state.m_index = 12;
    // The ampersand and the angle brackets are markup in XML, so the name comes back intact only
    // if saving escapes them and loading undoes it.
    state.SetLayerName("hud & <more>");
    state.SetWatchPath(".main.panel.ok");
    ReportCapture reports;
    ASSERT_TRUE(ComponentDebugger::SaveSettingsFile()) << reports.Interleaved();

    ComponentDebuggerSettings written;
    written.m_profileItems = {AsciiString("Update"), AsciiString("Draw")};
    written.m_maxProfileFrames = 77;
    // Has to come before the Reset below, which clears the state this copies from. The profile
    // fields set above are not touched by it, as the later comparison shows.
    written.TakeFrom(state);
    // With the state cleared, the values checked next can have come only from the saved file.
    state.Reset();
    ASSERT_TRUE(ComponentDebugger::ApplySettingsFile()) << reports.Interleaved();
    EXPECT_TRUE(state.m_enabled);
    EXPECT_EQ(state.m_index, 12);
    EXPECT_STREQ(state.m_name, "hud & <more>");
    EXPECT_STREQ(state.m_watchPath, ".main.panel.ok");

    ASSERT_TRUE(written.Save(kPath));
    ComponentDebuggerSettings read;
    ASSERT_EQ(read.Load(kPath), 0);
    EXPECT_EQ(read.m_profileItems, written.m_profileItems);
    EXPECT_EQ(read.m_maxProfileFrames, 77u);
    EXPECT_EQ(read.m_layerName, "hud & <more>");
    const std::string onDisk = folder.Get(kPath);
    EXPECT_EQ(onDisk.find("<old/>"), std::string::npos) << onDisk;
    // The temporary name is the full path with "tmp" added straight after the extension.
    EXPECT_FALSE(std::filesystem::exists(folder.Path(std::string(kPath) + "tmp")))
        << "no temporary file left";
    EXPECT_EQ(reports.Panics(), 0u) << reports.Interleaved();
    FileSystemManager::GetInstance()->Unmount(mount);
}

TEST_F(DebuggerSettingsTest, TheConsoleReadsItsProfilingSettings)
{
    files.Put(kPath, kFullFile);
    ReportCapture reports;
    ComponentDebugger& debugger = *ui->CreateComponent("ComponentDebugger")->Cast<ComponentDebugger>();
    // Given no path, the command reads the default one, where the file was put above.
    debugger.CmdLoadSettings();
    EXPECT_EQ(debugger.GetMaxProfileFrames(), 120u);
    EXPECT_NE(reports.Output().find("ComponentDebugger::CmdLoadSettings> Max frames set to: 120"),
              std::string::npos)
        << reports.Output();
    debugger.CmdAddDefaults();
    EXPECT_NE(reports.Output().find("ComponentDebugger::CmdAddDefaults> Done."), std::string::npos);
    Delete(&debugger);
}
