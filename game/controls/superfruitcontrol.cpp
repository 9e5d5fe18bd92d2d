// The super-fruit control's life: construction, the registry entry, release, reset and close, the family's
// statics and hooks, and the saved state.
#include "game/controls/superfruitcontrol.h"

#include "engine/debug/debugreport.h"
#include "engine/font/fancybakedstring.h"
#include "engine/types/stringhash.h"
#include "game/controls/superfruitchest.h"
#include "game/controls/superfruitglow.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/entities/fruitray.h"
#include "game/entities/slashentity.h"
#include "game/entities/sliceflash.h"
#include "game/entities/superfruitregistry.h"
#include "game/hud/hud.h"
#include "game/save/savedata.h"
#include "game/save/superfruitstate.h"
#include "game/utils/particlemanager.h"
#include "game/wavemanager/wavemanager.h"

#include <tinyxml.h>

#include <cstring>
#include <vector>

namespace Pulpstrike
{
namespace
{
// Attaches controls to super fruits and keeps the two from outliving their link. LoadStatics hooks
// the launch and slice events; a slice looks the fruit up in SuperFruitRegistry and either hits
// the control found there or makes one through the Kind registered for that fruit type. Control
// and fruit point at each other, and whichever of OnFruitRemoved and Release comes first undoes
// the link. Saving and restoring use the same registry and kinds, with the state reduced to clock,
// hits, end time and rotation.
struct FamilyStatics
{
    Vellum::SmartPtr<Vellum::Texture> glowTexture;            // "effects/rays.tex"
    Vellum::SmartPtr<Vellum::Texture> ringTexture;            // "effects/explosion_radius.tex"
    Vellum::SmartPtr<Vellum::Texture> pomegranateRaysTexture; // "effects/pomegranate_rays.tex"
    std::vector<SuperFruitControl::Kind> kinds;
    bool hooksRegistered = false;
};

FamilyStatics& Statics()
{
    static FamilyStatics statics;
    return statics;
}

// Returns a pointer into the kinds vector, so it must not be kept across a RegisterKind call,
// which may move the elements.
const SuperFruitControl::Kind* KindOfType(int fruitType)
{
    for (SuperFruitControl::Kind& kind : Statics().kinds)
    {
        // A negative type means that the name has not been resolved yet; it is tried again at each
        // lookup until it is found.
        if (kind.fruitType < 0)
        {
            kind.fruitType = FruitTypeFromName(Vellum::HashStringNoCase(kind.fruitTypeName), false);
        }
        // The first test keeps a kind that is still unresolved at -1 from matching a fruit whose
        // type is -1.
        if (kind.fruitType >= 0 && kind.fruitType == fruitType)
        {
            return &kind;
        }
    }
    return nullptr;
}

bool IsSuperFruitType(const Fruit* fruit)
{
    const FruitInfo* info = GetFruitTypeInfo(fruit->GetFruitType());
    return info != nullptr && info->superFruit;
}

const char* TypeName(const Fruit* fruit)
{
    const FruitInfo* info = GetFruitTypeInfo(fruit->GetFruitType());
    return info != nullptr ? info->name : "?";
}

// Adding and removing both build their delegate here, so the one taken off matches the one put on.
// SlicedHook does the same for slices.
Vellum::Delegate1<void, Fruit*> LaunchedHook()
{
    return Vellum::Delegate1<void, Fruit*>(&SuperFruitControl::OnFruitLaunched);
}

Vellum::Delegate3<void, Fruit*, int, Entity*> SlicedHook()
{
    return Vellum::Delegate3<void, Fruit*, int, Entity*>(&SuperFruitControl::OnFruitSliced);
}
} // namespace

SuperFruitControl::SuperFruitControl(Fruit* fruit)
{
    LinkFruit(fruit);
}

// Applies neither argument: the kind's own restoring constructor has to call ApplySavedState and
// LinkFruit, as SuperFruitChest does.
SuperFruitControl::SuperFruitControl(Fruit* fruit, const SuperFruitSavedState& state)
{
    (void)fruit;
    (void)state;
    m_previousTime = -2.0f;
}

SuperFruitControl::~SuperFruitControl()
{
    // The kinds' own Release has run in their destructors; this is the base's part.
    SuperFruitControl::Release();
}

void SuperFruitControl::LinkFruit(Fruit* fruit)
{
    m_fruit = fruit;
    // A second copy of the pointer, because m_fruit is cleared when the fruit goes while the
    // registry entry must still be found by its key.
    m_registryKey = fruit;
    if (fruit != nullptr)
    {
        fruit->m_superFruitControl = this;
        SuperFruitRegistry::Add(fruit, this);
    }
    Subscribe();
}

void SuperFruitControl::Subscribe()
{
    // LinkFruit may run again on a control that is already subscribed; without this test its
    // handlers would be added twice.
    if (m_subscribed)
    {
        return;
    }
    m_subscribed = true;
    SlashComboEvent().Add(this, &SuperFruitControl::OnStrokeEnd);
    if (m_fruit != nullptr)
    {
        // Remembers whose event was joined, so Unsubscribe leaves that same fruit's event even if
        // m_fruit has been cleared since.
        m_watchedFruit = m_fruit;
        m_watchedFruit->OnRemoved().Add(this, &SuperFruitControl::OnFruitRemoved);
    }
}

void SuperFruitControl::Unsubscribe()
{
    if (!m_subscribed)
    {
        return;
    }
    m_subscribed = false;
    SlashComboEvent().Remove(this, &SuperFruitControl::OnStrokeEnd);
    if (m_watchedFruit != nullptr)
    {
        m_watchedFruit->OnRemoved().Remove(this, &SuperFruitControl::OnFruitRemoved);
        m_watchedFruit = nullptr;
    }
}

void SuperFruitControl::OnFruitRemoved(Fruit* fruit)
{
    if (fruit != m_watchedFruit)
    {
        return;
    }
    // The fruit died by another path: no later hit, kill or draw may reach it, and the entity it was may be
    // recycled as another fruit, which must not find this control.
    m_watchedFruit->OnRemoved().Remove(this, &SuperFruitControl::OnFruitRemoved);
    m_watchedFruit = nullptr;
    // The back pointer is cleared only while it still names this control, so a link to another
    // control is left alone.
    if (m_fruit != nullptr && m_fruit->m_superFruitControl == this)
    {
        m_fruit->m_superFruitControl = nullptr;
    }
    // With m_fruit null, a later Release skips the kill and does not touch an entity that may have
    // been recycled.
    m_fruit = nullptr;
    SuperFruitRegistry::Remove(m_registryKey, this);
}

void SuperFruitControl::Release()
{
    // Unsubscribing comes before the kill below, so a removal event raised by that kill does not
    // come back into this half-released control.
    Unsubscribe();
    SuperFruitRegistry::Remove(m_registryKey, this);
    StopRays();
    if (m_fruit != nullptr)
    {
        Fruit* fruit = m_fruit;
        // Cleared before Kill, so code reached from the kill finds no fruit here, and a second
        // Release does not kill it again.
        m_fruit = nullptr;
        if (fruit->m_superFruitControl == this)
        {
            fruit->m_superFruitControl = nullptr;
        }
        fruit->Kill(false);
    }
    // The control owns both texts. Setting the pointers to null makes the delete harmless when
    // Release runs again from the destructor.
    delete m_hitText;
    m_hitText = nullptr;
    delete m_secondText;
    m_secondText = nullptr;
    // The HUD tint goes back to white when the control is released before its end or within 0.1 s
    // after it. For a chest m_endTime is 100000 until it opens, so the whole closed state counts.
    if (m_time < m_endTime + 0.1f && gameWork.hud != nullptr)
    {
        gameWork.hud->m_secondTint = Vector3(1.0f, 1.0f, 1.0f);
    }
}

// Gives back what the show took from the waves, particles and HUD, then marks the control
// finished. It does not itself drop the fruit or the registry entry; Release does that.
void SuperFruitControl::Reset()
{
    WaveManager& waves = WaveManager::GetInstance();
    waves.SetHalted(false);
    waves.SetTimeMultiplier(1.0f);
    ParticleManager& particles = ParticleManager::GetInstance();
    particles.m_forceRadius = 0.0f;
    particles.m_forceStrength = 1.0f;
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->m_showFactor = 1.0f;
    }
    OrphanSliceFlashes();
    MarkFruitRaysDead();
    m_finished = true;
}

