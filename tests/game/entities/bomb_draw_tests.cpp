// Bombs and blast rays drawn on an EGL pbuffer in play-field units of one pixel: the shipped bomb model with
// its fuse tip up the screen (and nothing while it waits), every ray in one draw call from the bomb's point
// outwards, the rays past the array's room left out, the menu bombs' shadows, and the shipped pictures.
#include "tests/game/gametexturefiles.h"

#include "engine/display/displaymanager.h"
#include "engine/texture/texturemanager.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"
#include "game/entities/entitytypes.h"
#include "game/entities/gameentityfactory.h"
#include "game/entities/shadowbatch.h"
#include "game/utils/particlemanager.h"
#include "tests/support/reportcapture.h"

#include <cmath>

namespace
{
using namespace Pulpstrike;

class BombDrawTest : public PulpstrikeTest::GameTextureTest
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        Entity::CreateHeap(0x40000);
        actors = ActorManager::GetInstance();
        actors->Init(kEntityTypeCount, 0x4000);
        actors->SetCreateDelegate(ActorManager::CreateDelegate(&CreateGameEntity));
        gameWork.bombSize = 20.0f; // scale 0.2: a ball of radius 10.4, the fuse tip 16 above its centre
        gameWork.bombCollision = 20.0f;
        gameWork.scaledFrameTime = 0.0f;
        DrawInPixelUnits();
        display->SetCullMode(Vellum::CULL_CCW); // as the play field's pass draws
    }
    void TearDown() override
    {
        actors->DestroyAllEntities();
        actors->Shutdown();
        Entity::DestroyHeap();
        ReleaseBombResources();
        display->SetCullMode(Vellum::CULL_NONE);
        gameWork.bombSize = 0.0f;
        gameWork.bombCollision = 0.0f;
        GameTextureTest::TearDown();
    }
    static std::array<int, 4> At(int x, int y) { return VellumTest::ReadPixel(x, y); }
    static void Clear() { glClear(GL_COLOR_BUFFER_BIT); }
    Bomb* Place(float x, float y)
    {
        auto* bomb = static_cast<Bomb*>(actors->CreateEntity(kEntityTypeBomb));
        bomb->Init(0, 0, 0);
        bomb->m_position = Vector3(x, y, 0.0f);
        bomb->m_drawDepth = 0.0f;
        bomb->m_spinAngle[0] = bomb->m_spinAngle[1] = 0;
        return bomb;
    }
    BombBlast* Ray(const Vector3& at)
    {
        auto* ray = static_cast<BombBlast*>(actors->CreateEntity(kEntityTypeBombBlast));
        ray->m_position = at;
        ray->Init(0, 0, 0);
        return ray;
    }
    // The draw calls of DrawBombBlasts, and the rays it drew.
    std::pair<Vellum::u32, int> DrawRays()
    {
        const Vellum::u32 before = Vellum::DisplayManager::GetFrameDrawCalls();
        const int rays = DrawBombBlasts();
        return {Vellum::DisplayManager::GetFrameDrawCalls() - before, rays};
    }

    ActorManager* actors = nullptr;
};

