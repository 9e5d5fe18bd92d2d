// The UI manager's list of registered message listeners, in registration order; it points to them and owns
// none.
#pragma once

#include "engine/userinterface/uimessagelistener.h"
#include "engine/userinterface/uniquepointerlist.h"

namespace Vellum
{
using UIMessageListenerList = UniquePointerList<UIMessageListener>;
} // namespace Vellum
