// Whether the front end has come up, and the title and front-end task states. The front end comes up inside
// the game task, so both flags hold from the start of the process. The two states share one MenuBackground;
// the frame driver's tables run only the game task, so nothing enters them unless it is given them
// (SetTaskOperations with TitleTask or FrontEndTask).
#pragma once

#include "game/gametask/framedriver.h"

namespace Pulpstrike
{
class MenuBackground;

// Gate the game task's sound, voice-over and music updates, and its drawing and the game's suspend and
// resume handling. Always true.
bool IsFrontEndSoundOn();
bool IsFrontEndReady();

// The title state. Enter makes the background (once, until the exit deletes it), points the game camera down
// at the play field from (0, 360, 10) and stops its follow, and unpauses. Update runs the input and sound
// managers; active is not used. Render draws nothing. Exit removes every action map and the background.
void TitleEnter(int unused);
void TitleUpdate(float dt, bool active);
void TitleRender(float dt, bool draw);
void TitleExit();
TaskOperations TitleTask();

// The front-end state: as the title's, and its enter loads "input/frontend.txt" and binds "TouchScreen"
// (asks for task 2) and "Particles" (asks for task 3). While active, its update moves the background on and
// asks for task 2.
void FrontEndEnter(int unused);
void FrontEndUpdate(float dt, bool active);
void FrontEndRender(float dt, bool draw);
void FrontEndExit();
TaskOperations FrontEndTask();

// The background the two states share, or null while neither is entered.
MenuBackground* GetMenuBackground();
} // namespace Pulpstrike
