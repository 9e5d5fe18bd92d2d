// Small SVG documents that ask a renderer for far more work than their size suggests, shared by the
// rendering tests and the benchmark that times them at the largest image size. Each repeats one shape through
// eight levels of four "use"s (65,536 draws of it) or shrinks huge curves down to the image.
#pragma once

#include <cstddef>

namespace VectorImageTest
{
struct SvgCostlyDocument
{
    const char* name;
    const char* text;
};

// clang-format off
#define VELLUM_SVG_COSTLY_OPEN \
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 8 8\">"
#define VELLUM_FOUR_USES(id) \
    "<use xlink:href=\"#" id "\"/><use xlink:href=\"#" id "\"/><use xlink:href=\"#" id "\"/><use xlink:href=\"#" id "\"/>"
// Groups a (four uses of the shape "h") to g (four uses of f): g draws the shape 16,384 times.
#define VELLUM_USE_LEVELS \
    "<g id=\"a\">" VELLUM_FOUR_USES("h") "</g><g id=\"b\">" VELLUM_FOUR_USES("a") "</g>" \
    "<g id=\"c\">" VELLUM_FOUR_USES("b") "</g><g id=\"d\">" VELLUM_FOUR_USES("c") "</g>" \
    "<g id=\"e\">" VELLUM_FOUR_USES("d") "</g><g id=\"f\">" VELLUM_FOUR_USES("e") "</g>" \
    "<g id=\"g\">" VELLUM_FOUR_USES("f") "</g>"
#define VELLUM_REPEATED(shape) \
    VELLUM_SVG_COSTLY_OPEN "<defs>" shape VELLUM_USE_LEVELS "</defs>" VELLUM_FOUR_USES("g") "</svg>"

// A blue square on the left, 65,536 draws of a red right half, and a green square under the blue one.
inline constexpr char kRepeatedHalves[] =
    VELLUM_SVG_COSTLY_OPEN "<defs><rect id=\"h\" x=\"4\" width=\"4\" height=\"8\" fill=\"red\"/>" VELLUM_USE_LEVELS
    "</defs><rect width=\"4\" height=\"4\" fill=\"blue\"/>" VELLUM_FOUR_USES("g")
    "<rect y=\"4\" width=\"4\" height=\"4\" fill=\"lime\"/></svg>";
// clang-format on

inline constexpr SvgCostlyDocument kSvgCostlyDocuments[] = {
    {"shrunk_curve",
     "<svg viewBox=\"0 0 9 9\"><path transform=\"scale(1e-30)\" d=\"M0 0C9e30 9e30 0 9e30 9e30 0\"/>"
     "</svg>"},
    {"repeated_halves", kRepeatedHalves},
    {"repeated_translucent_squares",
     VELLUM_REPEATED("<rect id=\"h\" width=\"8\" height=\"8\" fill=\"red\" fill-opacity=\"0.5\"/>")},
    {"repeated_translucent_radial_gradients",
     VELLUM_REPEATED(
         "<radialGradient id=\"r\" fx=\"0.2\"><stop offset=\"0\" stop-color=\"red\" stop-opacity=\"0.3\"/>"
         "<stop offset=\"1\" stop-color=\"blue\"/></radialGradient>"
         "<rect id=\"h\" width=\"8\" height=\"8\" fill=\"url(#r)\"/>")},
    {"repeated_thin_diagonals",
     VELLUM_REPEATED("<path id=\"h\" d=\"M0 0L8 8M8 0L0 8M4 0L4 8M0 4L8 4M0 0L8 4L0 8L8 0\" stroke=\"red\" "
                     "stroke-width=\"0.01\"/>")},
    {"repeated_curves_beyond_the_image",
     VELLUM_REPEATED(
         "<path id=\"h\" d=\"M0 0C-5e3 -5e3 5e3 -5e3 0 0C-5e3 -5e3 5e3 -5e3 0 0C-5e3 -5e3 5e3 -5e3 0 0\" "
         "fill=\"red\" stroke=\"blue\" stroke-width=\"0\"/>")},
    {"repeated_striped_strokes",
     VELLUM_REPEATED(
         "<path id=\"h\" d=\"M0 0H8V1H0V2H8V3H0V4H8V5H0V6H8V7H0V8H8\" fill=\"none\" stroke=\"red\" "
         "stroke-width=\"0.1\"/>")},
};

#undef VELLUM_REPEATED
#undef VELLUM_USE_LEVELS
#undef VELLUM_FOUR_USES
#undef VELLUM_SVG_COSTLY_OPEN
} // namespace VectorImageTest
