// The splat pool: its records and shared vertex array, the search for a free splat, the frame's update and
// batch draw, the texture, and the landing and pulp-drip sounds.
#include "game/entities/splatpool.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/math/random.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/texture/texture.h"
#include "engine/types/smartptr.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/bladesettings.h"
#include "game/entities/fruitsplatthrower.h"
#include "game/entities/splatentity.h"
#include "game/sound/gamesound.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace Pulpstrike
{
namespace
{
// Sound size classes 0 (coconut), 1 (small) and 2 (medium).
constexpr int kSoundSizes = 3;
constexpr float kSoundCoolDown = 0.5f;
constexpr float kSoundCoolDownStep = 0.05f;
// The pulp drip plays this long after it is queued, and rests once its timer is below kPulpDripRest.
constexpr float kPulpDripDelay = 0.25f;
constexpr float kPulpDripRest = -0.5f;
// The splats draw this far behind the play field, under the fruit.
constexpr float kSplatDepth = -5500.0f;
constexpr float kFastAgeing = 1.25f;
constexpr float kSlowDeviceAgeing = 1.5f;

struct SplatPoolState
{
    std::unique_ptr<SplatEntity[]> splats;
    std::unique_ptr<Vellum::ImmediateVertex[]> vertices; // six for each splat
    int count = 0;
    int searchIndex = 0;
    int activeCount = 0;
    int drawnCount = 0;
    float soundCoolDowns[kSoundSizes] = {};
    float pulpDripTimer = kPulpDripRest - 1.0f;
    float ageingFactor = kFastAgeing;
    Vellum::SmartPtr<Vellum::Texture> texture;
};

SplatPoolState& State()
{
    static SplatPoolState s_state;
    return s_state;
}

// One of two effects by even chance, through the game's effect player.
void PlayEither(const char* first, const char* second)
{
    const char* name = Vellum::Math::GetGlobalRandom().GetRandom(2) == 0 ? first : second;
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
    }
}

void UpdatePulpDrip(float dt)
{
    float& timer = State().pulpDripTimer;
    if (timer > 0.0f)
    {
        timer -= dt;
        if (timer <= 0.0f)
        {
            PlayEither("Pulp-drip-1", "Pulp-drip-2");
        }
    }
    else if (timer >= kPulpDripRest)
    {
        timer -= dt;
    }
}

// A splitting fruit's juice: one splat from the pool, started as the fruit describes it, then scaled.
void ThrowSplatForFruit(const FruitSplatRequest& request)
{
    SplatEntity* splat = GetFreeSplat();
    if (splat == nullptr)
    {
        return;
    }
    splat->Start(request.position, request.velocity, false, request.silent, request.fruitType);
    splat->m_velocity.x *= request.spreadScale;
    splat->m_velocity.y *= request.spreadScale;
    splat->m_velocity.z *= request.velocityZScale;
    splat->m_size = splat->m_size * request.sizeScale;
}

void FreePool()
{
    if (GetFruitSplatThrower() == &ThrowSplatForFruit)
    {
        SetFruitSplatThrower(nullptr);
    }
    SplatPoolState& state = State();
    state.splats.reset();
    state.vertices.reset();
    state.count = 0;
    state.searchIndex = 0;
    state.activeCount = 0;
    state.drawnCount = 0;
    // The sounds' cool-downs and a queued drip belong to the splats that landed: a new pool starts quiet.
    std::fill(std::begin(state.soundCoolDowns), std::end(state.soundCoolDowns), 0.0f);
    state.pulpDripTimer = kPulpDripRest - 1.0f;
}
} // namespace

void CreateSplatPool(int count)
{
    FreePool();
    SplatPoolState& state = State();
    if (count < 1)
    {
        DEBUG_WARNING("CreateSplatPool> a pool of %d splats: no pool", count);
        return;
    }
    state.splats = std::make_unique<SplatEntity[]>(size_t(count));
    state.vertices = std::make_unique<Vellum::ImmediateVertex[]>(size_t(count) * SplatEntity::kQuadVertexCount);
    state.count = count;
    SetFruitSplatThrower(&ThrowSplatForFruit);
}

SplatEntity* GetFreeSplat()
{
    SplatPoolState& state = State();
    if (state.count == 0)
    {
        return nullptr;
    }
    int index = state.searchIndex;
    for (int tried = 0; tried < state.count && state.splats[index].m_active; ++tried)
    {
        index = (index + 1) % state.count;
    }
    // A free splat, or after a full round the one the search began at, which is reused.
    state.searchIndex = (index + 1) % state.count;
    return &state.splats[index];
}

