// The super chest's show: construction, hits, the three states, the loose chest model, the opening with the
// challenge's reward and the finish.
#include "game/controls/superfruitchest.h"

#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/font/fancybakedstring.h"
#include "engine/math/enginemath.h"
#include "engine/mesh/modelcache.h"
#include "engine/sound/vellumsound.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/controls/misscontrol.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/transitioncurve.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/jiblet.h"
#include "game/entities/sliceflash.h"
#include "game/entities/superfruitregistry.h"
#include "game/sound/gamesound.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/utils/randomint.h"
#include "game/utils/stringtables.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// Runs the chest's show as a small state machine driven by m_time: closed, opened, closing.
// Construction stills the field and slows the waves, StepShow moves the states on, and hits swing
// the point that the camera and text follow. Partway through the closed state a jiblet with a
// chest model replaces the fruit on screen; Open swaps its model, and Finish hands waves, camera
// and particles back. The clock restarts at each state change and m_endTime shifts with it, so
// their difference remains the time since the opening, which the restoring constructor depends on.
const char* const kModelNames[SuperFruitChest::kModelCount] = {
    "models/Fruit/chest_c_piece_1.mmd",
    "models/Fruit/chest_c_piece_2.mmd",
    "models/Fruit/chest_c_piece_3.mmd",
};
const Vector3 kCameraOffset(0.0f, 20.0f, 0.0f);
constexpr float kTextRaise = 0.25f; // of the screen height, above the chest
constexpr float kSwingEase = 105.0f;

struct ChestStatics
{
    // A slot stays null when its model did not load. LoadStatics logs that and carries on, and
    // GetModel passes the null to its caller.
    Vellum::SmartPtr<Vellum::Model> models[SuperFruitChest::kModelCount];
    int chestType = -1;
    int juiceCounter = 0;
};

ChestStatics& Statics()
{
    static ChestStatics statics;
    return statics;
}

// The emitter name at position, skipped when the particle manager cannot make it.
EmitterInstance* StartEmitterAt(const char* name, const Vector3& position)
{
    const Vellum::u32 id = Vellum::HashStringNoCase(name);
    ParticleManager& particles = ParticleManager::GetInstance();
    if (!particles.HasEmitter(id))
    {
        return nullptr;
    }
    EmitterInstance* emitter = particles.CreateEmitter(id, nullptr, false);
    if (emitter != nullptr)
    {
        emitter->m_position = position;
    }
    return emitter;
}

Vector3 Tilt(float rotationDegrees)
{
    // The cast goes through int because turning a negative float straight into an unsigned type is
    // undefined. A rotation of 10 gives -1820, which wraps to 63716 in 16 bits; a rotation of 0
    // gives the vector (0, 1, 0), straight up.
    const Vellum::u16 a = Vellum::u16(int(-rotationDegrees * 182.0f));
    return Vector3(Vellum::SinIdx(a), Vellum::CosIdx(a), 0.0f);
}
} // namespace

void SuperFruitChest::LoadStatics()
{
    RegisterKindOf<SuperFruitChest>("super_chest");
    ChestStatics& statics = Statics();
    for (int i = 0; i < kModelCount; ++i)
    {
        statics.models[i] = Vellum::ModelCache::GetInstance().Load(kModelNames[i]);
        if (!statics.models[i])
        {
            DEBUG_LOG("SuperFruitChest::LoadStatics> %s is missing", kModelNames[i]);
        }
    }
    statics.chestType = FruitTypeFromName(Vellum::HashStringNoCase("super_chest"), false);
}

void SuperFruitChest::UnloadStatics()
{
    for (Vellum::SmartPtr<Vellum::Model>& model : Statics().models)
    {
        model = nullptr;
    }
}

const Vellum::SmartPtr<Vellum::Model>& SuperFruitChest::GetModel(int index)
{
    // The function returns a reference, so an index out of range, such as -1 or 3, needs an empty
    // pointer that outlives the call.
    static const Vellum::SmartPtr<Vellum::Model> none;
    return index >= 0 && index < kModelCount ? Statics().models[index] : none;
}

