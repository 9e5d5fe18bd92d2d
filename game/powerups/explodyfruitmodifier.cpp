// The exploding-fruit modifier's parameters and cut listener, and its rings: their growth, fade, the fruit
// they cut and the chains they make.
#include "game/powerups/explodyfruitmodifier.h"

#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/transitioncurve.h"
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include "game/hud/hud.h"
#include "game/modes/gamescore.h"
#include "game/powerups/powerhudcalls.h"
#include "game/powerups/powerupmanager.h"
#include "game/utils/inverselerp.h"

#include <algorithm>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// Rings stand behind everything else of their pass.
constexpr float kRingDepth = -4999.0f;
// The growth eases in along a quarter sine.
constexpr float kGrowEaseDegrees = 90.0f;
// A cut fruit is pushed off along the ring's radius with this speed.
constexpr float kCutSpeed = 10.0f;

// Case does not matter, so "Total" equals "total". A missing attribute or an unknown name gives
// kComboNone, under which rings still chain but never pay.
int ComboTypeFromName(const char* name)
{
    if (name == nullptr)
    {
        return ExplodyFruitModifier::kComboNone;
    }
    const Vellum::u32 hash = Vellum::HashStringNoCase(name);
    if (hash == Vellum::HashStringNoCase("cumulative"))
    {
        return ExplodyFruitModifier::kComboCumulative;
    }
    if (hash == Vellum::HashStringNoCase("total"))
    {
        return ExplodyFruitModifier::kComboTotal;
    }
    return ExplodyFruitModifier::kComboNone;
}
} // namespace

// The ring whose cut is in progress, null at other times. A ring constructed while it is set joins
// that ring's chain; otherwise it starts its own.
ExplodyFruitModifier::FruitSplosion* ExplodyFruitModifier::FruitSplosion::s_current = nullptr;

void ExplodyFruitModifier::LoadParams(const TiXmlElement* element)
{
    element->QueryFloatAttribute("radius", &m_radius);
    element->QueryFloatAttribute("growTime", &m_growTime);
    element->QueryFloatAttribute("waitTime", &m_waitTime);
    element->QueryFloatAttribute("fadeTime", &m_fadeTime);
    m_comboType = ComboTypeFromName(element->Attribute("comboType"));
    // Turns durations into end times measured from the ring's start. The order counts, because the
    // fade builds on the finished wait sum: grow 0.5, wait 1 and fade 0.5 become 0.5, 1.5 and 2.
    m_waitTime += m_growTime;
    m_fadeTime += m_waitTime;
}

GameModifier* ExplodyFruitModifier::Clone() const
{
    return CloneOf(*this);
}

void ExplodyFruitModifier::Listen(Vellum::Subscriptions& listeners)
{
    listeners.Add(Fruit::FruitSlicedEvent(), this, &ExplodyFruitModifier::OnFruitSliced);
}

void ExplodyFruitModifier::OnFruitSliced(Fruit* fruit, int points, Entity* slicer)
{
    (void)points;
    (void)slicer;
    const FruitInfo* info = fruit != nullptr ? GetFruitTypeInfo(fruit->GetFruitType()) : nullptr;
    // A fruit of unknown type or without a positive score makes no ring.
    if (info == nullptr || info->score <= 0 || gameWork.hud == nullptr)
    {
        return;
    }
    // The ring copies the modifier's values and keeps no pointer to it, so it can run on after the
    // modifier has gone.
    gameWork.hud->AddControl(new FruitSplosion(fruit, *this), false);
}

ExplodyFruitModifier::FruitSplosion::FruitSplosion(Fruit* fruit, const ExplodyFruitModifier& modifier)
    : m_fruit(fruit), m_radius(modifier.m_radius), m_growEnd(modifier.m_growTime),
      m_waitEnd(modifier.m_waitTime), m_fadeEnd(modifier.m_fadeTime), m_comboType(modifier.m_comboType)
{
    m_position = fruit->m_position;
    m_position.z = kRingDepth;
    m_layerMask = kLayerMask;
    LoadLocalizedTexture(m_texture, kTextureName);
    // The ring uses its fruit again in later frames, so it must hear when that fruit leaves play.
    fruit->OnRemoved().Add(this, &FruitSplosion::OnFruitKilled);

    if (s_current == nullptr)
    {
        m_chainCount = 1;
        return;
    }
    // Chains are flat: each later ring hangs from the first one, not from the ring that cut its
    // fruit. If A's cut makes B and B's cut makes C, both are in A's list and A's count is 3.
    FruitSplosion* root = s_current->m_root != nullptr ? s_current->m_root : s_current;
    m_root = root;
    root->m_newestChained = this;
    root->m_chained.push_back(this);
    ++root->m_chainCount;
    // The new ring is already counted, so the first payment is for kPayingChain + 1, the next for
    // kPayingChain + 2, and so on.
    if (root->m_chainCount > kPayingChain && m_comboType == kComboCumulative)
    {
        root->PayChain(m_position);
    }
    m_onRemoved = Vellum::Delegate1<void, HUDControl*>(Vellum::MakeCallee(root, &FruitSplosion::OnChainedRingRemoved));
}

