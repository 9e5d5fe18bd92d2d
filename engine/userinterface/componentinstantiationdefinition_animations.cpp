// Definition nodes: the per-SKU animation table and its lookup for the current SKU along the fallback chain.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/skuhelpers.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// The guard checks the exact pair of name and SKU, so one name can carry a variant per SKU. Adding
// a known name for a second SKU extends its table, while repeating the same pair panics and leaves
// the stored animation untouched.
void ComponentInstantiationDefinition::AddAnimation(const AsciiString& name, const AsciiString& sku)
{
    if (HasAnimation(name, sku))
    {
        DEBUG_PANIC("Animation %s_%s already exists.", name.c_str(), sku.c_str());
        return;
    }
    // Both subscripts insert what is missing, so only the guard above keeps an existing animation
    // from being overwritten by the assignment.
    ComponentInstantiationAnimation& animation = m_Animations[name][sku];
    animation = ComponentInstantiationAnimation(m_template);
    // The name and SKU are kept inside the animation as well as in the map keys. They are set
    // after the assignment, which replaces the whole object.
    animation.SetName(name);
    animation.SetSku(sku);
}

void ComponentInstantiationDefinition::DeleteAnimation(const AsciiString& name)
{
    if (!m_Animations.Erase(name))
    {
        DEBUG_PANIC("Canot delete animation \"%s\". It does not exist.", name.c_str());
    }
}

void ComponentInstantiationDefinition::DeleteAnimationAtSku(const AsciiString& name, const AsciiString& sku)
{
    const auto found = m_Animations.Find(name);
    if (found == m_Animations.end())
    {
        DEBUG_PANIC("Cannot delete animation \"%s\". It does not exist.", name.c_str());
        return;
    }
    if (!found->second.Erase(sku))
    {
        DEBUG_PANIC("Cannot delete animation \"%s\" at sku \"%s\". It does not exist for this sku.", name.c_str(),
                    sku.c_str());
        return;
    }
    // An emptied table goes too: HasAnimation(name) looks only for the name, so a leftover would
    // still count as an animation and block RenameAnimation to that name.
    if (found->second.IsEmpty())
    {
        m_Animations.Erase(found);
    }
}

void ComponentInstantiationDefinition::RenameAnimation(const AsciiString& oldName, const AsciiString& newName)
{
    const auto found = m_Animations.Find(oldName);
    if (found == m_Animations.end())
    {
        DEBUG_PANIC("Cannot rename animation \"%s\". The animation does not exist.", oldName.c_str());
        return;
    }
    // One variant under the new name is enough to refuse, so two SKU tables are never merged.
    // Renaming to the same name is refused the same way.
    if (HasAnimation(newName))
    {
        DEBUG_PANIC("Cannot rename animation \"%s\". The desired animation name \"%s\" already exists.",
                    oldName.c_str(), newName.c_str());
        return;
    }
    // Copied before the erase, which destroys the table found refers to. The copy's animations
    // take the new name so that it keeps matching the map key.
    SkuAnimations renamed = found->second;
    for (auto& [sku, animation] : renamed)
    {
        animation.SetName(newName);
    }
    m_Animations.Erase(found);
    m_Animations[newName] = std::move(renamed);
}

bool ComponentInstantiationDefinition::HasAnimation(const AsciiString& name) const
{
    return m_Animations.Find(name) != m_Animations.end();
}

bool ComponentInstantiationDefinition::HasAnimation(const AsciiString& name, const AsciiString& sku) const
{
    const auto found = m_Animations.Find(name);
    return found != m_Animations.end() && found->second.Find(sku) != found->second.end();
}

bool ComponentInstantiationDefinition::FindAnimationSkuTable(const AsciiString& name, SkuAnimations*& out)
{
    const auto found = m_Animations.Find(name);
    out = found != m_Animations.end() ? &found->second : nullptr;
    return out != nullptr;
}

// out is written on every path, null on a miss. It points into this node's table, so it must not
// be kept past a delete or rename of the animation.
bool ComponentInstantiationDefinition::FindAnimation(const AsciiString& name, const AsciiString& sku,
                                                     ComponentInstantiationAnimation*& out)
{
    out = nullptr;
    SkuAnimations* table = nullptr;
    if (FindAnimationSkuTable(name, table))
    {
        const auto found = table->Find(sku);
        out = found != table->end() ? &found->second : nullptr;
    }
    return out != nullptr;
}

// Tries the current SKU first, then one fallback per step. If the current SKU "a" falls back to
// "b" and only "b" has a variant, the first lookup misses, step 0 moves to "b" and finds it, and
// the loop ends.
bool ComponentInstantiationDefinition::TryGetAnimation(const AsciiString& name, ComponentInstantiationAnimation*& out)
{
    out = nullptr;
    SkuAnimations* table = nullptr;
    if (!FindAnimationSkuTable(name, table))
    {
        DEBUG_LOG("Sorry, cannot find animation \"%s\".", name.c_str());
        return false;
    }
    if (table->IsEmpty())
    {
        DEBUG_LOG("The animation sku map is empty.  This means some of Skus have no animations, which isn't a big "
                  "deal. %s",
                  name.c_str());
        return false;
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    const AsciiString& start = GetCurrentSkuName();
    AsciiString current = start;
    auto found = table->Find(current);
    // Bounds the walk: the self-reference check below catches a SKU that names itself, but a
    // longer loop such as "a" to "b" to "a" is ended only by this count.
    const u32 steps = ui->GetSkuCount();
    for (u32 step = 0; found == table->end() && step < steps; ++step)
    {
        const AsciiString fallback = ui->GetSkuFallback(current);
        if (fallback.Equals(current))
        {
            DEBUG_PANIC("Sku reference problem. A sku has itself as a fallback.");
            break;
        }
        // Reaching the default SKU as a fallback ends the walk before it is looked up, so found
        // stays at the end and the result is null.
        if (fallback.Equals(GetDefaultSkuName()))
        {
            DEBUG_LOG("In component \"%s\", Could not find animation \"%s\" for sku \"%s\" or any of its' parents. The "
                      "animation will not be available.",
                      m_id.c_str(), name.c_str(), start.c_str());
            break;
        }
        current = fallback;
        found = table->Find(current);
    }
    if (found != table->end())
    {
        out = &found->second;
    }
    return out != nullptr;
}

ComponentInstantiationAnimation* ComponentInstantiationDefinition::GetAnimation(const AsciiString& name)
{
    ComponentInstantiationAnimation* animation = nullptr;
    if (!TryGetAnimation(name, animation))
    {
        DEBUG_PANIC("Could not find animation \"%s\" for the current sku, or any of its' parents.", name.c_str());
        // An empty animation rather than null: callers play nothing instead of crashing.
        static ComponentInstantiationAnimation s_empty;
        // The pointer handed out is not const, so an earlier caller may have changed the shared
        // object. Resetting it also blanks what earlier misses returned.
        s_empty = ComponentInstantiationAnimation();
        return &s_empty;
    }
    return animation;
}
} // namespace Vellum
