// The combo checker without its classification.
#include "game/utils/combochecker.h"

namespace Pulpstrike
{
int CheckCombo(const int* fruits, int count, int* mostFrequent)
{
    (void)fruits;
    (void)count;
    if (mostFrequent != nullptr)
    {
        *mostFrequent = 0;
    }
    return kComboTypeNone;
}
} // namespace Pulpstrike
