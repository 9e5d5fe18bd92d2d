// The fraction of a value between two bounds.
#pragma once

namespace Pulpstrike
{
// (value - start) / (end - start), clamped to 0..1 when clamp is set. Equal bounds give 1 once value has
// reached them, else 0.
float InverseLerp(float value, float start, float end, bool clamp);
} // namespace Pulpstrike
