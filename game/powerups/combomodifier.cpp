// The combo modifier's collection of held fruit and the combo it makes of them.
#include "game/powerups/combomodifier.h"

#include "game/entities/fruit.h"
#include "game/entities/slashentity.h"
#include "game/powerups/powerhudcalls.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// Fewer collected fruit than this score no combo and stay held.
constexpr size_t kComboFruit = 3;
} // namespace

// The check matters because Stop also clears the shared slash flags: deleting an idle clone must
// not wipe the flag of a modifier that is still running.
ComboModifier::~ComboModifier()
{
    if (IsListening())
    {
        ComboModifier::Stop();
    }
}

GameModifier* ComboModifier::Clone() const
{
    ComboModifier* clone = CloneOf(*this);
    // The defaulted copy constructor copies the fruit pointers too; kept, they would let the clone
    // score or release fruit it never collected.
    clone->m_collected.clear();
    return clone;
}

void ComboModifier::Listen(Vellum::Subscriptions& listeners)
{
    listeners.Add(SlashComboEvent(), this, &ComboModifier::OnStrokeEnded);
    listeners.Add(Fruit::FruitSlicedEvent(), this, &ComboModifier::OnFruitSliced);
    listeners.Add(Fruit::FruitRemovedEvent(), this, &ComboModifier::OnFruitRemoved);
}

void ComboModifier::Stop()
{
    ListeningModifier::Stop();
    for (Fruit* fruit : m_collected)
    {
        Release(fruit);
    }
    m_collected.clear();
    SlashEntity::s_slashModFlags = 0;
}

bool ComboModifier::Tick(float dt)
{
    (void)dt;
    // Or-ing leaves the other bits of the shared mask as they are.
    SlashEntity::s_slashModFlags |= kSlashFlag;
    return false;
}

void ComboModifier::Release(Fruit* fruit)
{
    fruit->m_frozen = false;
}

void ComboModifier::OnFruitSliced(Fruit* fruit, int points, Entity* slicer)
{
    (void)points;
    (void)slicer;
    // A fruit that is already held is skipped, since a second entry would count it twice towards
    // the combo.
    if (fruit == nullptr || std::find(m_collected.begin(), m_collected.end(), fruit) != m_collected.end())
    {
        return;
    }
    fruit->m_frozen = true;
    m_collected.push_back(fruit);
}

void ComboModifier::OnFruitRemoved(Fruit* fruit)
{
    // The fruit goes back to the actor manager's pool: never touch it again.
    m_collected.erase(std::remove(m_collected.begin(), m_collected.end(), fruit), m_collected.end());
}

void ComboModifier::OnStrokeEnded(SlashEntity* slash)
{
    // Whatever the slash counted itself is dropped first, so a stroke that closes with fewer than
    // three held fruit carries no combo.
    slash->SetComboCount(0);
    if (m_collected.size() < kComboFruit)
    {
        return;
    }
    int count = 0;
    Vector3 sum(0.0f, 0.0f, 0.0f);
    for (Fruit* fruit : m_collected)
    {
        // The limit applies to counting, not to releasing: with 12 held fruit the first 10 cut
        // make the combo and its centre, and all 12 are let go.
        if (count < kMaxComboFruit)
        {
            slash->SetComboType(count, fruit->GetFruitType());
            sum += fruit->m_position;
            ++count;
        }
        Release(fruit);
    }
    m_collected.clear();
    slash->SetComboCount(count);
    // The count is at least 3 here, so the division is valid. The pop-up stands at the mean
    // position: fruit at x 0, 30 and 60 put it at x 30.
    GetPowerHudCalls().ShowComboPopup(sum / float(count), count, slash->GetComboPlayer(), false);
}
} // namespace Pulpstrike