SuperFruitChest::SuperFruitChest(Fruit* fruit) : SuperFruitControl(fruit)
{
    m_swingTarget = Vector3(0.0f, 0.0f, 0.0f);
    m_swingStart = Vector3(0.0f, 0.0f, 0.0f);
    m_swingOffset = Vector3(0.0f, 0.0f, 0.0f);
    // A blend of 1 means no swing is under way; Swing sets it to 0 to start one.
    m_swingBlend = 1.0f;
    m_hitsUntilSwing = RandomIntInRange(0, 0, 0.0f);
    // The slice that creates the control is already its first hit, which is why OnFruitSliced adds
    // one hit fewer after creating it.
    m_hits = 1;
    BeginShow();
    // Start comes last, so the clock begins at 0 in the closed state whatever BeginShow did before
    // it.
    Start();
}

void SuperFruitChest::ShowFirstText()
{
    const float h = GetScreenHeight();
    const Vector3 d(0.0f, 1.0f, 0.0f); // the tilt is 0 degrees
    m_layerMask = kTextLayer;
    DisplayText(GetLocalisedString("HUD_SLICE"), false, nullptr);
    m_scale = Vector3(0.5f, 0.5f, 0.5f);
    m_position = m_fruit != nullptr ? Vector3(m_fruit->m_position.x, m_fruit->m_position.y, 0.0f) : Vector3();
    m_rotation = 0.0f;
    m_textPop = 1.0f;
    // 0.4 * 0.625 is a quarter of the full screen height: 80 units for a height of 320. From the
    // first closed step PlaceAboveFruit sets the position instead, with 0.25 * 0.625, or 50 units,
    // plus the swing.
    m_position += d * (h * 0.4f * kZoom);
}

void SuperFruitChest::ReadyForHalves()
{
    // A draw whose value the show does not use: the shared generator advances as the show expects.
    (void)Vellum::Math::GetGlobalRandom().GetRandom(Vellum::u32(0.4f * GetScreenWidth()));
}

SuperFruitChest::SuperFruitChest(Fruit* fruit, const SuperFruitSavedState& state) : SuperFruitControl(fruit, state)
{
    ApplySavedState(state);
    // The base's restoring constructor links nothing, so the fruit's back pointer, the registry
    // entry and the event subscriptions are all made by this call.
    LinkFruit(fruit);
    m_swingTarget = Vector3(0.0f, 0.0f, 0.0f);
    m_swingStart = Vector3(0.0f, 0.0f, 0.0f);
    m_swingOffset = Vector3(0.0f, 0.0f, 0.0f);
    m_swingBlend = 1.0f;
    // The restored show is still running, so the waves are halted again here; Finish lets them go.
    WaveManager::GetInstance().SetHalted(true);
    m_scale = Vector3(0.5f, 0.5f, 0.5f);
    PlaceAboveFruit(kTextRaise, Vector3(0.0f, 0.0f, 0.0f));
    m_layerMask = kTextLayer;
    ScaleFruitCollision();
    char text[64];
    // While the chest is closed m_endTime is kNoEnd, so this holds only from 0.1 s after the
    // opening. With 7 hits the second text then reads "+7".
    if (m_time >= m_endTime + 0.1f)
    {
        if (m_fruit != nullptr)
        {
            m_fruit->m_scale = Vector3(0.0f, 0.0f, 0.0f);
        }
        std::snprintf(text, sizeof(text), "+%i", m_hits);
        DisplayText(text, false, &m_secondText);
    }
    if (m_time < 0.0f)
    {
        DisplayText(GetLocalisedString("HUD_SLICE"), true, nullptr);
    }
    else
    {
        std::snprintf(text, sizeof(text), "%i HITS", m_hits);
        DisplayText(text, true, nullptr);
    }
    m_textPop = 1.0f;
    (void)Vellum::Math::GetGlobalRandom().GetRandom(Vellum::u32(0.4f * GetScreenWidth()));
    // The show goes on where it was saved. Before the opening E is still unset and the clock says how far the
    // closed state has come; after it, t - E is the time since the opening, so an opened chest never opens
    // (and pays) again.
    m_chestState = kStateClosed;
    if (m_endTime < kNoEnd)
    {
        // The subtraction works for both later states. Saved while opened, m_endTime is 0 and the
        // result is the clock itself; saved 0.5 s into closing, it is 0.5 - (-1.8) = 2.3.
        const float sinceOpening = std::max(m_time - m_endTime, 0.0f);
        if (sinceOpening <= kOpenedTime)
        {
            m_chestState = kStateOpened;
            m_endTime = 0.0f;
            m_time = sinceOpening;
        }
        else
        {
            m_chestState = kStateClosing;
            m_endTime = -kOpenedTime;
            // 2.3 s since the opening gives back 0.5 s of closing, leaving 1.0 s of kClosingTime
            // to run.
            m_time = sinceOpening - kOpenedTime;
        }
    }
    // Equal times keep ClosedStep from seeing kLooseTime crossed again when the saved clock was
    // already past it; the block below makes the model in that case. A clock saved before that
    // moment still crosses it later.
    m_previousTime = m_time;
    // A chest saved once it had turned loose was its loose model, which the save does not keep, over a fruit
    // shrunk out of sight: the model comes back at the fruit's own size, still and tilted as the show holds
    // it. Which reward an opened chest showed is not kept either: it comes back opened on its reward.
    if (m_fruit != nullptr && (m_chestState != kStateClosed || m_time >= kLooseTime))
    {
        for (int i = 0; i < 2; ++i)
        {
            m_fruit->m_rotation[i] = AxisRotation(Vector3(1.0f, 0.0f, 0.0f), kHalvesTilt);
        }
        MakeLooseModel(m_chestState == kStateClosed ? 0 : 1, m_fruit->m_baseScale, Vector3(0.0f, 0.0f, 0.0f));
    }
}

