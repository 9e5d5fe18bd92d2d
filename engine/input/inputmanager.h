// The engine's input singleton: creates and polls the input devices once per frame inside the user
// interface's input pass, loads action-map files that bind keys and states to named actions, binds the
// game's callbacks to those actions, and answers key queries.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/display/displaychangelistener.h"
#include "engine/input/inputactionmapper.h"
#include "engine/input/inputdevice.h"
#include "engine/input/keycodes.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class InputDevicePointer;
class UserInterfaceInputHandler;

// Main thread only.
//
// Action-map files are plain 8-bit text, one command per line: an action name and ":", one or more key names
// separated by "," and ";", then one or more state names separated by ",":
//
//   PointerPressed:Pointer;pressed
//   Jump:Space,Enter;pressed,released
//
// Names match without regard to case. Spaces and tabs are ignored everywhere (also inside names), bytes
// outside 0x20-0xAF (carriage returns among them) are dropped, and the last line needs no line feed. A
// faulty line (a misplaced ":" or ";", a missing field, a token longer than kMaxTokenLength, no known key or
// state, a blank line) is skipped with a logged error and the parse goes on; an unknown key or state name is
// left out of its line with a logged error. Several lines may name one action: they add keys and states to
// it. A binding (key, state, action) is registered once, and a file that is already loaded is not loaded
// again.
class InputManager : public DisplayChangeListener
{
public:
    // CreateDevices flags.
    static constexpr u32 kCreateMouseAlternate = 0x1;
    static constexpr u32 kCreateKeyboard = 0x2; // also starts the platform's input service
    static constexpr u32 kCreateMouse = 0x8;
    // Longest name an action-map file may use.
    static constexpr u32 kMaxTokenLength = 255;

    // Created on first use; destroyed at process exit (which destroys any devices left).
    static InputManager& GetInstance();

    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // kCreateKeyboard starts the platform's input service (its failure code is returned at once and nothing
    // is created) and creates the keyboard; kCreateMouse or kCreateMouseAlternate then create the mouse (a
    // mouse without the service stays silent). Devices are updated in creation order. Once a device is
    // created the assertion prompt also reads its answer from them (Backspace, Page Up) until Destroy.
    // 0 on success.
    s32 CreateDevices(u32 flags);
    // Shuts down and deletes every device, stops the platform's input service and takes the devices' reader
    // out of the assertion prompt. Refused with a logged error while Update runs (from an action callback).
    void Destroy();
    // Opens the user interface's input pass, updates every device in list order (each posts its events),
    // closes the pass. Does nothing while an action map is parsed or while an update is already running (an
    // assertion prompt raised from a callback). dt in seconds.
    void Update(float dt);

    // Parses the named file through the file layer and registers its mappers on every device. False when the
    // file does not exist or cannot be loaded; true otherwise, also when lines were in error or the file was
    // already loaded (then nothing changes). Allowed from an action callback.
    bool LoadActionMap(const char* fileName);
    // As LoadActionMap for a file's contents already in memory (size bytes, not owned); fileName names the
    // map for RemoveActionMap and in messages.
    bool LoadActionMapFromMemory(const char* fileName, const void* data, u32 size);
    // True when some device holds a mapper defined by the file (hash of its name as passed to LoadActionMap).
    bool IsActionMapLoaded(u32 fileHash) const;
    // Registers mapper on every device for every key, in list order.
    void AddActionMapperForKeys(const std::vector<KCKey>& keys, u32 states, InputActionMapper* mapper);
    // Binds the callback (copied) of the action with HashStringNoCase(name) == actionHash on every device. An
    // action that no loaded file defines is not remembered: bind after loading.
    void BindAction(u32 actionHash, const InputActionDelegate& delegate);
    // Drops the mappers of the file whose name (as passed to LoadActionMap, case-insensitive, "/" and "\"
    // differ) hashes to fileHash; 0 drops every mapper.
    void RemoveActionMap(u32 fileHash);

    // True as soon as one device, in list order, answers true (only the keyboard answers).
    bool IsKeyPressed(KCKey key) const;
    bool IsKeyReleased(KCKey key) const;
    bool IsKeyDown(KCKey key) const;
    // The same questions for a key-name hash (HashStringNoCase of a name such as "PgUp"); an unknown name
    // asks about key 0.
    bool IsKeyPressedByHash(u32 keyNameHash) const;
    bool IsKeyReleasedByHash(u32 keyNameHash) const;
    bool IsKeyDownByHash(u32 keyNameHash) const;
    bool IsKeyDown(const char* keyName) const;

    // The first device of the type (InputDevice::kDeviceTypeKeyboard, kDeviceTypeMouse), written to out when
    // out is not null. False when there is none.
    bool FindDevice(int type, InputDevice** out) const;
    void NotifyDisplayChanged();
    void NotifyWindowChanged();
    // The display manager's notifications, handed on to every device.
    void OnDisplayChanged() override { NotifyDisplayChanged(); }
    void OnWindowChanged() override { NotifyWindowChanged(); }
    void NotifyAxisExtentsChanged();
    void NotifyFlagA(bool flag);
    virtual void NotifyFlagB(bool flag);
    // Makes every device post this button event.
    void PostButtonEventToAll(KCKey key, u32 state, float value, u32 timeStamp, u32 touchIndex);

    // The rectangle pointer devices map window pixels into: (0, 0, 1, 1).
    const VellumRectangleT<float>& GetInputRange() const { return m_inputRange; }

    // Takes ownership of a device created elsewhere (a recorded device in tests) and appends it, handing it
    // the user-interface input pass and, for pointer devices, the input range; the manager does not call
    // Init. Adding a device twice adds it once.
    void AddDevice(InputDevice* device);
    // Takes the device out of the lists without deleting it: the caller owns it again, and its events no
    // longer pass the user-interface input pass. A device not in the lists is left alone.
    void RemoveDevice(InputDevice* device);
    const std::vector<InputDevice*>& GetDevices() const { return m_devices; }
    const std::vector<InputDevicePointer*>& GetPointerDevices() const { return m_pointerDevices; }

    // The user interface's input pass (not owned; the user-interface manager registers itself and clears
    // this before it is destroyed), handed on to every device. Null sends events straight to the action
    // mappers. Returns the previous.
    UserInterfaceInputHandler* SetUserInterfaceInputHandler(UserInterfaceInputHandler* handler);
    UserInterfaceInputHandler* GetUserInterfaceInputHandler() const { return m_userInterfaceHandler; }

    bool IsParsing() const { return m_parsing; }
    bool IsUpdating() const { return m_updating; }

    // The character filter of action-map files and text entry: 0x20 to 0xAF.
    static bool IsAcceptableChar(u8 c) { return c >= 0x20 && c <= 0xAF; }
    // The key code or state bits of a name hash; 0 when no name matches. State names: "pressed", "released",
    // "down", "up", "move".
    static KCKey KeyCodeFromNameHash(u32 hash);
    static u32 StateBitsFromNameHash(u32 hash);

private:
    InputManager() = default;
    ~InputManager();

    void ParseActionMap(const char* fileName, const u8* data, u32 size);

    bool m_parsing = false;
    bool m_updating = false;
    std::vector<InputDevice*> m_devices;               // owned; update order
    std::vector<InputDevicePointer*> m_pointerDevices; // also in m_devices
    VellumRectangleT<float> m_inputRange{0.0f, 0.0f, 1.0f, 1.0f};
    UserInterfaceInputHandler* m_userInterfaceHandler = nullptr;
};
} // namespace Vellum
