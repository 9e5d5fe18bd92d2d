// The registry of registered variables: registration, removal and look-up by exact name.
#include "engine/types/registeredvar/registeredvarmanager.h"

#include "engine/debug/debugreport.h"

#include <utility>

namespace Vellum
{
namespace
{
// The node handed to Register, under the name its misuse report has always shown.
struct RegisterArgument
{
    const SmartPtr<RegisteredVarNode>& ptr;
    bool Exists() const { return ptr.Get() != nullptr; }
};
} // namespace

RegisteredVarManager& RegisteredVarManager::GetInstance()
{
    static RegisteredVarManager s_instance;
    return s_instance;
}

void RegisteredVarManager::Register(const AsciiString& key, SmartPtr<RegisteredVarNode> nodePtr)
{
    const RegisterArgument node{nodePtr};
    DEBUG_ASSERT_MSG(node.Exists(), "Attempting to register a variable with an invalid Ptr");
    if (!node.Exists())
    {
        // A reader must never find a null node under a name, so nothing is entered.
        return;
    }
    DEBUG_ASSERT_MSG(m_nodeMap.find(key) == m_nodeMap.end(),
                     "Attempting to register a variable (%s) with a key that already exists.", key.c_str());
    m_nodeMap[key] = std::move(nodePtr);
}

void RegisteredVarManager::Remove(const AsciiString& key, SmartPtr<RegisteredVarNode> node)
{
    auto it = m_nodeMap.find(key);
    DEBUG_ASSERT_MSG(it != m_nodeMap.end(),
                     "Attempting to remove a registered variable (%s) that doesn't exist", key.c_str());
    if (it == m_nodeMap.end())
    {
        return;
    }
    DEBUG_ASSERT_MSG(it->second == node,
                     "Attempting to remove a variable (%s) that doesn't match the registered Ptr",
                     key.c_str());
    if (it->second != node)
    {
        // The entry belongs to a newer variable of the same name; removing it would unregister a variable
        // whose handle is still alive.
        return;
    }
    m_nodeMap.erase(it);
}

bool RegisteredVarManager::HasValue(const AsciiString& key) const
{
    return m_nodeMap.find(key) != m_nodeMap.end();
}

bool RegisteredVarManager::Find(const AsciiString& key, WeakPtr<RegisteredVarNode>& out) const
{
    auto it = m_nodeMap.find(key);
    if (it == m_nodeMap.end())
    {
        return false;
    }
    out = it->second;
    return true;
}
} // namespace Vellum
