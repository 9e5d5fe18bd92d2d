// The screen's transition-complete callback.
#include "engine/userinterface/screentransitioncallback.h"

namespace Vellum
{
// Built on the first call and kept until the program ends, so the reference stays valid; being
// const, it cannot be Run or Cleared.
const ScreenTransitionCallback& ScreenTransitionCallback::Empty()
{
    static const ScreenTransitionCallback s_empty;
    return s_empty;
}

void ScreenTransitionCallback::Run(Component* screen)
{
    if (!m_function.IsEmpty())
    {
        // The list goes by non-const reference, so changes the delegate makes to it stay for a
        // later Run.
        m_function.Invoke(screen, m_parameters);
    }
}
} // namespace Vellum
