// The play field's draw-depth counters: each new bomb and fruit takes the next z offset from its counter so
// that overlapping objects draw in a steady order, and a cut fruit's halves move behind every whole fruit.
// Main thread only.
#pragma once

namespace Pulpstrike
{
// Steps the bomb counter by -50 and returns it; below -400 it starts again at -10 (from -10 on).
float NextBombDepth();
// Steps the fruit counter by -100 and returns it; below -2499 it starts again at -500 (from -500 on).
float NextFruitDepth();
// The depth of a split fruit's halves: (depth + 500) / 2 - 2600, written back into depth.
void HalfDepth(float& depth);
// Both counters back to their start (-10 and -500): a new game, or a test.
void ResetDrawDepths();
} // namespace Pulpstrike
