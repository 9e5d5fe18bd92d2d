// The XML report: the stylesheet line, the document's exact text, where it is written and when it is not.
#include "engine/unittest/unittestmanager.h"

#include "tests/engine/unittest/unittesthelpers.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

using Vellum::UnitTestManager;
using Vellum::UnitTestSeverity;
using VellumTest::QuietManager;
using VellumTest::ReportCapture;
using VellumTest::ScriptedTest;

namespace
{
// Expected reports are built by putting this line in front of the root element. It ends in a line
// break, so the root starts on the second line, and Read compares it byte for byte.
const std::string kStylesheet = "<?xml-stylesheet type=\"text/xsl\" "
                                "href=\"file://larkspire-fs/Technology/Vellum/Utilities/UnitTestViewers/xslt/"
                                "UnitTestResults.xslt\"?>\n";

// Gives a test its own folder and its own manager, so neither a report file nor a registered test
// carries over into the next one.
class UnitTestReport : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process number keeps two test programs running at once apart, and the test's name
        // keeps the tests of one program apart.
        m_folder = std::filesystem::temp_directory_path() /
                   ("vellum_report_" + std::to_string(::getpid()) + "_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        // Named by this process: anything there was left by an earlier run whose process had our number.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    static std::string Read(const std::filesystem::path& path)
    {
        // Binary mode keeps line endings as they are on disk. A file that is missing leaves the
        // text empty, so a comparison fails with a readable difference instead of an exception.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The leak check's record carries the runner's own source location; tests name it "manager".
    static std::string WithManagerLocation(const std::string& xml)
    {
        // A record with file="/src/unittestmanager.cpp" line="212" becomes file="manager"
        // line="0", so neither the checkout's place nor an edit to the runner changes the expected
        // text. The class [^"]* cannot cross a quote, which keeps a match inside one attribute,
        // and the t.cpp records stay as they are.
        return std::regex_replace(xml, std::regex("file=\"[^\"]*unittestmanager\\.cpp\" line=\"[0-9]+\""),
                                  "file=\"manager\" line=\"0\"");
    }

    std::filesystem::path m_folder;
    QuietManager m_manager;
};
} // namespace

TEST_F(UnitTestReport, HoldsEveryTestAndItsRecordsInLoggingOrder)
{
    ScriptedTest pass("Pass",
                      [](ScriptedTest& t)
                      {
                          t.Log("t.cpp", 1, UnitTestSeverity::Passed, "a == a", nullptr);
                          t.Log("t.cpp", 2, UnitTestSeverity::Passed, "b == b", nullptr);
                      });
    // This test has its own file and line, so the report must take them from the declaration; the
    // other two use the helper's defaults, suite.cpp and 7. Its record has no condition, which
    // must leave the attribute out rather than write an empty one.
    ScriptedTest warn(
        "Warn", [](ScriptedTest& t) { t.Log("t.cpp", 3, UnitTestSeverity::Warning, nullptr, "later"); },
        nullptr, "warn.cpp", 20);
    ScriptedTest fail("Fail",
                      [](ScriptedTest& t)
                      {
                          t.Log("t.cpp", 4, UnitTestSeverity::Passed, "x > 0", nullptr);
                          // Covers escaping in both places a text can go. The condition holds
                          // double quotes, so the expected attribute is delimited by single
                          // quotes, yet its quotes still come out as &quot;. The message becomes
                          // the element's text, with its angle brackets and ampersand escaped.
                          t.Log("t.cpp", 5, UnitTestSeverity::Failed, "s == \"ok\" && n < 2",
                                "got <none> & more");
                          t.Log("t.cpp", 6, UnitTestSeverity::Failed, "y > 0", nullptr);
                          t.Log("t.cpp", 7, UnitTestSeverity::Passed, "z > 0", nullptr);
                      });
    m_manager.AddTest(&pass, 0);
    m_manager.AddTest(&warn, 0);
    m_manager.AddTest(&fail, 0);
    ReportCapture capture;
    // The upper priority bound is exclusive: from 0 up to but not including 1 takes in the three
    // tests added at priority 0.
    m_manager.RunTests(UnitTestManager::kConsoleOff, 1, 0);
    const std::filesystem::path path = m_folder / "results.xml";
    m_manager.WriteXml(path.c_str());

    const std::string expected =
        kStylesheet + "<UnitTest>\n"
                      "    <Pass overallStatus=\"Passed\" file=\"suite.cpp\" line=\"7\">\n"
                      "        <Passed condition=\"a == a\" file=\"t.cpp\" line=\"1\" />\n"
                      "        <Passed condition=\"b == b\" file=\"t.cpp\" line=\"2\" />\n"
                      "        <Info file=\"manager\" line=\"0\">No memory leaks found :D</Info>\n"
                      "    </Pass>\n"
                      "    <Warn overallStatus=\"Warning\" file=\"warn.cpp\" line=\"20\">\n"
                      "        <Warning file=\"t.cpp\" line=\"3\">later</Warning>\n"
                      "        <Info file=\"manager\" line=\"0\">No memory leaks found :D</Info>\n"
                      "    </Warn>\n"
                      "    <Fail overallStatus=\"Failed\" file=\"suite.cpp\" line=\"7\">\n"
                      "        <Passed condition=\"x &gt; 0\" file=\"t.cpp\" line=\"4\" />\n"
                      "        <Failed condition='s == &quot;ok&quot; &amp;&amp; n &lt; 2' file=\"t.cpp\" "
                      "line=\"5\">got &lt;none&gt; &amp; more</Failed>\n"
                      "        <Failed condition=\"y &gt; 0\" file=\"t.cpp\" line=\"6\" />\n"
                      "        <Passed condition=\"z &gt; 0\" file=\"t.cpp\" line=\"7\" />\n"
                      "        <Info file=\"manager\" line=\"0\">No memory leaks found :D</Info>\n"
                      "    </Fail>\n"
                      "</UnitTest>\n";
    // The leak check's Info record closes each test's element, and its location is the one part of
    // the report that depends on the build, hence the replacement before comparing.
    EXPECT_EQ(WithManagerLocation(Read(path)), expected);
    // The run has already printed its summary into the same capture, so the comparison starts at
    // the line WriteXml prints. Without such a line, find returns npos and substr throws, which
    // also fails the test.
    EXPECT_EQ(capture.Output().substr(capture.Output().find("Writing")),
              "Writing Unit Test Xml Log to: " + m_folder.string() + "/results.xml\n");
}

TEST_F(UnitTestReport, ARunWithoutTestsHasAnEmptyRoot)
{
    ReportCapture capture;
    // No test is registered, so the bounds of 3 and the largest 32-bit value select nothing, and
    // the root must come out as a self-closed element.
    m_manager.RunTests(UnitTestManager::kConsoleOff, 0xFFFFFFFFu, 3);
    m_manager.WriteXml((m_folder / "empty.xml").c_str());
    EXPECT_EQ(Read(m_folder / "empty.xml"), kStylesheet + "<UnitTest />\n");
}

TEST_F(UnitTestReport, DefaultAndBarePathsAreRelativeToTheWorkingFolder)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working folder belongs to the whole process. It is put back before the checks and before
    // TearDown deletes m_folder, so later tests do not start in a folder that is gone.
    std::filesystem::current_path(m_folder);
    ReportCapture capture;
    m_manager.WriteXml(nullptr);
    m_manager.WriteXml("bare.xml");
    std::filesystem::current_path(previous);

