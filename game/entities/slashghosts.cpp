// The ghost trails' store, their fading and their drawing.
#include "game/entities/slashghosts.h"

#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "game/entities/bladeeffects.h"
#include "game/entities/bladesettings.h"
#include "game/entities/slashentity.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// Keeps a ring of fading white copies of blade strokes and draws them with the glow texture. The
// store has to be created first; a spawn then takes the next slot in turn, copies both half-strips
// and sets the fade to 1. The frame's update lowers each live fade and writes it into the
// vertices' alpha, which drawing uses as it stands. A fade of 0 or less marks a slot as gone, so
// nothing has to be handed back.
struct Ghost
{
    float fade = 0.0f;
    Vellum::ImmediateVertex* halves[2] = {};
    int count = 0;
};

// Ghosts fade out over two seconds; drawn at this depth, behind the play field's fruit.
constexpr float kFadeRate = 0.5f;
constexpr float kGhostDepth = -5400.0f;
constexpr float kGhostAlpha = 200.0f;

Ghost s_ghosts[kSlashGhostCount];
int s_lastGhost = 0;
bool s_haveGhosts = false;

void SetWhite(Vellum::ImmediateVertex& v, float alpha)
{
    v.r = 255.0f;
    v.g = 255.0f;
    v.b = 255.0f;
    v.a = alpha;
}
} // namespace

void CreateSlashGhosts()
{
    // A second call keeps the existing buffers; allocating again would leak them and lose the live
    // ghosts.
    if (s_haveGhosts)
    {
        return;
    }
    for (Ghost& g : s_ghosts)
    {
        for (Vellum::ImmediateVertex*& half : g.halves)
        {
            half = new Vellum::ImmediateVertex[kSlashHalfStripSize]();
        }
        g.fade = 0.0f;
        g.count = 0;
    }
    s_lastGhost = 0;
    s_haveGhosts = true;
}

void DestroySlashGhosts()
{
    for (Ghost& g : s_ghosts)
    {
        for (Vellum::ImmediateVertex*& half : g.halves)
        {
            delete[] half;
            half = nullptr;
        }
        g.fade = 0.0f;
        g.count = 0;
    }
    s_haveGhosts = false;
}

bool HaveSlashGhosts()
{
    return s_haveGhosts;
}

void SpawnGhost(const Vellum::ImmediateVertex* left, const Vellum::ImmediateVertex* right, int count)
{
    if (!s_haveGhosts || left == nullptr || right == nullptr)
    {
        return;
    }
    // The slot is taken even if its ghost is still fading, so a ninth spawn within two seconds
    // replaces the oldest. After creation the first ghost lands in slot 1.
    s_lastGhost = (s_lastGhost + 1) % kSlashGhostCount;
    Ghost& g = s_ghosts[s_lastGhost];
    const Vellum::ImmediateVertex* from[2] = {left, right};
    for (int h = 0; h < 2; ++h)
    {
        // Copies the full buffer rather than count vertices, so both sources must hold
        // kSlashHalfStripSize of them.
        std::copy(from[h], from[h] + kSlashHalfStripSize, g.halves[h]);
        for (int i = 0; i < kSlashHalfStripSize; ++i)
        {
            SetWhite(g.halves[h][i], 0.0f);
        }
    }
    g.count = std::clamp(count, 0, kSlashMaxVertices);
    g.fade = 1.0f;
}

void UpdateSlashGhosts(float dt)
{
    // This step and the intensity handover at the end run even without the store.
    if (GetBladeSettings().colourMode == kBladeColourLerp)
    {
        UpdateBladeColour(nullptr, dt);
    }
    if (s_haveGhosts)
    {
        for (Ghost& g : s_ghosts)
        {
            if (g.fade <= 0.0f)
            {
                continue;
            }
            g.fade -= kFadeRate * dt;
            for (int i = 0; i <= g.count; ++i)
            {
                // The integer i / 2 gives both vertices of a pair the same alpha. With count 10
                // and fade 0.5, vertices 0 and 1 get 0, vertices 8 and 9 get 40, and the tip at
                // index 10 gets 50.
                const float alpha = g.count > 0 ? kGhostAlpha * g.fade * float(i / 2) / float(g.count) : 0.0f;
                for (Vellum::ImmediateVertex* half : g.halves)
                {
                    // The last step can take the fade below 0; the clamp turns that into alpha 0.
                    SetWhite(half[i], std::clamp(alpha, 0.0f, 255.0f));
                }
            }
        }
    }
    GetBladeEffects().SetSlashIntensity(SlashEntity::s_strongestIntensity);
    // Starts the next frame's maximum afresh; otherwise one strong stroke would hold the intensity
    // up for good.
    SlashEntity::s_strongestIntensity = 0.0f;
}

void DrawSlashGhosts()
{
    if (!s_haveGhosts)
    {
        return;
    }
    const Vellum::SmartPtr<Vellum::Texture>& texture = GetBladeSettings().glowTexture;
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    for (const Ghost& g : s_ghosts)
    {
        // A strip has count + 1 vertices, so a count below 2 holds no triangle.
        if (g.fade <= 0.0f || g.count < 2)
        {
            continue;
        }
        stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
        stacks.Translate(Vector3(0.0f, 0.0f, kGhostDepth), Vellum::MatrixStack::STACK_WORLD);
        stacks.Apply(true);
        // The two halves wind opposite ways: neither may be culled.
        const Vellum::s32 cull = display->GetCullMode();
        display->SetCullMode(Vellum::CULL_NONE);
        for (const Vellum::ImmediateVertex* half : g.halves)
        {
            Vellum::DrawImmediateTriangleStrip(half, Vellum::u32(g.count + 1), true, nullptr, texture);
        }
        display->SetCullMode(cull);
    }
}

float GetGhostFade(int index)
{
    return (s_haveGhosts && index >= 0 && index < kSlashGhostCount) ? std::max(s_ghosts[index].fade, 0.0f) : 0.0f;
}

const Vellum::ImmediateVertex* GetGhostHalf(int index, int half)
{
    // The mask maps any half to 0 or 1, so 2 gives the first half again.
    return (s_haveGhosts && index >= 0 && index < kSlashGhostCount) ? s_ghosts[index].halves[half & 1] : nullptr;
}
} // namespace Pulpstrike
