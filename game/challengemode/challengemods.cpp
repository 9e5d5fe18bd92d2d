// The challenge's mod table and its queries.
#include "game/challengemode/challengemods.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/modslice.h"
#include "game/gamework.h"
#include "game/modecontrol.h"
#include "game/sound/gamesound.h"

namespace Pulpstrike
{
namespace
{
// The game's play task, under which the stroke limit counts.
constexpr int kPlayTaskIndex = 2;
} // namespace

ChallengeMods::~ChallengeMods()
{
    Unload();
}

ModBase* ChallengeMods::AddMod(ModBase* mod)
{
    if (mod == nullptr)
    {
        return nullptr;
    }
    if (FindMod(mod->GetNameId()) != nullptr)
    {
        DEBUG_WARNING("ChallengeMods::AddMod> a mod named '%s' exists already", mod->GetName());
        delete mod;
        return nullptr;
    }
    m_mods.push_back(mod);
    return mod;
}

void ChallengeMods::Unload()
{
    m_active.clear();
    for (ModBase* mod : m_mods)
    {
        delete mod;
    }
    m_mods.clear();
}

void ChallengeMods::Reset()
{
    m_active.clear();
}

void ChallengeMods::Start(std::initializer_list<Vellum::u32> nameIds)
{
    Start(std::vector<Vellum::u32>(nameIds));
}

void ChallengeMods::Start(const std::vector<Vellum::u32>& nameIds)
{
    m_active.clear();
    for (const Vellum::u32 id : nameIds)
    {
        ModBase* mod = FindMod(id);
        if (mod == nullptr)
        {
            DEBUG_WARNING("ChallengeMods::Start> Mod not found 0x%08x", unsigned(id));
            continue;
        }
        mod->Reset();
        m_active.push_back(mod);
    }
    for (ModBase* mod : m_active)
    {
        mod->OnChallengeStart();
    }
}

ModBase* ChallengeMods::FindMod(Vellum::u32 nameId) const
{
    for (ModBase* mod : m_mods)
    {
        if (mod->GetNameId() == nameId)
        {
            return mod;
        }
    }
    return nullptr;
}

bool ChallengeMods::IsModActive(Vellum::u32 nameId) const
{
    for (const ModBase* mod : m_active)
    {
        if (mod->GetNameId() == nameId)
        {
            return true;
        }
    }
    return false;
}

bool ChallengeMods::IsModActive(const char* name) const
{
    return name != nullptr && !m_active.empty() && IsModActive(Vellum::HashStringNoCase(name));
}

ModBase* ChallengeMods::FindActiveModOfType(int type) const
{
    for (ModBase* mod : m_active)
    {
        if (type == kModTypeAny || mod->GetType() == type)
        {
            return mod;
        }
    }
    return nullptr;
}

void ChallengeMods::OnEntityLaunched(Entity* entity)
{
    for (ModBase* mod : m_active)
    {
        mod->OnEntityLaunched(entity);
    }
}

bool ChallengeMods::CanStartSlash()
{
    if (GetChallengeControl() == nullptr || gameWork.taskIndex != kPlayTaskIndex)
    {
        return true;
    }
    ModBase* limit = FindActiveModOfType(kModTypeSliceLimit);
    return limit == nullptr || static_cast<ModSlice*>(limit)->CountStroke();
}

void PlayBounceSound(bool isBomb, bool isMega)
{
    if (gameWork.gameSound == nullptr)
    {
        return;
    }
    static const char* const kFruitBounces[] = {"bounce-1", "bounce-2", "bounce-3"};
    const char* name = nullptr;
    if (isMega)
    {
        name = isBomb ? "megabomb-bounce" : "megafruit-bounce";
    }
    else
    {
        name = isBomb ? "bomb-bounce" : kFruitBounces[Vellum::Math::GetGlobalRandom().GetRandom(3)];
    }
    gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
}
} // namespace Pulpstrike
