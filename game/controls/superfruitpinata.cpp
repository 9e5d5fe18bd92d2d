// The pinata's set-up, its hits and its cycles.
#include "game/controls/superfruitpinata.h"

#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/font/fancybakedstring.h"
#include "engine/math/enginemath.h"
#include "engine/mesh/modelcache.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/controls/misscontrol.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/rope.h"
#include "game/entities/superfruitregistry.h"
#include "game/hud/hud.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"
#include "game/utils/randomint.h"
#include "game/utils/stringtables.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// Sets up the pinata and answers its hits. LoadStatics fills one shared set of models and installs
// OnPomegranateSetUp, which gives a super pomegranate its control and hands that to the HUD. A new
// pinata picks a tilt and begins the show, while one built from a saved state takes up its clock
// where it stood. Both hang the fruit on a rope and keep the text above it through FollowFruit,
// which reads the fruit's position and m_tilt.
const char* const kSeedModelName = "models/fruit/pomegranate_jiblet.mmd";
const char* const kPieceModelPattern = "models/Fruit/pomegranate_p_piece_%d.mmd";
// The rope hangs from above the screen's top edge.
constexpr float kRopeAbove = 30.0f;
constexpr float kRopeLength = 280.0f;
constexpr float kRopeAnchorDepth = 100.0f;
constexpr float kTextRaise = 0.25f; // of the screen height, above the fruit

// One set for all pinatas. UnloadStatics drops the models but leaves the juice counter and the
// glyph flag as they are.
struct PinataStatics
{
    Vellum::SmartPtr<Vellum::Model> seedModel;
    Vellum::SmartPtr<Vellum::Model> pieceModels[SuperFruitPinata::kPieceCount];
    int pomegranateType = -1;
    int juiceCounter = 0;
    bool glyphsPreloaded = false;
};

PinataStatics& Statics()
{
    static PinataStatics statics;
    return statics;
}

// A full turn is the range of a 16-bit number, about 182 units to the degree. The cast wraps, so
// negative angles work too: -15 degrees gives -2730, which becomes 62806.
Vellum::u16 DegreesToUnits(float degrees)
{
    return Vellum::u16(int(degrees * 182.0f));
}
} // namespace

// ---- the family's pinata data ----

void SuperFruitPinata::LoadStatics()
{
    RegisterKindOf<SuperFruitPinata>("super_pomegranate");
    SetSuperPomegranateSetUp(&SuperFruitPinata::OnPomegranateSetUp);
    PinataStatics& statics = Statics();
    Vellum::ModelCache& cache = Vellum::ModelCache::GetInstance();
    statics.seedModel = cache.Load(kSeedModelName);
    if (!statics.seedModel)
    {
        DEBUG_LOG("SuperFruitPinata::LoadStatics> %s is missing", kSeedModelName);
    }
    for (int i = 0; i < kPieceCount; ++i)
    {
        char name[64];
        // File names count from 1 and the array from 0, so pieceModels[0] holds piece 1 and
        // pieceModels[11] holds piece 12. A missing file is logged and leaves its slot null.
        std::snprintf(name, sizeof(name), kPieceModelPattern, i + 1);
        statics.pieceModels[i] = cache.Load(name);
        if (!statics.pieceModels[i])
        {
            DEBUG_LOG("SuperFruitPinata::LoadStatics> %s is missing", name);
        }
    }
    statics.pomegranateType = FruitTypeFromName(Vellum::HashStringNoCase("super_pomegranate"), false);
}

void SuperFruitPinata::UnloadStatics()
{
    // The hook goes first, so no new pinata is set up from here on while the models are dropped.
    SetSuperPomegranateSetUp(nullptr);
    PinataStatics& statics = Statics();
    statics.seedModel = nullptr;
    for (Vellum::SmartPtr<Vellum::Model>& model : statics.pieceModels)
    {
        model = nullptr;
    }
}

const Vellum::SmartPtr<Vellum::Model>& SuperFruitPinata::GetSeedModel()
{
    return Statics().seedModel;
}

const Vellum::SmartPtr<Vellum::Model>& SuperFruitPinata::GetPieceModel(int index)
{
    // The result is a reference, so an index out of range needs a null pointer that outlives the
    // call.
    static const Vellum::SmartPtr<Vellum::Model> none;
    return index >= 0 && index < kPieceCount ? Statics().pieceModels[index] : none;
}

void SuperFruitPinata::PreloadGlyphs()
{
    PinataStatics& statics = Statics();
    // The flag is set only after the glyphs are built, so a call made before the big font exists
    // does nothing and a later one tries again.
    if (statics.glyphsPreloaded || gameWork.gangOfFourBigFont == nullptr)
    {
        return;
    }
    const Colour white(255, 255, 255, 255);
    const Colour none(0, 0, 0, 0);
    const float stroke = IsFastDevice() ? 3.0f : 0.0f;
    Vellum::FancyBakedString* glyphs = new Vellum::FancyBakedString(
        gameWork.gangOfFourBigFont, "0123456789HITSLICE", 50.0f, white, 0, 0.0f, stroke, white, 0.0f, none, 0.0f,
        none, Vellum::FancyBakedString::kSoftShadow, 0.0f, 0.0f, 0.0f, 0.0f, none, none, nullptr, 0);
    delete glyphs;
    statics.glyphsPreloaded = true;
}

void SuperFruitPinata::OnPomegranateSetUp(Fruit* fruit)
{
    // A fruit already in the registry has its control; a second one would count its hits twice.
    if (fruit == nullptr || SuperFruitRegistry::Find(fruit) != nullptr)
    {
        return;
    }
    if (gameWork.roundOver)
    {
        // No show after the end of a game: the fruit is only released.
        fruit->m_holdTime = 0.0f;
        return;
    }
    SuperFruitPinata* pinata = new SuperFruitPinata(fruit);
    if (gameWork.hud != nullptr)
    {
        // From here the HUD owns the pinata; without a HUD it is deleted below.
        gameWork.hud->AddControl(pinata, false);
    }
    else
    {
        DEBUG_LOG("SuperFruitPinata> no HUD to run the pinata: it ends at once");
        delete pinata;
    }
}

