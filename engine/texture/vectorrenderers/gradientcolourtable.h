// The 256-entry colour table a gradient is drawn from, built from its colour stops.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_gradient.h"

#include <vector>

namespace Vellum
{
// Entry i stands for the offset i / 255. Entries up to the first stop's offset take its colour, entries past
// the last stop take the last stop's colour, and entries between two stops interpolate each channel linearly
// (truncated). Stops are taken in list order, not sorted. Needs at least one stop; with none the table is
// left unchanged.
void BuildGradientColourTable(const std::vector<VectorImageDOM::ComplexPaintMethod::ColourStop>& stops,
                              Colour (&table)[256]);
} // namespace Vellum