bool SuperFruitControl::Close()
{
    MarkFruitRaysDead();
    if (gameWork.camera != nullptr)
    {
        gameWork.camera->SetTransition(0.0f);
    }
    // A virtual call, so the kind's own clean-up, such as the chest's camera callback, runs before
    // the base's part.
    Release();
    return HUDControl::Close();
}

void SuperFruitControl::OnStrokeEnd(SlashEntity* slash)
{
    (void)slash;
    // The event comes for any stroke, not just one across this fruit. Once the end time is
    // reached, strokes no longer change the hold.
    if (m_fruit != nullptr && m_time < m_endTime)
    {
        m_fruit->m_holdTime = -1.0f;
    }
}

void SuperFruitControl::ReleaseFruit()
{
    if (m_fruit != nullptr)
    {
        m_fruit->m_holdTime = -1.0f;
    }
}

void SuperFruitControl::DrawLayer(const Vector3* tint, Vellum::u32 layerMask)
{
    // The mask is compared as a whole, not bit by bit: a value that combines both layers draws
    // neither.
    if (layerMask == kRingLayer)
    {
        DrawRings();
    }
    else if (layerMask == kTextLayer)
    {
        DrawTexts(tint);
    }
}

// ---- the family ----

void SuperFruitControl::LoadStatics()
{
    FamilyStatics& statics = Statics();
    LoadLocalizedTexture(statics.glowTexture, "effects/rays.tex");
    LoadLocalizedTexture(statics.ringTexture, "effects/explosion_radius.tex");
    LoadLocalizedTexture(statics.pomegranateRaysTexture, "effects/pomegranate_rays.tex");
    SetFruitRayTexture(statics.pomegranateRaysTexture);
    // Once for the family: each hook runs once per event.
    if (!statics.hooksRegistered)
    {
        statics.hooksRegistered = true;
        Fruit::FruitLaunchedEvent().Add(LaunchedHook());
        Fruit::FruitSlicedEvent().Add(SlicedHook());
    }
    // Kinds stay registered through UnloadStatics, so their type numbers are looked up afresh at
    // each load.
    for (Kind& kind : statics.kinds)
    {
        kind.fruitType = FruitTypeFromName(Vellum::HashStringNoCase(kind.fruitTypeName), false);
    }
    SuperFruitChest::LoadStatics();
}

