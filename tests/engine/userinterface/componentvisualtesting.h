// Test helpers for visual components: a fixture with a display of the workspace's size (480 x 320 unless
// given), so that the screen's scale is 1, and one screen under the scene root.
#pragma once

#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/componentvisual.h"
#include "tests/engine/userinterface/uicomponenttesting.h"

namespace VellumTest
{
class UIVisualTest : public UIComponentTest
{
protected:
    // A display of the workspace's size: the screen's scale is 1.
    explicit UIVisualTest(Vellum::u32 width = 480, Vellum::u32 height = 320) : UIComponentTest(width, height)
    {
        SetDisplaySize(float(width), float(height));
        screen = Add(ui->GetRoot(), "screen", "ComponentScreen")->Cast<Vellum::ComponentVisual>();
    }
    ~UIVisualTest() override { ui->SetScreenSize(0.0f, 0.0f); }

    // A new visual with that id under parent.
    Vellum::ComponentVisual* Visual(Vellum::Component* parent, const char* id)
    {
        return Add(parent, id, "ComponentVisual")->Cast<Vellum::ComponentVisual>();
    }
    void Frame() { ui->Update(0.016f); }

    Vellum::ComponentVisual* screen = nullptr;
};
} // namespace VellumTest
