// The process-wide input manager: owns the list of input devices and polls them once per frame.
#pragma once

#include "engine/input/inputdevice.h"

#include <vector>

namespace Vellum
{
class InputManager
{
public:
    // Created on first use; destroyed at exit.
    static InputManager& GetInstance();

    // Polls every registered device in list order; timeStep in seconds. Does nothing while the manager is
    // busy (a device's update is already running on this call chain).
    void Update(float timeStep);

    // True as soon as one device reports the named key ("Backspace", "PgUp") down.
    bool IsKeyDown(const char* keyName) const;

    // The manager does not own devices; a device removes itself before it is destroyed.
    void AddDevice(InputDevice* device);
    void RemoveDevice(InputDevice* device);

private:
    InputManager() = default;

    std::vector<InputDevice*> m_devices;
    bool m_busy = false;
    bool m_updating = false;
};
} // namespace Vellum
