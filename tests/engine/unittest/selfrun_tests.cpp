// The program's own self-test run, started as a child process with options that end it after the tests:
// exit codes, the console, and a report that names every engine self-test with the records the suites are
// meant to leave.
#include "engine/containers/vector2.h"
#include "engine/math/enginemath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

namespace
{
// The outcome of one child process. An exitCode of -1 means there was no normal exit to take a
// code from.
struct ChildRun
{
    int exitCode = -1;
    std::string output;
    std::string error;
};

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Finds the built program through the environment and gives a test a folder of its own, which is
// also the child's working folder.
class SelfTestRun : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* binaryDir = std::getenv("VELLUM_TEST_BINARY_DIR");
        if (binaryDir == nullptr)
        {
            // Leaves SetUp at once and marks the test as skipped; the body does not run, but
            // TearDown still does.
            GTEST_SKIP() << "VELLUM_TEST_BINARY_DIR is not set";
        }
        m_program = std::filesystem::path(binaryDir) / "pulpstrike";
        ASSERT_TRUE(std::filesystem::exists(m_program)) << m_program;
        m_folder = std::filesystem::temp_directory_path() /
                   ("vellum_selfrun_" + std::to_string(::getpid()) + "_" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        // Named by this process: anything there was left by an earlier run whose process had our number.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        // The folder's path is still empty when SetUp was skipped or stopped at the assertion
        // about the program, because it is assigned after both.
        if (!m_folder.empty())
        {
            std::filesystem::remove_all(m_folder);
        }
    }

    // Runs the program in the test's own folder with the arguments (already quoted for the shell), through
    // env with the given changes to the environment when there are any.
    ChildRun Run(const std::string& arguments, const std::string& environment = "")
    {
        // The command changes folder first, so out.txt, err.txt and a report without a path all
        // land in m_folder, and && keeps the program from running anywhere else. Input comes from
        // /dev/null, so a child that reads it gets end of file instead of waiting.
        const std::string command = "cd '" + m_folder.string() + "' && " +
                                    (environment.empty() ? "" : "env " + environment + " ") + "'" +
                                    m_program.string() + "' " + arguments + " > out.txt 2> err.txt < /dev/null";
        const int status = std::system(command.c_str());
        ChildRun run;
        // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only
        // after a normal exit, so any other ending is reported as -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.output = ReadText(m_folder / "out.txt");
        run.error = ReadText(m_folder / "err.txt");
        return run;
    }

    std::filesystem::path m_program;
    std::filesystem::path m_folder;
};

// The order matters: the report's test names are compared with this list as a sequence, so a new
// engine test belongs at the place where it runs. It also needs an entry in kChecks, and the total
// of 16 in the summary check has to follow.
const char* const kEngineTests[] = {
    "RegisteredVarHandle",
    "RegisteredVarReader",
    "RegisteredVarHandleExt",
    "Sqrt",
    "SqrtAsync",
    "DivAsync",
    "Random",
    "Max",
    "Min",
    "Abs",
    "Swap",
    "Wrap",
    "LineIntersect2D",
    "PointOnPlaneSide",
    "ClosestPointOnLine",
    "CatmullRom",
};

// Checks per run of each test (a passing check leaves one Passed record).
const std::map<std::string, int> kChecks = {
    {"RegisteredVarHandle", 15},
    {"RegisteredVarReader", 12},
    {"RegisteredVarHandleExt", 31},
    {"Sqrt", 6},
    {"SqrtAsync", 6},
    {"DivAsync", 24},
    {"Random", 501},
    {"Max", 90},
    {"Min", 90},
    {"Abs", 90},
    {"Swap", 75},
    {"Wrap", 30},
    {"LineIntersect2D", 80},
    {"PointOnPlaneSide", 26},
    {"ClosestPointOnLine", 0},
    {"CatmullRom", 0},
};