    EXPECT_EQ(Read(m_folder / "UnitTestResults.xml"), kStylesheet + "<UnitTest />\n");
    EXPECT_EQ(Read(m_folder / "bare.xml"), kStylesheet + "<UnitTest />\n");
    // The two calls print differently: the default name is shown with its full folder, while a
    // bare name is shown just as it was given.
    EXPECT_EQ(capture.Output(), "Writing Unit Test Xml Log to: " + m_folder.string() +
                                    "/UnitTestResults.xml\nWriting Unit Test Xml Log to: bare.xml\n");
}

TEST_F(UnitTestReport, ThePrintedPathIsTheHostPathWithSlashesOnly)
{
    const std::string folder = m_folder.string();
    struct Case
    {
        std::string given;
        std::string written; // relative to the test's folder
        std::string printed;
    };
    // The cases cover a plain path, a backslash as the last separator, mixed separators and a
    // doubled slash. The third also needs a folder made for it: nothing here creates sub, so c.xml
    // can exist there only if WriteXml does.
    const Case cases[] = {
        {folder + "/a.xml", "a.xml", folder + "/a.xml"},
        {folder + "\\b.xml", "b.xml", folder + "/b.xml"},
        {folder + "/sub\\c.xml", "sub/c.xml", folder + "/sub/c.xml"},
        {folder + "//d.xml", "d.xml", folder + "/d.xml"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps the output down to one line, so it can be compared
        // whole.
        ReportCapture capture;
        m_manager.WriteXml(c.given.c_str());
        EXPECT_EQ(capture.Output(), "Writing Unit Test Xml Log to: " + c.printed + "\n") << c.given;
        EXPECT_TRUE(std::filesystem::exists(m_folder / c.written)) << c.given;
    }
}

TEST_F(UnitTestReport, AFileThatCannotBeOpenedIsNotWrittenAndNothingElseChanges)
{
    std::filesystem::create_directories(m_folder / "taken.xml"); // a folder where the file should go
    // With no body the test logs nothing itself and still counts as passed, so an exit code other
    // than 0 could come only from the report.
    ScriptedTest pass("Pass", nullptr);
    m_manager.AddTest(&pass, 0);
    ReportCapture capture;
    const std::string path = (m_folder / "taken.xml").string();
    // The first entry stands for the program's name, as in argv. The array holds bare pointers, so
    // path has to stay alive until the call returns.
    const std::vector<const char*> args = {"p", "/UT-QuitAfterTests", "/UT-SaveToXml", path.c_str()};
    const auto outcome = m_manager.ExecuteCommandLine(args.data(), Vellum::u32(args.size()));
    EXPECT_TRUE(outcome.quit);
    // The run's result alone decides the exit code; a report that could not be opened neither
    // raises it nor cancels the quit request.
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "taken.xml"));
}

