// The bomb blast rays: their set-up, growth and vertices, the blast texture, and the one draw of every ray.
#include "game/entities/bombblast.h"

#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/texture/texture.h"
#include "engine/texture/texturemanager.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"

namespace Pulpstrike
{
namespace
{
// Each ray is two direction vectors fixed at set-up and stretched frame by frame: Init picks the
// angle, Update scales the vectors, and DrawBombBlasts has FillVertices turn each ray into two
// triangles in one shared array. That array, the texture and the two once-only flags live in a
// single static state. The texture must be loaded before a draw gives anything, and releasing it
// clears the flags, so that a later load tries the file again.
constexpr const char* kBlastTextureFile = "textures/effects/bomb_explode.tex";
// A quarter turn less 4 units: the length runs almost at right angles to the half-width.
constexpr Vellum::u16 kLengthTurn = 0x3FFC;
constexpr float kStartWidth = 5.0f;
constexpr float kStartLength = 50.0f;

struct BlastState
{
    Vellum::SmartPtr<Vellum::Texture> texture;
    bool triedTexture = false;
    bool overflowLogged = false;
    // Room for every ray one frame can draw; written from the start each frame.
    Vellum::ImmediateVertex vertices[BombBlast::kMaxRays * BombBlast::kVerticesPerRay];
};

// Built on the first call, so it does not depend on the order in which source files initialise
// their statics.
BlastState& State()
{
    static BlastState s_state;
    return s_state;
}

// The z of p is dropped, so a ray lies at z 0 whatever the depth of its bomb.
void SetVertex(Vellum::ImmediateVertex& v, const Vector3& p, float u, float t)
{
    v = Vellum::ImmediateVertex{p.x, p.y, 0.0f, 0.0f, 0.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f, u, t};
}
} // namespace

BombBlast::BombBlast()
    : m_halfWidth(0.0f, 0.0f, 0.0f), m_length(0.0f, 0.0f, 0.0f), m_baseHalfWidth(0.0f, 0.0f, 0.0f),
      m_baseLength(0.0f, 0.0f, 0.0f), m_age(0.0f)
{
}

void BombBlast::Init(EntityWord, EntityWord, EntityWord)
{
    m_age = 0.0f;
    // 182 units per degree approximates 65536 / 360: 90 degrees gives 16380, and even 360 gives
    // 65520, which still fits 16 bits.
    m_angle = Vellum::u16(int(Vellum::Math::GetGlobalRandom().GetRandomFloat(360.0f) * 182.0f));
    // The cast wraps a sum past a full turn: 60000 + 16380 becomes 10844.
    const Vellum::u16 along = Vellum::u16(m_angle + kLengthTurn);
    // Halved so that m_scale.x is the full width: 5 gives 2.5 to each side of the centre line.
    m_baseHalfWidth = Vector3(Vellum::CosIdx(m_angle), Vellum::SinIdx(m_angle), 0.0f) * 0.5f;
    m_baseLength = Vector3(Vellum::CosIdx(along), Vellum::SinIdx(along), 0.0f);
    m_scale = Vector3(kStartWidth, kStartLength, 1.0f);
    // Drawn at its birth size even before its first update.
    m_halfWidth = m_baseHalfWidth * m_scale.x;
    m_length = m_baseLength * m_scale.y;
    // Update leaves the dead flag set, so an entity used again has to be revived here.
    m_flags &= ~(FLAG_DEAD | FLAG_ASLEEP);
}

// Ignores its argument and runs on the same scaled frame time that spaces the rays in
// Bomb::UpdateExploded. By 3 s a ray is 305 wide and 7550 long.
void BombBlast::Update(float)
{
    const float t = gameWork.scaledFrameTime;
    m_age += t;
    m_scale.x += kWidthGrowth * t;
    m_halfWidth = m_baseHalfWidth * m_scale.x;
    m_scale.y += kLengthGrowth * t;
    m_length = m_baseLength * m_scale.y;
    // Only marks the ray: DrawBombBlasts does not test the flag and draws whatever the actor list
    // hands out.
    if (m_age > kLifetime)
    {
        m_flags |= FLAG_DEAD;
    }
}

// Both triangles share the edge from out[1] to out[2] and wind the same way. The near end is a
// quarter of the far width, 1.25 against 5 at birth.
void BombBlast::FillVertices(Vellum::ImmediateVertex* out) const
{
    const Vector3& p = m_position;
    SetVertex(out[0], p + m_halfWidth + m_length, 1.0f, 0.0f);
    SetVertex(out[1], p - m_halfWidth + m_length, 0.0f, 0.0f);
    SetVertex(out[2], p + m_halfWidth * 0.25f, 1.0f, 1.0f);
    out[3] = out[2];
    out[4] = out[1];
    SetVertex(out[5], p - m_halfWidth * 0.25f, 0.0f, 1.0f);
}

void LoadBombBlastTexture()
{
    BlastState& state = State();
    if (state.texture || state.triedTexture)
    {
        return;
    }
    state.triedTexture = true;
    state.texture = Vellum::TextureManager::GetInstance().Load(kBlastTextureFile);
    if (!state.texture)
    {
        DEBUG_LOG("LoadBombBlastTexture> \"%s\" is missing: no blast rays are drawn", kBlastTextureFile);
    }
}

void ReleaseBombBlastTexture()
{
    BlastState& state = State();
    state.texture = nullptr;
    state.triedTexture = false;
    state.overflowLogged = false;
}

bool IsBombBlastTextureLoaded()
{
    return State().texture != nullptr;
}

int DrawBombBlasts()
{
    BlastState& state = State();
    if (!state.texture)
    {
        return 0;
    }
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    int rays = 0;
    for (Entity* e = actors->GetFirst(kEntityTypeBombBlast, it); e != nullptr;
         e = actors->GetNext(kEntityTypeBombBlast, it))
    {
        // Tested before the write: ray 513 would start at vertex 3072, just past the array's end.
        if (rays == BombBlast::kMaxRays)
        {
            // The array holds one frame's worth of rays; the rest wait for older ones to go.
            if (!state.overflowLogged)
            {
                DEBUG_LOG("DrawBombBlasts> more than %d rays at once; the rest are not drawn", BombBlast::kMaxRays);
                state.overflowLogged = true;
            }
            break;
        }
        static_cast<const BombBlast*>(e)->FillVertices(&state.vertices[rays * BombBlast::kVerticesPerRay]);
        ++rays;
    }
    if (rays == 0)
    {
        return 0;
    }
    state.texture->Set();
    // The vertices already hold play-field positions, so a world matrix left by an earlier draw
    // would move them a second time.
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    Vellum::DrawImmediateTriangles(state.vertices, Vellum::u32(rays * BombBlast::kVerticesPerRay), false, nullptr,
                                   Vellum::SmartPtr<Vellum::Texture>());
    state.texture->Unset(1);
    return rays;
}
} // namespace Pulpstrike
