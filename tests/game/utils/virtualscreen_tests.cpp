// The conversions between the virtual screen and display pixels at two display sizes.
#include "engine/display/displaymanager.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/utils/virtualscreen.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;

namespace
{
// The display's viewport and the UI manager's screen size for the test, put back afterwards.
class VirtualScreenTest : public ::testing::Test
{
protected:
    // Both managers are singletons that outlive the test, so a size left behind would reach later
    // tests. SetViewport takes top, bottom, left, right.
    void TearDown() override
    {
        Vellum::DisplayManager::GetInstance()->SetViewport(m_saved.top, m_saved.bottom, m_saved.left,
                                                           m_saved.right);
        Vellum::UserInterfaceManager::GetInstance()->SetScreenSize(m_savedSize.x, m_savedSize.y);
    }
    void SetDisplay(int width, int height)
    {
        // Takes up whatever the two calls report while the size is being changed, so that it does
        // not reach the test's output.
        VellumTest::ReportCapture quiet;
        Vellum::DisplayManager::GetInstance()->SetViewport(0, height, 0, width);
        Vellum::UserInterfaceManager::GetInstance()->SetScreenSize(float(width), float(height));
    }

private:
    // The initialisers run when the fixture is constructed, before a test can call SetDisplay, so
    // they hold the values from before the test.
    VellumRectangleT<Vellum::s32> m_saved = Vellum::DisplayManager::GetInstance()->GetViewport();
    Vector2T<float> m_savedSize = Vellum::UserInterfaceManager::GetInstance()->GetScreenSize();
};

void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
} // namespace

TEST_F(VirtualScreenTest, CornersAndCentreLandOnTheirPixelsBothWays)
{
    struct Case
    {
        int width;
        int height;
        Vector3 virtualPoint;
        Vector3 pixel;
    };
    // The virtual height stays 320 and the width follows the display's shape: here about 568.9.
    const float wide = 320.0f * 1280.0f / 720.0f; // the virtual width at 16:9
    // The virtual origin is the centre with y upwards, while pixels count from the top left
    // downwards. At 720 high the scale is 720 / 320 = 2.25, so (100, -50, 10) becomes 640 + 225 =
    // 865, 360 + 112.5 = 472.5 and 22.5. At 480 x 320 the scale is 1.
    const Case cases[] = {
        {480, 320, Vector3(0, 0, 0), Vector3(240, 160, 0)},
        {480, 320, Vector3(-240, 160, 5), Vector3(0, 0, 5)},
        {480, 320, Vector3(100, -50, 0), Vector3(340, 210, 0)},
        {1280, 720, Vector3(0, 0, 0), Vector3(640, 360, 0)},
        {1280, 720, Vector3(-wide / 2, 160, 0), Vector3(0, 0, 0)},
        {1280, 720, Vector3(wide / 2, -160, 0), Vector3(1280, 720, 0)},
        {1280, 720, Vector3(100, -50, 10), Vector3(865, 472.5f, 22.5f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SetDisplay(c.width, c.height);
        Vector3 out;
        VirtualToScreen(c.virtualPoint, out);
        ExpectNear(out, c.pixel);
        // The same pair is run backwards, so each case also checks that the two conversions undo
        // each other, z included.
        ScreenToVirtual(c.pixel, out);
        ExpectNear(out, c.virtualPoint);
    }
}

TEST_F(VirtualScreenTest, AnEmptyScreenSizeKeepsTheValuesFinite)
{
    SetDisplay(480, 320);
    // Only the UI size becomes zero and the viewport keeps 480 x 320, so the centre must still
    // land on (240, 160). An infinity or NaN would fail the comparison.
    Vellum::UserInterfaceManager::GetInstance()->SetScreenSize(0.0f, 0.0f);
    Vector3 out;
    VirtualToScreen(Vector3(0, 0, 0), out);
    ExpectNear(out, Vector3(240, 160, 0));
}
