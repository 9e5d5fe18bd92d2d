// The fruit ray's growth, fade and following, and the one-call drawing of every ray.
#include "game/entities/fruitray.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/math/random.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/texture/texture.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitrotation.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// Every ray starts at this size, and Update grows it from here to the length that Start draws.
const Vector3 kStartScale(40.0f, 40.0f, 40.0f);
// The ray triangle in its own frame: apex at the origin, base one unit out along z.
const Vector3 kCorners[3] = {Vector3(0.0f, 0.0f, 0.0f), Vector3(-0.25f, 0.0f, 1.0f), Vector3(0.25f, 0.0f, 1.0f)};
const float kCornerUv[3][2] = {{0.5f, 1.0f}, {0.0f, 0.05f}, {1.0f, 0.05f}};

Vellum::SmartPtr<Vellum::Texture> s_texture;
// Three vertices per ray, 1536 in all. DrawFruitRays refills the buffer from its start on each
// call.
Vellum::ImmediateVertex s_vertices[FruitRay::kMaxDrawnRays * 3];
bool s_overflowLogged = false;

// Visits the rays that are not flagged dead. The cast relies on the actor manager listing only
// FruitRay objects under this entity type.
template <typename Visit> void ForEachRay(Visit visit)
{
    ActorManager* actors = ActorManager::GetInstance();
    if (actors->GetTotalCount() == 0)
    {
        return;
    }
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeFruitRay, it); e != nullptr;
         e = actors->GetNext(kEntityTypeFruitRay, it))
    {
        if ((e->m_flags & Entity::FLAG_DEAD) == 0)
        {
            visit(*static_cast<FruitRay*>(e));
        }
    }
}
} // namespace

// Start has to run before the first Update: a new ray is not fading and has no fruit, and Update
// reads m_fruit whenever the ray is not fading.
FruitRay::FruitRay()
    : m_fruitOrientation(Matrix44::Identity), m_rayOrientation(Matrix44::Identity), m_fruit(nullptr), m_age(0.0f),
      m_alpha(1.0f), m_startScale(kStartScale), m_endScale(kStartScale), m_fading(false)
{
}

// Resets all the state a previous run may have left, including the dead flag, so the same object
// can be started again. A null fruit is allowed only because the ray then begins to fade, which
// keeps Update from following it.
void FruitRay::Start(Fruit* fruit, const Quaternion& orientation)
{
    m_flags &= ~(FLAG_ASLEEP | FLAG_DEAD);
    m_fading = fruit == nullptr;
    const float length = 70.0f + Vellum::Math::GetGlobalRandom().GetRandomFloat(50.0f);
    m_endScale = Vector3(length, length, length);
    m_startScale = kStartScale;
    m_scale = kStartScale;
    m_age = 0.0f;
    m_alpha = 1.0f;
    m_fruit = fruit;
    m_rayOrientation = RotationMatrix(orientation);
    if (fruit != nullptr)
    {
        m_position = fruit->m_position;
        m_fruitOrientation = RotationMatrix(fruit->m_rotation[0]);
    }
}

// Fading runs on dt, growth on gameWork.scaledFrameTime. A fading ray returns early, so its
// position, orientation and m_scale stay as they were last set.
void FruitRay::Update(float dt)
{
    // A fruit that died is not followed further: the actor manager recycles it into another.
    if (m_fruit != nullptr && (m_fruit->m_flags & FLAG_DEAD) != 0)
    {
        // The fading branch below takes effect in this same update, before the dead fruit's
        // position could be read.
        m_fading = true;
    }
    if (m_fading)
    {
        m_fruit = nullptr;
        m_alpha -= dt * kFadeRate;
        if (m_alpha <= 0.0f)
        {
            m_alpha = 0.0f;
            m_flags |= FLAG_DEAD;
        }
        return;
    }
    m_age += gameWork.scaledFrameTime;
    m_position = m_fruit->m_position + Vector3(0.0f, 0.0f, m_fruit->m_drawDepth);
    m_fruitOrientation = RotationMatrix(m_fruit->m_rotation[0]);
    // The upper clamp holds the ray at full length once it is grown. With an end length of 100, an
    // age of 0.075 s gives t = 0.5 and a scale of 40 + 60 * 0.5 = 70.
    const float t = std::clamp(m_age / kGrowTime, 0.0f, 1.0f);
    m_scale = m_startScale + (m_endScale - m_startScale) * t;
}

void FruitRay::GetCorners(Vector3 corners[3]) const
{
    // The factor is 1 at alpha 1, 2 at alpha 0.5 and 3 at alpha 0. A ray of scale 100 at alpha 0.5
    // thus reaches 200 units out and is 100 wide at its base.
    const float widen = 3.0f - 2.0f * m_alpha;
    Matrix44 world = MakeScaleMatrix(m_scale * widen) * m_rayOrientation * m_fruitOrientation;
    world.Translate(m_position);
    for (int i = 0; i < 3; ++i)
    {
        corners[i] = world.TransformPoint(kCorners[i]);
    }
}

void DrawFruitRays()
{
    int count = 0;
    int live = 0;
    ForEachRay([&](const FruitRay& ray) {
        ++live;
        // Rays beyond the limit are still counted in live, for the log line, but write no
        // vertices; this keeps count * 3 + i inside the buffer.
        if (count == FruitRay::kMaxDrawnRays)
        {
            return;
        }
        Vector3 corners[3];
        ray.GetCorners(corners);
        const float alpha = ray.GetAlpha() * 255.0f;
        for (int i = 0; i < 3; ++i)
        {
            s_vertices[count * 3 + i] = Vellum::ImmediateVertex{corners[i].x, corners[i].y, corners[i].z, 0.0f, 0.0f,
                                                                1.0f,         255.0f,      255.0f,      255.0f, alpha,
                                                                kCornerUv[i][0], kCornerUv[i][1]};
        }
        ++count;
    });
    if (live > FruitRay::kMaxDrawnRays && !s_overflowLogged)
    {
        s_overflowLogged = true;
        DEBUG_LOG("DrawFruitRays> %d rays live: only the first %d are drawn", live, FruitRay::kMaxDrawnRays);
    }
    // Returns before any matrix or culling state is touched.
    if (count == 0)
    {
        return;
    }
    // The corners are already in the play field: one world transform for all.
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    // A ray turned any way shows either face: no back-face culling for the flat triangles.
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    const Vellum::s32 cull = display->GetCullMode();
    display->SetCullMode(Vellum::CULL_NONE);
    Vellum::DrawImmediateTriangles(s_vertices, Vellum::u32(count * 3), true, nullptr, s_texture);
    // The earlier mode is put back, since later drawing shares this display state.
    display->SetCullMode(cull);
}

// This only marks the rays; their alpha starts to fall in their next Update.
void FadeAllFruitRays()
{
    ForEachRay([](FruitRay& ray) { ray.StartFading(); });
}

void FadeFruitRaysOf(const Fruit* fruit)
{
    ForEachRay([fruit](FruitRay& ray) {
        // A ray that has already faded for an update has dropped its fruit and no longer matches,
        // so a repeated call does not disturb it.
        if (ray.GetFruit() == fruit)
        {
            ray.StartFading();
        }
    });
}

void SetFruitRayTexture(const Vellum::SmartPtr<Vellum::Texture>& texture)
{
    s_texture = texture;
}
} // namespace Pulpstrike
