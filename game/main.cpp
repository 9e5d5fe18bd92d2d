// Pulpstrike's program entry: the engine's entry function hands the command line to the self-test runner
// first (it may end the process when the command line asks for it), then runs the game object, or the
// engine's example application with the UI demo when the command line asks for it.
#include "engine/debug/lookuprecorder.h"
#include "engine/font/glyphaudit.h"
#include "engine/startup/vellummain.h"
#include "engine/userinterface/uimanagereditor.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/roundcheck.h"
#include "game/autoplay/walker.h"
#include "game/debug/observer.h"
#include "game/game.h"
#include "game/gamefactory.h"

int main(int argc, char** argv)
{
    // The developer switches "-datacheck", "-glyphaudit" and "-observe FILE", on before anything is looked up
    // or drawn.
    Vellum::NoteLookupRecorderSwitch(argc, argv);
    Vellum::GlyphAudit::NoteCommandLine(argc, argv);
    Pulpstrike::Observer::NoteCommandLine(argc, argv);
    // "-autoplay N -seed S": the headless run of N games, set up before the window and the devices exist.
    Pulpstrike::Autoplay::NoteCommandLine(argc, argv);
    // "-walk N -seed S": the headless walk of N steps through every screen, set up the same way.
    Pulpstrike::Walker::NoteCommandLine(argc, argv);
    // "-roundcheck -seed S": every challenge round played headless once, with its verdict.
    Pulpstrike::RoundCheck::NoteCommandLine(argc, argv);
    // "-editorlink": the UI manager opens the link an external UI editor connects to.
    Vellum::UIManagerEditor::NoteEditorLinkSwitch(argc, argv);
    if (Pulpstrike::WantsExampleApplication(argc, argv))
    {
        return Vellum::VellumMain(argc, argv, &Pulpstrike::CreateExampleInstance, Pulpstrike::kSaveFolderName);
    }
    return Pulpstrike::RoundCheck::Finish(Pulpstrike::Walker::Finish(Pulpstrike::Autoplay::Finish(
        Vellum::VellumMain(argc, argv, &Pulpstrike::CreateGameInstance, Pulpstrike::kSaveFolderName))));
}
