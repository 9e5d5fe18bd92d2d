// Edit mode's outline colours: each equals what its rule makes of its base colour, worked out here channel
// by channel, and the values the editor's users know.
#include "engine/userinterface/uieditorboundscolours.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vellum;

namespace
{
// Compares each outline colour with two independent expectations: its rule recomputed from a base
// colour, and literal channel values. Darken scales red, green and blue and keeps alpha; Dim
// scales alpha as well, by a factor of its own. The literals guard against a mistake made in both
// the rule and its copy here.
Colour Darken(const Colour& c, float k)
{
    // Fractions are cut off, not rounded: 255 * 0.9 = 229.5 gives 229, and 64 * 0.9 = 57.6 gives
    // 57.
    auto channel = [k](u8 v) { return u8(std::trunc(float(v) * k)); };
    return Colour(channel(c.r), channel(c.g), channel(c.b), c.a);
}
Colour Dim(const Colour& c)
{
    // Adding 0.5 before truncating rounds to the nearest value: alpha 255 * 0.65 = 165.75 gives
    // 166, and 225 * 0.65 = 146.25 gives 146.
    auto channel = [](u8 v, float k) { return u8(std::trunc(float(v) * k + 0.5f)); };
    return Colour(channel(c.r, 0.8f), channel(c.g, 0.8f), channel(c.b, 0.8f), channel(c.a, 0.65f));
}
} // namespace

TEST(UIEditorBounds, EachColourIsItsRuleAppliedToItsBase)
{
    using namespace UIEditorBounds;
    const Colour red(255, 0, 0, 255), yellow(255, 255, 0, 255), grey(75, 75, 75, 225), cycle(255, 64, 64, 255);
    struct Case
    {
        const char* name;
        Colour colour;
        Colour fromRule;
        Colour value;
    } cases[] = {
        {"selected", BoundsSelectedColour, red, {255, 0, 0, 255}},
        {"selected marker", BoundsSelectedMarkerColour, Darken(red, 0.9f), {229, 0, 0, 255}},
        {"subtree", BoundsSubtreeColour, yellow, {255, 255, 0, 255}},
        {"subtree marker", BoundsSubtreeMarkerColour, Darken(yellow, 0.95f), {242, 242, 0, 255}},
        {"other", BoundsOtherColour, grey, {75, 75, 75, 225}},
        {"selected dim", BoundsSelectedDimColour, Dim(red), {204, 0, 0, 166}},
        {"subtree dim", BoundsSubtreeDimColour, Dim(yellow), {204, 204, 0, 166}},
        {"other dim", BoundsOtherDimColour, Dim(grey), {60, 60, 60, 146}},
        {"cycle", BoundsSelectedCycleColour, cycle, {255, 64, 64, 255}},
        {"cycle marker", BoundsSelectedCycleMarkerColour, Darken(cycle, 0.9f), {229, 57, 57, 255}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.colour, c.fromRule) << c.name;
        EXPECT_EQ(c.colour, c.value) << c.name;
    }
}
