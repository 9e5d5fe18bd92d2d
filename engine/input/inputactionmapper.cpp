// The named actions that action-map files bind to keys, and the callbacks the game gives them.
#include "engine/input/inputactionmapper.h"

namespace Vellum
{
InputActionMapper::InputActionMapper(const InputActionDelegate& delegate, u32 actionHash, u32 fileHash)
    : m_actionHash(actionHash), m_fileHashes{fileHash}, m_delegate(delegate)
{
}

void InputActionMapper::MergeFiles(const InputActionMapper& other)
{
    if (&other == this)
    {
        return;
    }
    m_fileHashes.insert(m_fileHashes.end(), other.m_fileHashes.begin(), other.m_fileHashes.end());
}

bool InputActionMapper::RemoveFile(u32 fileHash)
{
    m_fileHashes.remove(fileHash);
    return m_fileHashes.empty();
}

bool InputActionMapper::Invoke(InputEvent* e) const
{
    if (m_delegate.IsEmpty())
    {
        return false;
    }
    // A copy: the callback may rebind this action, which replaces m_delegate while it runs.
    const InputActionDelegate delegate = m_delegate;
    return delegate(e);
}
} // namespace Vellum
