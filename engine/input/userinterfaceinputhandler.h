// The user interface's input pass as the input layer sees it: the user-interface manager implements this and
// registers itself with the input manager, which then offers it every event before any action mapper.
#pragma once

namespace Vellum
{
struct InputEvent;

// Called on the main thread only, from InputManager::Update: BeginHandleInput once before the first device
// is polled, HandleInput for every event every device posts, EndHandleInput after the last device.
class UserInterfaceInputHandler
{
public:
    // Opens the frame's input pass.
    virtual void BeginHandleInput() = 0;
    // Offers one event (valid only during the call) to the interface. True when the interface consumed it:
    // the event then reaches no action mapper.
    virtual bool HandleInput(InputEvent* e) = 0;
    // Closes the pass; true when any event of the pass was consumed (the input manager ignores it).
    virtual bool EndHandleInput() = 0;

protected:
    ~UserInterfaceInputHandler() = default;
};
} // namespace Vellum
