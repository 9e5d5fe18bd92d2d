// The save folder's hooks into the play above it.
#include "game/save/progresshooks.h"

namespace Pulpstrike
{
ProgressHooks& GetProgressHooks()
{
    // Built on first use, whichever static initialiser fills it first.
    static ProgressHooks s_hooks;
    return s_hooks;
}
} // namespace Pulpstrike
