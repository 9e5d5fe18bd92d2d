// Drawing the collision mod's walls in play: each line as a band along it on the side away from the field's
// middle, each ball as a ring inside its radius and each bowl as an arc under its lower half, all under the
// shared wall texture, tinted sky for a wall that bounces and berry for one that ends the round.
#include "game/challengemode/modcollision.h"

#include "engine/display/matrixstack.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/texture/texture.h"
#include "engine/texture/texturemanager.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengemods.h"
#include "game/core/gamehelpers.h"

#include <cmath>

namespace Pulpstrike
{
namespace
{
constexpr const char* kWallTextureFile = "textures/effects/challengeWall.tex";
constexpr int kArcSegments = 32;
const Colour kBounceTint(58, 176, 255, 255); // sky
const Colour kDeadlyTint(216, 52, 95, 255);  // berry

Vellum::SmartPtr<Vellum::Texture>& WallTexture()
{
    static Vellum::SmartPtr<Vellum::Texture> texture;
    return texture;
}

Vellum::ImmediateVertex Corner(float x, float y, const Colour& tint, float u, float v)
{
    return {x, y, 0.0f, 0.0f, 0.0f, 1.0f, float(tint.r), float(tint.g), float(tint.b), float(tint.a), u, v};
}

void DrawStrip(const Vellum::ImmediateVertex* vertices, int count)
{
    const Vellum::SmartPtr<Vellum::Texture>& texture = WallTexture();
    texture->Set();
    const Vellum::SmartPtr<Vellum::Texture> setTexture;
    Vellum::DrawImmediateTriangleStrip(vertices, Vellum::u32(count), false, nullptr, setTexture);
    texture->Unset(1);
}

// A line has no ends: its band runs past the whole field both ways from the point nearest the middle.
void DrawLine(const ModCollision::Shape& shape, const Colour& tint)
{
    const float dx = shape.directionPoint.x - shape.centre.x;
    const float dy = shape.directionPoint.y - shape.centre.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f))
    {
        return;
    }
    const float ux = dx / length;
    const float uy = dy / length;
    // The normal pointing away from the field's middle (either side for a line through it).
    float nx = -uy;
    float ny = ux;
    if (nx * shape.centre.x + ny * shape.centre.y < 0.0f)
    {
        nx = -nx;
        ny = -ny;
    }
    const float along = shape.centre.x * ux + shape.centre.y * uy;
    const float footX = shape.centre.x - ux * along;
    const float footY = shape.centre.y - uy * along;
    const float reach = GetScreenWidth() + GetScreenHeight();
    const float w = ModCollision::kWallWidth;
    const Vellum::ImmediateVertex vertices[4] = {
        Corner(footX - ux * reach, footY - uy * reach, tint, 0.0f, 0.0f),
        Corner(footX - ux * reach + nx * w, footY - uy * reach + ny * w, tint, 0.0f, 1.0f),
        Corner(footX + ux * reach, footY + uy * reach, tint, 1.0f, 0.0f),
        Corner(footX + ux * reach + nx * w, footY + uy * reach + ny * w, tint, 1.0f, 1.0f),
    };
    DrawStrip(vertices, 4);
}

// A band between the radii face (the side the fruit touch, v 0) and back, from angle from to to (radians).
void DrawArc(const ModCollision::Shape& shape, float face, float back, float from, float to, const Colour& tint)
{
    Vellum::ImmediateVertex vertices[(kArcSegments + 1) * 2];
    for (int i = 0; i <= kArcSegments; ++i)
    {
        const float angle = from + (to - from) * float(i) / float(kArcSegments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float u = float(i % 2);
        vertices[2 * i] = Corner(shape.centre.x + c * face, shape.centre.y + s * face, tint, u, 0.0f);
        vertices[2 * i + 1] = Corner(shape.centre.x + c * back, shape.centre.y + s * back, tint, u, 1.0f);
    }
    DrawStrip(vertices, (kArcSegments + 1) * 2);
}
} // namespace

void LoadChallengeWallTexture()
{
    WallTexture() = Vellum::TextureManager::GetInstance().Load(kWallTextureFile);
}

void ReleaseChallengeWallTexture()
{
    WallTexture() = nullptr;
}

void DrawActiveChallengeWalls()
{
    const ChallengeControl* control = ChallengeControl::GetCurrent();
    if (control == nullptr || control->IsInUi())
    {
        return;
    }
    if (const auto* walls =
            static_cast<const ModCollision*>(ChallengeControl::GetMods().FindActiveModOfType(kModTypeCollision)))
    {
        walls->Draw();
    }
}

void ModCollision::Draw() const
{
    if (WallTexture() == nullptr)
    {
        return;
    }
    constexpr float kPi = 3.14159265f;
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    for (const Shape& shape : m_shapes)
    {
        const Colour& tint = shape.killOnTouch ? kDeadlyTint : kBounceTint;
        switch (shape.kind)
        {
        case kLine:
            DrawLine(shape, tint);
            break;
        case kSphere:
            DrawArc(shape, shape.radius, std::fmax(shape.radius - kWallWidth, 0.0f), 0.0f, 2.0f * kPi, tint);
            break;
        case kHalfpipe:
            DrawArc(shape, shape.radius, shape.radius + kWallWidth, kPi, 2.0f * kPi, tint);
            break;
        }
    }
}
} // namespace Pulpstrike