// The overlapping collinear segments that the intersection test only expects to meet at Warning severity:
// the condition text of each case whose segments the library does not report as meeting.
std::multiset<std::string> ExpectedCollinearWarnings()
{
    // Two segments, each given as x1, y1, x2, y2.
    struct Group
    {
        int s1[4];
        int s2[4];
    };
    // Both segments of a pair lie on one line and share a stretch of it. In the first pair both
    // are on y = x + 10 and share x from 0 to 5. The first four pairs are diagonal, the fifth is
    // horizontal and the sixth vertical.
    const Group groups[] = {
        {{0, 10, 10, 20}, {-5, 5, 5, 15}},  {{10, 10, 0, 20}, {15, 5, 5, 15}},
        {{10, 20, 0, 10}, {15, 25, 5, 15}}, {{0, 20, 10, 10}, {-5, 25, 5, 15}},
        {{0, 10, 10, 10}, {5, 10, 15, 10}}, {{10, 0, 10, 10}, {10, 5, 10, 15}},
    };
    std::multiset<std::string> warnings;
    for (const Group& g : groups)
    {
        // The first letter is for s1 and the second for s2; 'r' swaps that segment's end points.
        // With "ro", (0, 10)-(10, 20) becomes (10, 20)-(0, 10) and s2 stays. Six pairs in four
        // variants give 24 cases.
        for (const char* variant : {"oo", "ro", "or", "rr"})
        {
            int a[4] = {g.s1[0], g.s1[1], g.s1[2], g.s1[3]};
            int b[4] = {g.s2[0], g.s2[1], g.s2[2], g.s2[3]};
            if (variant[0] == 'r')
            {
                std::swap(a[0], a[2]);
                std::swap(a[1], a[3]);
            }
            if (variant[1] == 'r')
            {
                std::swap(b[0], b[2]);
                std::swap(b[1], b[3]);
            }
            Vector2 result(0, 0);
            // The library itself is asked here, so the expected set follows what it answers
            // instead of a fixed list. A pair reported as meeting passes in the self-test and
            // leaves no warning, so it is left out.
            if (Vellum::LineIntersect2D(Vector2(a[0], a[1]), Vector2(a[2], a[3]), Vector2(b[0], b[1]),
                                        Vector2(b[2], b[3]), result))
            {
                continue;
            }
            char text[256];
            // This must match the condition text in the report character for character, spaces
            // included, because the two sets are compared as strings. The longest text is about a
            // hundred characters, well within the buffer.
            std::snprintf(
                text, sizeof(text),
                "LineIntersect2D(Vector2(%d, %d), Vector2(%d, %d), Vector2(%d, %d), Vector2(%d, %d), "
                "result) == true",
                a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
            warnings.insert(text);
        }
    }
    return warnings;
}
} // namespace

