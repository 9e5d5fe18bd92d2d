// The example application's 2D demo: generated textures and quads moved and drawn every frame.
#include "engine/startup/exampledemo2d.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/opengles2/texture2d_gles2.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Vellum
{
namespace
{
// Builds eight small textures in memory and a list of quads, then moves and draws those quads each
// frame. Init makes the textures first, then the quads, then the renderer's arrays, and sets the
// running flag last; Draw and the destructor rely on that flag. Update changes only the quads, and
// Draw only reads them. These half extents bound both the starting positions and the bouncing.
constexpr float kHalfWidth = 240.0f;
constexpr float kHalfHeight = 160.0f;
constexpr u32 kSeed = 0xDE302D;

// Texture t: even ones opaque stripes, odd ones soft discs with alpha, each in its own hue.
std::vector<u8> MakeTexels(int t, bool withAlpha)
{
    const int size = ExampleDemo2D::kTextureSize;
    // Each channel stays within 80 to 255, so it fits a byte: texture 3 gets r = 80 + 210 % 176 =
    // 114, g = 234, b = 178.
    const int r = 80 + (t * 70) % 176, g = 80 + (t * 110) % 176, b = 80 + (t * 150) % 176;
    std::vector<u8> texels;
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Diagonal bands: x + y of 0 to 3 is full brightness, 4 to 7 is two thirds of it, and
            // so on.
            const int shade = ((x + y) / 4) % 2 == 0 ? 255 : 170;
            texels.push_back(u8(r * shade / 255));
            texels.push_back(u8(g * shade / 255));
            texels.push_back(u8(b * shade / 255));
            if (withAlpha)
            {
                const float dx = float(x) + 0.5f - float(size) / 2.0f;
                const float dy = float(y) + 0.5f - float(size) / 2.0f;
                // Distance inside a circle of radius 15, measured from the texel's centre. Alpha
                // climbs by 96 per texel inwards: 14 from the centre gives 96, 15 or more gives 0,
                // and about 12.3 or less gives 255.
                const float edge = float(size) / 2.0f - 1.0f - std::sqrt(dx * dx + dy * dy);
                texels.push_back(u8(std::clamp(edge * 96.0f, 0.0f, 255.0f)));
            }
        }
    }
    return texels;
}
} // namespace

ExampleDemo2D::~ExampleDemo2D()
{
    if (m_running)
    {
        Shutdown();
    }
}

bool ExampleDemo2D::Init(int quadCount)
{
    for (int t = 0; t < kTextureCount; ++t)
    {
        const bool withAlpha = t % 2 == 1;
        const std::vector<u8> texels = MakeTexels(t, withAlpha);
        const TextureInfo info(TextureInfo::TT_2D,
                               withAlpha ? TextureInfo::kFormatRGBA8888 : TextureInfo::kFormatRGB888,
                               kTextureSize, kTextureSize, 1, 1);
        SmartPtr<TextureSource> source(
            new MemoryBlockTextureSource(info, texels.data(), u32(texels.size()), true, "demo2d"));
        SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(source, 0, 1);
        // OpenGL never generates the texture name 0, so a texture object holding it has no GL
        // texture behind it.
        if (!texture || texture->GetGLName() == 0)
        {
            DEBUG_LOG("ExampleDemo2D::Init> texture %d could not be made; the demo draws nothing.", t);
            m_textures.clear();
            return false;
        }
        m_textures.push_back(texture);
    }

    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    m_quads.clear();
    for (int i = 0; i < quadCount; ++i)
    {
        Quad quad;
        // unit yields 0 up to 1, so positions span the whole logical screen; the velocity below
        // lies within 60 units per second on each axis.
        quad.position =
            Vector2((unit(random) * 2.0f - 1.0f) * kHalfWidth, (unit(random) * 2.0f - 1.0f) * kHalfHeight);
        quad.velocity = Vector2((unit(random) - 0.5f) * 120.0f, (unit(random) - 0.5f) * 120.0f);
        quad.size = 6.0f + unit(random) * 18.0f;
        quad.rotation = unit(random) * 360.0f;
        quad.spin = (unit(random) - 0.5f) * 360.0f;
        quad.texture = int(random() % kTextureCount);
        quad.colour = Colour(255, 255, 255, i % 5 == 0 ? 160 : 255);
        m_quads.push_back(quad);
    }

    // Draw records one entry per quad, so the single group needs room for all of them; the
    // capacity is at least 1 even with no quads.
    const int capacities[] = {std::max(quadCount, 1)};
    Simple2DSystem::GetInstance()->Init(1, capacities);
    m_running = true;
    return true;
}

void ExampleDemo2D::Update(float frameTime)
{
    // After a long stall a quad moves at most 60 * 0.1 = 6 units per axis; a negative time counts
    // as no movement.
    const float dt = std::clamp(frameTime, 0.0f, 0.1f);
    for (Quad& quad : m_quads)
    {
        quad.position += quad.velocity * dt;
        // Bounce off the edges of the logical screen.
        if (std::fabs(quad.position.x) > kHalfWidth)
        {
            // Setting the position exactly on the edge stops a second reversal: a quad left at 245
            // could still be outside after a shorter next frame and would turn outwards again.
            quad.position.x = std::copysign(kHalfWidth, quad.position.x);
            quad.velocity.x = -quad.velocity.x;
        }
        if (std::fabs(quad.position.y) > kHalfHeight)
        {
            quad.position.y = std::copysign(kHalfHeight, quad.position.y);
            quad.velocity.y = -quad.velocity.y;
        }
        // fmod keeps the sign, so the angle stays between -360 and 360 and does not lose precision
        // as it grows.
        quad.rotation = std::fmod(quad.rotation + quad.spin * dt, 360.0f);
    }
}

void ExampleDemo2D::Draw()
{
    if (!m_running)
    {
        return;
    }
    DisplayManager* display = DisplayManager::GetInstance();
    display->SetDepthTest(true);
    display->SetDepthWrite(true);
    display->SetDepthFunc(DEPTHFUNC_LESSEQUAL);
    display->SetSrcDestBlend(BLEND_SRCALPHA, BLEND_INVSRCALPHA);

    Simple2DSystem* system = Simple2DSystem::GetInstance();
    system->Begin();
    system->SetGlobalTransform(0, Simple2DSystem::MakeDefaultGroupTransform());
    system->SetCurrentGlobalTransform(0);
    for (const Quad& quad : m_quads)
    {
        system->DrawQuad(m_textures[size_t(quad.texture)], quad.position, Vector2(quad.size, quad.size),
                         quad.rotation, 0.0f, 1.0f, 0.0f, 1.0f, quad.colour, nullptr, BLENDMODE_AUTO, -1, -1,
                         -1, -1);
    }
    system->End(false, &kFullDepthRange);
}

void ExampleDemo2D::Shutdown()
{
    // The renderer instance is shared, so it is destroyed only if this demo set it up; a repeated
    // call finds the flag cleared.
    if (m_running)
    {
        Simple2DSystem::GetInstance()->Destroy();
    }
    m_running = false;
    m_quads.clear();
    m_textures.clear();
}
} // namespace Vellum
