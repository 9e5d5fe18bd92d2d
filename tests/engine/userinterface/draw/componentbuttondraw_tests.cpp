// Buttons drawn on the EGL pbuffer: a push button pressed and released by the routed pointer shows its
// pressed and normal colours, and a toggle shows the child of each state in turn.
#include "engine/mesh/meshfactory.h"
#include "engine/userinterface/components/componentbutton.h"
#include "engine/userinterface/components/componentbuttontoggle.h"
#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/engine/userinterface/draw/uipbuffertest.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using VellumTest::Near;
using VellumTest::Pixel;
using V2 = Vector2T<float>;
using VellumTest::kBlack;
using VellumTest::kGreen;
using VellumTest::kRed;
using VellumTest::kWhite;
const Pixel kPressedGrey = {127, 127, 127, 255};

// How far each of red, green and blue may lie from the colour expected.
constexpr int kButtonTolerance = 8;

std::string Describe(const Pixel& p)
{
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

class UIButtonDrawTest : public VellumTest::UIPbufferTest<VellumTest::UIVisualTest>
{
protected:
    void SetUp() override
    {
        UIPbufferTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        m_display->SetAlphaBlend(false);
        // Every placeholder white, so that components draw in their colours.
        for (int kind = 0; kind < 3; ++kind)
        {
            ui->SetPlaceholderTexture(kind, MeshFactory::GetPlaceholderTexture());
        }
        ui->GetRoot()->SetInputEnabled(true);
        screen->SetInputEnabled(true);
    }
    void TearDown() override
    {
        ui->SetFocus(nullptr);
        for (int kind = 0; kind < 3; ++kind)
        {
            ui->SetPlaceholderTexture(kind, SmartPtr<Texture2D>());
        }
        UIPbufferTest::TearDown();
    }

    // An update, then the screen cleared to black and layer 1 drawn.
    void DrawFrame()
    {
        Frame();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->DrawLayer(1, &kFullDepthRange, true, false);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // A visual of the type covering 8..56 x 4..28 on layer 1, input enabled.
    template <typename T> T* Place(Component* parent, const char* id, const char* type)
    {
        ComponentVisual* c = Add(parent, id, type)->Cast<ComponentVisual>();
        c->SetLayer(1);
        c->SetPosition(Vector3(8.0f, 4.0f, 0.0f));
        c->SetProperty<float>("width", 48.0f);
        c->SetProperty<float>("height", 24.0f);
        c->SetInputEnabled(true);
        return c->Cast<T>();
    }

    void ExpectInside(const Pixel& expected, const char* what)
    {
        for (const V2 p : {V2(12.0f, 8.0f), V2(32.0f, 16.0f), V2(52.0f, 24.0f)})
        {
            const Pixel seen = At(int(p.x), int(p.y));
            EXPECT_TRUE(Near(seen, expected, kButtonTolerance))
                << what << " at " << p.x << "," << p.y << ": " << Describe(seen);
        }
        EXPECT_TRUE(Near(At(60, 16), kBlack, kButtonTolerance)) << what << ": right of the button";
    }
};
} // namespace

TEST_F(UIButtonDrawTest, APushButtonShowsThePressedColourWhileHeld)
{
    ReportCapture quiet; // the label has no font in this project
    ComponentButton* button = Place<ComponentButton>(screen, "button", "ComponentButton");
    button->FinishLoading();
    button->SetTextOrTexture(AsciiString("OK")); // the label text, not the image
    button->SetProperty<AsciiString>("texture", AsciiString("placeholder"));
    DrawFrame();
    ExpectInside(kWhite, "released");

    ASSERT_TRUE(ui->RoutePointerPress(V2(32.0f, 16.0f)));
    DrawFrame();
    ExpectInside(kPressedGrey, "pressed");

    ui->RoutePointerMove(V2(200.0f, 200.0f));
    DrawFrame();
    ExpectInside(kWhite, "moved off");
    ui->RoutePointerMove(V2(32.0f, 16.0f));
    DrawFrame();
    ExpectInside(kPressedGrey, "moved back");

    button->SetProperty<Colour>("NormalStateColour", Colour(255, 0, 0, 255));
    ui->RoutePointerRelease(V2(32.0f, 16.0f));
    DrawFrame();
    ExpectInside(kRed, "released with a red normal colour");
}

TEST_F(UIButtonDrawTest, AToggleShowsTheChildOfEachState)
{
    // The shipped template brings the two state children: nine-patch windows of the white image, tinted.
    ComponentButtonToggle* toggle = Place<ComponentButtonToggle>(screen, "toggle", "ComponentButtonToggle");
    const struct
    {
        const char* id;
        Colour colour;
    } children[] = {{"enabledTexture", Colour(0, 255, 0, 255)}, {"disabledTexture", Colour(255, 0, 0, 255)}};
    for (const auto& child : children)
    {
        Component* window = toggle->FindChild(child.id);
        ASSERT_NE(window, nullptr) << child.id;
        window->SetProperty<Colour>("colour", child.colour);
        window->SetProperty<int>("layer", 1);
    }
    toggle->FinishLoading();
    for (const auto& child : children)
    {
        toggle->FindChild(child.id)->SetTextOrTexture(AsciiString("placeholder"));
    }
    DrawFrame();
    ExpectInside(kRed, "unchecked");

    ui->RoutePointerPress(V2(32.0f, 16.0f));
    ui->RoutePointerRelease(V2(32.0f, 16.0f));
    EXPECT_TRUE(toggle->IsChecked());
    DrawFrame();
    ExpectInside(kGreen, "checked");

    // Held, the toggle's pressed colour tints the child it shows.
    ui->RoutePointerPress(V2(32.0f, 16.0f));
    DrawFrame();
    ExpectInside({0, 127, 0, 255}, "checked and held");
    ui->RoutePointerRelease(V2(32.0f, 16.0f));
    DrawFrame();
    ExpectInside(kRed, "unchecked again");
}
