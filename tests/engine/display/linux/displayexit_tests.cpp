// A program that ends with its display still open: it ends normally, its static objects call no GL on the
// way out, and nothing of the driver's own (its notice of options taken from the environment) reaches the
// player's terminal.
#include "tests/support/buildfolder.h"
#include "tests/support/xsession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

using namespace std::chrono_literals;

TEST(DisplayExit, AProgramEndingWithItsDisplayOpenEndsNormallyAndPrintsNoDriverNotice)
{
    const std::filesystem::path build = VellumTest::BuildFolder();
    const std::filesystem::path output = std::filesystem::temp_directory_path() /
                                         ("displayexit_" + std::to_string(getpid()) + ".txt");
    VellumTest::ChildProcess probe;
    // As a player starts it: on a terminal, with none of the driver's variables set.
    ASSERT_TRUE(probe.Start({(build / "displayexit_probe").string(), build.string()}, build.string(),
                            {"mesa_glthread=", "MESA_DEBUG="}, output.string(), true));
    // A minute is far beyond any start-up: past it, the program hangs.
    const std::optional<int> status = probe.Wait(60000ms);
    probe.Kill();
    const std::string printed = VellumTest::ReadFile(output.string());
    std::filesystem::remove(output);
    ASSERT_TRUE(status.has_value()) << "the program did not end: " << printed;
    EXPECT_EQ(*status, 0) << printed;
    EXPECT_NE(printed.find("drawn 1"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("ATTENTION"), std::string::npos) << printed;
    // The exit calls no GL: the display left open is the process's end's, not the static destructors'.
    EXPECT_EQ(printed.find("with no current context"), std::string::npos) << printed;
}