// The base destructor calls its own Release again after this one, so releasing must stand being
// run twice. It does so by clearing the pointers and flags it has dealt with.
SuperFruitChest::~SuperFruitChest()
{
    SuperFruitChest::Release();
}

void SuperFruitChest::Release()
{
    ReleaseLoopSound();
    // The camera must not call back into a control that is going away.
    if (gameWork.camera != nullptr && m_zoomStarted)
    {
        gameWork.camera->ClearZoomCallback();
        m_zoomStarted = false;
    }
    SuperFruitControl::Release();
}

void SuperFruitChest::PlaceAboveFruit(float fraction, const Vector3& offset)
{
    const Vector3 d = Tilt(m_rotation);
    const Vector3 base = m_fruit != nullptr ? Vector3(m_fruit->m_position.x, m_fruit->m_position.y, 0.0f) : m_position;
    // Since kZoom is the share of the field in view, multiplying by it makes fraction a share of
    // the zoomed-in screen. The position is rebuilt from the fruit each time, so offsets from
    // earlier steps do not add up.
    m_position = base + d * (GetScreenHeight() * fraction * kZoom) + offset;
}

void SuperFruitChest::Start()
{
    // The waves stay at a tenth of their speed until Finish or Reset sets the multiplier back to
    // 1.
    WaveManager::GetInstance().SetTimeMultiplier(0.1f);
    MissControl::HurryAll();
    if (m_fruit != nullptr)
    {
        m_fruit->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        m_fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        m_fruit->m_spin[0] = m_fruit->m_spin[0] * 0.1f;
    }
    const Vector3 chestPosition = m_fruit != nullptr ? m_fruit->m_position : m_position;
    ForEachLiveEntity(kEntityTypeFruit, [this, &chestPosition](Entity* entity) {
        Fruit* other = static_cast<Fruit*>(entity);
        if (other == m_fruit)
        {
            return;
        }
        other->m_timeScale = 1.0f;
        other->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        other->SetMoving(false);
        other->m_holdTime = 100.0f;
        Vector3 away = other->m_position - chestPosition;
        const float length = away.Length();
        // Dividing by the length makes the push 20 units whatever the distance: an offset of (3,
        // 4) has length 5 and adds (12, 16). A fruit exactly on the chest has no direction and
        // would divide by zero, so it gets no push.
        if (length > 0.0f)
        {
            other->m_velocity += away * (20.0f / length);
        }
    });
    m_time = 0.0f;
    m_previousTime = 0.0f;
    m_chestState = kStateClosed;
}

void SuperFruitChest::OnHitTaken()
{
    if (ChallengeControl* challenge = ChallengeControl::GetCurrent())
    {
        challenge->OnFruitSliced(m_fruit, 0);
    }
}

SuperFruitControl::HitImpact SuperFruitChest::StepHit()
{
    if (m_hitsUntilSwing <= 0)
    {
        Swing();
    }
    else
    {
        m_hitsUntilSwing -= 1;
    }
    return {RandomFloatInRange(1.6f, 2.0f, 0.0f), 1.0f};
}

