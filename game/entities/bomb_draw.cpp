// The bomb's drawing: its model, tilted so that its fuse points up the screen and turned by its two spins,
// the rope it hangs on, and its shadow under a menu bomb.
#include "game/entities/bomb.h"

#include "engine/containers/matrix.h"
#include "engine/display/matrixstack.h"
#include "engine/math/enginemath_common.h"
#include "game/entities/bomb_state.h"
#include "game/entities/rope.h"
#include "game/entities/shadowbatch.h"
#include "game/utils/fullscreenquad.h"

namespace Pulpstrike
{
using namespace BombState;

namespace
{
// Three quarters of a turn about x (less a few units) brings the model's +z, where its fuse is, to +y.
constexpr Vellum::u16 kTilt = 0xBFF4;
// The shadow quad: its half-size and drop per unit of scale, and its alpha.
constexpr float kShadowSize = 82.0f;
constexpr float kShadowDrop = 0.65f;
constexpr int kShadowAlpha = 230;
// The player bomb's warning: its side per unit of scale.
constexpr float kWarningSize = 100.0f;

Vellum::u16 SpinToAngle(Vellum::u16 degrees)
{
    return Vellum::u16(int(degrees) * 182);
}
} // namespace

Matrix44 Bomb::GetWorldMatrix() const
{
    Matrix44 world = MakeScaleMatrix(m_scale);
    world.RotateX(Vellum::SinIdx(kTilt), Vellum::CosIdx(kTilt));
    const Vellum::u16 aboutY = SpinToAngle(m_spinAngle[0]);
    const Vellum::u16 aboutZ = SpinToAngle(m_spinAngle[1]);
    world.RotateY(Vellum::SinIdx(aboutY), Vellum::CosIdx(aboutY));
    world.RotateZ(Vellum::SinIdx(aboutZ), Vellum::CosIdx(aboutZ));
    world.Translate(m_position + Vector3(0.0f, 0.0f, m_drawDepth));
    return world;
}

void Bomb::Draw()
{
    s_throwSoundPlayed = false;
    if (m_launchDelay > 0.0f)
    {
        if (m_playerBomb && s_playerBombWarning)
        {
            DrawPlayerWarning();
        }
        return;
    }
    const Vellum::SmartPtr<Vellum::Model>& model = s_models[m_variant >= 0 && m_variant < kVariantCount ? m_variant : 0];
    if (model)
    {
        model->Draw(GetWorldMatrix());
    }
    if (m_rope != nullptr)
    {
        m_rope->Draw();
    }
}

void Bomb::DrawPlayerWarning() const
{
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    const float size = kWarningSize * m_baseScale.x;
    stacks.Scale(Vector3(size, size, 1.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(m_position + Vector3(0.0f, 0.0f, m_drawDepth), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    DrawFullScreenQuad(Colour(255, 255, 255, 255), 0.0f, 1.0f, 0.0f, 1.0f, s_playerBombWarning);
}

void Bomb::AddShadow(ShadowBatch& batch, int& count) const
{
    batch.Add(m_position.x + m_shadowOffset.x,
              m_position.y - kShadowDrop * kShadowSize * m_baseScale.x + m_shadowOffset.y, kShadowSize * m_scale.x,
              kShadowAlpha);
    ++count;
}

void AddBombShadows(ShadowBatch& batch)
{
    int count = 0;
    ForEachBomb([&](const Bomb& bomb) {
        if ((bomb.m_flags & (Entity::FLAG_DEAD | Entity::FLAG_ASLEEP)) == 0 && bomb.IsHarmless() &&
            bomb.m_scale.x > 0.0f && bomb.HasLaunched())
        {
            bomb.AddShadow(batch, count);
        }
    });
}
} // namespace Pulpstrike