void SuperFruitControl::UnloadStatics()
{
    FamilyStatics& statics = Statics();
    SuperFruitChest::UnloadStatics();
    if (statics.hooksRegistered)
    {
        statics.hooksRegistered = false;
        Fruit::FruitLaunchedEvent().Remove(LaunchedHook());
        Fruit::FruitSlicedEvent().Remove(SlicedHook());
    }
    // The ray code was given this texture as well, so it gets an empty pointer before the family's
    // own references are dropped.
    SetFruitRayTexture(Vellum::SmartPtr<Vellum::Texture>());
    statics.glowTexture = nullptr;
    statics.ringTexture = nullptr;
    statics.pomegranateRaysTexture = nullptr;
}

void SuperFruitControl::RegisterKind(const Kind& kind)
{
    if (kind.fruitTypeName == nullptr || kind.create == nullptr)
    {
        DEBUG_LOG("SuperFruitControl::RegisterKind> a kind without %s", kind.fruitTypeName == nullptr ? "name" : "maker");
        return;
    }
    // Copies the Kind but not the characters of its name, so the name has to live as long as the
    // registration; a string literal does.
    Kind entry = kind;
    entry.fruitType = FruitTypeFromName(Vellum::HashStringNoCase(kind.fruitTypeName), false);
    for (Kind& existing : Statics().kinds)
    {
        // A name that is already known replaces its entry, so registering the same kind at each
        // load does not grow the list.
        if (std::strcmp(existing.fruitTypeName, kind.fruitTypeName) == 0)
        {
            existing = entry;
            return;
        }
    }
    Statics().kinds.push_back(entry);
}

