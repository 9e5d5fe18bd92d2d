// The blade's life: set-up and reset, pointer input, the per-frame step (trail, ghost copy, swipe sound,
// glow) and drawing the trail.
#include "game/entities/slashentity.h"

#include "engine/collision/colline.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/input/inputevent.h"
#include "engine/math/random.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/types/stringhash.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/bladeeffects.h"
#include "game/entities/bladesettings.h"
#include "game/entities/challengemodcalls.h"
#include "game/entities/fruitlist.h"
#include "game/entities/slashghosts.h"
#include "game/entities/wavecalls.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/sound/gamesound.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/utils/particletemplate.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// A recent position of (-65535, -65535, -65535) is none; anything at or below -65520 counts as none.
constexpr float kNoPosition = -65535.0f;
// The limit lies 15 above the marker value, so the test does not depend on an exact float
// comparison.
constexpr float kNoPositionLimit = -65520.0f;
// Squared distances a pointer event must move to add points: to start over a dead stroke, inside a live one.
constexpr float kNewStrokeDistanceSq = 2500.0f;
// The square of 5 units, against 50 units for a dead stroke; comparing squares spares the square
// root.
constexpr float kLiveStrokeDistanceSq = 25.0f;
// Long moves are filled in every 64 units.
constexpr float kFillStep = 64.0f;
// The combo window is closed at 0.1 s.
constexpr float kComboClosed = 0.1f;
// A ghost copy follows a cut after a little over 0.05 s.
constexpr float kFlashDelay = 0.05f;
// The swipe sound: its cool-down, and the stroke speeds that let it count down and play it.
constexpr float kSwipeCoolDown = 0.05f;
// Both speeds are compared with the length of m_lastMove.
constexpr float kSwipeSlowSpeed = 20.0f;
constexpr float kSwipeFastSpeed = 35.0f;
constexpr int kSwipeSoundCount = 6;
const Colour kWhite(255, 255, 255, 255);

// Whether a mode controller holds the blade still.
bool IsSlicingBlocked()
{
    // Without a mode controller the answer is false, even while the game is paused.
    const BaseModeControl* mode = GetModeControl();
    return mode != nullptr && (!mode->CanSlice() || gameWork.paused);
}

// The emitter the critical frenzy puts on the blade.
Vellum::u32 FrenzyStarsId()
{
    static const Vellum::u32 s_id = Vellum::HashStringNoCase("crit_hit_stars");
    return s_id;
}

bool IsFrenzyStars(const EmitterInstance* emitter)
{
    return emitter != nullptr && emitter->GetTemplate() != nullptr &&
           emitter->GetTemplate()->nameHash == FrenzyStarsId();
}
} // namespace

bool SlashEntity::s_inputReady = false;
bool SlashEntity::s_bombStop = false;
float SlashEntity::s_strongestIntensity = 0.0f;
Vellum::u32 SlashEntity::s_slashModFlags = 0;
int SlashEntity::s_bestComboScore = -1;

Vellum::Event1<SlashEntity*>& SlashComboEvent()
{
    // Constructed on the first call, so listeners can register whatever the order in which other
    // statics are set up.
    static Vellum::Event1<SlashEntity*> s_event;
    return s_event;
}

Vector3 SlashEntity::ToPlayField(const Vector3& point)
{
    return gameWork.camera != nullptr ? gameWork.camera->ConvertPoint(point, false, false) : point;
}

SlashEntity::SlashEntity()
{
    for (Vector3& p : m_recentPositions)
    {
        p = Vector3(kNoPosition, kNoPosition, kNoPosition);
    }
}

SlashEntity::~SlashEntity()
{
    delete[] m_halves[0];
    delete[] m_halves[1];
}

