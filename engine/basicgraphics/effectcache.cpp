// The effect cache: lookups by name hash and name, creation from shader programs, the process's instance.
#include "engine/basicgraphics/effectcache.h"

#include "engine/file/stringfunctions_common.h"

namespace Vellum
{
namespace
{
// Shares effects by name through one list that is searched from its oldest entry. Get looks a name
// up, and on a miss has Create load the effect and Add append it, so a failed load leaves the list
// untouched. Lookups by name test the stored hash first and compare texts only when it matches.
// The list is not locked, and every lookup is a linear walk.
char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Equal texts with A to Z folded, the way the name hash folds them.
bool EqualsNoCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
    {
        if (FoldCase(a[i]) != FoldCase(b[i]))
        {
            return false;
        }
    }
    // Both texts have to end together, so "rock" does not equal "rocks".
    return i == a.size() && b[i] == '\0';
}
} // namespace

EffectCache::EffectCache() = default;

EffectCache::~EffectCache()
{
    Clear();
}

SmartPtr<Effect> EffectCache::Get(const AsciiString& name, bool forceNew, u32 parameter)
{
    const u32 hash = HashStringNoCase(name.c_str());
    SmartPtr<Effect> result;
    if (!forceNew)
    {
        // With forceNew the search is skipped and a second effect of the same name may be
        // appended; later lookups by name still meet the older one first.
        result = FindByName(name.c_str());
    }
    if (!result)
    {
        result = Create(name, parameter);
        if (result)
        {
            result->SetNameHash(hash);
            Add(result);
        }
    }
    return result;
}

SmartPtr<Effect> EffectCache::Create(const AsciiString& name, u32 parameter)
{
    SmartPtr<Effect> effect = MakeSmartPtr(new Effect());
    effect->SetNameHash(HashStringNoCase(name.c_str()));
    if (!effect->Load(name.c_str(), parameter))
    {
        return SmartPtr<Effect>();
    }
    return effect;
}

SmartPtr<Effect> EffectCache::FindByHash(u32 hash) const
{
    for (List<SmartPtr<Effect>>::Iterator it = m_effects.Begin(); it.IsValid(); ++it)
    {
        if (it.Current()->GetNameHash() == hash)
        {
            return it.Current();
        }
    }
    return SmartPtr<Effect>();
}

SmartPtr<Effect> EffectCache::FindByName(const char* name) const
{
    if (name == nullptr)
    {
        return SmartPtr<Effect>();
    }
    const u32 hash = HashStringNoCase(name);
    for (List<SmartPtr<Effect>>::Iterator it = m_effects.Begin(); it.IsValid(); ++it)
    {
        const SmartPtr<Effect>& effect = it.Current();
        if (effect->GetNameHash() == hash && EqualsNoCase(effect->GetName(), name))
        {
            return effect;
        }
    }
    return SmartPtr<Effect>();
}

SmartPtr<Effect> EffectCache::FindByPointer(const SmartPtr<Effect>& effect) const
{
    for (List<SmartPtr<Effect>>::Iterator it = m_effects.Begin(); it.IsValid(); ++it)
    {
        // Compares identity: another effect of the same name is not a match.
        if (it.Current().Get() == effect.Get())
        {
            return it.Current();
        }
    }
    return SmartPtr<Effect>();
}

void EffectCache::Add(const SmartPtr<Effect>& effect)
{
    DEBUG_ASSERT_MSG(effect, "EffectCache::Add> a null effect is not cached");
    if (!effect)
    {
        return;
    }
    m_effects.Create(effect);
}

void EffectCache::Remove(const SmartPtr<Effect>& effect)
{
    if (!effect)
    {
        return;
    }
    for (List<SmartPtr<Effect>>::Iterator it = m_effects.Begin(); it.IsValid(); ++it)
    {
        if (it.Current().Get() == effect.Get())
        {
            m_effects.Remove(it.GetNode());
            // Returning at once means the iterator is not advanced from the node just removed; a
            // second entry for the same object stays.
            return;
        }
    }
}

void EffectCache::Clear()
{
    m_effects.Clear();
}

EffectCache& GetEffectCache()
{
    // A function-local static is built on the first call, so no start-up order between source
    // files matters.
    static EffectCache s_cache;
    return s_cache;
}
} // namespace Vellum