int SuperFruitControl::GetKindFruitType(const char* fruitTypeName)
{
    for (const Kind& kind : Statics().kinds)
    {
        if (std::strcmp(kind.fruitTypeName, fruitTypeName) == 0)
        {
            return kind.fruitType;
        }
    }
    // -1 stands for a name that was not registered; a registered kind whose type is still
    // unresolved gives a negative number too.
    return -1;
}

const Vellum::SmartPtr<Vellum::Texture>& SuperFruitControl::GetGlowTexture()
{
    return Statics().glowTexture;
}

const Vellum::SmartPtr<Vellum::Texture>& SuperFruitControl::GetRingTexture()
{
    return Statics().ringTexture;
}

const Vellum::SmartPtr<Vellum::Texture>& SuperFruitControl::GetPomegranateRaysTexture()
{
    return Statics().pomegranateRaysTexture;
}

void SuperFruitControl::OnFruitLaunched(Fruit* fruit)
{
    if (fruit == nullptr || !IsSuperFruitType(fruit) || (fruit->m_flags & Entity::FLAG_DEAD) != 0)
    {
        return;
    }
    fruit->m_effectDepth = -5.0f;
    fruit->m_gravity.x = 0.01f;
    fruit->m_gravity.y = -4.5f;
    if (fruit->m_isSuperPomegranate && WaveManager::GetInstance().GetRandom(100) <= 50)
    {
        // Position, velocity and sideways gravity change sign together, which makes the flight a
        // mirror image: x = -200 moving at 3 becomes x = 200 moving at -3. This must follow the
        // assignment of gravity.x above, or the pull would not be mirrored.
        fruit->m_gravity.x = -fruit->m_gravity.x;
        fruit->m_position.x = -fruit->m_position.x;
        fruit->m_velocity.x = -fruit->m_velocity.x;
    }
    if (gameWork.saveData != nullptr)
    {
        // Any launched type marked superFruit adds to this stat.
        gameWork.saveData->AddStat("super_pomegranates_spawned", Vellum::HashStringNoCase("super_pomegranates_spawned"),
                                   1, false, true);
    }
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(new SuperFruitGlow(fruit), false);
    }
}

void SuperFruitControl::OnFruitSliced(Fruit* fruit, int score, Entity* slicer)
{
    (void)score;
    if (fruit == nullptr || !IsSuperFruitType(fruit))
    {
        return;
    }
    // Looked up before the round-over test, so a control that is already running still takes hits
    // after the round has ended.
    if (SuperFruitControl* control = SuperFruitRegistry::Find(fruit))
    {
        const int before = control->GetHits();
        for (int i = 0; i < kHitsPerSlice; ++i)
        {
            control->Hit(slicer);
        }
        DEBUG_LOG("SuperFruitControl> %s sliced: %d hits, %d more", TypeName(fruit), control->GetHits(),
                  control->GetHits() - before);
        return;
    }
    // No new show starts once the round is over; the fruit's hold time is set to 0 instead.
    if (IsLocalAuthority() && gameWork.roundOver)
    {
        fruit->m_holdTime = 0.0f;
        return;
    }
    if (!SuperFruitRegistry::IsEmpty())
    {
        return; // one super-fruit control at a time
    }
    const Kind* kind = KindOfType(fruit->GetFruitType());
    if (kind == nullptr)
    {
        DEBUG_PANIC("Unknown superfruit type %s", TypeName(fruit));
        return;
    }
    SuperFruitControl* control = kind->create(fruit);
    if (control == nullptr)
    {
        return;
    }
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(control, false);
    }
    // A control built through SuperFruitControl(fruit) has entered itself in LinkFruit already;
    // this repeats the same pair.
    SuperFruitRegistry::Add(fruit, control);
    // The creating slice is the first of its two hits.
    for (int i = 1; i < kHitsPerSlice; ++i)
    {
        control->Hit(slicer);
    }
}