void SlashEntity::Init(EntityWord a, EntityWord b, EntityWord c)
{
    (void)a;
    (void)b;
    // The word carries an address, so the vector must be alive during this call; its value is
    // copied here.
    if (c != 0)
    {
        m_scale = *reinterpret_cast<const Vector3*>(c);
    }
    if (m_shape == nullptr)
    {
        m_shape = new Vellum::ColLine();
    }
    // Assigned, not combined: a recycled blade loses whatever flags it had.
    m_flags = FLAG_ALWAYS_ACTIVE;
    m_hitSegmentLengthSq = -1.0f;
    m_maxVertices = kSlashMaxVertices;
    for (Vellum::ImmediateVertex*& half : m_halves)
    {
        if (half == nullptr)
        {
            half = new Vellum::ImmediateVertex[kSlashHalfStripSize];
        }
    }
    ClearVertices();
    m_vertexCount = 0;
    m_lastMove = Vector3(0.0f, 0.0f, 0.0f);
    for (Vector3& p : m_recentPositions)
    {
        p = Vector3(kNoPosition, kNoPosition, kNoPosition);
    }
    m_splatsToDrop = -1;
    m_glowEmitter = nullptr;
    m_glowFade = 0.0f;
    m_colour = kWhite;
    m_baseColour = kWhite;
    m_splatTimer = 0.0f;
    m_splatInterval = 0.0f;
    m_lastHitFruitType = 0;
    m_lastHitDirection = Vector3(0.0f, 0.0f, 0.0f);
    m_lastHitPosition = Vector3(0.0f, 0.0f, 0.0f);
    m_hasScored = false;
    m_comboTimer = kComboClosed;
    m_historyIndex = 0;
    m_historyCount = 0;
    ClearCombo();
    m_touchBits = 0;
    m_hitBomb = false;
    m_startFlash = false;
    m_flashTimer = 0.0f;
    m_flipTimer = 0.0f;
    m_firstNewPoint = -1;
    m_lastNewPoint = -1;
    // Shared by the slashes, so setting up one blade lifts the stop for the others too.
    s_bombStop = false;
}

void SlashEntity::Release()
{
    delete[] m_halves[0];
    delete[] m_halves[1];
    // Null pointers make the destructor's deletes harmless after a Release, and tell Init to
    // allocate again.
    m_halves[0] = nullptr;
    m_halves[1] = nullptr;
    ReleaseEmitter();
    Entity::Release();
}

void SlashEntity::ClearVertices()
{
    for (Vellum::ImmediateVertex* half : m_halves)
    {
        for (int i = 0; i < kSlashHalfStripSize; ++i)
        {
            half[i] = Vellum::ImmediateVertex{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f,
                                              0.0f, 0.0f};
        }
    }
}

// The touch bits, the combo count and timer, the colours and the emitter are left alone. With the
// recent positions gone, the next MoveTo takes its first-point path.
void SlashEntity::Reset()
{
    m_flipTimer = 0.0f;
    m_lastMove = Vector3(0.0f, 0.0f, 0.0f);
    m_vertexCount = 0;
    // Init makes both halves together, so testing one covers a blade that has none yet.
    if (m_halves[0] != nullptr)
    {
        ClearVertices();
    }
    for (Vector3& p : m_recentPositions)
    {
        p = Vector3(kNoPosition, kNoPosition, kNoPosition);
    }
    m_historyIndex = 0;
    m_historyCount = 0;
    // A new stroke may start while the last one's combo waits out its window: that combo keeps its types.
    if (m_comboCount == 0)
    {
        std::fill(std::begin(m_comboTypes), std::end(m_comboTypes), -1);
    }
    m_hitBomb = false;
    s_bombStop = false;
}

void SlashEntity::UpdateAnimation(float dt)
{
    (void)dt;
    s_inputReady = true;
}

bool SlashEntity::Slice(Entity* slicer, int a, int b, const Vector3* stroke)
{
    (void)slicer;
    (void)a;
    (void)b;
    (void)stroke;
    return false;
}

