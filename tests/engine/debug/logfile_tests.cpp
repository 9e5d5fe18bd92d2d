// The log file of a run: every line printed goes into it, and the log of the run before stays beside it.
#include "engine/debug/debugoutput.h"

#include "tests/support/xsession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class LogFile : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("logfile_" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_log = (m_folder / "program.log").string();
    }
    void TearDown() override
    {
        Vellum::CloseLogFile();
        fs::remove_all(m_folder);
    }

    // One run of a program: opens the log, prints its line, ends.
    void Run(const std::string& line)
    {
        ASSERT_TRUE(Vellum::OpenLogFile(m_log.c_str()));
        Vellum::DebugPrint((line + "\n").c_str());
        Vellum::CloseLogFile();
    }

    fs::path m_folder;
    std::string m_log;
};
} // namespace

TEST_F(LogFile, EachStartKeepsThePreviousRunsLogAndOnlyThat)
{
    const std::string previous = m_log + Vellum::kPreviousLogSuffix;
    Run("first run");
    EXPECT_EQ(VellumTest::ReadFile(m_log), "first run\n");
    EXPECT_FALSE(fs::exists(previous));

    Run("second run");
    EXPECT_EQ(VellumTest::ReadFile(m_log), "second run\n");
    EXPECT_EQ(VellumTest::ReadFile(previous), "first run\n");

    // The run before the previous one is gone: one old log, never a growing pile.
    Run("third run");
    EXPECT_EQ(VellumTest::ReadFile(m_log), "third run\n");
    EXPECT_EQ(VellumTest::ReadFile(previous), "second run\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
    EXPECT_EQ(fs::status(m_log).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}
