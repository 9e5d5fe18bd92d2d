// The HUD pass's 2D batch: the block around a run of plain quads, their corners and their recording.
#include "game/hud/hudquadbatch.h"

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/texture/texture2d.h"

namespace Pulpstrike
{
namespace
{
// The group the HUD's blocks record into: one of the caller groups, which every Begin gives back.
constexpr int kHudGroup = 0;
// A quad is the unit quad's strip as two triangles: six vertices.
constexpr int kQuadVertices = 6;

HUDQuadBatch* s_recording = nullptr;
bool s_enabled = true;

// The point p (z 0, w 1) through world as the vertex program takes it through its world matrix: the matrix's
// rows (its columns there) times x, y, z and w, summed in that order.
void Transform(const Matrix44& world, float px, float py, Vellum::ImmediateVertex& out)
{
    const float* m = world.m;
    out.x = m[0] * px + m[4] * py + m[8] * 0.0f + m[12];
    out.y = m[1] * px + m[5] * py + m[9] * 0.0f + m[13];
    out.z = m[2] * px + m[6] * py + m[10] * 0.0f + m[14];
}
} // namespace

HUDQuadBatch::~HUDQuadBatch()
{
    Close();
}

HUDQuadBatch* HUDQuadBatch::GetRecording()
{
    return s_recording;
}

void HUDQuadBatch::SetEnabled(bool enabled)
{
    s_enabled = enabled;
}

bool HUDQuadBatch::IsEnabled()
{
    return s_enabled;
}

void HUDQuadBatch::Open()
{
    Vellum::Simple2DSystem* system = Vellum::Simple2DSystem::GetInstance();
    if (!s_enabled || m_recording || s_recording != nullptr || system->GetGroup(kHudGroup) == nullptr ||
        system->IsInStartEndBlock())
    {
        return;
    }
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    m_callerProjection = stacks.GetTopMatrix(Vellum::MatrixStack::STACK_PROJECTION);
    m_callerView = stacks.GetTopMatrix(Vellum::MatrixStack::STACK_VIEW);
    m_callerGroup = system->GetCurrentGlobalTransform();
    m_recording = true;
    s_recording = this;
    BeginBlock();
}

void HUDQuadBatch::BeginBlock()
{
    Vellum::Simple2DSystem* system = Vellum::Simple2DSystem::GetInstance();
    system->Begin();
    // The flush draws under the group's transform as the projection and an identity view: the caller's two
    // in one, as the UI layers draw.
    system->SetGlobalTransform(kHudGroup, m_callerView * m_callerProjection);
    system->SetCurrentGlobalTransform(kHudGroup);
    // Recorded triangles keep the world-stack top of their moment: the corners are worked out already.
    Vellum::MatrixStack::GetInstance().Reset(Vellum::MatrixStack::STACK_WORLD);
}

void HUDQuadBatch::Close()
{
    if (!m_recording)
    {
        return;
    }
    Vellum::Simple2DSystem* system = Vellum::Simple2DSystem::GetInstance();
    const bool drew = system->GetTriCacheCount() > 0;
    system->End(false, &Vellum::kRecordedDepth);
    system->SetCurrentGlobalTransform(m_callerGroup);
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.SetTopMatrix(m_callerProjection, Vellum::MatrixStack::STACK_PROJECTION);
    stacks.SetTopMatrix(m_callerView, Vellum::MatrixStack::STACK_VIEW);
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(false);
    if (drew)
    {
        // As the immediate quads leave it.
        Vellum::DisplayManager::GetInstance()->SetGlobalColour(Colour(255, 255, 255, 255));
    }
    m_recording = false;
    s_recording = nullptr;
}

bool HUDQuadBatch::HasRoom() const
{
    const Vellum::Simple2DSystem* system = Vellum::Simple2DSystem::GetInstance();
    const Vellum::Simple2DSystem::DrawGroup* group = system->GetGroup(kHudGroup);
    return group != nullptr && group->drawCache.count < group->max_draw_cache &&
           group->opaqueCache.count < group->max_draw_cache &&
           system->GetTriCacheCount() < system->GetMaxTriCaches() &&
           Vellum::GetImmediateBlockVertexCount() + kQuadVertices <= Vellum::kImmediateBlockVertexCapacity;
}

bool HUDQuadBatch::RecordQuad(Vellum::Texture* texture, const Matrix44& world, Colour colour, float uMin,
                              float uMax, float vMin, float vMax)
{
    if (!m_recording || texture == nullptr || Vellum::Texture2D::Cast(texture) == nullptr ||
        world.m[3] != 0.0f || world.m[7] != 0.0f || world.m[11] != 0.0f || world.m[15] != 1.0f)
    {
        return false;
    }
    if (!HasRoom())
    {
        Vellum::Simple2DSystem::GetInstance()->End(false, &Vellum::kRecordedDepth);
        BeginBlock();
    }
    // The strip's corners: upper left, lower left, upper right, lower right; its triangles 0 1 2 and 2 1 3,
    // as GL takes a strip apart.
    static const float s_corners[4][2] = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    static const int s_order[kQuadVertices] = {0, 1, 2, 2, 1, 3};
    Vellum::ImmediateVertex corners[4];
    const float us[4] = {uMin, uMin, uMax, uMax};
    const float vs[4] = {vMin, vMax, vMin, vMax};
    for (int i = 0; i < 4; ++i)
    {
        Transform(world, s_corners[i][0], s_corners[i][1], corners[i]);
        corners[i].nx = 0.0f;
        corners[i].ny = 0.0f;
        corners[i].nz = 1.0f;
        corners[i].r = float(colour.r);
        corners[i].g = float(colour.g);
        corners[i].b = float(colour.b);
        corners[i].a = float(colour.a);
        corners[i].u = us[i];
        corners[i].v = vs[i];
    }
    Vellum::ImmediateVertex vertices[kQuadVertices];
    for (int i = 0; i < kQuadVertices; ++i)
    {
        vertices[i] = corners[s_order[i]];
    }
    // The immediate quad asks for no blending: the texture's alpha decides.
    Vellum::DrawImmediatePrimitives(vertices, kQuadVertices, Vellum::IMMEDIATE_TRIANGLES, false, nullptr,
                                    Vellum::SmartPtr<Vellum::Texture>(texture));
    return true;
}
} // namespace Pulpstrike