TEST_F(UnitTestReport, SaveToXmlGivenTwiceWritesOnlyTheLastPath)
{
    const std::string first = (m_folder / "first.xml").string();
    const std::string second = (m_folder / "second.xml").string();
    const std::vector<const char*> args = {"p", "/UT-SaveToXml", first.c_str(), "/UT-SaveToXml",
                                           second.c_str()};
    ReportCapture capture;
    m_manager.ExecuteCommandLine(args.data(), Vellum::u32(args.size()));
    // The options are read to the end before a report is written: the second path replaces the
    // first, so first.xml is never created.
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST_F(UnitTestReport, RecordsOutOfOrderAreReportedAndStillWritten)
{
    // A record appended by hand with an order number that is already behind the merge.
    ScriptedTest odd("Odd",
                     [](ScriptedTest& t)
                     {
                         t.Log("t.cpp", 1, UnitTestSeverity::Passed, "p", nullptr);
                         t.Log("t.cpp", 2, UnitTestSeverity::Failed, "f", nullptr);
                         auto copy = t.GetResult().GetList(UnitTestSeverity::Passed)[0];
                         copy.line = 3;
                         t.GetResult().GetList(UnitTestSeverity::Failed).push_back(copy);
                     });
    m_manager.AddTest(&odd, 0);
    ReportCapture capture;
    m_manager.RunTests(UnitTestManager::kConsoleOff, 1, 0);
    m_manager.WriteXml((m_folder / "odd.xml").c_str());
    // The writer is expected to raise this condition and carry on, so the file is read afterwards
    // to show that neither failed record was dropped.
    EXPECT_TRUE(capture.HasCondition("iter->order == currIdx"));
    const std::string xml = Read(m_folder / "odd.xml");
    EXPECT_NE(xml.find("<Failed condition=\"f\" file=\"t.cpp\" line=\"2\" />"), std::string::npos);
    // The copy came from the Passed list but is written as Failed: the list that holds a record
    // decides its element name.
    EXPECT_NE(xml.find("<Failed condition=\"p\" file=\"t.cpp\" line=\"3\" />"), std::string::npos);
}
