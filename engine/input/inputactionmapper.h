// One named action of the action maps: the game's callback for it and the action-map files that defined it.
// Devices share one mapper per action and invoke it for the keys and states the files bound it to.
#pragma once

#include "engine/input/inputevent.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"
#include "engine/types/referencecounter.h"

#include <list>

namespace Vellum
{
// The game's action callback. Its result is ignored by the dispatch: every bound mapper is called.
using InputActionDelegate = Delegate1<bool, InputEvent*>;

// Held through SmartPtr by every device that registered it. Main thread only.
class InputActionMapper : public ReferenceCountedInterface
{
public:
    // actionHash and fileHash are HashStringNoCase of the action name and of the action-map file name.
    InputActionMapper(const InputActionDelegate& delegate, u32 actionHash, u32 fileHash);

    u32 GetActionHash() const { return m_actionHash; }
    // Appends the other mapper's file hashes, in order (duplicates kept).
    void MergeFiles(const InputActionMapper& other);
    // Erases every occurrence of fileHash; true when no file is left (also when none was there before).
    bool RemoveFile(u32 fileHash);
    const std::list<u32>& GetFileHashes() const { return m_fileHashes; }

    void SetDelegate(const InputActionDelegate& delegate) { m_delegate = delegate; }
    const InputActionDelegate& GetDelegate() const { return m_delegate; }
    // Calls the bound callback with the event; false when nothing is bound.
    bool Invoke(InputEvent* e) const;

private:
    u32 m_actionHash;
    std::list<u32> m_fileHashes;
    InputActionDelegate m_delegate;
};
} // namespace Vellum
