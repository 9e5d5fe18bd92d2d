// Notifying the listeners of display changes.
#include "engine/display/displaychangelistener.h"

namespace Vellum
{
// The next pointer is read only after the callback returns, so the listener being told must still
// be in the list when its callback ends.
void DisplayChangeListener::NotifyDisplayChanged()
{
    for (DisplayChangeListener* listener = GetHead(); listener != nullptr; listener = listener->GetNext())
    {
        listener->OnDisplayChanged();
    }
}

void DisplayChangeListener::NotifyWindowChanged()
{
    for (DisplayChangeListener* listener = GetHead(); listener != nullptr; listener = listener->GetNext())
    {
        listener->OnWindowChanged();
    }
}
} // namespace Vellum