TEST_F(SelfTestRun, QuitAfterTestsRunsEveryEngineTestWithoutFailuresAndOnlyTheIntendedWarnings)
{
    const ChildRun run = Run("/UT-QuitAfterTests /UT-SaveToXml '" + (m_folder / "report.xml").string() + "'");
    // The placeholders of the closest-point and Catmull-Rom tests always warn.
    EXPECT_EQ(run.exitCode, 1) << run.output << run.error;
    EXPECT_EQ(run.error, "");

    TiXmlDocument document;
    // Stops the test if the report is missing or malformed, since the rest walks the parsed tree.
    ASSERT_TRUE(document.LoadFile((m_folder / "report.xml").string())) << document.ErrorDesc();
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "UnitTest");

    std::vector<std::string> names;
    // A multiset ignores the order of the warnings but still notices one that appears twice or too
    // few times.
    std::multiset<std::string> lineWarnings;
    int placeholderWarnings = 0;
    for (const TiXmlElement* test = root->FirstChildElement(); test != nullptr;
         test = test->NextSiblingElement())
    {
        // The report uses the test's name as the element's name.
        const std::string name = test->Value();
        names.push_back(name);
        int passed = 0;
        int warnings = 0;
        std::string lastRecord;
        for (const TiXmlElement* record = test->FirstChildElement(); record != nullptr;
             record = record->NextSiblingElement())
        {
            const std::string severity = record->Value();
            // Overwritten for each record, so after the loop it holds the last one. GetText
            // returns null for an element without text, which a passed check normally is, so that
            // becomes an empty string.
            lastRecord = severity + ":" + (record->GetText() != nullptr ? record->GetText() : "");
            const char* condition = record->Attribute("condition");
            EXPECT_NE(severity, "Failed") << name << ": " << (condition ? condition : "")
                                          << (record->GetText() ? record->GetText() : "");
            if (severity == "Passed")
            {
                ++passed;
            }
            else if (severity == "Warning")
            {
                ++warnings;
                // Warnings are sorted into two known kinds: intersection cases, which carry a
                // condition, and placeholders, which carry only a message. Anything else fails the
                // test by name.
                if (name == "LineIntersect2D" && condition != nullptr)
                {
                    lineWarnings.insert(condition);
                }
                else if ((name == "ClosestPointOnLine" || name == "CatmullRom") && condition == nullptr &&
                         std::string(record->GetText()) == "No unit tests for this function yet!!!")
                {
                    ++placeholderWarnings;
                }
                else
                {
                    ADD_FAILURE() << "unexpected warning in " << name;
                }
            }
        }
        // A test missing from kChecks gets -1, which no count of records can equal, so it fails
        // here instead of going unnoticed.
        const int checks = kChecks.count(name) != 0 ? kChecks.at(name) : -1;
        // In the intersection test a check that misses leaves a Warning in place of its Passed
        // record, so both are added: 70 passed and 10 warnings would still make 80. The
        // placeholder warnings are not checks and stay out of the sum.
        EXPECT_EQ(passed + (name == "LineIntersect2D" ? warnings : 0), checks) << name;
        // The leak check's record must come last, after whatever the test logged itself.
        EXPECT_EQ(lastRecord, "Info:No memory leaks found :D") << name;
        const std::string status = test->Attribute("overallStatus");
        EXPECT_EQ(status, warnings > 0 ? "Warning" : "Passed") << name;
    }
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kEngineTests), std::end(kEngineTests)));
    EXPECT_EQ(placeholderWarnings, 2);
    EXPECT_EQ(lineWarnings, ExpectedCollinearWarnings());

    // The summary counts tests, not records. The two placeholder tests always count, and the
    // intersection test adds one however many of its cases warned, giving "Warning: 3 / 16" or
    // "Warning: 2 / 16".
    const int warningTests = 2 + (lineWarnings.empty() ? 0 : 1);
    EXPECT_NE(run.output.find("Warning: " + std::to_string(warningTests) + " / 16\n"), std::string::npos);
    // The summary prints a Failed line when there are failures, so the text must be absent
    // altogether.
    EXPECT_EQ(run.output.find("Failed: "), std::string::npos);
    for (const char* name : kEngineTests)
    {
        EXPECT_NE(run.output.find(std::string("+ UnitTest - ") + name + "\n"), std::string::npos) << name;
    }
}

TEST_F(SelfTestRun, WithoutAReportPathTheReportGoesToTheWorkingFolder)
{
    // Uses the other spelling of the options, with a dash and partly in lower case; both must
    // still be recognised. No path is given, so the default file name applies.
    const ChildRun run = Run("-ut-quitaftertests -UT-DisableConsole");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "UnitTestResults.xml"));
    EXPECT_NE(
        run.output.find("Writing Unit Test Xml Log to: " + m_folder.string() + "/UnitTestResults.xml\n"),
        std::string::npos)
        << run.output;
    // With the console off the tests' title lines are gone, though the line about the report above
    // is still printed.
    EXPECT_EQ(run.output.find("+ UnitTest - "), std::string::npos);
}

TEST_F(SelfTestRun, APlainStartWritesNoReport)
{
    // No display, so the program ends after its start-up; home and data home in the test's folder.
    const std::filesystem::path home = m_folder / "home";
    std::filesystem::create_directories(home);
    // env removes both display variables for the child alone, and SDL's dummy audio driver spares
    // it a sound device.
    const ChildRun run = Run("", "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy HOME='" + home.string() +
                                     "' XDG_DATA_HOME='" + (home / "data").string() + "'");
    // Shows that the child got as far as its normal start-up; otherwise the missing report below
    // could just mean that it died earlier.
    EXPECT_NE(run.output.find("VellumMain> start-up failed"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(m_folder / "UnitTestResults.xml"));
    EXPECT_EQ(run.output.find("Writing Unit Test Xml Log to:"), std::string::npos) << run.output;
}

TEST_F(SelfTestRun, FilterWithoutALevelEndsTheProgramWithCode500)
{
    const ChildRun run = Run("/UT-ConsoleFilter");
    // Only the low 8 bits of an exit status reach the parent on this system.
    EXPECT_EQ(run.exitCode, 500 & 0xFF);
    // The whole output is compared, so the error must also come before any test starts or a banner
    // is printed.
    EXPECT_EQ(run.output, "Error: Expected a filter level after: /UT-ConsoleFilter\n");
}