bool SlashEntity::HandlePointer(Vellum::InputEvent* e)
{
    (void)e;
    // The developer menu holds the blade while it is open.
    if (IsDeveloperMenuOpen())
    {
        Reset();
        return false;
    }
    m_position = gameWork.pointerPosition;
    // A dead stroke that hit a bomb is not started over here: it keeps its trail and its m_hitBomb
    // mark until something else clears them.
    if (!IsAlive() && !m_hitBomb)
    {
        Reset();
        // The new stroke takes the cycle's colour (the next one in PER_SLASH): in the modes whose glow step
        // does not refresh it, this is where a stroke gets its colour.
        UpdateBladeColour(&m_baseColour, GetBladeSettings().colourMode == kBladeColourPerSlash ? 1.0f : 0.0f);
        m_colour = GlowColour();
        // A challenge may limit the strokes: its modifiers decide whether this one may start.
        if (GetChallengeControl() != nullptr && !GetChallengeModCalls().CanStartSlash())
        {
            // The old stroke is already cleared by now, and without MoveTo the touch bits stay 0,
            // so the blade remains dead.
            return false;
        }
    }
    MoveTo();
    return true;
}

bool SlashEntity::SetTouchX(Vellum::InputEvent* e)
{
    if (gameWork.gameOverTime > 0.0f || e == nullptr)
    {
        return false;
    }
    // Moves the origin to the centre of the screen: 0 is the left edge, 0.5 the middle, and 0.75
    // lies a quarter of the width to the right.
    m_position.x = (e->axis.value - 0.5f) * GetScreenWidth();
    return true;
}

bool SlashEntity::SetTouchY(Vellum::InputEvent* e)
{
    if (gameWork.gameOverTime > 0.0f || e == nullptr)
    {
        return false;
    }
    // Negated because y points up here: an axis value of 0 gives the top edge, plus half the
    // height.
    m_position.y = -(e->axis.value - 0.5f) * GetScreenHeight();
    return true;
}

void SlashEntity::StartTrailParticles()
{
    const BladeSettings& blade = GetBladeSettings();
    // An emitter already running is kept, so calling this on each move does not restart the
    // particles.
    if (blade.trailParticles == 0 || m_glowEmitter != nullptr)
    {
        return;
    }
    if (EmitterInstance* emitter =
            ParticleManager::GetInstance().CreateEmitter(blade.trailParticles, &m_glowEmitter, false))
    {
        m_glowEmitter = emitter;
        emitter->m_updateWhenPaused = true;
    }
}

void SlashEntity::ReleaseEmitter()
{
    if (m_glowEmitter != nullptr)
    {
        ParticleManager::GetInstance().ReleaseEmitter(m_glowEmitter);
        m_glowEmitter = nullptr;
    }
}

