// Per-frame polling of the input devices and key-state queries across them.
#include "engine/input/inputmanager.h"

#include "engine/file/stringfunctions_common.h"

#include <algorithm>

namespace Vellum
{
InputManager& InputManager::GetInstance()
{
    static InputManager s_instance;
    return s_instance;
}

void InputManager::Update(float timeStep)
{
    if (m_busy || m_updating)
    {
        return;
    }
    m_updating = true;
    // A device may remove itself while it is polled: walk a copy.
    const std::vector<InputDevice*> devices = m_devices;
    for (InputDevice* device : devices)
    {
        if (std::find(m_devices.begin(), m_devices.end(), device) != m_devices.end())
        {
            device->Update(timeStep);
        }
    }
    m_updating = false;
}

bool InputManager::IsKeyDown(const char* keyName) const
{
    const u32 hash = HashStringNoCase(keyName);
    if (hash == 0)
    {
        return false;
    }
    for (const InputDevice* device : m_devices)
    {
        if (device->IsKeyDown(hash))
        {
            return true;
        }
    }
    return false;
}

void InputManager::AddDevice(InputDevice* device)
{
    if (device != nullptr && std::find(m_devices.begin(), m_devices.end(), device) == m_devices.end())
    {
        m_devices.push_back(device);
    }
}

void InputManager::RemoveDevice(InputDevice* device)
{
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
}
} // namespace Vellum
