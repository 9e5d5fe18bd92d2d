// The power-up manager's list, activation and per-frame update.
#include "game/powerups/powerupmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/entities/slashentity.h"
#include "game/hud/hud.h"
#include "game/items/purchasableinfo.h"
#include "game/modes/gamescore.h"
#include "game/powerups/gamemodifier.h"
#include "game/powerups/powerup.h"
#include "game/powerups/scoremodifier.h"
#include "game/powerups/screeneffect.h"

#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// The timer bars' spacing, and the share of the way to its place a bar moves per frame.
constexpr float kBarSpacing = 110.0f;
constexpr float kBarEase = 0.2f;
// What a purchased power raises the best bar fraction to, so that a power shows as running.
constexpr float kPurchasedBarFraction = 0.001f;
} // namespace

PowerUpManager& PowerUpManager::GetInstance()
{
    // The instance is local to the function, so it is built on the first call whatever the order
    // in which file-level objects are initialised.
    static PowerUpManager s_manager;
    return s_manager;
}

namespace
{
ActivePowers& InstalledPowers()
{
    return PowerUpManager::GetInstance();
}

// The running power-ups of the fruit, the waves and the save file are this manager's, from before main runs.
const bool s_installed = (InstalledInstance<ActivePowers>::Install(&InstalledPowers), true);
} // namespace

PowerUpManager::PowerUpManager() = default;

// Constructor and destructor are defined here because the header only forward-declares
// ScreenEffect and TiXmlElement, and the unique_ptr members need the full types to delete them.
PowerUpManager::~PowerUpManager()
{
    Release();
}

void PowerUpManager::ClearActive()
{
    // Removal goes from the back, so no later element has to move, and RemoveActive takes each
    // power out of m_activeSingles as well.
    while (!m_active.empty())
    {
        RemoveActive(m_active.size() - 1);
    }
    m_barOwner = nullptr;
}

// Only the map owns the definitions. The two vectors hold the same pointers, so they are emptied
// without deleting and must never outlive the map's entries.
void PowerUpManager::ClearDefinitions()
{
    for (auto& [hash, definition] : m_definitions)
    {
        delete definition;
    }
    m_definitions.clear();
    m_purchasable.clear();
    m_allDefinitions.clear();
    m_debugIndex = 0;
}

void PowerUpManager::Release()
{
    StopNamedEffects();
    m_namedEffects.clear();
    ClearActive();
    ClearDefinitions();
    // Load leaves the pending powers alone because it restores them at its end; here they are
    // dropped for good.
    m_pendingPowers.reset();
}

