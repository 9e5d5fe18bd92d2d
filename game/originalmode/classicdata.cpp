// The classic mode's static data.
#include "game/originalmode/classicdata.h"

namespace Pulpstrike
{
namespace
{
bool s_loaded = false;
} // namespace

void LoadClassicData()
{
    s_loaded = true;
}

bool IsClassicDataLoaded()
{
    return s_loaded;
}
} // namespace Pulpstrike
