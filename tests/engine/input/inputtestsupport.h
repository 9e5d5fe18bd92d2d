// Test helpers for the input layer: an event log that sees every posted event through the user-interface
// hook (optionally consuming some), a callback recorder for bound actions, a device that a test drives by
// hand, and a fixture that gives each test a clean input manager.
#pragma once

#include "engine/file/stringfunctions_common.h"
#include "engine/input/inputdevice.h"
#include "engine/input/inputevent.h"
#include "engine/input/inputmanager.h"
#include "engine/input/userinterfaceinputhandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace InputTest
{
// What a test compares of an event.
struct SeenEvent
{
    Vellum::u32 eventType;
    Vellum::KCKey key;
    float value;
    float second;
    Vellum::u32 timeStamp;

    bool operator==(const SeenEvent&) const = default;
};

inline SeenEvent Describe(const Vellum::InputEvent& e)
{
    SeenEvent seen{e.eventType, 0, 0.0f, 0.0f, e.timeStamp};
    switch (e.eventType & Vellum::InputEvent::kKindMask)
    {
    case Vellum::InputEvent::BUTTON:
        seen.key = e.button.key;
        seen.value = e.button.value;
        break;
    case Vellum::InputEvent::AXIS:
        seen.key = e.axis.axis;
        seen.value = e.axis.value;
        seen.second = e.axis.second;
        break;
    case Vellum::InputEvent::POINTER:
        seen.key = Vellum::KC_POINTER;
        break;
    default:
        break;
    }
    return seen;
}

// "BUTTON 126 DOWN"-style text, so that order comparisons print readably.
inline std::string Name(const SeenEvent& e)
{
    std::string kind = (e.eventType & Vellum::InputEvent::POINTER) != 0  ? "POINTER"
                       : (e.eventType & Vellum::InputEvent::AXIS) != 0   ? "AXIS"
                       : (e.eventType & Vellum::InputEvent::BUTTON) != 0 ? "BUTTON"
                                                                         : "?";
    const Vellum::u32 state = e.eventType & Vellum::InputEvent::kStateMask;
    const char* stateName = state == Vellum::InputEvent::PRESSED    ? "PRESSED"
                            : state == Vellum::InputEvent::DOWN     ? "DOWN"
                            : state == Vellum::InputEvent::RELEASED ? "RELEASED"
                            : state == Vellum::InputEvent::UP       ? "UP"
                            : state == Vellum::InputEvent::MOVED    ? "MOVED"
                                                                    : "?";
    return kind + " " + std::to_string(e.key) + " " + stateName;
}

inline std::vector<std::string> Names(const std::vector<SeenEvent>& events)
{
    std::vector<std::string> names;
    for (const SeenEvent& e : events)
    {
        names.push_back(Name(e));
    }
    return names;
}

// Registers itself as the user-interface input pass while alive and logs every event offered to it.
class EventLog final : public Vellum::UserInterfaceInputHandler
{
public:
    EventLog() { m_previous = Vellum::InputManager::GetInstance().SetUserInterfaceInputHandler(this); }
    ~EventLog()
    {
        Vellum::InputManager::GetInstance().SetUserInterfaceInputHandler(m_previous);
        if (m_watched != nullptr)
        {
            m_watched->SetUserInterfaceInputHandler(nullptr);
        }
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Also sees the events of a device that is not in the input manager, while the log lives.
    void Watch(Vellum::InputDevice& device)
    {
        m_watched = &device;
        device.SetUserInterfaceInputHandler(this);
    }

    void BeginHandleInput() override { ++begins; }
    bool HandleInput(Vellum::InputEvent* e) override
    {
        events.push_back(Describe(*e));
        return consume && consume(*e);
    }
    bool EndHandleInput() override
    {
        ++ends;
        return false;
    }
    std::vector<std::string> TakeNames()
    {
        std::vector<std::string> names = Names(events);
        events.clear();
        return names;
    }

    std::vector<SeenEvent> events;
    std::function<bool(const Vellum::InputEvent&)> consume; // true consumes the event
    int begins = 0;
    int ends = 0;

private:
    Vellum::UserInterfaceInputHandler* m_previous = nullptr;
    Vellum::InputDevice* m_watched = nullptr;
};

// The game side of an action: records the events its callback receives and may run code in the callback.
class ActionRecorder
{
public:
    bool OnAction(Vellum::InputEvent* e)
    {
        events.push_back(Describe(*e));
        if ((e->eventType & Vellum::InputEvent::POINTER) != 0 && e->pointer.IsValid())
        {
            pointerPosition = e->pointer->position;
        }
        if (whenCalled)
        {
            whenCalled(e);
        }
        return true;
    }
    Vellum::InputActionDelegate Delegate()
    {
        return Vellum::InputActionDelegate(this, &ActionRecorder::OnAction);
    }
    void Bind(const char* action)
    {
        Vellum::InputManager::GetInstance().BindAction(Vellum::HashStringNoCase(action), Delegate());
    }

    std::vector<SeenEvent> events;
    Vector2T<float> pointerPosition{-1.0f, -1.0f};
    std::function<void(Vellum::InputEvent*)> whenCalled;
};

// A device that polls no hardware: the test posts its events. Given a trace, it records its updates and
// display and window notifications there under its name; onUpdate runs the test's code inside Update; key
// queries answer from keysDown.
class FakeDevice final : public Vellum::InputDevice
{
public:
    FakeDevice() = default;
    FakeDevice(std::string name, std::vector<std::string>& trace) : m_name(std::move(name)), m_trace(&trace)
    {
    }

    void Init() override {}
    void Update(float) override
    {
        Record(m_name);
        if (onUpdate)
        {
            onUpdate(*this);
        }
    }
    int GetDeviceType() const override { return type; }
    void OnDisplayChanged() override { Record(m_name + " display"); }
    void OnWindowChanged() override { Record(m_name + " window"); }
    bool IsKeyDown(Vellum::KCKey key) const override
    {
        return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
    }

    std::function<void(FakeDevice&)> onUpdate;
    std::vector<Vellum::KCKey> keysDown;
    int type = 99; // neither keyboard nor mouse

private:
    void Record(const std::string& entry)
    {
        if (m_trace != nullptr)
        {
            m_trace->push_back(entry);
        }
    }

    std::string m_name;
    std::vector<std::string>* m_trace = nullptr; // not owned
};

// Each test starts and ends with no devices and no mappers.
class InputManagerTest : public ::testing::Test
{
protected:
    // A fixture's EventLog member registers itself before SetUp runs, so the pass is left as it is here.
    void SetUp() override { Vellum::InputManager::GetInstance().Destroy(); }
    void TearDown() override { Vellum::InputManager::GetInstance().Destroy(); }
    static Vellum::InputManager& Manager() { return Vellum::InputManager::GetInstance(); }
};
} // namespace InputTest