void SlashEntity::MoveTo()
{
    // Returning before the touch bit is set means that a blocked blade also ages and dies, even if
    // events keep coming.
    if (IsSlicingBlocked())
    {
        return;
    }
    // While the critical frenzy holds, its stars take the emitter's place; after it the blade's own
    // particles come back.
    if (IsCriticalFrenzy())
    {
        // Tested by template, so the stars are made once and not again on each move.
        if (!IsFrenzyStars(m_glowEmitter))
        {
            ReleaseEmitter();
            ParticleManager& particles = ParticleManager::GetInstance();
            if (EmitterInstance* stars = particles.CreateEmitter(FrenzyStarsId(), &m_glowEmitter, false))
            {
                m_glowEmitter = stars;
                stars->m_updateWhenPaused = true;
                stars->m_position = ToPlayField(m_position);
            }
        }
    }
    else
    {
        if (IsFrenzyStars(m_glowEmitter))
        {
            ReleaseEmitter();
        }
        if (GetBladeSettings().trailParticles != 0)
        {
            StartTrailParticles();
        }
        else
        {
            ReleaseEmitter();
        }
    }
    // The emitter has been chosen by now, but no points are added and the stroke is not kept
    // alive.
    if (gameWork.gameOverTime > 0.0f || !s_inputReady)
    {
        return;
    }
    const Vector3 position = m_position;
    if (m_glowEmitter != nullptr)
    {
        m_glowEmitter->m_noForceField = true;
        const float waveScale = GetWaveCalls().GetDtScale(0);
        // The inverse of the wave's time scale: a scale of 0.5 gives 2. A pause or a scale of 0
        // gives 1, which also avoids dividing by zero.
        m_glowEmitter->m_timeScale = gameWork.paused || waveScale == 0.0f ? 1.0f : 1.0f / waveScale;
        m_glowEmitter->m_position = ToPlayField(position);
    }

    Vector3 delta = position - m_recentPositions[0];
    const bool firstPoint = m_recentPositions[0].x <= kNoPositionLimit;
    if (!firstPoint)
    {
        const float distanceSq = delta.x * delta.x + delta.y * delta.y;
        const float needed = IsAlive() ? kLiveStrokeDistanceSq : kNewStrokeDistanceSq;
        // With an empty trail any distance passes, as after RefreshBlade, which drops the vertices
        // but keeps the recent positions.
        if (distanceSq < needed && m_vertexCount != 0)
        {
            // Too short a move adds no point but still keeps the stroke alive.
            m_touchBits |= 1;
            return;
        }
    }
    else
    {
        for (Vector3& p : m_recentPositions)
        {
            p = position;
        }
        // A first point has no movement, so a unit vector towards the origin stands in. It only
        // steers directional particles: its length of 1 is too short for the fill loop, and the
        // point itself gets a zero direction below.
        delta = Normalised(Vector3(-position.x, -position.y, -position.z));
        m_hasScored = false;
        AddStat("slashes", false, false);
    }

    // A point takes two vertices, so this is the index of the newest point before the move: 8 with
    // 10 vertices, and -2 with an empty trail.
    m_firstNewPoint = m_vertexCount - 2;
    const float length = delta.Length();
    const Vector3 unit = length > 0.0f ? delta * (1.0f / length) : Vector3(0.0f, 0.0f, 0.0f);
    const float ratio = GetWidthRatio();
    Vector3 previous = m_recentPositions[0];
    // A move of 150 units adds points at 64 and 128, and the one at 150 follows after the loop.
    // From a width ratio of 0.4 their weights are 0.656, 0.912 and 1, so the trail widens evenly
    // instead of jumping. A move of exactly 64 adds nothing here, since the final point covers it.
    for (float t = kFillStep; t < length; t += kFillStep)
    {
        previous += unit * kFillStep;
        AddTrailPoint(previous, delta, ratio + (1.0f - ratio) * t / length);
    }
    if (GetBladeSettings().trailParticleMode == kTrailParticlesDirectional && m_glowEmitter != nullptr)
    {
        // The angle is measured from the y axis, so a move straight up has cosine 1 and sine 0.
        m_glowEmitter->m_dirCos = unit.y;
        m_glowEmitter->m_dirSin = unit.x;
    }
    // Only the stretch since the last filled-in point: 22 units for a move of 150.
    AddTrailPoint(position, position - previous, 1.0f);
    // Shifted from the oldest slot up; the other order would copy the new position into all three.
    m_recentPositions[2] = m_recentPositions[1];
    m_recentPositions[1] = m_recentPositions[0];
    m_recentPositions[0] = position;
    m_lastNewPoint = m_vertexCount - 2;
    m_touchBits |= 1;
}

void SlashEntity::RefreshBlade()
{
    // Must come before StartTrailParticles, which does nothing while an emitter exists.
    ReleaseEmitter();
    if (!IsAlive())
    {
        return;
    }
    // The touch bits and recent positions stay, so the next move goes on from the same place.
    m_vertexCount = 0;
    UpdateBladeColour(&m_baseColour, GetBladeSettings().colourMode == kBladeColourPerSlash ? 1.0f : 0.0f);
    m_colour = GlowColour();
    StartTrailParticles();
}

