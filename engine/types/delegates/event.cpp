// The one compiled home of Event0's listener list, shared by every source file that uses Event0.
#include "engine/types/delegates/event.h"

namespace Vellum
{
template class EventCore<Delegate0<void>>;
} // namespace Vellum