TEST_F(BombDrawTest, TheShippedBombIsADarkBallWithItsBrightFuseTipUpTheScreenAndNothingWhileItWaits)
{
    LoadBombModels();
    ASSERT_TRUE(AreBombModelsLoaded());
    Bomb* bomb = Place(32.0f, 11.0f);
    bomb->SetLaunchDelay(0.5f);
    actors->Draw();
    EXPECT_EQ(At(32, 11), (std::array<int, 4>{0, 0, 0, 255})) << "hidden while it waits";

    for (int variant : {0, 1})
    {
        SCOPED_TRACE(variant);
        Clear();
        bomb->SetVariant(variant);
        bomb->m_launchDelay = 0.0f;
        actors->Draw();
        const std::array<int, 4> body = At(32, 9);
        EXPECT_GT(body[0] + body[1] + body[2], 30) << "drawn";
        EXPECT_LT(body[0] + body[1] + body[2], 3 * 160) << "dark";
        EXPECT_GE(body[2], body[1]) << "blue or purple, never green";
        if (variant == 1)
        {
            EXPECT_GT(body[0], body[1]) << "purple";
        }
        // The tip: a bright yellow spot 16 units up (80 model units at scale 0.2), nothing beyond it.
        int brightest = 0;
        for (int y = 24; y <= 28; ++y)
        {
            for (int x = 31; x <= 33; ++x)
            {
                const std::array<int, 4> p = At(x, y);
                brightest = std::max(brightest, p[0] + p[1] - p[2]);
            }
        }
        EXPECT_GT(brightest, 300) << "a bright yellow tip";
        EXPECT_EQ(At(32, 30)[0], 0) << "nothing above the tip";
        EXPECT_EQ(At(46, 11)[0], 0) << "nothing beside the ball";
    }

    // Turned a quarter about Z, the fuse points left.
    Clear();
    bomb->SetVariant(0);
    bomb->m_position = Vector3(32.0f, 16.0f, 0.0f);
    bomb->m_spinAngle[1] = 90;
    actors->Draw();
    int brightest = 0;
    for (int y = 15; y <= 17; ++y)
    {
        for (int x = 15; x <= 19; ++x)
        {
            const std::array<int, 4> p = At(x, y);
            brightest = std::max(brightest, p[0] + p[1] - p[2]);
        }
    }
    EXPECT_GT(brightest, 300);
}

TEST_F(BombDrawTest, EveryRayIsDrawnInOneCallAsAWedgeFromTheBombsPoint)
{
    PutTexture("textures/effects/bomb_explode.tex", "#FFFFFF");
    LoadBombBlastTexture();
    ASSERT_TRUE(IsBombBlastTextureLoaded());
    const Vector3 point(32.0f, 16.0f, 0.0f);
    std::vector<BombBlast*> rays;
    for (int i = 0; i < 12; ++i)
    {
        // Grown to 28 long and 40 wide at the far end, so that each covers whole pixels along its axis.
        rays.push_back(Ray(point));
        rays.back()->m_scale = Vector3(40.0f, 28.0f, 1.0f);
        rays.back()->Update(0.0f);
    }
    const auto [calls, drawn] = DrawRays();
    EXPECT_EQ(calls, 1u);
    EXPECT_EQ(drawn, 12);
    for (const BombBlast* ray : rays)
    {
        // Along the ray, 10 units out, it covers its axis.
        const Vector3 along = point + Normalised(ray->GetLength()) * 10.0f;
        EXPECT_EQ(At(int(std::lround(along.x)), int(std::lround(along.y)))[0], 255) << along.x << ", " << along.y;
    }
    EXPECT_EQ(At(32, 16)[0], 255) << "every ray starts at the bomb";

    // Each frame writes the rays from the start: one ray now draws one ray.
    actors->KillAllOfType(kEntityTypeBombBlast);
    actors->Update(0.0f);
    Ray(point);
    EXPECT_EQ(DrawRays(), (std::pair<Vellum::u32, int>{1u, 1}));
    actors->KillAllOfType(kEntityTypeBombBlast);
    actors->Update(0.0f);
    EXPECT_EQ(DrawRays(), (std::pair<Vellum::u32, int>{0u, 0})) << "no rays, no draw";

    ReleaseBombBlastTexture();
    Ray(point);
    Clear();
    EXPECT_EQ(DrawRays(), (std::pair<Vellum::u32, int>{0u, 0})) << "no texture, no rays";
    EXPECT_EQ(At(32, 16)[0], 0);
}

TEST_F(BombDrawTest, RaysPastTheArraysRoomAreLeftOutWithOneLogLine)
{
    PutTexture("textures/effects/bomb_explode.tex", "#FFFFFF");
    LoadBombBlastTexture();
    for (int i = 0; i < BombBlast::kMaxRays + 40; ++i)
    {
        Ray(Vector3(32.0f, 16.0f, 0.0f));
    }
    VellumTest::ReportCapture log;
    EXPECT_EQ(DrawRays(), (std::pair<Vellum::u32, int>{1u, BombBlast::kMaxRays}));
    EXPECT_EQ(DrawRays(), (std::pair<Vellum::u32, int>{1u, BombBlast::kMaxRays}));
    size_t lines = 0;
    for (const auto& report : log.Reports())
    {
        lines += report.message.find("DrawBombBlasts>") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u);
}

