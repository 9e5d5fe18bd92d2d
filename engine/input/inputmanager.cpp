// The input manager: device lifetime, the per-frame update, bindings and key queries.
#include "engine/input/inputmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/input/inputdevicepointer.h"
#include "engine/input/inputplatform.h"
#include "engine/input/userinterfaceinputhandler.h"

#include <algorithm>

namespace Vellum
{
namespace
{
// Owns the input devices and passes each request on to them: updates, bindings, key queries and
// notifications. Update brackets the polling of all devices with the user-interface handler's
// begin and end calls, and the devices dispatch their own events from inside it. Each device keeps
// its own mapper tables and its own copy of the handler pointer, so changes made here must reach
// every device. The m_updating and m_parsing flags turn away nested updates, and m_updating also
// blocks Destroy. Names of keys and states are compared by case-insensitive hash through tables
// built on demand.
struct NameHash
{
    u32 hash;
    u32 value;
};

struct StateName
{
    const char* name;
    u32 bits;
};
const StateName s_stateNames[] = {
    {"pressed", InputEvent::PRESSED}, {"released", InputEvent::RELEASED}, {"down", InputEvent::DOWN},
    {"up", InputEvent::UP},           {"move", InputEvent::MOVED},
};
constexpr u32 kStateNameCount = sizeof(s_stateNames) / sizeof(s_stateNames[0]);

// Built on the first look-up, not at start-up.
const NameHash* KeyNameHashes()
{
    static const struct Table
    {
        NameHash entries[kKeyNameCount];
        Table()
        {
            for (u32 i = 0; i < kKeyNameCount; ++i)
            {
                const KeyNameEntry& entry = GetKeyNameEntry(i);
                // Must be the same hash function that callers use for names, as IsKeyDown(const
                // char*) does, or no look-up would match.
                entries[i] = NameHash{HashStringNoCase(entry.name), entry.key};
            }
        }
    } s_table;
    return s_table.entries;
}

const NameHash* StateNameHashes()
{
    static const struct Table
    {
        NameHash entries[kStateNameCount];
        Table()
        {
            for (u32 i = 0; i < kStateNameCount; ++i)
            {
                entries[i] = NameHash{HashStringNoCase(s_stateNames[i].name), s_stateNames[i].bits};
            }
        }
    } s_table;
    return s_table.entries;
}

// The assertion prompt's answer from the devices: Backspace continues (1), Page Up continues and silences the
// site (2); Backspace wins when both are down.
int ReadAssertionPromptKeys()
{
    InputManager& input = InputManager::GetInstance();
    // Polls with a nominal frame time, since no frame runs while the prompt waits. When the prompt
    // was raised from inside Update this call returns at once, and the keys are read as the
    // devices last saw them.
    input.Update(0.016f);
    if (input.IsKeyDown("Backspace"))
    {
        return 1;
    }
    if (input.IsKeyDown("PgUp"))
    {
        return 2;
    }
    return 0;
}
} // namespace

InputManager& InputManager::GetInstance()
{
    static InputManager s_instance;
    return s_instance;
}

InputManager::~InputManager()
{
    // Cleared so that Destroy cannot refuse and leave the devices undeleted at exit.
    m_updating = false;
    Destroy();
}

s32 InputManager::CreateDevices(u32 flags)
{
    if ((flags & kCreateKeyboard) != 0)
    {
        // The service starts before the keyboard is created. A negative result ends the call here,
        // so a mouse asked for in the same flags is not created either.
        const s32 result = InputPlatform::Create();
        if (result < 0)
        {
            return result;
        }
        InputDevice* keyboard = InputPlatform::CreateKeyboard();
        keyboard->Init();
        AddDevice(keyboard);
    }
    // Either flag or both give a single mouse: flags 0xB create the keyboard and one mouse.
    if ((flags & (kCreateMouse | kCreateMouseAlternate)) != 0)
    {
        InputDevicePointer* mouse = InputPlatform::CreateMouse();
        mouse->Init();
        AddDevice(mouse);
    }
    if ((flags & (kCreateKeyboard | kCreateMouse | kCreateMouseAlternate)) != 0)
    {
        SetAssertionPromptReader(&ReadAssertionPromptKeys);
    }
    return 0;
}

void InputManager::Destroy()
{
    // Deleting the devices now would destroy the one whose Update is still on the call stack.
    if (m_updating)
    {
        DEBUG_LOG("InputManager::Destroy> the devices cannot be destroyed while they are being updated");
        return;
    }
    m_parsing = false;
    m_updating = false;
    // The prompt stops asking the devices; a reader installed by someone else stays.
    if (AssertionPromptReader previous = SetAssertionPromptReader(nullptr);
        previous != &ReadAssertionPromptKeys)
    {
        // The current reader can be learned only by replacing it, so one that is not ours is put
        // back here.
        SetAssertionPromptReader(previous);
    }
    // Taken out of the lists first, so nothing reached from a device's shutdown sees a dying device.
    std::vector<InputDevice*> devices;
    devices.swap(m_devices);
    // These are the same objects as in the device list, so the pointers must go before the
    // deletes.
    m_pointerDevices.clear();
    for (InputDevice* device : devices)
    {
        // Called while the object is still whole, so the subclass override runs; a virtual call
        // from the base destructor would no longer reach it.
        device->Shutdown();
        delete device;
    }
    // Comes last so that the devices let go of their hardware while the service still runs. It is
    // reached even when there were no devices.
    InputPlatform::Destroy();
}

void InputManager::Update(float dt)
{
    if (m_parsing || m_updating)
    {
        return;
    }
    m_updating = true;
    // Kept in a local so that begin and end go to the same handler even if a callback installs
    // another one in between.
    UserInterfaceInputHandler* handler = m_userInterfaceHandler;
    if (handler != nullptr)
    {
        handler->BeginHandleInput();
    }
    // By index: a callback may add devices.
    for (size_t i = 0; i < m_devices.size(); ++i)
    {
        // The size is read again on each turn, so a device added by a callback is updated in this
        // same pass. An iterator would be left dangling when the vector grows.
        m_devices[i]->Update(dt);
    }
    if (handler != nullptr)
    {
        handler->EndHandleInput();
    }
    m_updating = false;
}

void InputManager::AddDevice(InputDevice* device)
{
    if (device == nullptr || std::find(m_devices.begin(), m_devices.end(), device) != m_devices.end())
    {
        return;
    }
    m_devices.push_back(device);
    device->SetUserInterfaceInputHandler(m_userInterfaceHandler);
    // The cast picks out the devices that map positions; others get no input range and stay out of
    // the pointer list.
    if (auto* pointerDevice = dynamic_cast<InputDevicePointer*>(device); pointerDevice != nullptr)
    {
        pointerDevice->SetInputRange(m_inputRange);
        m_pointerDevices.push_back(pointerDevice);
    }
}

void InputManager::RemoveDevice(InputDevice* device)
{
    if (device == nullptr || std::find(m_devices.begin(), m_devices.end(), device) == m_devices.end())
    {
        return;
    }
    // Reached just for a device in the list, so a foreign device keeps whatever handler it has.
    device->SetUserInterfaceInputHandler(nullptr);
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
    m_pointerDevices.erase(std::remove_if(m_pointerDevices.begin(), m_pointerDevices.end(),
                                          [device](InputDevicePointer* p) { return p == device; }),
                           m_pointerDevices.end());
}

UserInterfaceInputHandler* InputManager::SetUserInterfaceInputHandler(UserInterfaceInputHandler* handler)
{
    UserInterfaceInputHandler* previous = m_userInterfaceHandler;
    m_userInterfaceHandler = handler;
    // DispatchEvent reads the device's own copy, so without this loop devices already added would
    // go on using the previous handler.
    for (InputDevice* device : m_devices)
    {
        device->SetUserInterfaceInputHandler(handler);
    }
    return previous;
}

bool InputManager::IsActionMapLoaded(u32 fileHash) const
{
    for (const InputDevice* device : m_devices)
    {
        for (const auto& [actionHash, mapper] : device->GetActionMappers())
        {
            (void)actionHash;
            // One mapper can belong to several files, since AddActionMapper merges the hashes of
            // files that name the same action.
            const std::list<u32>& files = mapper->GetFileHashes();
            if (std::find(files.begin(), files.end(), fileHash) != files.end())
            {
                return true;
            }
        }
    }
    return false;
}

void InputManager::AddActionMapperForKeys(const std::vector<KCKey>& keys, u32 states,
                                          InputActionMapper* mapper)
{
    for (KCKey key : keys)
    {
        for (size_t i = 0; i < m_devices.size(); ++i)
        {
            // Every device gets every key, whether or not it can report it; two keys on two
            // devices make four calls. Each device decides in AddActionMapper whether to keep this
            // mapper or merge it into the one it holds.
            m_devices[i]->AddActionMapper(key, states, mapper);
        }
    }
}

void InputManager::BindAction(u32 actionHash, const InputActionDelegate& delegate)
{
    for (size_t i = 0; i < m_devices.size(); ++i)
    {
        m_devices[i]->SetActionDelegate(actionHash, delegate);
    }
}

void InputManager::RemoveActionMap(u32 fileHash)
{
    for (size_t i = 0; i < m_devices.size(); ++i)
    {
        // May run from an action callback: DispatchEvent holds references to the mappers it is
        // walking and skips those dropped here.
        m_devices[i]->RemoveActionMappers(fileHash);
    }
}

bool InputManager::IsKeyPressed(KCKey key) const
{
    return std::any_of(m_devices.begin(), m_devices.end(),
                       [key](InputDevice* d) { return d->IsKeyPressed(key); });
}

bool InputManager::IsKeyReleased(KCKey key) const
{
    return std::any_of(m_devices.begin(), m_devices.end(),
                       [key](InputDevice* d) { return d->IsKeyReleased(key); });
}

bool InputManager::IsKeyDown(KCKey key) const
{
    return std::any_of(m_devices.begin(), m_devices.end(),
                       [key](InputDevice* d) { return d->IsKeyDown(key); });
}

bool InputManager::IsKeyPressedByHash(u32 keyNameHash) const
{
    return IsKeyPressed(KeyCodeFromNameHash(keyNameHash));
}

bool InputManager::IsKeyReleasedByHash(u32 keyNameHash) const
{
    return IsKeyReleased(KeyCodeFromNameHash(keyNameHash));
}

bool InputManager::IsKeyDownByHash(u32 keyNameHash) const
{
    return IsKeyDown(KeyCodeFromNameHash(keyNameHash));
}

bool InputManager::IsKeyDown(const char* keyName) const
{
    // Each call hashes the name and then scans the key table, so code that asks often does better
    // to keep the KCKey and use that overload.
    return IsKeyDownByHash(HashStringNoCase(keyName));
}

bool InputManager::FindDevice(int type, InputDevice** out) const
{
    for (InputDevice* device : m_devices)
    {
        if (device->GetDeviceType() == type)
        {
            // A null out lets the caller ask just whether such a device exists. When nothing is
            // found, out is left unchanged.
            if (out != nullptr)
            {
                *out = device;
            }
            return true;
        }
    }
    return false;
}

void InputManager::NotifyDisplayChanged()
{
    for (size_t i = 0; i < m_devices.size(); ++i)
    {
        m_devices[i]->OnDisplayChanged();
    }
}

void InputManager::NotifyWindowChanged()
{
    for (size_t i = 0; i < m_devices.size(); ++i)
    {
        m_devices[i]->OnWindowChanged();
    }
}

void InputManager::NotifyAxisExtentsChanged()
{
    for (size_t i = 0; i < m_devices.size(); ++i)
    {
        m_devices[i]->OnAxisEntentsChanged();
    }
}

void InputManager::NotifyFlagA(bool flag)
{
    for (size_t i = 0; i < m_devices.size(); ++i)
    {
        m_devices[i]->NotifyFlagA(flag);
    }
}

void InputManager::NotifyFlagB(bool flag)
{
    for (size_t i = 0; i < m_devices.size(); ++i)
    {
        m_devices[i]->NotifyFlagB(flag);
    }
}

void InputManager::PostButtonEventToAll(KCKey key, u32 state, float value, u32 timeStamp, u32 touchIndex)
{
    for (size_t i = 0; i < m_devices.size(); ++i)
    {
        // Each device dispatches its own copy: the user-interface handler is offered the event
        // once per device, and consuming one copy does not stop the others. An action held by two
        // devices can therefore run twice.
        m_devices[i]->PostButtonEvent(key, state, value, timeStamp, touchIndex);
    }
}

KCKey InputManager::KeyCodeFromNameHash(u32 hash)
{
    // Hash 0 means no name and is answered without building or scanning the table.
    if (hash == 0)
    {
        return KC_NONE;
    }
    const NameHash* entries = KeyNameHashes();
    for (u32 i = 0; i < kKeyNameCount; ++i)
    {
        // The first match in table order wins, so of two names with equal hashes the earlier entry
        // decides.
        if (entries[i].hash == hash)
        {
            return entries[i].value;
        }
    }
    return KC_NONE;
}

// Answers for one name at a time. The results are bit masks that can be combined with OR:
// "pressed" (0x1) and "released" (0x4) make 0x5, the form AddActionMapper takes as states.
u32 InputManager::StateBitsFromNameHash(u32 hash)
{
    if (hash == 0)
    {
        return 0;
    }
    const NameHash* entries = StateNameHashes();
    for (u32 i = 0; i < kStateNameCount; ++i)
    {
        if (entries[i].hash == hash)
        {
            return entries[i].value;
        }
    }
    // 0 is no state at all, and a mapper added with it would enter no list.
    return 0;
}
} // namespace Vellum