void SlashEntity::Update(float dt)
{
    // Remembered because dt is replaced below: a step called with 0 must not advance the combo
    // window.
    const bool timed = dt != 0.0f;
    if (timed)
    {
        dt = gameWork.scaledFrameTime;
    }
    UpdateTrail(dt);
    if (IsAlive())
    {
        // A last move of 15 units or more counts as full speed. One of 7.5 units gives 0.5 and so
        // an intensity of 0.75; a blade at rest gives 0.5.
        const float speed = std::min(m_lastMove.Length() / 15.0f, 1.0f);
        s_strongestIntensity = std::max(s_strongestIntensity, 0.5f + 0.5f * speed);
    }
    if (m_startFlash)
    {
        m_flashTimer += dt;
        if (m_flashTimer > kFlashDelay)
        {
            SpawnGhost(m_halves[0], m_halves[1], m_vertexCount);
            m_startFlash = false;
            m_flashTimer = 0.0f;
        }
    }
    else
    {
        m_flashTimer = 0.0f;
    }
    bool cuts = true;
    // Two points are four vertices; with fewer there is no segment to cut with.
    if (m_vertexCount < 4)
    {
        m_widthFactor = 0.0f;
        cuts = false;
    }
    const BaseModeControl* mode = GetModeControl();
    // Only the cutting stops: the trail, combo window, sound, drips and glow still run.
    if (gameWork.gameOverTime > 0.0f || (s_slashModFlags & kSlashNoSlicing) != 0 ||
        (mode != nullptr && !mode->CanSlice()))
    {
        cuts = false;
    }
    // The passes cut along the segment UpdateTrail leaves in the line shape.
    if (cuts)
    {
        FruitPass(dt);
        BombPass(dt);
        BalloonPass(dt);
    }
    UpdateCombo(timed ? dt : 0.0f);
    UpdateSwipeSound();
    DropSplats(dt);
    UpdateGlow(dt);
}

void SlashEntity::UpdateSwipeSound()
{
    const float speed = m_lastMove.Length();
    // A sound sets the timer to exactly 0.05, which the first test excludes, so the countdown
    // starts only once the speed falls below 20. From then on it runs at any speed. One long fast
    // swipe therefore sounds once, and must slow down before it can sound again.
    if ((m_swipeTimer > 0.0f && m_swipeTimer < kSwipeCoolDown) || speed < kSwipeSlowSpeed)
    {
        m_swipeTimer -= gameWork.scaledFrameTime;
    }
    if (m_swipeTimer <= 0.0f && speed > kSwipeFastSpeed)
    {
        PlaySwipeSound();
        m_swipeTimer = kSwipeCoolDown;
    }
}

void SlashEntity::PlaySwipeSound()
{
    // A true result means the blade's own sound has taken the place of the standard one.
    if (GetBladeEffects().PlayBladeSwipeSound(1.0f, 1.0f) || gameWork.gameSound == nullptr)
    {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof(name), "Sword-swipe-%d",
                  int(Vellum::Math::GetGlobalRandom().GetRandom(kSwipeSoundCount)) + 1);
    // The HUD's scalar tint level, which keeps its default of 1 in this game.
    const float tint = 1.0f;
    gameWork.gameSound->PlayEffect(name, 1.0f, 0.4f + 0.6f * tint, SoundFinishedCallback(), 0.0f);
}

