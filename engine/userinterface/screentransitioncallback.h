// What a screen runs once when its transition in or out completes: a delegate that takes the screen and a
// list of text parameters, stored with its own copy of that list. UI scripts pass such callbacks (with the
// script's parameters) to ComponentScreen::TransitionOut; code passes its own methods.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/delegates/delegate.h"

#include <vector>

namespace Vellum
{
class Component;

class ScreenTransitionCallback
{
public:
    using Function = Delegate2<void, Component*, std::vector<AsciiString>&>;

    ScreenTransitionCallback() = default;
    // Copies the delegate (cloned into this holder) and the parameters.
    explicit ScreenTransitionCallback(const Function& function,
                                      const std::vector<AsciiString>& parameters = std::vector<AsciiString>())
        : m_function(function), m_parameters(parameters)
    {
    }

    // The shared callback that does nothing.
    static const ScreenTransitionCallback& Empty();

    bool IsEmpty() const { return m_function.IsEmpty(); }
    const std::vector<AsciiString>& GetParameters() const { return m_parameters; }
    // Calls the delegate with the screen and the stored parameters; nothing when it is empty.
    void Run(Component* screen);
    void Clear()
    {
        m_function = Function();
        m_parameters.clear();
    }

private:
    Function m_function;
    std::vector<AsciiString> m_parameters;
};
} // namespace Vellum
