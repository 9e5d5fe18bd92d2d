// Pulpstrike's program entry: the engine's entry function hands the command line to the self-test runner
// first (it may end the process when the command line asks for it), then runs the application object that
// CreateGameInstance supplies. Until the game's own application object exists, that is the engine's example
// application under the product's title and version: a 480 x 320 window cleared every frame.
#include "engine/startup/exampleapplication.h"
#include "engine/startup/vellummain.h"

// The program's application object, created on the first call.
Vellum::VellumGame* CreateGameInstance()
{
    return Vellum::ExampleApplication::Create("Pulpstrike", PULPSTRIKE_VERSION);
}

int main(int argc, char** argv)
{
    return Vellum::VellumMain(argc, argv, &CreateGameInstance);
}