Colour SlashEntity::GlowColour() const
{
    // Without a glow the base colour is returned with its own alpha; the blend below has alpha
    // 255.
    if (m_glowFade <= 0.0f)
    {
        return m_baseColour;
    }
    const float keep = 1.0f - m_glowFade;
    // With a fade of 0.25, a critical channel of 200 and a base of 100 give 200 - 100 x 0.75 =
    // 125. The result lies between the two, so it fits a byte as long as the fade is within 0 to
    // 1.
    auto channel = [keep](Vellum::u8 critical, Vellum::u8 base)
    { return Vellum::u8(float(critical) + (float(base) - float(critical)) * keep); };
    const Colour& critical = GetFruitCriticalSettings().colour;
    return Colour(channel(critical.r, m_baseColour.r), channel(critical.g, m_baseColour.g),
                  channel(critical.b, m_baseColour.b), 255);
}

void SlashEntity::UpdateGlow(float dt)
{
    if (!IsAlive())
    {
        // Done before the fade: with the emitter gone, the glow of a dead stroke starts to sink in
        // this same step.
        ReleaseEmitter();
    }
    // A full fade takes half a second in either direction; the clamp takes off the overshoot of
    // the last step.
    m_glowFade += (m_glowEmitter != nullptr && IsCriticalFrenzy()) ? 2.0f * dt : -2.0f * dt;
    m_glowFade = std::clamp(m_glowFade, 0.0f, 1.0f);
    const int mode = GetBladeSettings().colourMode;
    // In the other modes the base colour stays as it was set when the stroke started or the blade
    // was refreshed.
    if (mode == kBladeColourNone || mode == kBladeColourLerp)
    {
        m_baseColour = GetBladeSettings().currentColour;
    }
    m_colour = GlowColour();
}

void SlashEntity::AgeStroke()
{
    const Vellum::u8 before = m_touchBits;
    // An event sets bit 0. The first drawn frame turns 1 into 2, still alive, and the next turns 2
    // into 0. Fresh events in between give 3, which becomes 2 again.
    m_touchBits = Vellum::u8((m_touchBits << 1) & 3);
    const BladeSettings& blade = GetBladeSettings();
    // True only in the frame in which the last bit drops out, so the ghost and particles come once
    // per stroke.
    if (before != 0 && m_touchBits == 0)
    {
        if (blade.slashFlash)
        {
            SpawnGhost(m_halves[0], m_halves[1], m_vertexCount);
        }
        if (blade.releaseParticles != 0)
        {
            // This emitter is not kept, so there is no pointer for the manager to clear.
            if (EmitterInstance* e = ParticleManager::GetInstance().CreateEmitter(blade.releaseParticles, nullptr, false))
            {
                e->m_position = m_position;
            }
        }
    }
}

void SlashEntity::DrawTrail()
{
    // Must stay ahead of the early return: a stroke with too few points to draw has to age as
    // well, or it would stay alive.
    AgeStroke();
    const BladeSettings& blade = GetBladeSettings();
    if (m_vertexCount < 4)
    {
        return;
    }
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Translate(Vector3(0.0f, 0.0f, 1.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    // An item's texture takes precedence over the blade's.
    const Vellum::SmartPtr<Vellum::Texture>& texture =
        blade.itemTexture != nullptr ? blade.itemTexture : blade.bladeTexture;
    if (texture != nullptr)
    {
        texture->Set();
    }
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    const Vellum::s32 cull = display->GetCullMode();
    // The stroke can turn any way, so triangles of either half may face backwards; culling would
    // leave holes. The caller's mode is put back after drawing.
    display->SetCullMode(Vellum::CULL_NONE);
    const Vellum::SmartPtr<Vellum::Texture> setTexture;
    for (const Vellum::ImmediateVertex* half : m_halves)
    {
        // One vertex more than the points have, for the tip: at most 161 of the 162 allocated. The
        // null texture leaves the one set above in use.
        Vellum::DrawImmediateTriangleStrip(half, Vellum::u32(m_vertexCount + 1), true, nullptr, setTexture);
    }
    display->SetCullMode(cull);
    if (texture != nullptr)
    {
        texture->Unset(1);
    }
}
} // namespace Pulpstrike