ExplodyFruitModifier::FruitSplosion::~FruitSplosion()
{
    if (m_fruit != nullptr)
    {
        m_fruit->OnRemoved().Remove(this, &FruitSplosion::OnFruitKilled);
    }
    // The first ring must drop its pointer to this one, or its list and m_newestChained would
    // dangle.
    if (m_root != nullptr)
    {
        m_root->Forget(this);
    }
    // The HUD may delete the first ring before the rings that would call back into it.
    for (FruitSplosion* ring : m_chained)
    {
        ring->m_onRemoved = Vellum::Delegate1<void, HUDControl*>();
        // Without a root, the surviving ring's own destructor skips Forget and does not reach into
        // this deleted ring.
        ring->m_root = nullptr;
    }
    if (s_current == this)
    {
        s_current = nullptr;
    }
}

// Falls back to the most recently added ring that remains. With none left, m_newestChained becomes
// null, which lets the first ring finish by itself in Update.
void ExplodyFruitModifier::FruitSplosion::Forget(FruitSplosion* ring)
{
    m_chained.erase(std::remove(m_chained.begin(), m_chained.end(), ring), m_chained.end());
    if (m_newestChained == ring)
    {
        // Removed from the HUD or not, it will never call back now.
        m_newestChained = m_chained.empty() ? nullptr : m_chained.back();
    }
}

void ExplodyFruitModifier::FruitSplosion::OnFruitKilled(Fruit* fruit)
{
    if (fruit == m_fruit)
    {
        m_fruit->OnRemoved().Remove(this, &FruitSplosion::OnFruitKilled);
        // From now on CutFruit's comparison with m_fruit excludes nothing, and Slice is given a
        // null slicer.
        m_fruit = nullptr;
    }
}

// Runs on the chain's first ring, which holds the count. The position is passed in because
// cumulative chains pay at the new ring and total chains at the first one.
void ExplodyFruitModifier::FruitSplosion::PayChain(const Vector3& position) const
{
    GetPowerHudCalls().ShowComboPopup(position, m_chainCount, 0, false);
    AddScore(m_chainCount, 0, false);
}

void ExplodyFruitModifier::FruitSplosion::OnChainedRingRemoved(HUDControl* control)
{
    // Only the newest ring's removal closes the chain. With B and C chained to A, B leaving does
    // nothing; C leaving makes a total chain pay once, if it is long enough, and ends A.
    if (control != m_newestChained)
    {
        return;
    }
    if (m_chainCount > kPayingChain && m_comboType == kComboTotal)
    {
        PayChain(m_position);
    }
    m_finished = true;
}

void ExplodyFruitModifier::FruitSplosion::DrawLayer(const Vector3* tint, Vellum::u32 layerMask)
{
    (void)layerMask;
    HUDControl3d::Draw(tint);
}

void ExplodyFruitModifier::FruitSplosion::Update(float dt)
{
    if (gameWork.paused)
    {
        return;
    }
    // The game's time scale as the running powers set it (the waves take theirs from the same place).
    m_elapsed += dt * PowerUpManager::GetInstance().GetTimeScale();
    if (m_elapsed > m_waitEnd)
    {
        // The limits are given in reverse so that the result falls from 1 at the wait's end to 0
        // at the fade's end. With ends 1.5 and 2, an elapsed time of 1.75 gives 0.5 and an alpha
        // of 127.
        const float alpha = 255.0f * InverseLerp(m_elapsed, m_fadeEnd, m_waitEnd, true);
        m_colour.a = Vellum::u8(std::clamp(alpha, 0.0f, 255.0f));
        // A fully faded first ring stays alive while it has chained rings, since it keeps their
        // count and receives their removal call.
        if (m_elapsed >= m_fadeEnd && m_newestChained == nullptr)
        {
            m_finished = true;
        }
        return;
    }
    const float r =
        m_radius * TransitionCurve::SineEase(InverseLerp(m_elapsed, 0.0f, m_growEnd, true), kGrowEaseDegrees);
    // Cutting goes on through the wait at full radius, so fruit that flies into the standing ring
    // is cut too; it stops once the fade starts.
    CutFruit(r);
    const float size = r * 2.0f * kDrawnDiameter;
    m_scale = Vector3(size, size, size);
}

void ExplodyFruitModifier::FruitSplosion::CutFruit(float radius)
{
    ActorManager* actors = ActorManager::GetInstance();
    if (actors == nullptr)
    {
        return;
    }
    ActorManager::Iterator it;
    for (Entity* entity = actors->GetFirst(kEntityTypeFruit, it); entity != nullptr;
         entity = actors->GetNext(kEntityTypeFruit, it))
    {
        auto* fruit = static_cast<Fruit*>(entity);
        // The IsSliced test keeps a fruit that stays within reach from being cut again in every
        // frame.
        if (fruit == m_fruit || (fruit->m_flags & (Entity::FLAG_ASLEEP | Entity::FLAG_DEAD)) != 0 ||
            !fruit->HasLaunched() || fruit->IsSliced())
        {
            continue;
        }
        Vector3 offset = fruit->m_position - m_position;
        // Distance is measured in the plane only; the ring's far depth would otherwise put the
        // fruit out of reach.
        offset.z = 0.0f;
        // Compares squares to save a root. The edge is outside: with radius 50, an offset of (30,
        // 40) gives 2500 against 2500 and is not cut.
        if (offset.LengthSquared() >= radius * radius)
        {
            continue;
        }
        offset.Normalise();
        offset *= kCutSpeed;
        // Set just around the Slice call, so that only rings made by this cut join the chain.
        // Those rings do no cutting before their own Update, so cuts do not nest.
        s_current = this;
        fruit->Slice(m_fruit, 0, 0, &offset);
        s_current = nullptr;
    }
}
} // namespace Pulpstrike