int& SuperFruitChest::GetJuiceCounter()
{
    return Statics().juiceCounter;
}

void SuperFruitChest::Swing()
{
    Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
    // The cast drops the fraction, so the step is a whole number: a draw of 0.5 gives 1.5, cut to
    // 1, and c is 8.
    const float c = 7.0f + float(int(3.0f * random.GetRandomFloat(1.0f)));
    const float length = m_swingTarget.Length();
    Vellum::u16 angle = 0;
    if (length < 1.0f)
    {
        angle = Vellum::u16(random.GetRandom(0));
    }
    else if (length > 22.0f)
    {
        // At Tilt's 182 index units to a degree, 24570 is 135 degrees and a draw of up to 16380
        // adds up to 90. The new heading is thus 135 to 225 degrees from the outward one, within
        // 45 degrees of straight back.
        angle =
            Vellum::u16(Vellum::Atan2Idx(m_swingTarget.y, m_swingTarget.x) + random.GetRandom(16380) + 24570);
    }
    else
    {
        // m_swingStart still holds the start of the previous swing here, so this must be read
        // before the assignments below replace it.
        const Vector3 step = m_swingTarget - m_swingStart;
        angle = Vellum::Atan2Idx(step.y, step.x);
    }
    m_swingTarget += Vector3(Vellum::CosIdx(angle), Vellum::SinIdx(angle), 0.0f) * c;
    // Starting from the offset reached so far, not from the old target, keeps the view from
    // jumping when a hit lands in the middle of a swing.
    m_swingStart = m_swingOffset;
    m_swingBlend = 0.0f;
    // Zero makes StepHit swing again on the very next hit.
    m_hitsUntilSwing = 0;
}

void SuperFruitChest::ReleaseFruit()
{
    // ClosedStep hands this method to the camera as its zoom callback. A call made while the
    // camera is not zooming in leaves the fruit's hold time as it is.
    if (gameWork.camera != nullptr && gameWork.camera->IsZoomingIn() && m_fruit != nullptr)
    {
        m_fruit->m_holdTime = -1.0f;
    }
}

void SuperFruitChest::StepShow(float dt)
{
    switch (m_chestState)
    {
    case kStateClosed:
        ClosedStep();
        break;
    case kStateOpened:
        if (m_time > kOpenedTime)
        {
            m_time = 0.0f;
            m_previousTime = 0.0f;
            m_endTime = -kOpenedTime; // the opening stays t - E ago
            m_chestState = kStateClosing;
        }
        break;
    default:
        if (m_time > kClosingTime)
        {
            Finish();
        }
        break;
    }
    // The pop grows by 3 a second, so it goes from 0 to 1 in a third of a second; the swing's
    // blend takes 0.175 s. Both stop at 1.
    m_textPop = std::min(m_textPop + 3.0f * dt, 1.0f);
    m_swingBlend = std::min(m_swingBlend + dt / 0.175f, 1.0f);
    // This has to follow the state's step, because ClosedStep compares the old time with the new
    // one to find the moment the chest turns loose.
    m_previousTime = m_time;
}

void SuperFruitChest::ClosedStep()
{
    const float a = -m_rotation;
    m_swingOffset = Lerp(m_swingStart, m_swingTarget, TransitionCurve::SineEase(std::min(m_swingBlend, 1.0f), kSwingEase));
    if (gameWork.camera != nullptr && m_fruit != nullptr)
    {
        // The show's zoom is the part of the play field that stays in view; the camera takes a magnification.
        m_zoomStarted = true;
        // Repeated each closed step so that the camera follows the swing. The magnification is 1 /
        // 0.625 = 1.6.
        gameWork.camera->ZoomIn(m_fruit->m_position + m_swingOffset + kCameraOffset, 1.0f / kZoom, a,
                                Vellum::Delegate0<void>(Vellum::MakeCallee(this, &SuperFruitChest::ReleaseFruit)));
    }
    PlaceAboveFruit(kTextRaise, m_swingOffset);
    // Tests for a crossing, so it fires once even when a step jumps over the exact time: 0.19 to
    // 0.21 passes, and the next step starts from 0.21 and does not.
    if (m_previousTime < kLooseTime && kLooseTime <= m_time)
    {
        LooseStep();
    }
    // Checked after the loose step: if one long step passes both times, the model exists before
    // Open tries to change it.
    if (m_time > kClosedTime)
    {
        Open();
    }
}

