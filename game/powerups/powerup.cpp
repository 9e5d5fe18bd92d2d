// Reading, cloning, starting and updating a power-up.
#include "game/powerups/powerup.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/items/purchasableinfo.h"
#include "game/modes/gamescore.h"
#include "game/powerups/combomodifier.h"
#include "game/powerups/explodyfruitmodifier.h"
#include "game/powerups/gamemodifier.h"
#include "game/powerups/powerhudcalls.h"
#include "game/powerups/scoremodifier.h"
#include "game/powerups/screeneffect.h"
#include "game/powerups/slashmodifier.h"
#include "game/powerups/spawnmodifier.h"
#include "game/powerups/timemodifier.h"
#include "game/powerups/timesinkmodifier.h"
#include "game/powerups/wavemodifier.h"
#include "game/utils/attributeparse.h"
#include "game/utils/namedassets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// A modifier this much shorter than the power's longest keeps its own length when the power is given a
// duration.
constexpr float kFollowMargin = 0.1f;
// The timer bar fades in over a quarter of a second and out over a twelfth.
constexpr float kFadeInRate = 4.0f;
constexpr float kFadeOutRate = 12.0f;
// The HUD layer of the pop-up.
constexpr Vellum::u32 kPopupLayerMask = 8;

// Only the exact lower-case text "true" counts; an absent attribute, "True" or "1" reads as false.
bool IsTrue(const char* text)
{
    return text != nullptr && std::strcmp(text, "true") == 0;
}
} // namespace

PowerUp::PowerUp() = default;

PowerUp::~PowerUp()
{
    m_effect.reset();
    // Stop empties the list, so this loop finds only modifiers of a power that was not stopped,
    // such as a definition's prototypes; they are deleted without a call to their Stop.
    for (GameModifier* modifier : m_modifiers)
    {
        delete modifier;
    }
}

GameModifier* PowerUp::CreateModifier(const TiXmlElement* element, const char* powerName)
{
    const char* kind = element->Value();
    GameModifier* modifier = nullptr;
    if (std::strcmp(kind, "time_mod") == 0)
    {
        modifier = new TimeModifier();
    }
    else if (std::strcmp(kind, "time_sink_mod") == 0)
    {
        modifier = new TimeSinkModifier();
    }
    else if (std::strcmp(kind, "score_mod") == 0)
    {
        modifier = new ScoreModifier();
    }
    else if (std::strcmp(kind, "slash_mod") == 0)
    {
        modifier = new SlashModifier();
    }
    else if (std::strcmp(kind, "combo_mod") == 0)
    {
        modifier = new ComboModifier();
    }
    else if (std::strcmp(kind, "explody_mod") == 0)
    {
        modifier = new ExplodyFruitModifier();
    }
    else if (std::strcmp(kind, "wave_mod") == 0)
    {
        modifier = new WaveModifier();
    }
    else if (std::strcmp(kind, "spawn_mod") == 0)
    {
        modifier = new SpawnModifier();
    }
    else
    {
        DEBUG_LOG("PowerUp::Load> \"%s\": unknown element <%s> is skipped", powerName, kind);
        return nullptr;
    }
    // Parsing happens here once, on the prototype; clones copy the values read.
    modifier->Load(element);
    return modifier;
}

