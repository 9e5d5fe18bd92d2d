// The one cache of the effects the game draws with: each effect is created once from the shader program of
// its name and shared by every mesh that names it.
#pragma once

#include "engine/basicgraphics/effect.h"
#include "engine/containers/list.h"
#include "engine/types/asciistring.h"

namespace Vellum
{
// Keyed by the case-insensitive hash of the requested name, with the names themselves compared on a hash
// match, so names that differ only in the case of A to Z share an effect and two names whose hashes collide
// do not. Holds one reference to every effect it created until Remove, Clear or the end of the run; nothing
// is evicted. Main (render) thread only.
class EffectCache
{
public:
    EffectCache();
    ~EffectCache();
    EffectCache(const EffectCache&) = delete;
    EffectCache& operator=(const EffectCache&) = delete;

    // The cached effect of that name, or (forceNew, or none cached) a newly created and cached one; null when
    // the program cannot be loaded (reported by the load, nothing cached). parameter goes to the load.
    SmartPtr<Effect> Get(const AsciiString& name, bool forceNew = false, u32 parameter = 0);
    // A new effect loaded from the shader program of that name, not cached; null when it cannot be loaded.
    SmartPtr<Effect> Create(const AsciiString& name, u32 parameter);
    // The oldest cached effect with that name hash, whatever its name; null when none.
    SmartPtr<Effect> FindByHash(u32 hash) const;
    // The oldest cached effect created for that name (A to Z in any case); null when none.
    SmartPtr<Effect> FindByName(const char* name) const;
    // The cache's reference to that very object, or null.
    SmartPtr<Effect> FindByPointer(const SmartPtr<Effect>& effect) const;
    // Appends effect; it is found by the name hash it carries.
    void Add(const SmartPtr<Effect>& effect);
    // Drops the cache's first reference to that object; null is ignored.
    void Remove(const SmartPtr<Effect>& effect);
    void Clear();
    s32 GetCount() const { return m_effects.GetCount(); }

private:
    List<SmartPtr<Effect>> m_effects; // in creation order
};

// The process's effect cache, made on first use and destroyed at exit.
EffectCache& GetEffectCache();
} // namespace Vellum
