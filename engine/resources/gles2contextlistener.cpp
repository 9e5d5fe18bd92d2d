// Walks the GL context listeners around a context rebuild.
#include "engine/resources/gles2contextlistener.h"

namespace Vellum
{
void GLES2ContextListener::NotifyContextLost(DisplayManager* displayManager)
{
    // The next pointer is read from the listener after its callback returns, so a listener that
    // was destroyed inside its own callback would leave the loop reading freed memory.
    for (GLES2ContextListener* listener = GetHead(); listener != nullptr; listener = listener->GetNext())
    {
        listener->OnContextLost(displayManager);
    }
}

void GLES2ContextListener::NotifyContextRestored(DisplayManager* displayManager)
{
    for (GLES2ContextListener* listener = GetHead(); listener != nullptr; listener = listener->GetNext())
    {
        listener->OnContextRestored(displayManager);
    }
}
} // namespace Vellum
