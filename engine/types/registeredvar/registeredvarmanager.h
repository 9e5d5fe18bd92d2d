// The process-wide registry of registered variables: maps each variable's exact name to its shared node,
// so that code with no link to a variable's owner can find it by name.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/referencecounter.h"
#include "engine/types/registeredvar/registeredvarnode.h"

#include <map>

namespace Vellum
{
// Names match exactly, case included; any text (the empty one too) is a valid name. Main thread only: the
// registry has no lock. The handles register and remove their own variables; other code only looks up.
class RegisteredVarManager
{
public:
    // The one registry, created empty on first use and destroyed at process exit, which releases the
    // registry's references on the nodes still entered.
    static RegisteredVarManager& GetInstance();

    // Enters node under key; the registry keeps one reference. A null node is reported and nothing is
    // entered. A key already present is reported and node replaces the entry (the old node loses the
    // registry's reference but stays with its handle).
    void Register(const AsciiString& key, SmartPtr<RegisteredVarNode> node);

    // Removes the entry of key when it holds node. An absent key is reported. An entry holding another
    // node (a second variable registered under the same name has replaced this one) is reported and left
    // in place, so the other variable stays registered.
    void Remove(const AsciiString& key, SmartPtr<RegisteredVarNode> node);

    bool HasValue(const AsciiString& key) const;

    // When key is registered, points out at its node and returns true; otherwise returns false and leaves
    // out unchanged.
    bool Find(const AsciiString& key, WeakPtr<RegisteredVarNode>& out) const;

    RegisteredVarManager(const RegisteredVarManager&) = delete;
    RegisteredVarManager& operator=(const RegisteredVarManager&) = delete;

private:
    RegisteredVarManager() = default;
    ~RegisteredVarManager() = default;

    std::map<AsciiString, SmartPtr<RegisteredVarNode>> m_nodeMap;
};
} // namespace Vellum
