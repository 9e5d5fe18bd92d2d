// Drawing the rope: a strip of twenty vertices, each mass and a point eight units to the side of the rope at
// it, under the shared rope texture.
#include "game/entities/rope.h"

#include "engine/display/matrixstack.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/texture/texture.h"
#include "engine/texture/texturemanager.h"
#include "game/entities/mass.h"
#include "game/entities/ropesimulation.h"

namespace Pulpstrike
{
namespace
{
constexpr const char* kRopeTextureFile = "textures/effects/pinataRope.tex";
constexpr float kRopeWidth = 8.0f;
constexpr float kRopeDepth = -5400.0f; // the world translation the strip is drawn under
constexpr int kMaxRopeMasses = 16;

Vellum::SmartPtr<Vellum::Texture>& RopeTexture()
{
    static Vellum::SmartPtr<Vellum::Texture> texture;
    return texture;
}
} // namespace

void LoadRopeTexture()
{
    RopeTexture() = Vellum::TextureManager::GetInstance().Load(kRopeTextureFile);
}

void ReleaseRopeTexture()
{
    RopeTexture() = nullptr;
}

bool IsRopeTextureLoaded()
{
    return RopeTexture() != nullptr;
}

void Rope::Draw() const
{
    const Vellum::SmartPtr<Vellum::Texture>& texture = RopeTexture();
    const int count = m_simulation->GetMassCount();
    if (texture == nullptr || count < 2 || count > kMaxRopeMasses)
    {
        return;
    }
    Vellum::ImmediateVertex vertices[kMaxRopeMasses * 2];
    Vector3 d(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i)
    {
        const Vector3& p = m_simulation->GetMass(i)->position;
        if (i < count - 1)
        {
            d = m_simulation->GetMass(i + 1)->position - p; // the last mass keeps the previous direction
        }
        // To the right of the rope's direction: Cross(d, +z) normalised; masses on one point give no width.
        const Vector3 side = Normalised(Cross(d, Vector3(0.0f, 0.0f, 1.0f))) * kRopeWidth;
        const float u = float(i % 2);
        vertices[2 * i] = {p.x, p.y, m_anchor.z, 0.0f, 0.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f, u, 0.0f};
        vertices[2 * i + 1] = {p.x + side.x, p.y + side.y, m_anchor.z, 0.0f, 0.0f, 1.0f,
                               255.0f, 255.0f, 255.0f, 255.0f, u, 1.0f};
    }
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(0.0f, 0.0f, kRopeDepth), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    texture->Set();
    const Vellum::SmartPtr<Vellum::Texture> setTexture;
    Vellum::DrawImmediateTriangleStrip(vertices, Vellum::u32(count * 2), false, nullptr, setTexture);
    texture->Unset(1);
}
} // namespace Pulpstrike
