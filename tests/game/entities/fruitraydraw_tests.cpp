// Fruit rays drawn on an EGL pbuffer: every ray in one draw call at its pixels, in the ray texture's colour
// when it is set and white without it; a fading ray fainter.
#include "tests/game/gametexturefiles.h"

#include "engine/display/displaymanager.h"
#include "game/core/gamehelpers.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitray.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/gameentityfactory.h"
#include "tests/support/reportcapture.h"

namespace
{
using namespace Pulpstrike;

class FruitRayDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        DrawInPixelUnits();
        display->SetCullMode(Vellum::CULL_CCW); // as the play field's pass draws
        Entity::CreateHeap(0x100000);
        actors = ActorManager::GetInstance();
        actors->Init(kEntityTypeCount, 0x1000);
        actors->SetCreateDelegate(ActorManager::CreateDelegate(&CreateGameEntity));
    }
    void TearDown() override
    {
        SetFruitRayTexture(Vellum::SmartPtr<Vellum::Texture>());
        display->SetCullMode(Vellum::CULL_NONE);
        actors->DestroyAllEntities();
        actors->Shutdown();
        Entity::DestroyHeap();
        GameTextureTest::TearDown();
    }
    FruitRay* Ray(float x, float y, bool up) { return Ray(StandingFruit(x, y), up); }
    // A fruit standing unrotated at (x, y).
    Fruit* StandingFruit(float x, float y)
    {
        auto* fruit = static_cast<Fruit*>(actors->CreateEntity(kEntityTypeFruit));
        EXPECT_NE(fruit, nullptr);
        fruit->m_position = Vector3(x, y, 0.0f);
        fruit->m_rotation[0] = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
        return fruit;
    }
    // A ray of 40 units from the fruit pointing right (+x) or up (+y).
    FruitRay* Ray(Fruit* fruit, bool up)
    {
        auto* ray = static_cast<FruitRay*>(actors->CreateEntity(kEntityTypeFruitRay));
        EXPECT_NE(ray, nullptr);
        // The ray runs along its z axis and is flat in its x-z plane: turned a quarter about x, that plane
        // faces the camera with z up; a further quarter about z points it right.
        const Quaternion upright = AxisRotation(Vector3(1.0f, 0.0f, 0.0f), up ? 0xC000 : 0x4000);
        ray->Start(fruit, up ? upright : ThenRotate(upright, AxisRotation(Vector3(0.0f, 0.0f, 1.0f), 0x4000)));
        return ray;
    }
    Vellum::u32 Draw()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        const Vellum::u32 before = Vellum::DisplayManager::GetFrameDrawCalls();
        DrawFruitRays();
        return Vellum::DisplayManager::GetFrameDrawCalls() - before;
    }

    ActorManager* actors = nullptr;
    VellumTest::ReportCapture log;
};

TEST_F(FruitRayDrawTest, EveryRayDrawsInOneCallAtItsPixels)
{
    Ray(4.0f, 16.0f, false); // apex (4, 16), base x = 44 from y 6 to 26
    Ray(54.0f, 2.0f, true);  // apex (54, 2), base y = 42 (above the surface) from x 44 to 64
    EXPECT_EQ(Draw(), 1u);
    struct Probe
    {
        int x, y;
        bool lit;
    } probes[] = {{40, 16, true}, {40, 8, true}, {24, 16, true}, {54, 20, true}, {54, 28, true},
                  {2, 16, false}, {40, 2, false}, {24, 25, false}, {47, 4, false}};
    for (const Probe& p : probes)
    {
        const VellumTest::Rgba pixel = VellumTest::ReadPixel(p.x, p.y);
        if (p.lit)
        {
            EXPECT_GT(pixel[0], 240) << p.x << ", " << p.y;
            EXPECT_GT(pixel[2], 240) << p.x << ", " << p.y << ": white without the texture";
        }
        else
        {
            EXPECT_EQ(pixel[0], 0) << p.x << ", " << p.y;
        }
    }
}

TEST_F(FruitRayDrawTest, TheRayTextureColoursTheRaysAndAFadingRayIsFainter)
{
    PutTexture("textures/effects/pomegranate_rays.tex", "#FF8000");
    Vellum::SmartPtr<Vellum::Texture> texture;
    LoadLocalizedTexture(texture, "effects/pomegranate_rays.tex");
    ASSERT_TRUE(texture);
    SetFruitRayTexture(texture);
    FruitRay* ray = Ray(4.0f, 16.0f, false);
    EXPECT_EQ(Draw(), 1u);
    const VellumTest::Rgba full = VellumTest::ReadPixel(30, 16);
    EXPECT_GT(full[0], 240);
    EXPECT_NEAR(full[1], 128, 8);
    EXPECT_LT(full[2], 10);

    ray->StartFading();
    ray->Update(0.3f); // alpha 0.52, and the ray twice as long as before
    Draw();
    const VellumTest::Rgba faded = VellumTest::ReadPixel(30, 16);
    EXPECT_NEAR(faded[0], 255 * 0.52, 12);
    EXPECT_GT(VellumTest::ReadPixel(60, 16)[0], 60) << "widened past its old base";
}

TEST_F(FruitRayDrawTest, RaysBeyondTheLimitAreLeftOutAndLoggedOnce)
{
    Fruit* fruit = StandingFruit(4.0f, 16.0f);
    for (int i = 0; i < FruitRay::kMaxDrawnRays + 3; ++i)
    {
        Ray(fruit, false);
    }
    EXPECT_EQ(Draw(), 1u);
    EXPECT_EQ(Draw(), 1u);
    size_t lines = 0;
    for (const auto& report : log.Reports())
    {
        lines += report.message.find("DrawFruitRays>") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u);
    EXPECT_GT(VellumTest::ReadPixel(30, 16)[0], 240);
}
} // namespace
