// The base of every input device: the interface the input manager drives each frame, the posting of events,
// and the device's action tables (which action mapper runs for which key code in which state).
#pragma once

#include "engine/input/inputactionmapper.h"
#include "engine/input/inputevent.h"
#include "engine/input/keycodes.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <array>
#include <list>
#include <map>

namespace Vellum
{
class UserInterfaceInputHandler;

// Created, polled and destroyed by the input manager on the main thread.
//
// Every event a device posts takes one road: the user-interface input pass the input manager handed the
// device (SetUserInterfaceInputHandler) sees it first and may consume it; otherwise the mappers registered
// for its key code are invoked, list by list for each of its state bits, in registration order. Callbacks may
// bind, load or remove action maps while they run: the walk invokes the mappers registered when the event
// arrived that are still registered, and sees additions from the next event on.
class InputDevice
{
public:
    static constexpr int kDeviceTypeKeyboard = 7;
    static constexpr int kDeviceTypeMouse = 8;

    // The mappers to invoke for one key: list i serves events whose state has bit i set. Not owning.
    struct ActionGroups
    {
        std::array<std::list<InputActionMapper*>, InputEvent::kStateBitCount> lists;
    };

    InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;
    // Drops every mapper.
    virtual ~InputDevice();

    // Connects to the hardware; a device that cannot connect stays silent.
    virtual void Init() = 0;
    // Polls the hardware and posts the frame's events; dt in seconds.
    virtual void Update(float dt) = 0;
    // Drops every mapper; subclasses then let go of their hardware.
    virtual void Shutdown();
    virtual void OnDisplayChanged() {}
    // kDeviceTypeKeyboard or kDeviceTypeMouse.
    virtual int GetDeviceType() const = 0;
    virtual void OnWindowChanged() {}
    virtual void OnAxisEntentsChanged() {}
    virtual void NotifyFlagA(bool) {}
    virtual void NotifyFlagB(bool) {}
    // Key state between the last two polls; devices without keys answer false.
    virtual bool IsKeyPressed(KCKey) const { return false; }
    virtual bool IsKeyReleased(KCKey) const { return false; }
    virtual bool IsKeyDown(KCKey) const { return false; }
    // Registers mapper for key under every state bit set in states (reports a null mapper). The device keeps
    // one mapper per action: a mapper for an action it already holds gives its file hashes to the held one,
    // which is the one registered. A binding (key, state, action) is registered once however often it is
    // added; key 0 is refused with a logged error.
    virtual void AddActionMapper(KCKey key, u32 states, InputActionMapper* mapper);

    // Drops the mappers of one action-map file (those left with no file), or every mapper for 0. Entries of
    // the action-group table stay, possibly empty.
    void RemoveActionMappers(u32 fileHash);
    // Binds the callback of the action with this hash; an action the device does not hold is ignored.
    void SetActionDelegate(u32 actionHash, const InputActionDelegate& delegate);
    // Offers the event to the user-interface input pass and then to the mappers; see the class comment.
    void DispatchEvent(InputEvent* e);
    // Where every event goes first (not owned; null sends events straight to the mappers). The input manager
    // sets it when it takes the device and whenever its own pass changes, and clears it when it lets the
    // device go.
    void SetUserInterfaceInputHandler(UserInterfaceInputHandler* handler)
    {
        m_userInterfaceHandler = handler;
    }
    UserInterfaceInputHandler* GetUserInterfaceInputHandler() const { return m_userInterfaceHandler; }

    // Event posting. The time stamp is the device's own; value units depend on the key (1.0 for buttons).
    void PostButtonEvent(KCKey key, u32 state, float value, u32 timeStamp, u32 touchIndex);
    // Reports an axis id outside 1 to 0xFFFF and posts the event all the same (truncated to 16 bits).
    void PostAxisEvent(u32 axis, u32 state, float value, float second, u32 timeStamp, u16 source);
    // Reports an invalid handle and posts the event all the same.
    void PostPointerEvent(InputPointerHandle pointer, u32 state, u32 timeStamp);

    // The held mapper of an action, or null.
    InputActionMapper* FindActionMapper(u32 actionHash) const;
    const std::map<u32, SmartPtr<InputActionMapper>>& GetActionMappers() const { return m_mappers; }
    // The action groups of a key, or null when the key never had a mapper.
    const ActionGroups* FindActionGroups(KCKey key) const;
    size_t GetActionGroupCount() const { return m_actionGroups.size(); }

private:
    bool IsRegistered(const InputActionMapper* mapper) const;

    std::map<u32, SmartPtr<InputActionMapper>> m_mappers; // by action hash; owns one reference each
    std::map<KCKey, ActionGroups> m_actionGroups;
    UserInterfaceInputHandler* m_userInterfaceHandler = nullptr; // not owned
};
} // namespace Vellum
