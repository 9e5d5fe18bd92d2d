// Pulpstrike's program entry: the engine's entry function hands the command line to the self-test runner
// first (it may end the process when the command line asks for it), then runs the application object that
// the game's factory supplies.
#include "engine/startup/vellummain.h"
#include "game/gamefactory.h"

int main(int argc, char** argv)
{
    return Vellum::VellumMain(argc, argv, &Pulpstrike::CreateGameInstance);
}