bool PowerUp::Load(const TiXmlElement* element)
{
    const TiXmlElement* parent = element;
    DEBUG_ASSERT(parent->Attribute("name"));
    const char* name = parent->Attribute("name");
    if (name == nullptr)
    {
        return false;
    }
    if (std::strlen(name) >= size_t(kNameSize))
    {
        DEBUG_WARNING("PowerUp::Load> the power name \"%.40s...\" is longer than %d characters; it is cut", name,
                      kNameSize - 1);
    }
    std::snprintf(m_name, sizeof(m_name), "%s", name);
    // Hashes the whole name, not the copy cut to 63 characters, so a lookup by the full name still
    // matches.
    m_nameHash = Vellum::HashStringNoCase(name);
    m_single = IsTrue(element->Attribute("single"));
    m_automatic = IsTrue(element->Attribute("automatic"));
    ParseColour(m_colour, element->Attribute("colour"));
    LoadTextureByName(m_barTexture, element->Attribute("bar"));
    LoadTextureByName(m_popupTexture, element->Attribute("popup"));
    if (element->Attribute("bar") != nullptr && m_barTexture == nullptr)
    {
        DEBUG_LOG("PowerUp::Load> \"%s\": no bar texture \"%s.tex\"", m_name, element->Attribute("bar"));
    }
    if (element->Attribute("popup") != nullptr && m_popupTexture == nullptr)
    {
        DEBUG_LOG("PowerUp::Load> \"%s\": no pop-up texture \"%s.tex\"", m_name, element->Attribute("popup"));
    }
    m_totalTime = 0.0f;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (std::strcmp(child->Value(), "purchase_info") == 0)
        {
            auto info = std::make_unique<PurchasableInfo>();
            if (info->Load(child))
            {
                // Purchase data that fails to load is dropped, and m_single keeps what the
                // attribute gave it.
                m_purchasableInfo = std::move(info);
                m_single = true;
            }
        }
        else if (std::strcmp(child->Value(), "effect") == 0)
        {
            if (!m_effect)
            {
                m_effect = std::make_unique<ScreenEffect>();
                m_effect->Load(child);
            }
            else
            {
                DEBUG_LOG("PowerUp::Load> \"%s\": only the first effect plays; another is skipped", m_name);
            }
        }
        else if (GameModifier* modifier = CreateModifier(child, m_name))
        {
            m_totalTime = std::max(m_totalTime, modifier->GetLength());
            AddModifier(modifier);
        }
    }
    // A second pass, because the longest length is known only after the last child. With lengths
    // 10, 9.95 and 5 the limit is 9.9: the first two follow a given duration of 20, the last still
    // runs its own 5 seconds.
    for (GameModifier* modifier : m_modifiers)
    {
        if (modifier->GetLength() < m_totalTime - kFollowMargin)
        {
            modifier->SetFollowsPowerDuration(false);
        }
    }
    return true;
}

PowerUp* PowerUp::Clone() const
{
    PowerUp* clone = new PowerUp();
    clone->m_nameHash = m_nameHash;
    std::memcpy(clone->m_name, m_name, sizeof(m_name));
    clone->m_single = m_single;
    clone->m_automatic = m_automatic;
    clone->m_colour = m_colour;
    clone->m_totalTime = m_totalTime;
    clone->m_barTexture = m_barTexture;
    clone->m_popupTexture = m_popupTexture;
    if (m_effect)
    {
        // A copy of its own, since Start and Stop go by the effect's started state, which
        // instances must not share.
        clone->m_effect = std::make_unique<ScreenEffect>(*m_effect);
    }
    for (const GameModifier* modifier : m_modifiers)
    {
        // AddModifier also points the clone at the new power; the pointer copied along with the
        // modifier still names the definition.
        clone->AddModifier(modifier->Clone());
    }
    if (m_purchasableInfo)
    {
        clone->m_purchasableInfo = std::make_unique<PurchasableInfo>(*m_purchasableInfo);
    }
    return clone;
}

void PowerUp::AddModifier(GameModifier* modifier)
{
    modifier->SetPower(this);
    m_modifiers.push_back(modifier);
}

void PowerUp::Start(bool startEffects, bool restoring, const Vector3& position, const float* duration)
{
    if (!restoring && m_popupTexture != nullptr)
    {
        GetPowerHudCalls().ShowIconPopup(position, m_popupTexture, kPopupLayerMask);
    }
    // Each start that is not a restore charges the cost, including one that extends a running
    // instance.
    if (!restoring && m_purchasableInfo)
    {
        AddCoins(-m_purchasableInfo->GetCost());
    }
    for (GameModifier* modifier : m_modifiers)
    {
        // A waiting modifier starts itself from its Update once the game clock has come down to
        // its time, with a null duration, so it gets its own length and not the one given here.
        if (!modifier->IsWaiting())
        {
            modifier->Start(restoring, duration);
        }
    }
    if (startEffects && m_effect && !m_effect->IsStarted())
    {
        m_effect->SetOwner(this);
        m_effect->Start();
    }
}

