// The textured HUD quad.
#include "game/hud/hudcontrol3d.h"

#include "engine/display/matrixstack.h"
#include "engine/math/enginemath_common.h"
#include "game/hud/hudquadbackend.h"
#include "game/utils/fullscreenquad.h"

namespace Pulpstrike
{
namespace
{
// The engine's matrix stack and immediate quad.
class EngineQuadBackend final : public HUDQuadBackend
{
public:
    void SetTexture(Vellum::Texture* texture) override { texture->Set(); }
    void SetWorld(const Matrix44& world) override
    {
        Vellum::MatrixStack& stack = Vellum::MatrixStack::GetInstance();
        stack.Reset(Vellum::MatrixStack::STACK_WORLD);
        stack.SetTopMatrix(world, Vellum::MatrixStack::STACK_WORLD);
        stack.Apply(true);
    }
    void DrawQuad(Colour colour, float uMin, float uMax, float vMin, float vMax) override
    {
        DrawFullScreenQuad(colour, uMin, uMax, vMin, vMax, nullptr);
    }
    void UnsetTexture(Vellum::Texture* texture) override { texture->Unset(); }
};

EngineQuadBackend s_engineBackend;
HUDQuadBackend* s_backend = &s_engineBackend;
} // namespace

HUDControl3d::HUDControl3d()
{
    m_rotation = 0.0f;
}

HUDControl3d::~HUDControl3d()
{
    HUDControl3d::Release();
}

Matrix44 HUDControl3d::BuildWorldMatrix() const
{
    Matrix44 world = MakeScaleMatrix(m_scale);
    if (m_rotation != 0.0f)
    {
        const Vellum::u16 angle = Vellum::DegreesToAngle16(m_rotation);
        world.RotateZ(Vellum::SinIdx(angle), Vellum::CosIdx(angle));
    }
    const Vector3 position = GetScreenPosition();
    world.m[12] += position.x;
    world.m[13] += position.y;
    world.m[14] += position.z;
    return world;
}

void HUDControl3d::Draw(const Vector3* tint)
{
    if (m_texture == nullptr || m_colour.a == 0)
    {
        return;
    }
    s_backend->SetTexture(m_texture.Get());
    s_backend->SetWorld(BuildWorldMatrix());
    s_backend->DrawQuad(TintColour(m_colour, tint), m_uvMin.x, m_uvMax.x, m_uvMin.y, m_uvMax.y);
    s_backend->UnsetTexture(m_texture.Get());
}

void HUDControl3d::DrawTextureQuad(Vellum::Texture* texture, const Vector3& centre, const Vector2& size,
                                   Colour colour, float uMin, float uMax, float vMin, float vMax)
{
    Matrix44 world = MakeScaleMatrix(Vector3(size.x, size.y, 1.0f));
    world.m[12] += centre.x;
    world.m[13] += centre.y;
    world.m[14] += centre.z;
    if (texture != nullptr)
    {
        s_backend->SetTexture(texture);
    }
    s_backend->SetWorld(world);
    s_backend->DrawQuad(colour, uMin, uMax, vMin, vMax);
    if (texture != nullptr)
    {
        s_backend->UnsetTexture(texture);
    }
}

HUDQuadBackend* HUDControl3d::GetEngineQuadBackend()
{
    return &s_engineBackend;
}

HUDQuadBackend* HUDControl3d::SetQuadBackend(HUDQuadBackend* backend)
{
    HUDQuadBackend* previous = s_backend == &s_engineBackend ? nullptr : s_backend;
    s_backend = backend != nullptr ? backend : &s_engineBackend;
    return previous;
}
} // namespace Pulpstrike
