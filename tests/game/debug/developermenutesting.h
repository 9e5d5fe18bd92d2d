// Test helper: a developer menu on the pbuffer display with the build's textures (or the test's own, put in
// memory first), touches written into the game's touch table, and the game's switches put back around each
// test.
#pragma once

#include "game/core/gamework.h"
#include "game/debug/developermenu.h"
#include "game/debug/developermenubutton.h"
#include "tests/game/gametexturefiles.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace PulpstrikeTest
{
class DeveloperMenuTest : public GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        ResetSwitches();
        LiftAll();
    }
    void TearDown() override
    {
        menu.reset();
        ResetSwitches();
        LiftAll();
        GameTextureTest::TearDown();
    }
    // Made after the test's own files are in place.
    void MakeMenu() { menu = std::make_unique<Pulpstrike::DeveloperMenu>(); }

    static void ResetSwitches()
    {
        using Pulpstrike::gameWork;
        gameWork.developerResult = 0;
        gameWork.infinitePinataTime = false;
        gameWork.drawCollision = false;
        gameWork.stashUnlocked = false;
        gameWork.language = 0;
    }
    // A touch held at (x, y) in slot (play-field units, y up).
    static void Touch(float x, float y, int slot = 0) { Pulpstrike::gameWork.touches[slot] = Vector3(x, y, 1.0f); }
    static void Lift(int slot = 0) { Pulpstrike::gameWork.touches[slot].z = -1.0f; }
    static void LiftAll()
    {
        for (int slot = 0; slot < Pulpstrike::kTouchSlots; ++slot)
        {
            Lift(slot);
        }
    }
    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            menu->Update();
        }
    }
    Pulpstrike::DeveloperMenuButton* Button(int page, int actionId) const
    {
        for (Pulpstrike::DeveloperMenuButton* button : menu->GetButtons(page))
        {
            if (button->GetActionId() == actionId)
            {
                return button;
            }
        }
        return nullptr;
    }
    // The middle of a row's box as the page is scrolled now.
    Vector2 RowMiddle(const Pulpstrike::DeveloperMenuButton& button) const
    {
        return Vector2(button.GetPosition().x, button.GetPosition().y + menu->GetScroll() + 18.0f);
    }
    // A tap: held on the point for a frame, then lifted for a frame.
    void Tap(const Vector2& point)
    {
        Touch(point.x, point.y);
        Frames();
        Lift();
        Frames();
    }

    VellumTest::ReportCapture log;
    std::unique_ptr<Pulpstrike::DeveloperMenu> menu;
};
} // namespace PulpstrikeTest
