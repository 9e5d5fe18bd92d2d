// A colour gradient through a table of colours spaced evenly over [0, 1]: the combo and critical glows.
#pragma once

#include "engine/containers/colour.h"

namespace Pulpstrike
{
// out = the table's colour at t: the first at t <= 0 (and for a one-colour table), the last at t >= 1, each
// channel interpolated between neighbours and truncated in between. A null table or count below 1 leaves
// out unchanged.
void LerpColourTable(Colour& out, float t, const Colour* table, int count);
} // namespace Pulpstrike