TEST_F(BombDrawTest, OnlyMenuBombsOnShowCastAShadowIntoTheMenuBatch)
{
    PutTexture("textures/effects/shadow_test.tex", "#FFFFFF");
    Vellum::SmartPtr<Vellum::Texture> texture = Vellum::TextureManager::GetInstance().Load("textures/effects/shadow_test.tex");
    ASSERT_TRUE(texture);
    Bomb* menu = Place(20.0f, 30.0f);
    menu->SetMenuItem(Bomb::MenuSliceCallback(), nullptr);
    Bomb* waiting = Place(0.0f, 0.0f);
    waiting->SetMenuItem(Bomb::MenuSliceCallback(), nullptr);
    waiting->SetLaunchDelay(1.0f);
    Place(40.0f, 0.0f); // a bomb in play casts none
    ShadowBatch batch(texture);
    AddBombShadows(batch);
    ASSERT_EQ(batch.GetQuadCount(), 1);
    // Centred under the bomb by 0.65 x 82 x its scale, half-size 82 x its scale.
    const Vellum::ImmediateVertex* v = batch.GetVertices();
    const float half = 82.0f * 0.2f;
    EXPECT_NEAR(v[0].x, 20.0f - half, 1e-3f);
    EXPECT_NEAR(v[0].y, 30.0f - 0.65f * 82.0f * 0.2f - half, 1e-3f);
    EXPECT_NEAR(v[5].x, 20.0f + half, 1e-3f);
    EXPECT_EQ(v[0].a, 230.0f);
}

TEST_F(BombDrawTest, TheShippedRayIsBrightestAtItsNarrowEndAndTheFuseSmokeIsShipped)
{
    LoadBombBlastTexture();
    ASSERT_TRUE(IsBombBlastTextureLoaded());
    // A ray turned so that its length runs up the screen from (32, 2), 28 long and 40 wide at its far end.
    BombBlast* ray = Ray(Vector3(32.0f, 2.0f, 0.0f));
    for (int tries = 0; tries < 5000 && Normalised(ray->GetLength()).y < 0.99f; ++tries)
    {
        ray->Init(0, 0, 0);
    }
    ASSERT_GT(Normalised(ray->GetLength()).y, 0.99f);
    ray->m_scale = Vector3(40.0f, 28.0f, 1.0f);
    gameWork.scaledFrameTime = 0.0f;
    ray->Update(0.0f); // the growth factors above become its vectors
    DrawRays();
    const int near = At(32, 5)[0];
    const int far = At(32, 26)[0];
    EXPECT_GT(near, 150);
    EXPECT_GT(near, far + 60) << near << " vs " << far;

    ParticleManager& particles = ParticleManager::GetInstance();
    ASSERT_TRUE(particles.Load("particles", "particles/particles_fast.xml"));
    for (const char* name : {"bomb_smoke", "purple_bomb_smoke", "bigbomb_smoke"})
    {
        EXPECT_TRUE(particles.HasEmitter(Vellum::HashStringNoCase(name))) << name;
    }
    // A bomb in flight starts its smoke and lets it go when it is killed.
    LoadBombModels();
    Bomb* bomb = Place(0.0f, 0.0f);
    actors->Update(1.0f / 60.0f);
    ASSERT_NE(bomb->m_fuseEmitter, nullptr);
    const Vellum::u32 running = particles.GetActiveEmitterCount();
    bomb->Kill();
    EXPECT_EQ(bomb->m_fuseEmitter, nullptr);
    EXPECT_EQ(particles.GetActiveEmitterCount(), running - 1);
    // The manager's reset ends a running smoke and clears the bomb's slot, so no bomb keeps a stale one.
    Bomb* other = Place(0.0f, 0.0f);
    actors->Update(1.0f / 60.0f);
    ASSERT_NE(other->m_fuseEmitter, nullptr);
    particles.Reset();
    EXPECT_EQ(other->m_fuseEmitter, nullptr);
    particles.Unload();
}
} // namespace