void PowerUpManager::Load()
{
    StopNamedEffects();
    m_namedEffects.clear();
    ClearActive();
    ClearDefinitions();
    TiXmlDocument document;
    if (!Vellum::XmlLoadFile(document, kPowerUpListFile))
    {
        DEBUG_LOG("PowerUpManager::Load> %s could not be read; there are no power-ups", kPowerUpListFile);
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("powerInfoFile");
    if (root == nullptr)
    {
        DEBUG_LOG("PowerUpManager::Load> %s has no powerInfoFile; there are no power-ups", kPowerUpListFile);
        return;
    }
    for (const TiXmlElement* element = root->FirstChildElement("power"); element != nullptr;
         element = element->NextSiblingElement("power"))
    {
        auto power = std::make_unique<PowerUp>();
        if (!power->Load(element))
        {
            DEBUG_LOG("PowerUpManager::Load> a power without a name is skipped");
            continue;
        }
        // The check comes while the unique_ptr still owns the power, so a duplicate is freed by
        // the continue.
        if (m_definitions.count(power->GetNameHash()) != 0)
        {
            DEBUG_WARNING("PowerUpManager::Load> the power \"%s\" is defined twice; the first definition stays",
                          power->GetName());
            continue;
        }
        // From here the map owns the definition; ClearDefinitions deletes it.
        PowerUp* definition = power.release();
        m_definitions[definition->GetNameHash()] = definition;
        if (definition->GetCost() != 0)
        {
            m_purchasable.push_back(definition);
        }
        m_allDefinitions.push_back(definition);
    }
    for (const TiXmlElement* effect = root->FirstChildElement("effect"); effect != nullptr;
         effect = effect->NextSiblingElement("effect"))
    {
        if (effect->Attribute("name") == nullptr)
        {
            continue;
        }
        auto named = std::make_unique<ScreenEffect>();
        named->Load(effect);
        if (m_namedEffects.count(named->GetNameHash()) != 0)
        {
            DEBUG_LOG("PowerUpManager::Load> the effect \"%s\" is defined twice; the first stays", named->GetName());
            continue;
        }
        // The key is read before ownership moves: std::move is only a cast, and the move itself
        // happens in the assignment.
        m_namedEffects[named->GetNameHash()] = std::move(named);
    }
    // Waits until both lists are read, because restoring clones definitions. If the file gave no
    // definitions, the saved powers stay pending for a later Load. Moving them to a local first
    // leaves the member empty during the restore and frees the element afterwards.
    if (m_pendingPowers && !m_definitions.empty())
    {
        const std::unique_ptr<TiXmlElement> pending = std::move(m_pendingPowers);
        LoadActivePowers(pending.get(), 0);
    }
}

void PowerUpManager::LoadTextures()
{
    for (auto& [hash, definition] : m_definitions)
    {
        definition->LoadTextures();
    }
    for (auto& [hash, effect] : m_namedEffects)
    {
        effect->LoadTextures();
    }
}

void PowerUpManager::ReleaseTextures()
{
    for (auto& [hash, definition] : m_definitions)
    {
        definition->ReleaseTextures();
    }
    for (auto& [hash, effect] : m_namedEffects)
    {
        effect->ReleaseTextures();
    }
}

const PowerUp* PowerUpManager::FindDefinition(Vellum::u32 nameHash) const
{
    const auto found = m_definitions.find(nameHash);
    return found != m_definitions.end() ? found->second : nullptr;
}

// Works in the order lookup, refresh, price, clone, start. The refresh comes before the price
// check, so a running single power is extended even when the coins held would not cover its cost.
PowerUp* PowerUpManager::ActivatePower(Vellum::u32 nameHash, const Vector3& position, const float* duration)
{
    const PowerUp* definition = FindDefinition(nameHash);
    if (definition == nullptr)
    {
        return nullptr;
    }
    const auto single = m_activeSingles.find(nameHash);
    if (single != m_activeSingles.end())
    {
        // A refresh shows no pop-up and is not paid for again: it starts as a restore would.
        const float longest = single->second->GetLongestLength();
        // The instance's own longest length is used, so a duration passed by the caller has no
        // effect on a single power already running.
        single->second->Start(false, true, position, &longest);
        return single->second;
    }
    // A null duration means a real activation, which has to be affordable: a cost of 50 is refused
    // with 40 coins and accepted with 50. A restore passes a duration and skips the check.
    if (duration == nullptr && definition->GetCost() > gameWork.coins)
    {
        DEBUG_LOG("PowerUpManager::ActivatePower> \"%s\" costs %d coins and %d are held; it is not bought",
                  definition->GetName(), definition->GetCost(), gameWork.coins);
        return nullptr;
    }
    PowerUp* clone = definition->Clone();
    // The clone joins the list before it is started, so CountTimedPowers below includes it.
    m_active.push_back(clone);
    // A power that is not timed never joins the timed row: its lengths would cut the others short.
    if (!clone->IsTimed() || CountTimedPowers() == 0 || clone->IsAutomatic() || clone->GetCost() != 0 ||
        duration != nullptr)
    {
        clone->Start(true, duration != nullptr, position, duration);
    }
    else
    {
        // Finds the length that all timed powers will share. With powers of 8 and 5 seconds
        // running and a new one of 10, every one is started again at 5.
        float shortest = clone->GetLongestLength();
        for (const PowerUp* power : m_active)
        {
            if (power->IsTimed() && power->GetLongestLength() < shortest)
            {
                shortest = power->GetLongestLength();
            }
        }
        for (PowerUp* power : m_active)
        {
            if (power != clone && power->IsTimed())
            {
                power->Start(false, false, Vector3(0.0f, 0.0f, 0.0f), &shortest);
            }
        }
        // The clone was left out of the loop above because it starts differently: it is new, so it
        // shows its pop-up at the given position.
        clone->Start(true, false, position, &shortest);
    }
    // A new timed bar starts half a spacing to the right of its place and slides in. The first
    // starts at 55 and heads for 0; the second starts at 110 and heads for 55.
    clone->SetBarOffset(kBarSpacing * 0.5f * float(CountTimedPowers()));
    if (clone->IsSingle())
    {
        m_activeSingles[nameHash] = clone;
    }
    return clone;
}

void PowerUpManager::ResetFrame()
{
    // Factors start at 1 and the stop time at 0, so a frame without modifiers changes neither. The
    // score addends start at 1, so their getters return one more than the points added.
    // m_powerUpDtScale is left out, as it carries the last frame's result into the next Update.
    m_clockSpeed = 1.0f;
    m_timeScale = 1.0f;
    m_clockStopTime = 0.0f;
    m_powerUpDtMod = 1.0f;
    m_gainMultiplier = 1;
    m_gainAddend = 1;
    m_lossMultiplier = 1;
    m_lossAddend = 1;
    m_bestBarFraction = 0.0f;
    m_barOwner = nullptr;
    SlashEntity::s_slashModFlags = 0;
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->m_tint = Vector3(1.0f, 1.0f, 1.0f);
        gameWork.hud->m_worldTint = Vector3(1.0f, 1.0f, 1.0f);
    }
}

