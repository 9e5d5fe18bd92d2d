// A save written by a process killed at any moment is whole: the old file or the new one, never a half.
#include "game/save/savefile.h"
#include "tests/engine/file/tempfolder.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

extern char** environ;

namespace
{
std::string ProbePath()
{
    const char* dir = std::getenv("VELLUM_TEST_BINARY_DIR");
    return std::string(dir != nullptr ? dir : ".") + "/savewriter_probe";
}

// Starts the probe writing into folder and returns once it has committed its first save. The child's id, or
// -1.
pid_t StartWriter(const std::string& folder)
{
    int output[2];
    if (::pipe(output) != 0)
    {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string probe = ProbePath();
    char* args[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(folder.c_str()), nullptr};
    pid_t child = -1;
    const int failed = posix_spawn(&child, probe.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    // The probe says "written" once; the kill comes only after that, so every round has a save to lose.
    char line[16] = {};
    const bool started = failed == 0 && ::read(output[0], line, 8) > 0;
    ::close(output[0]);
    if (failed == 0 && !started)
    {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return failed == 0 ? child : -1;
}
} // namespace

TEST(SaveFileCrash, AWriterKilledAtRandomMomentsNeverLeavesAHalfSave)
{
    VellumTest::TempFolder folder;
    std::mt19937 random(77);
    for (int round = 0; round < 200; ++round)
    {
        const pid_t child = StartWriter(folder.Path());
        ASSERT_GT(child, 0) << "could not start " << ProbePath() << " or it wrote no save";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        ASSERT_TRUE(folder.Exists(Pulpstrike::kSaveFileName)) << "round " << round;
        const std::string text = folder.Get(Pulpstrike::kSaveFileName);
        TiXmlDocument document;
        document.Parse(text.c_str());
        ASSERT_FALSE(document.Error()) << "round " << round << ": " << document.ErrorDesc();
        ASSERT_NE(document.RootElement(), nullptr);
        ASSERT_STREQ(document.RootElement()->Value(), "save_file") << "round " << round;
        ASSERT_EQ(text.substr(text.size() - 13), "</save_file>\n") << "round " << round;
    }
}