bool PowerUp::Update(float dt)
{
    // Rebuilt from the modifiers every frame, so an ended one no longer counts.
    m_longestRemaining = 0.0f;
    // The index moves on only when nothing was erased: an erase shifts the next modifier into
    // place i, and it is still updated this frame.
    for (size_t i = 0; i < m_modifiers.size();)
    {
        GameModifier* modifier = m_modifiers[i];
        if (modifier->Update(dt))
        {
            modifier->Stop();
            delete modifier;
            m_modifiers.erase(m_modifiers.begin() + std::ptrdiff_t(i));
            continue;
        }
        m_longestRemaining = std::max(m_longestRemaining, modifier->GetTimeRemaining());
        // An extension can lift the remaining time above the total. A 10 s modifier restarted with
        // 4 s left counts down from 14, and the total rises with it, so remaining never exceeds
        // total.
        m_totalTime = std::max(m_totalTime, m_longestRemaining);
        ++i;
    }
    // Modifiers without a countdown do not raise the fade. A power made only of those keeps a fade
    // of 0 and is done as soon as the last one has ended.
    if (m_longestRemaining > 0.0f)
    {
        m_fade = std::min(m_fade + kFadeInRate * dt, 1.0f);
    }
    if (m_effect && m_effect->IsStarted())
    {
        m_effect->Update(dt, m_longestRemaining, m_totalTime);
    }
    if (m_purchasableInfo)
    {
        // A purchased power skips the fade-out. A count of 0 still keeps the instance; only a
        // negative one lets it finish, and then not before its last modifier has gone.
        return m_purchasableInfo->GetGamesLeft() < 0 && m_modifiers.empty();
    }
    if (!m_modifiers.empty())
    {
        return false;
    }
    // The frame that reaches 0 still returns false. With a full fade and dt 0.05 each frame takes
    // off 0.6: 1 becomes 0.4, then 0, and the third call returns true.
    if (m_fade > 0.0f)
    {
        m_fade = std::max(m_fade - kFadeOutRate * dt, 0.0f);
        return false;
    }
    return true;
}

void PowerUp::Stop(bool force)
{
    // The effect first: its board and time-sink control read the power as it stands.
    if (m_effect && m_effect->IsStarted())
    {
        m_effect->Stop();
    }
    for (GameModifier* modifier : m_modifiers)
    {
        // A modifier still waiting has never been started, so normally there is nothing for its
        // Stop to undo.
        if (force || !modifier->IsWaiting())
        {
            modifier->Stop();
        }
        delete modifier;
    }
    // The pointers are dangling by now; without the clear the destructor would delete them again.
    m_modifiers.clear();
}

void PowerUp::SetTotalTime(float seconds)
{
    m_totalTime = seconds;
    // Reads m_longestRemaining, so that has to be set first. A total of 10 with 9.9 remaining
    // means 0.1 s has run, giving a fade of 0.4; from 0.25 s on it is 1.
    m_fade = std::clamp((seconds - m_longestRemaining) * kFadeInRate, 0.0f, 1.0f);
}

int PowerUp::AddDeferredPoints(int points)
{
    // The -1 that marks "none" must not enter the sum: a first 5 points gives 5, not 4. Adding 0
    // also turns "none" into a bank of 0.
    if (m_deferredPoints < 0)
    {
        m_deferredPoints = 0;
    }
    m_deferredPoints += points;
    return 0;
}

void PowerUp::ForwardDeferredPoints(int points)
{
    for (GameModifier* modifier : m_modifiers)
    {
        // The type number is what makes the static_cast below valid.
        if (modifier->GetType() == GameModifier::kTypeScore)
        {
            static_cast<ScoreModifier*>(modifier)->AddDeferredPoints(points);
        }
    }
}

int PowerUp::GetCost() const
{
    return m_purchasableInfo ? m_purchasableInfo->GetCost() : 0;
}

// Goes by nominal lengths, not remaining time. Update removes ended modifiers from the list, so on
// a running instance the result can shrink, while Update never lowers m_totalTime.
float PowerUp::GetLongestLength() const
{
    float longest = -1.0f;
    for (const GameModifier* modifier : m_modifiers)
    {
        longest = std::max(longest, modifier->GetLength());
    }
    return longest;
}

// Bought is judged by the cost, so purchase data with a cost of 0 does not exclude a power. The
// total outlasts the modifiers, which keeps a power timed while its bar fades out.
bool PowerUp::IsTimed() const
{
    return m_totalTime > 0.0f && !m_automatic && GetCost() == 0;
}

// Covers the effect's textures too. The bar and pop-up textures are not handled here: Load fetches
// them, and the power holds them until it is destroyed.
void PowerUp::LoadTextures()
{
    if (m_effect)
    {
        m_effect->LoadTextures();
    }
    if (m_purchasableInfo)
    {
        m_purchasableInfo->LoadTextures();
    }
}

void PowerUp::ReleaseTextures()
{
    if (m_effect)
    {
        m_effect->ReleaseTextures();
    }
    if (m_purchasableInfo)
    {
        m_purchasableInfo->ReleaseTextures();
    }
}
} // namespace Pulpstrike
