// The application's notification block: seventeen events a platform may raise about the application's life
// (suspension, focus, requests that need the game's permission). Nothing in this engine raises them yet.
#pragma once

#include "engine/types/delegates/event.h"

namespace Vellum
{
// Built on first access, destroyed at exit (the events in the reverse order of their construction).
struct ApplicationEvents
{
    static ApplicationEvents& GetInstance();

    Event0 onSuspended;
    Event0 onResumed;
    Event0 onLowMemory;
    Event0 onFocusGained;
    Event0 onFocusLost;
    // A request code and the answer to fill in; a listener clears the answer to refuse the request. The game
    // refuses every code but 2 and 3.
    Event2<int, bool*> onRequestPermission;
    Event0 onBackPressed;
    Event0 onDisplayChanged;
    Event0 onNetworkChanged;
    Event0 onPurchasesChanged;
    Event0 onSignedIn;
    Event0 onSignedOut;
    Event0 onNotificationReceived;
    Event0 onURLOpened;
    Event0 onKeyboardShown;
    Event0 onKeyboardHidden;
    Event0 onTerminating;
};
} // namespace Vellum