// ---- construction ----

SuperFruitPinata::SuperFruitPinata(Fruit* fruit) : SuperFruitControl(fruit)
{
    // The first cycle starts at 1 and so needs 29 more hits, while StartNextCycle starts the later
    // ones at 0.
    m_hits = 1;
    Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
    // The text leans 15 to 25 degrees, to either side with equal chance.
    m_tilt = 15.0f + random.GetRandomFloat(10.0f);
    if (random.GetRandomFloat(1.0f) < 0.5f)
    {
        m_tilt = -m_tilt;
    }
    // Comes after the tilt, which ShowFirstText needs. It is called here and not in the base's
    // constructor, where virtual calls would not yet reach this class's overrides.
    BeginShow();
}

void SuperFruitPinata::ShowFirstText()
{
    m_layerMask = kTextLayer;
    DisplayText(GetLocalisedString("HUD_SLICE"), true, nullptr);
    m_scale = Vector3(0.5f, 0.5f, 0.5f);
    m_rotation = -m_tilt;
    FollowFruit();
    m_textPop = 1.0f;
}

void SuperFruitPinata::ReadyForHalves()
{
    HangOnRope();
    m_cycle = 0;
}

SuperFruitPinata::SuperFruitPinata(Fruit* fruit, const SuperFruitSavedState& state)
    : SuperFruitControl(fruit, state)
{
    ApplySavedState(state);
    LinkFruit(fruit);
    // Undoes the negation in ShowFirstText: a rotation of -20 gives a tilt of 20.
    m_tilt = -m_rotation;
    ScaleFruitCollision();
    if (m_fruit != nullptr)
    {
        m_fruit->m_effectDepth = 10.0f;
    }
    m_layerMask = kTextLayer;
    m_scale = Vector3(0.5f, 0.5f, 0.5f);
    DisplayText(m_time < 0.0f ? GetLocalisedString("HUD_SLICE") : nullptr, true, nullptr);
    FollowFruit();
    m_textPop = 1.0f;
    HoldField();
    StartLoopSound();
    m_hitHeat = 0.0f;
    // A fruit that already has its rope keeps it.
    if (m_fruit != nullptr && m_fruit->GetRope() == nullptr)
    {
        HangOnRope();
    }
    // StepShow acts when a moment lies between the previous time and the present one. With an end
    // at 5.0 and a clock restored at 5.15, the burst at 5.1 counts as past and is not thrown
    // again, while the next cycle at 5.2 still comes.
    m_previousTime = m_time;
}

SuperFruitPinata::~SuperFruitPinata()
{
    SuperFruitPinata::Release();
}

void SuperFruitPinata::HangOnRope()
{
    const float w = GetScreenWidth();
    const float h = GetScreenHeight();
    const int span = int(0.4f * w);
    const float r = float(Vellum::Math::GetGlobalRandom().GetRandom(Vellum::u32(std::max(span, 1)))) - 0.2f * w;
    // Keeps the side point away from the middle, between 0.2 and 0.4 of the width to either side.
    // At a width of 1000, a draw of 300 gives r = 100 and x = 300, and a draw of 100 gives r =
    // -100 and x = -300.
    const float x = r <= 0.0f ? r - 0.2f * w : r + 0.2f * w;
    if (m_fruit != nullptr)
    {
        m_fruit->SetRope(new Rope(Vector3(0.0f, h / 2.0f + kRopeAbove, kRopeAnchorDepth),
                                  Vector3(x, h / 2.0f + kRopeAbove, 0.0f), kRopeLength));
    }
}

void SuperFruitPinata::FollowFruit()
{
    if (m_fruit == nullptr)
    {
        return;
    }
    const Vellum::u16 a = DegreesToUnits(m_tilt);
    // At a screen height of 640 and a tilt of 15 degrees, the text sits about 41 to the right of
    // the fruit and 155 above it.
    m_position = Vector3(m_fruit->m_position.x, m_fruit->m_position.y, 0.0f) +
                 Vector3(Vellum::SinIdx(a), Vellum::CosIdx(a), 0.0f) * (GetScreenHeight() * kTextRaise);
}

void SuperFruitPinata::Release()
{
    ReleaseLoopSound();
    SuperFruitControl::Release();
}

void SuperFruitPinata::DisplayText(const char* text, bool resetPop, Vellum::FancyBakedString** target)
{
    PreloadGlyphs();
    SuperFruitControl::DisplayText(text, resetPop, target);
}

// ---- hits ----

SuperFruitControl::HitImpact SuperFruitPinata::StepHit()
{
    return {0.8f + Vellum::Math::GetGlobalRandom().GetRandomFloat(0.3f), 0.65f};
}

void SuperFruitPinata::OnHitShown(Entity* slicer)
{
    if (m_fruit != nullptr && m_fruit->GetRope() != nullptr)
    {
        // Points from the slicer to the fruit. Without a slicer the push is zero, but the rope is
        // still told the hit count.
        const Vector3 push = slicer != nullptr ? m_fruit->m_position - slicer->m_position : Vector3(0.0f, 0.0f, 0.0f);
        m_fruit->GetRope()->Hit(push, m_hits);
    }
}

int& SuperFruitPinata::GetJuiceCounter()
{
    // Handed out by reference to the shared value, so the count runs on from one pinata to the
    // next.
    return Statics().juiceCounter;
}
} // namespace Pulpstrike
