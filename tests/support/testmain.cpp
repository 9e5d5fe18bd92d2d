// The entry of every test program: reports never wait for a key while tests run, and a program started by
// hand runs where ctest runs it.
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/linux/mesathreadeddispatch.h"
#include "engine/memory/VellumNew.h"
#include "engine/platform/glcontextcheck.h"
#include "engine/platform/gldriverhold.h"
#include "tests/support/buildfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    // What ctest gives every test: the build folder (with the data the build copied) as the working folder,
    // and its name in VELLUM_TEST_BINARY_DIR for the tests that start the program or the tools.
    const std::string build = VellumTest::BuildFolder();
    setenv("VELLUM_TEST_BINARY_DIR", build.c_str(), 0);
    if (chdir(build.c_str()) != 0)
    {
        std::perror(build.c_str());
    }
    Vellum::SetAssertPromptAllowed(false);
    Vellum::HoldGLDriverInSanitizerBuilds();
    // As the program's entry does, while this is the process's one thread.
    Vellum::MesaThreadedDispatch::Decide();
    // Every GL call without a current context is reported.
    Vellum::SetGLContextCheck(true);
    // The test framework keeps its registry alive until the process ends; that is not a leak of the code
    // under test. Leak checks run inside the tests, with memory markers.
    Vellum::MemorySetLeakReport(false);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // As the game does at shut-down: the display's context closes while the process is whole.
    Vellum::DisplayManager::GetInstance()->Shutdown();
    return result;
}