void PowerUpManager::Update(float dt)
{
    // Uses the scale gathered in the previous frame, because this frame's factors are only known
    // once the powers below have run. A scale of 0.5 turns a dt of 0.016 into 0.008.
    const float scaled = dt * m_powerUpDtScale;
    // Must come before the loop: the modifiers fold their factors in again each frame, and without
    // the reset these would pile up from frame to frame.
    ResetFrame();
    int timedIndex = 0;
    for (size_t i = 0; i < m_active.size();)
    {
        PowerUp* power = m_active[i];
        const bool bought = power->GetCost() != 0;
        if (power->Update(bought ? dt : scaled))
        {
            // The next power moves into index i, so i is not advanced.
            RemoveActive(i);
            continue;
        }
        const float total = power->GetTotalTime();
        const float fraction = total > 0.0f ? power->GetLongestRemaining() / total : 0.0f;
        // A purchased power never becomes the bar owner and lifts the best fraction only to 0.001.
        // A bought power alone gives 0.001 and no owner; a free one at 0.4 after it takes over
        // with 0.4, and a bought one at 0.9 after that changes nothing.
        if (fraction > m_bestBarFraction)
        {
            if (power->GetPurchasableInfo() != nullptr)
            {
                m_bestBarFraction = m_bestBarFraction < kPurchasedBarFraction ? kPurchasedBarFraction
                                                                               : m_bestBarFraction;
            }
            else
            {
                m_barOwner = power;
                m_bestBarFraction = fraction;
            }
        }
        // Counted anew for each power, since a removal earlier in this loop can change the number.
        // Two bars head for -55 and 55, three for -110, 0 and 110.
        const int timed = CountTimedPowers();
        const float target = -kBarSpacing * 0.5f * float(timed - 1) + kBarSpacing * float(timedIndex);
        // Covers a fifth of the remaining distance, so the steps shrink: a bar at 55 heading for 0
        // goes to 44, then 35.2.
        power->SetBarOffset(power->GetBarOffset() + (target - power->GetBarOffset()) * kBarEase);
        if (power->IsTimed())
        {
            ++timedIndex;
        }
        ++i;
    }
    // Named effects run on their own clocks, with the frame time as it came.
    for (size_t i = 0; i < m_playingEffects.size();)
    {
        ScreenEffect& effect = *m_playingEffects[i];
        effect.Update(dt, 0.0f, 0.0f);
        if (effect.GetRemaining() <= 0.0f)
        {
            effect.Stop();
            m_playingEffects.erase(m_playingEffects.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
    // Kept for the next frame's Update, after every modifier has had its turn.
    m_powerUpDtScale = m_powerUpDtMod;
}

void PowerUpManager::RemoveActive(size_t index)
{
    PowerUp* power = m_active[index];
    const auto single = m_activeSingles.find(power->GetNameHash());
    // The entry is erased only if it points at this very instance, so another one registered under
    // the same name stays.
    if (single != m_activeSingles.end() && single->second == power)
    {
        m_activeSingles.erase(single);
    }
    if (m_barOwner == power)
    {
        m_barOwner = nullptr;
    }
    // The power leaves the lists before Stop, so a walk over the running powers made during Stop
    // no longer meets it.
    m_active.erase(m_active.begin() + std::ptrdiff_t(index));
    power->Stop(false);
    delete power;
}

PowerUp* PowerUpManager::IsPowerActive(Vellum::u32 nameHash) const
{
    const auto found = m_activeSingles.find(nameHash);
    return found != m_activeSingles.end() ? found->second : nullptr;
}

int PowerUpManager::CountTimedPowers() const
{
    int count = 0;
    for (const PowerUp* power : m_active)
    {
        count += power->IsTimed() ? 1 : 0;
    }
    return count;
}

// Reads the timed power activated last. The result is not clamped: with 1 second left of 10 and 2
// elapsed it is -0.1. The 2 for no timed power lies above any fraction of a running bar.
float PowerUpManager::GetTimedFraction(float elapsed) const
{
    const PowerUp* last = nullptr;
    for (const PowerUp* power : m_active)
    {
        if (power->IsTimed())
        {
            last = power;
        }
    }
    if (last == nullptr)
    {
        return 2.0f;
    }
    const float total = last->GetTotalTime();
    if (total <= 0.0f)
    {
        return 0.0f;
    }
    if (elapsed > 0.0f)
    {
        return (last->GetLongestRemaining() - elapsed) / total;
    }
    return last->GetLongestRemaining() / total;
}

bool PowerUpManager::RefreshScoreFilter()
{
    for (PowerUp* power : m_active)
    {
        for (GameModifier* modifier : power->GetModifiers())
        {
            if (modifier->GetType() != GameModifier::kTypeScore)
            {
                continue;
            }
            // The type check above is what makes this unchecked cast valid.
            auto* score = static_cast<ScoreModifier*>(modifier);
            if (score->DefersPoints() && score->IsRunning())
            {
                score->InstallFilter();
                return true;
            }
        }
    }
    SetScoreFilter(Vellum::Delegate1<int, int>());
    return false;
}

void PowerUpManager::ClearTimedPowers()
{
    // Cleared at once, so the bar getters do not report an ended power until the next frame's
    // reset.
    m_bestBarFraction = 0.0f;
    m_barOwner = nullptr;
    for (size_t i = 0; i < m_active.size();)
    {
        // Goes by cost and total time, not by IsTimed, so bought powers keep running.
        if (m_active[i]->GetCost() == 0 && m_active[i]->GetTotalTime() > 0.0f)
        {
            RemoveActive(i);
            continue;
        }
        ++i;
    }
}

void PowerUpManager::UsePurchasedPower(PowerUp* power)
{
    DEBUG_ASSERT(power && power->GetPurchasableInfo());
    if (power == nullptr || power->GetPurchasableInfo() == nullptr)
    {
        return;
    }
    power->Stop(true);
    if (const PowerUp* definition = FindDefinition(power->GetNameHash()))
    {
        for (const GameModifier* modifier : definition->GetModifiers())
        {
            // Clones keep the definition untouched as the template for later activations.
            power->AddModifier(modifier->Clone());
        }
    }
    for (GameModifier* modifier : power->GetModifiers())
    {
        // A modifier that is waiting is left as it is.
        if (!modifier->IsWaiting())
        {
            modifier->Start(false, nullptr);
        }
    }
    power->GetPurchasableInfo()->DecrementGamesLeft();
}

bool PowerUpManager::PlayNamedEffect(Vellum::u32 nameHash)
{
    const auto named = m_namedEffects.find(nameHash);
    if (named == m_namedEffects.end())
    {
        return false;
    }
    // Playing a copy leaves the listed effect unstarted and lets the same effect play several
    // times at once.
    auto effect = std::make_unique<ScreenEffect>(*named->second);
    effect->Start();
    m_playingEffects.push_back(std::move(effect));
    return true;
}

void PowerUpManager::StopNamedEffects()
{
    for (const std::unique_ptr<ScreenEffect>& effect : m_playingEffects)
    {
        effect->Stop();
    }
    m_playingEffects.clear();
}

PowerUp* PowerUpManager::GetFirstActive(size_t& position) const
{
    position = 0;
    return GetNextActive(position);
}

PowerUp* PowerUpManager::GetNextActive(size_t& position) const
{
    if (position >= m_active.size())
    {
        return nullptr;
    }
    // The position already points past the returned power. Removing that power during the walk
    // would shift the next one into its place, and the walk would skip it.
    PowerUp* power = m_active[position++];
    PowerUp* single = IsPowerActive(power->GetNameHash());
    return single != nullptr ? single : power;
}
} // namespace Pulpstrike
