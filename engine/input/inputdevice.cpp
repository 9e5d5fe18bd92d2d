// Event posting and action-mapper dispatch shared by every input device.
#include "engine/input/inputdevice.h"

#include "engine/debug/debugreport.h"
#include "engine/input/userinterfaceinputhandler.h"

#include <algorithm>
#include <vector>

namespace Vellum
{
// Turns what a device reports into calls on the action mappers bound to it. The post methods each
// build an event on the stack and hand it to DispatchEvent, which offers it to the user-interface
// handler and then looks up the mappers by key code and state bit. Two tables must stay in step:
// m_mappers owns the mappers by action hash, while m_actionGroups holds plain pointers to the same
// objects. A mapper therefore has to leave the groups before its reference is released.
InputDevice::~InputDevice()
{
    RemoveActionMappers(0);
}

void InputDevice::Shutdown()
{
    RemoveActionMappers(0);
}

void InputDevice::AddActionMapper(KCKey key, u32 states, InputActionMapper* mapper)
{
    DEBUG_ASSERT(mapper);
    if (mapper == nullptr)
    {
        return;
    }
    // Tested before either table is touched, because operator[] below would otherwise leave an
    // empty entry behind.
    if (key == KC_NONE)
    {
        DEBUG_LOG("InputDevice::AddActionMapper> key 0 cannot be bound (action %u)", mapper->GetActionHash());
        return;
    }
    // The map holds the reference; the new mapper may die with the caller's handle when it is not kept.
    SmartPtr<InputActionMapper>& held = m_mappers[mapper->GetActionHash()];
    if (held)
    {
        held->MergeFiles(*mapper);
    }
    else
    {
        held = mapper;
    }
    // The entry is created even when states is 0, so FindActionGroups can return groups whose
    // lists are all empty.
    ActionGroups& groups = m_actionGroups[key];
    for (u32 i = 0; i < InputEvent::kStateBitCount; ++i)
    {
        // List index equals bit index: states 0x5 (PRESSED and RELEASED) puts the mapper in lists
        // 0 and 2.
        if ((states & (1u << i)) == 0)
        {
            continue;
        }
        std::list<InputActionMapper*>& list = groups.lists[i];
        if (std::find(list.begin(), list.end(), held.Get()) == list.end())
        {
            list.push_back(held.Get());
        }
    }
}

void InputDevice::RemoveActionMappers(u32 fileHash)
{
    for (auto it = m_mappers.begin(); it != m_mappers.end();)
    {
        InputActionMapper* mapper = it->second.Get();
        // The order of the tests matters: RemoveFile changes the mapper, so it runs just for a
        // non-zero hash and a non-null mapper. A mapper that other files still define stays
        // registered with all its keys.
        const bool drop = fileHash == 0 || mapper == nullptr || mapper->RemoveFile(fileHash);
        if (!drop)
        {
            ++it;
            continue;
        }
        // The mapper does not know its keys, so every list of every key is searched. The pointers
        // must go before the erase below, or the lists would keep dangling ones.
        for (auto& [key, groups] : m_actionGroups)
        {
            (void)key;
            for (std::list<InputActionMapper*>& list : groups.lists)
            {
                list.remove(mapper);
            }
        }
        // Erasing releases the device's reference, possibly the last one.
        it = m_mappers.erase(it);
    }
}

void InputDevice::SetActionDelegate(u32 actionHash, const InputActionDelegate& delegate)
{
    auto it = m_mappers.find(actionHash);
    if (it != m_mappers.end() && it->second)
    {
        it->second->SetDelegate(delegate);
    }
}

InputActionMapper* InputDevice::FindActionMapper(u32 actionHash) const
{
    auto it = m_mappers.find(actionHash);
    return it != m_mappers.end() ? it->second.Get() : nullptr;
}

const InputDevice::ActionGroups* InputDevice::FindActionGroups(KCKey key) const
{
    auto it = m_actionGroups.find(key);
    return it != m_actionGroups.end() ? &it->second : nullptr;
}

// Reads the hash from the mapper itself, so the caller must pass a live, non-null one;
// DispatchEvent guarantees this with its own references.
bool InputDevice::IsRegistered(const InputActionMapper* mapper) const
{
    auto it = m_mappers.find(mapper->GetActionHash());
    // Comparing addresses rules out a different mapper that was registered for the same action in
    // the meantime.
    return it != m_mappers.end() && it->second.Get() == mapper;
}

void InputDevice::DispatchEvent(InputEvent* e)
{
    DEBUG_ASSERT(e);
    if (e == nullptr)
    {
        return;
    }
    if (m_userInterfaceHandler != nullptr && m_userInterfaceHandler->HandleInput(e))
    {
        return;
    }
    // Looked up after the handler has run, so bindings it changed already apply to this event.
    auto groups = m_actionGroups.find(e->GetKeyCode());
    if (groups == m_actionGroups.end())
    {
        return;
    }
    // Callbacks may change the tables: take the mappers to call first, each with a reference, and skip those
    // that an earlier callback of this event unregistered.
    std::vector<SmartPtr<InputActionMapper>> toInvoke;
    // Masking off the kind bits keeps i below 16, the size of the lists array: 0x10001 (BUTTON,
    // PRESSED) leaves 0x1 and reads list 0.
    u32 bits = e->eventType & InputEvent::kStateMask;
    for (u32 i = 0; bits != 0; ++i, bits >>= 1)
    {
        if ((bits & 1u) != 0)
        {
            const std::list<InputActionMapper*>& list = groups->second.lists[i];
            toInvoke.insert(toInvoke.end(), list.begin(), list.end());
        }
    }
    for (const SmartPtr<InputActionMapper>& mapper : toInvoke)
    {
        if (IsRegistered(mapper.Get()))
        {
            mapper->Invoke(e);
        }
    }
}

void InputDevice::PostButtonEvent(KCKey key, u32 state, float value, u32 timeStamp, u32 touchIndex)
{
    InputEvent e;
    e.eventType = state | InputEvent::BUTTON;
    e.button.touchIndex = touchIndex;
    e.button.key = key;
    e.button.value = value;
    e.timeStamp = timeStamp;
    DispatchEvent(&e);
}

void InputDevice::PostAxisEvent(u32 axis, u32 state, float value, float second, u32 timeStamp, u16 source)
{
    DEBUG_ASSERT(axis > 0 && axis <= 0xFFFF);
    InputEvent e;
    e.eventType = state | InputEvent::AXIS;
    e.axis.source = source;
    e.axis.axis = u16(axis);
    e.axis.value = value;
    e.axis.second = second;
    e.timeStamp = timeStamp;
    DispatchEvent(&e);
}

void InputDevice::PostPointerEvent(InputPointerHandle pointer, u32 state, u32 timeStamp)
{
    DEBUG_ASSERT(pointer.IsValid());
    InputEvent e;
    // All pointer events share the key code KC_POINTER, so mappers bound to that key receive them
    // whichever pointer moved.
    e.eventType = state | InputEvent::POINTER;
    e.pointer = pointer;
    e.timeStamp = timeStamp;
    DispatchEvent(&e);
}
} // namespace Vellum
