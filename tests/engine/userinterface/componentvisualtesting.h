// Test helpers for visual components: a screen stand-in whose clipping hull is the display rectangle and
// which carries the two viewport flags, and a fixture with a 480 x 320 display and one such screen under the
// scene root.
#pragma once

#include "engine/display/displaymanager.h"
#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/componentvisual.h"
#include "tests/engine/userinterface/uicomponenttesting.h"

namespace VellumTest
{
// A visual with the screen type id: the display rectangle clips its children, and stretch compensation below
// it reads its "maintainViewportHeight" and "maintainViewportWidth".
class DisplayScreen : public Vellum::ComponentVisual
{
public:
    DisplayScreen()
    {
        m_typeInfo = &GetStaticType();
        AddProperty<bool>("maintainViewportHeight", false);
        AddProperty<bool>("maintainViewportWidth", false);
        AddProperty<int>("screenPriority", 0);
    }
    static const Vellum::ComponentType& GetStaticType()
    {
        static const Vellum::ComponentType s_type("DisplayScreen", Vellum::UICT_ComponentScreen,
                                                  &Vellum::ComponentVisual::GetStaticType());
        return s_type;
    }
    const Vellum::ClipHull& GetClippingHull() const override
    {
        const Vector2T<float>& size = Vellum::UserInterfaceManager::GetInstance()->GetScreenSize();
        Vellum::MakeRectHull(VellumRectangleT<float>(0.0f, 0.0f, size.x, size.y), m_displayHull);
        return m_displayHull;
    }

private:
    mutable Vellum::ClipHull m_displayHull;
};

class UIVisualTest : public UIComponentTest
{
protected:
    UIVisualTest()
    {
        Vellum::RegisterComponentBuilder<DisplayScreen>();
        SetDisplaySize(480, 320);
        screen = Add(ui->GetRoot(), "screen", "DisplayScreen")->Cast<Vellum::ComponentVisual>();
    }
    ~UIVisualTest() override { ui->SetScreenSize(0.0f, 0.0f); }

    // The display's size in pixels: the manager takes it from the display manager at every update. The
    // display keeps it after the test (a pbuffer display is resized to it).
    void SetDisplaySize(int width, int height)
    {
        Vellum::DisplayManager::GetInstance()->SetViewport(0, height, 0, width);
        ui->SetScreenSize(float(width), float(height));
    }

    // A new visual with that id under parent.
    Vellum::ComponentVisual* Visual(Vellum::Component* parent, const char* id)
    {
        return Add(parent, id, "ComponentVisual")->Cast<Vellum::ComponentVisual>();
    }
    void Frame() { ui->Update(0.016f); }

    Vellum::ComponentVisual* screen = nullptr;
};
} // namespace VellumTest
