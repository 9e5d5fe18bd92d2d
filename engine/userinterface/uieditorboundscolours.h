// The colours in which edit mode outlines components and marks their origins: selected ones in red, the
// components below a selection in yellow, the rest in grey; components that cannot be edited (template
// parts) in the dimmed forms; a selection being cycled through overlapping components in a lighter red.
#pragma once

#include "engine/containers/colour.h"

namespace Vellum::UIEditorBounds
{
// Red, green and blue times k in single precision, truncated; alpha kept.
constexpr Colour Darkened(const Colour& colour, float k)
{
    return Colour(u8(float(colour.r) * k), u8(float(colour.g) * k), u8(float(colour.b) * k), colour.a);
}
// Red, green and blue times 0.8, alpha times 0.65, each rounded to the nearest whole value.
constexpr Colour Dimmed(const Colour& colour)
{
    return Colour(u8(float(colour.r) * 0.8f + 0.5f), u8(float(colour.g) * 0.8f + 0.5f),
                  u8(float(colour.b) * 0.8f + 0.5f), u8(float(colour.a) * 0.65f + 0.5f));
}

inline constexpr Colour BoundsSelectedColour(255, 0, 0, 255);
inline constexpr Colour BoundsSelectedMarkerColour = Darkened(BoundsSelectedColour, 0.9f);
inline constexpr Colour BoundsSubtreeColour(255, 255, 0, 255);
inline constexpr Colour BoundsSubtreeMarkerColour = Darkened(BoundsSubtreeColour, 0.95f);
inline constexpr Colour BoundsOtherColour(75, 75, 75, 225);
inline constexpr Colour BoundsSelectedDimColour = Dimmed(BoundsSelectedColour);
inline constexpr Colour BoundsSubtreeDimColour = Dimmed(BoundsSubtreeColour);
inline constexpr Colour BoundsOtherDimColour = Dimmed(BoundsOtherColour);
inline constexpr Colour BoundsSelectedCycleColour(255, 64, 64, 255);
inline constexpr Colour BoundsSelectedCycleMarkerColour = Darkened(BoundsSelectedCycleColour, 0.9f);
} // namespace Vellum::UIEditorBounds
