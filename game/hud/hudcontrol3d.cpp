// The textured HUD quad.
#include "game/hud/hudcontrol3d.h"

#include "engine/display/matrixstack.h"
#include "engine/math/enginemath_common.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "game/hud/hudquadbackend.h"
#include "game/hud/hudquadbatch.h"
#include "game/utils/fullscreenquad.h"

namespace Pulpstrike
{
namespace
{
// The engine's matrix stack and immediate quad; while a HUD pass's batch records, its 2D batch instead, the
// texture and the matrix kept here until the quad is recorded.
class EngineQuadBackend final : public HUDQuadBackend
{
public:
    // Draws textured quads through a replaceable backend. The callers below build a world matrix,
    // then call SetTexture, SetWorld, DrawQuad and UnsetTexture in that order, leaving out the
    // texture calls when there is none. The engine backend applies texture and matrix at once,
    // unless a batch is recording; then it keeps them until DrawQuad either records the quad or
    // draws it alone. m_textureSet and m_worldApplied carry that choice from call to call.
    void SetTexture(Vellum::Texture* texture) override
    {
        m_texture = texture;
        m_textureSet = HUDQuadBatch::GetRecording() == nullptr;
        if (m_textureSet)
        {
            texture->Set();
        }
    }
    void SetWorld(const Matrix44& world) override
    {
        m_world = world;
        m_worldApplied = HUDQuadBatch::GetRecording() == nullptr;
        if (m_worldApplied)
        {
            ApplyWorld();
        }
    }
    void DrawQuad(Colour colour, float uMin, float uMax, float vMin, float vMax) override
    {
        HUDQuadBatch* batch = HUDQuadBatch::GetRecording();
        // Recording needs both the texture and the matrix still held back. If either was already
        // applied, or the batch declines the quad, it is drawn directly below.
        if (batch != nullptr && !m_textureSet && !m_worldApplied &&
            batch->RecordQuad(m_texture, m_world, colour, uMin, uMax, vMin, vMax))
        {
            return;
        }
        // Drawn alone: whatever was recorded first, then this quad as the texture and matrix ask.
        if (batch != nullptr)
        {
            // Closing comes before this quad's texture and matrix are applied, so drawing the held
            // quads cannot disturb them, and list order is kept.
            batch->Close();
        }
        if (!m_textureSet && m_texture != nullptr)
        {
            m_texture->Set();
            m_textureSet = true;
        }
        if (!m_worldApplied)
        {
            ApplyWorld();
            m_worldApplied = true;
        }
        DrawFullScreenQuad(colour, uMin, uMax, vMin, vMax, nullptr);
    }
    void UnsetTexture(Vellum::Texture* texture) override
    {
        // A recorded quad's texture was never set here, so there is nothing to undo. A texture
        // other than the kept one is unset regardless.
        if (m_textureSet || texture != m_texture)
        {
            texture->Unset();
        }
        // DrawTexturedQuad makes no SetTexture call for an untextured quad, so a pointer left here
        // would give that quad the previous picture.
        m_texture = nullptr;
        m_textureSet = false;
    }

private:
    void ApplyWorld()
    {
        Vellum::MatrixStack& stack = Vellum::MatrixStack::GetInstance();
        stack.Reset(Vellum::MatrixStack::STACK_WORLD);
        stack.SetTopMatrix(m_world, Vellum::MatrixStack::STACK_WORLD);
        stack.Apply(true);
    }

    Vellum::Texture* m_texture = nullptr;
    bool m_textureSet = false;
    Matrix44 m_world;
    bool m_worldApplied = false;
};

EngineQuadBackend s_engineBackend;
// Never null: SetQuadBackend turns null into the engine backend, so callers use it unchecked.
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
    // Scale and rotation come before the translation, so the quad turns about its own origin
    // rather than the screen's.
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
    // Testing the untinted colour is enough, since TintColour leaves alpha unchanged.
    if (m_texture == nullptr || m_colour.a == 0)
    {
        return;
    }
    s_backend->SetTexture(m_texture.Get());
    s_backend->SetWorld(BuildWorldMatrix());
    s_backend->DrawQuad(TintColour(m_colour, tint), m_uvMin.x, m_uvMax.x, m_uvMin.y, m_uvMax.y);
    s_backend->UnsetTexture(m_texture.Get());
}

void HUDQuadBackend::DrawTriangles(const Vellum::ImmediateVertex* vertices, int count)
{
    // Also stops a negative count, which would become a huge unsigned number in the cast.
    if (count > 0)
    {
        Vellum::DrawImmediateTriangles(vertices, Vellum::u32(count), true, nullptr, nullptr);
    }
}

void HUDControl3d::DrawTexturedQuad(Vellum::Texture* texture, const Vector3& scale, const Vector3& position,
                                    Colour colour, float uMin, float uMax, float vMin, float vMax)
{
    // Unlike BuildWorldMatrix, this applies no rotation and no anchor: position is used as given.
    Matrix44 world = MakeScaleMatrix(scale);
    world.m[12] += position.x;
    world.m[13] += position.y;
    world.m[14] += position.z;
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

HUDQuadBackend* HUDControl3d::GetQuadBackend()
{
    return s_backend;
}

HUDQuadBackend* HUDControl3d::GetEngineQuadBackend()
{
    return &s_engineBackend;
}

HUDQuadBackend* HUDControl3d::SetQuadBackend(HUDQuadBackend* backend)
{
    // Null stands for the engine backend, so a caller can restore the earlier state by passing the
    // returned value back. HUD::Draw batches only while the engine backend is installed.
    HUDQuadBackend* previous = s_backend == &s_engineBackend ? nullptr : s_backend;
    s_backend = backend != nullptr ? backend : &s_engineBackend;
    return previous;
}
} // namespace Pulpstrike
