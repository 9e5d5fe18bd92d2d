// The visual component's editor drawing on the EGL pbuffer: outlines and origin crosses of rotated, scaled
// and mirrored visuals read back where their transforms put them. A program of its own, because the pbuffer
// mounts the build folder's data, whose templates would give other UI tests' components more properties.
#include "engine/userinterface/componentvisual.h"

#include "engine/display/matrixstack.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/userinterface/componentvisualtesting.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
using V3 = Vector3T<float>;

struct Point
{
    float x, y;
};

// Distance from p to the segment a-b.
float SegmentDistance(Point p, Point a, Point b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Screen pixels drawn with the y-down UI projection over the whole pbuffer, on black.
class UIVisualDrawTest : public VellumTest::UIVisualTest
{
protected:
    UIVisualDrawTest() : UIVisualTest(VellumTest::kPbufferWidth, VellumTest::kPbufferHeight) {}
    void SetUp() override
    {
        m_display = VellumTest::StartPbufferDisplay();
        ASSERT_NE(m_display, nullptr) << "the EGL pbuffer on Mesa's surfaceless platform did not start";
        SetDisplaySize(VellumTest::kPbufferWidth, VellumTest::kPbufferHeight);
        m_display->SetDepthTest(false);
        m_display->SetCullMode(CULL_NONE);
        m_display->SetAlphaBlend(false);
        m_display->SetGlobalColour(Colour(255, 255, 255, 255));
        MatrixStack& stacks = MatrixStack::GetInstance();
        stacks.Reset(MatrixStack::STACK_VIEW);
        stacks.Reset(MatrixStack::STACK_WORLD);
        // y grows downwards, as on the UI's screens.
        stacks.Ortho(0.0f, float(VellumTest::kPbufferHeight), 0.0f, float(VellumTest::kPbufferWidth), -1.0f,
                     1000.0f);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override
    {
        if (m_display != nullptr)
        {
            MatrixStack::GetInstance().Reset(MatrixStack::STACK_PROJECTION);
        }
    }

    // The centres of the pixels whose red channel is lit, in UI coordinates (y down).
    static std::vector<Point> LitPixels()
    {
        const int w = VellumTest::kPbufferWidth;
        const int h = VellumTest::kPbufferHeight;
        std::vector<unsigned char> rgba(size_t(w * h * 4));
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<Point> lit;
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                if (rgba[size_t((y * w + x) * 4)] > 128)
                {
                    lit.push_back({float(x) + 0.5f, float(h - 1 - y) + 0.5f});
                }
            }
        }
        return lit;
    }

    // Every lit pixel lies on one of the segments, and every segment is lit along its length (within a
    // pixel).
    static void ExpectSegmentsDrawn(const std::vector<std::pair<Point, Point>>& segments,
                                    const std::string& what)
    {
        const std::vector<Point> lit = LitPixels();
        ASSERT_FALSE(lit.empty()) << what;
        for (const Point& p : lit)
        {
            float nearest = 1e9f;
            for (const auto& [a, b] : segments)
            {
                nearest = std::fmin(nearest, SegmentDistance(p, a, b));
            }
            EXPECT_LE(nearest, 1.0f) << what << ": stray pixel at " << p.x << "," << p.y;
        }
        for (const auto& [a, b] : segments)
        {
            const int steps = int(std::hypot(b.x - a.x, b.y - a.y) / 2.0f);
            for (int i = 0; i <= steps; ++i)
            {
                const float t = steps > 0 ? float(i) / float(steps) : 0.0f;
                const Point q{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                bool found = false;
                for (const Point& p : lit)
                {
                    found = found || std::hypot(p.x - q.x, p.y - q.y) <= 1.0f;
                }
                EXPECT_TRUE(found) << what << ": nothing drawn near " << q.x << "," << q.y;
            }
        }
    }

    static std::vector<std::pair<Point, Point>> Loop(const std::vector<Point>& corners)
    {
        std::vector<std::pair<Point, Point>> segments;
        for (size_t i = 0; i < corners.size(); ++i)
        {
            segments.push_back({corners[i], corners[(i + 1) % corners.size()]});
        }
        return segments;
    }

    static std::vector<std::pair<Point, Point>> Cross(Point p)
    {
        return {{{p.x - 5, p.y}, {p.x + 5, p.y}}, {{p.x, p.y - 5}, {p.x, p.y + 5}}};
    }

    DisplayManagerPC_GLES2* m_display = nullptr;
};
} // namespace

TEST_F(UIVisualDrawTest, OutlinesAndMarkersLandWhereTheTransformsPutThem)
{
    const float kDegrees = 30.0f;
    const float c = std::cos(kDegrees * 3.14159265f / 180.0f);
    const float s = std::sin(kDegrees * 3.14159265f / 180.0f);
    // A local point of a visual turned by "rotation" z = a: the x axis turns towards the negative y axis.
    const auto Turned = [&](Point centre, float x, float y) -> Point {
        return {centre.x + x * c + y * s, centre.y - x * s + y * c};
    };

    struct Case
    {
        const char* name;
        V3 position, scale;
        float rotation, width, height;
        bool fromCenter;
        std::vector<Point> corners;
    };
    const Point centre{32.5f, 16.5f};
    const Case cases[] = {
        {"rotated",
         V3(centre.x, centre.y, 0),
         V3(1, 1, 1),
         kDegrees,
         20,
         10,
         true,
         {Turned(centre, -10, -5), Turned(centre, 10, -5), Turned(centre, 10, 5), Turned(centre, -10, 5)}},
        {"scaled",
         V3(10.5f, 5.5f, 0),
         V3(2, 0.5f, 1),
         0,
         20,
         40,
         false,
         {{10.5f, 5.5f}, {50.5f, 5.5f}, {50.5f, 25.5f}, {10.5f, 25.5f}}},
        {"mirrored",
         V3(40.5f, 10.5f, 0),
         V3(-1, 1, 1),
         0,
         20,
         10,
         false,
         {{20.5f, 10.5f}, {40.5f, 10.5f}, {40.5f, 20.5f}, {20.5f, 20.5f}}},
    };
    for (const Case& k : cases)
    {
        ComponentVisual* v = Visual(screen, k.name);
        v->SetPosition(k.position);
        v->SetProperty<V3>("scale", k.scale);
        v->SetProperty<ComponentRotation>("rotation", ComponentRotation(0, 0, k.rotation));
        v->SetProperty<float>("width", k.width);
        v->SetProperty<float>("height", k.height);
        v->SetProperty<bool>("originFromCenter", k.fromCenter);
        Frame();

        glClear(GL_COLOR_BUFFER_BIT);
        v->DrawOutline(Colour(255, 0, 0, 255));
        ExpectSegmentsDrawn(Loop(k.corners), std::string(k.name) + " outline");

        glClear(GL_COLOR_BUFFER_BIT);
        v->DrawOriginMarker(Colour(255, 0, 0, 255));
        ExpectSegmentsDrawn(Cross({k.position.x, k.position.y}), std::string(k.name) + " marker");
        Delete(v);
    }
}

TEST_F(UIVisualDrawTest, AnOutlineClippedAwayDrawsNothing)
{
    ComponentVisual* v = Visual(screen, "v");
    v->SetPosition(V3(100, 0, 0));
    Frame();
    v->DrawOutline(Colour(255, 0, 0, 255));
    EXPECT_TRUE(LitPixels().empty());
}
