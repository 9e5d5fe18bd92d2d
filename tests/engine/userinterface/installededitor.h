// The editor manager a test installs as the UI manager's instance (the instance's setter is protected); a
// test installs nullptr again before its editor goes.
#pragma once

#include "engine/userinterface/uimanagereditor.h"

namespace VellumTest
{
class InstalledEditor : public Vellum::UIManagerEditor
{
public:
    static void Install(Vellum::UserInterfaceManager* instance) { SetInstance(instance); }
};
} // namespace VellumTest