bool SuperFruitControl::IsAnyActive()
{
    return !SuperFruitRegistry::IsEmpty();
}

void SuperFruitControl::ResetAll()
{
    // Walks a snapshot because a Reset may change the registry during the loop.
    for (const auto& entry : SuperFruitRegistry::Snapshot())
    {
        // A control an earlier Reset removed from the registry is skipped.
        if (SuperFruitRegistry::Find(entry.first) == entry.second)
        {
            entry.second->Reset();
        }
    }
}

SuperFruitControl* SuperFruitControl::Find(const Fruit* fruit)
{
    return SuperFruitRegistry::Find(fruit);
}

// ---- the saved state ----

SuperFruitSavedState SuperFruitControl::GetSavedState() const
{
    SuperFruitSavedState state;
    state.time = m_time;
    state.hits = m_hits;
    // sliceTime carries m_endTime. What is not among these four values, such as the chest's state
    // and swing, the kind's restoring constructor has to rebuild.
    state.sliceTime = m_endTime;
    state.rot = m_rotation;
    return state;
}

void SuperFruitControl::ApplySavedState(const SuperFruitSavedState& state)
{
    m_time = state.time;
    m_hits = state.hits;
    m_endTime = state.sliceTime;
    m_rotation = state.rot;
}

void SuperFruitControl::SaveState(const Fruit* fruit, TiXmlElement* parent)
{
    const SuperFruitControl* control = SuperFruitRegistry::Find(fruit);
    // A fruit without a control writes nothing, so its saved data simply lacks this state.
    if (control == nullptr || parent == nullptr)
    {
        return;
    }
    WriteSuperFruitState(parent, control->GetSavedState());
}

void SuperFruitControl::LoadState(SuperFruitSavedState* state, const TiXmlElement* element)
{
    if (state != nullptr && element != nullptr)
    {
        ReadSuperFruitState(element, *state);
    }
}

SuperFruitControl* SuperFruitControl::Restore(Fruit* fruit, const SuperFruitSavedState& state)
{
    if (fruit == nullptr)
    {
        return nullptr;
    }
    if (SuperFruitControl* existing = SuperFruitRegistry::Find(fruit))
    {
        // A control that is already running takes the state in place, and null tells the caller
        // that there is no new control to add.
        existing->ApplySavedState(state);
        return nullptr;
    }
    const Kind* kind = KindOfType(fruit->GetFruitType());
    if (kind == nullptr || kind->restore == nullptr)
    {
        DEBUG_LOG("SuperFruitControl::Restore> no super-fruit control for a fruit of type %s", TypeName(fruit));
        return nullptr;
    }
    // Unlike OnFruitSliced, this does not add the control to the HUD; the caller receives it and
    // has to place it.
    return kind->restore(fruit, state);
}

namespace
{
SuperFruitSavedState SavedStateForResume(const SuperFruitControl* control)
{
    return control->GetSavedState();
}

// Returns Restore's result as a plain HUDControl; null still means that there is nothing new to
// add.
HUDControl* RestoreForResume(Fruit* fruit, const SuperFruitSavedState& state)
{
    return SuperFruitControl::Restore(fruit, state);
}

// The waves' resume keeps and rebuilds the super fruit's controls through the registry.
const bool s_resumeInstalled = (SuperFruitRegistry::SetResumeCalls(&SavedStateForResume, &RestoreForResume), true);
} // namespace
} // namespace Pulpstrike
