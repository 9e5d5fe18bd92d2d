// The entry of every test program: reports never wait for a key while tests run.
#include "engine/debug/debugreport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    Vellum::SetAssertPromptAllowed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