void SuperFruitChest::LooseStep()
{
    if (m_fruit == nullptr)
    {
        return;
    }
    StartEmitterAt("chestBurst", m_fruit->m_position);
    MakeLooseModel(0, m_fruit->m_scale, m_fruit->m_spin[0]);
}

// m_fruit must not be null; both callers test it first.
void SuperFruitChest::MakeLooseModel(int modelIndex, const Vector3& scale, const Vector3& spin)
{
    m_fruit->m_isPiece = true;
    Entity* entity = ActorManager::GetInstance()->CreateEntity(kEntityTypeJiblet);
    if (entity == nullptr)
    {
        return; // the fruit stays in sight
    }
    Jiblet* jiblet = static_cast<Jiblet*>(entity);
    jiblet->Start(m_fruit->GetFruitType(), m_fruit->m_position, 1.0f, Vector3(0.0f, 0.0f, 0.0f), GetModel(modelIndex),
                  0, 0.0f, 0);
    jiblet->SetOrientation(RotationMatrix(m_fruit->m_rotation[0]));
    // scale can refer to the fruit's own m_scale, as it does from LooseStep, so it must be copied
    // before that is set to zero at the end.
    jiblet->m_scale = scale;
    jiblet->SetSpin(spin);
    m_chestModel = jiblet;
    // The loose chest model shows the chest from now on; the fruit stays as the show's anchor, unseen.
    m_fruit->m_drawWhole = true;
    m_fruit->m_scale = Vector3(0.0f, 0.0f, 0.0f);
}

void SuperFruitChest::Open()
{
    m_chestState = kStateOpened;
    // A reward of 2 is the dud, and it is also what stands when no challenge is running. Any other
    // value shows the model opened with a reward.
    int reward = 2;
    if (ChallengeControl* challenge = ChallengeControl::GetCurrent())
    {
        reward = challenge->ChestReward();
    }
    else
    {
        DEBUG_LOG("SuperFruitChest::Open> no challenge is running: the chest is empty");
    }
    const bool dud = reward == 2;
    // The actor manager owns the jiblet, so it may be missing or already dead. The opening then
    // goes on without a model change or burst.
    if (m_chestModel != nullptr && (m_chestModel->m_flags & Entity::FLAG_DEAD) == 0)
    {
        m_chestModel->SetModel(GetModel(dud ? 2 : 1));
        StartEmitterAt(dud ? "chestDud" : "chestOpen", m_chestModel->m_position);
        m_chestModel->SetSpin(Vector3(0.0f, 0.0f, 0.0f));
    }
    MissControl::HurryAll();
    OrphanSliceFlashes();
    StopRays();
    ReleaseLoopSound();
    if (gameWork.camera != nullptr)
    {
        gameWork.camera->Shake(m_position, 1.0f, 2.0f, 9.0f);
    }
    FlashWhite();
    PlayShowSound("pome-burst", 0.125f, 2.0f, 0.0f);
    // With the clock and m_endTime both at 0, OnStrokeEnd stops changing the fruit's hold time,
    // and StepShow begins counting kOpenedTime.
    m_time = 0.0f;
    m_previousTime = 0.0f;
    // The opening is the chest's end: E marks it for a saved game.
    m_endTime = 0.0f;
}

void SuperFruitChest::Finish()
{
    WaveManager& waves = WaveManager::GetInstance();
    waves.SetTimeMultiplier(1.0f);
    waves.SetHalted(false);
    if (gameWork.camera != nullptr)
    {
        gameWork.camera->ZoomOut();
        gameWork.camera->ClearZoomCallback();
    }
    ParticleManager& particles = ParticleManager::GetInstance();
    particles.m_forceRadius = 0.0f;
    particles.m_forceStrength = 1.0f;
    OrphanSliceFlashes();
    // This kills all live jiblets, the chest's model among them, which is why m_chestModel is
    // cleared right after.
    ForEachLiveEntity(kEntityTypeJiblet, [](Entity* entity) { static_cast<Jiblet*>(entity)->Kill(); });
    m_chestModel = nullptr;
    m_finished = true;
}
} // namespace Pulpstrike
