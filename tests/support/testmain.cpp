// The entry of every test program: reports never wait for a key while tests run.
#include "engine/debug/debugreport.h"
#include "engine/memory/VellumNew.h"
#include "engine/platform/gldriverhold.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    Vellum::SetAssertPromptAllowed(false);
    Vellum::HoldGLDriverInSanitizerBuilds();
    // The test framework keeps its registry alive until the process ends; that is not a leak of the code
    // under test. Leak checks run inside the tests, with memory markers.
    Vellum::MemorySetLeakReport(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
