// Where the game task and its tests have always found the swipe hint; it lives with the HUD widgets.
#pragma once

#include "game/hud/tutorialcontrol.h"