void UpdateSplats(float dt)
{
    SplatPoolState& state = State();
    for (float& coolDown : state.soundCoolDowns)
    {
        if (coolDown > 0.0f)
        {
            coolDown -= dt;
        }
    }
    UpdatePulpDrip(dt);

    const float busy = float(ActorManager::GetInstance()->GetTotalCount() + state.activeCount);
    state.ageingFactor = kFastAgeing + std::clamp(busy / 15.0f - 0.15f, 0.0f, 3.0f);
    if (!IsFastDevice())
    {
        state.ageingFactor *= kSlowDeviceAgeing;
    }

    int active = 0;
    for (int i = 0; i < state.count; ++i)
    {
        SplatEntity& splat = state.splats[i];
        if (splat.m_active)
        {
            splat.Update(dt);
            active += splat.m_active ? 1 : 0;
        }
    }
    state.activeCount = active;
}

void DrawSplats()
{
    SplatPoolState& state = State();
    // The HUD's tint scales these colours once the HUD has one.
    const Vector3 tint(1.0f, 1.0f, 1.0f);
    int vertexCount = 0;
    int drawn = 0;
    for (int i = 0; i < state.count; ++i)
    {
        const int written = state.splats[i].WriteQuad(state.vertices.get() + vertexCount, tint);
        vertexCount += written;
        drawn += written > 0 ? 1 : 0;
    }
    state.drawnCount = 0;
    if (!state.texture || vertexCount == 0)
    {
        return;
    }
    state.texture->Set();
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(0.0f, 0.0f, kSplatDepth), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    // A splat's height is negative, which turns its triangles clockwise on the screen: the culling that the
    // play field's pass leaves on would hide every splat of the next frame.
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    const Vellum::s32 cullMode = display->GetCullMode();
    display->SetCullMode(Vellum::CULL_NONE);
    Vellum::DrawImmediateTriangles(state.vertices.get(), Vellum::u32(vertexCount), true, nullptr,
                                   Vellum::SmartPtr<Vellum::Texture>());
    display->SetCullMode(cullMode);
    state.texture->Unset(1);
    state.drawnCount = drawn;
}

void ClearAllSplats()
{
    SplatPoolState& state = State();
    for (int i = 0; i < state.count; ++i)
    {
        state.splats[i].m_active = false;
    }
}

int GetActiveSplatCount()
{
    return State().activeCount;
}

int GetDrawnSplatCount()
{
    return State().drawnCount;
}

float GetSplatAgeingFactor()
{
    return State().ageingFactor;
}

int GetSplatPoolSize()
{
    return State().count;
}

SplatEntity* GetSplat(int index)
{
    SplatPoolState& state = State();
    return index >= 0 && index < state.count ? &state.splats[index] : nullptr;
}

void LoadSplatTextures()
{
    SplatPoolState& state = State();
    LoadLocalizedTexture(state.texture, kSplatTextureFile);
    if (!state.texture)
    {
        DEBUG_WARNING("LoadSplatTextures> \"%s\" did not load; splats are not drawn", kSplatTextureFile);
    }
}

void UnloadSplats()
{
    FreePool();
    State().texture = nullptr;
}

void SetBladeSplatColour(Colour colour)
{
    GetBladeSettings().splatColour = colour;
}

Colour GetBladeSplatColour()
{
    return GetBladeSettings().splatColour;
}

void PlaySplatSound(int size)
{
    static const char* const kSounds[kSoundSizes][2] = {{"Pulp-drip-1", "Pulp-drip-2"},
                                                        {"Splatter-Small-1", "Splatter-Small-2"},
                                                        {"Splatter-Medium-1", "Splatter-Medium-2"}};
    size = std::clamp(size, 0, kSoundSizes - 1);
    float& coolDown = State().soundCoolDowns[size];
    coolDown -= kSoundCoolDownStep;
    if (coolDown <= 0.0f)
    {
        coolDown = kSoundCoolDown;
        PlayEither(kSounds[size][0], kSounds[size][1]);
    }
}

void QueuePulpDrip()
{
    float& timer = State().pulpDripTimer;
    if (timer < kPulpDripRest)
    {
        timer = kPulpDripDelay;
    }
}
} // namespace Pulpstrike
