// Pulpstrike's program entry. The command line goes to the engine's self-test runner first, which runs the
// engine's self-tests and may end the process when the command line asks for it.
#include "engine/debug/debugreport.h"
#include "engine/unittest/unittestmanager.h"

int main(int argc, char** argv)
{
    Vellum::UnitTestManager::GetInstance().ParseCommandLine(argv, Vellum::u32(argc));
    DEBUG_LOG("Pulpstrike %s", PULPSTRIKE_VERSION);
    return 0;
}
