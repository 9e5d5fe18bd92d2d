// Small SVG documents inside the subset the engine reads, shared by the parser tests and the rendering
// tests that compare the engine's images with an outside renderer. Every document sets width and height equal
// to its viewBox size and uses only supported attributes, so both renderers see the same picture. Strokes use
// the format's default joins (miter) and caps (butt), which the engine's rasteriser draws.
#pragma once

#include <cstddef>

namespace VectorImageTest
{
// Holds a compile-time table of complete SVG texts, each paired with a name, for tests to walk by
// index from 0 up to the count at the end. Each text is built by the compiler, which joins
// neighbouring string literals into one; most entries begin with the macro that writes the root
// element. The macro is undefined after the table, so it does not reach the files that include
// this header. Being inline constexpr, the table is a single object shared by the translation
// units that include it. Both members point at literals that live as long as the program, so
// entries can be copied freely and nothing is released.
struct SvgCorpusDocument
{
    // The names in the table all differ and keep to lower case letters and underscores. A new
    // entry should do the same: where the name serves as a file name, two equal names would write
    // to the same file, and names that differ only in case would clash on file systems that ignore
    // case.
    const char* name; // short, usable as a file name
    // A zero-terminated document from the opening svg tag to the closing one, with its length not
    // stored, so a reader that needs the length has to measure it. Each text is parsed on its own,
    // so an id such as "lg" or "dot" has to be unique within its own document but not across the
    // table. The references written as "#id" or "url(#id)" likewise have to find their target
    // inside the same text.
    const char* text;
};

// Writes the root element, so VELLUM_SVG_OPEN(64, 64) yields width="64" height="64" viewBox="0 0
// 64 64". The # operator pastes each argument as it is spelled, so the arguments must be plain
// numbers: 32 * 2 would appear in the document as that text, and a named constant as its name. The
// xlink prefix is declared here because the use and gradient entries write xlink:href, and a
// namespace-aware XML reader rejects an undeclared prefix. The element is left open, so each entry
// must end with its own closing svg tag, and no comma may stand between the macro and the literals
// that follow.
#define VELLUM_SVG_OPEN(w, h)                                                                                      \
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" #w          \
    "\" height=\"" #h "\" viewBox=\"0 0 " #w " " #h "\">\n"

// Some entries hold a special case. In path_arc_small_radii the ends are 48 apart but the radii
// are 2, so SVG scales them up to 24 and a half circle results. In use_defs, "#dot" is used before
// its circle appears, so the reference has to be filled in later, and the circle is also drawn in
// its own place. The joint in stroke_miter_joins has a miter ratio of about 2.24, below the
// default limit of 4, so its point is kept. viewbox_offset writes its own root because the macro
// starts each viewBox at 0 0; its circle centre 148,66 lands on 48,16.
inline constexpr SvgCorpusDocument kSvgCorpus[] = {
    {"rect_solid", VELLUM_SVG_OPEN(64, 64) "<rect x=\"8\" y=\"8\" width=\"48\" height=\"32\" fill=\"red\"/>\n"
                                           "</svg>\n"},
    {"rect_rounded", VELLUM_SVG_OPEN(64, 64) "<rect x=\"6\" y=\"10\" width=\"52\" height=\"40\" rx=\"10\" ry=\"6\" "
                                             "fill=\"#3366cc\"/>\n</svg>\n"},
    {"circle_ellipse", VELLUM_SVG_OPEN(64, 64) "<circle cx=\"20\" cy=\"20\" r=\"14\" fill=\"green\"/>\n"
                                               "<ellipse cx=\"40\" cy=\"44\" rx=\"20\" ry=\"10\" fill=\"#fa0\"/>\n"
                                               "</svg>\n"},
    {"path_lines_abs", VELLUM_SVG_OPEN(64, 64) "<path d=\"M 8 8 L 56 8 L 56 56 H 32 V 40 L 8 56 Z\" "
                                               "fill=\"navy\"/>\n</svg>\n"},
    {"path_lines_rel", VELLUM_SVG_OPEN(64, 64) "<path d=\"m 8 8 l 48 0 l 0 20 h -20 v 28 l -28 0 z\" "
                                               "fill=\"teal\"/>\n</svg>\n"},
    {"path_cubic", VELLUM_SVG_OPEN(64, 64) "<path d=\"M 4 56 C 4 4 60 4 60 56 Z M 16 50 c 0 -20 32 -20 32 0 z\" "
                                           "fill=\"purple\" fill-rule=\"evenodd\"/>\n</svg>\n"},
    {"path_quadratic", VELLUM_SVG_OPEN(64, 64) "<path d=\"M 4 60 Q 32 -20 60 60 Z\" fill=\"crimson\"/>\n"
                                               "<path d=\"M 10 10 q 10 20 20 0 z\" fill=\"black\"/>\n</svg>\n"},
    {"path_arcs", VELLUM_SVG_OPEN(64, 64) "<path d=\"M 8 32 A 24 24 0 0 1 56 32 A 24 12 0 0 1 8 32 Z\" "
                                          "fill=\"#2a9d8f\"/>\n"
                                          "<path d=\"M 20 50 a 6 6 0 1 0 12 0 a 6 6 0 1 0 -12 0 z\" fill=\"black\"/>\n"
                                          "</svg>\n"},
    {"path_arc_rotated", VELLUM_SVG_OPEN(64, 64) "<path d=\"M 10 40 A 24 10 30 1 1 54 24 Z\" fill=\"olive\"/>\n"
                                                 "</svg>\n"},
    {"path_arc_small_radii", VELLUM_SVG_OPEN(64, 64) "<path d=\"M 8 40 A 2 2 0 0 1 56 40 Z\" fill=\"maroon\"/>\n"
                                                     "</svg>\n"},
    {"polyline_polygon", VELLUM_SVG_OPEN(64, 64) "<polygon points=\"32,4 60,60 4,60\" fill=\"gold\"/>\n"
                                                 "<polyline points=\"8,8 20,30 32,8 44,30 56,8\" fill=\"none\" "
                                                 "stroke=\"blue\" stroke-width=\"3\"/>\n</svg>\n"},
    {"stroke_miter_joins", VELLUM_SVG_OPEN(64, 64) "<path d=\"M 8 56 L 32 8 L 56 56\" fill=\"none\" stroke=\"black\" "
                                                   "stroke-width=\"6\"/>\n</svg>\n"},
    {"stroke_butt_caps", VELLUM_SVG_OPEN(64, 64) "<line x1=\"8\" y1=\"16\" x2=\"56\" y2=\"16\" stroke=\"red\" "
                                                 "stroke-width=\"8\"/>\n"
                                                 "<line x1=\"16\" y1=\"30\" x2=\"48\" y2=\"56\" stroke=\"#080\" "
                                                 "stroke-width=\"5\"/>\n</svg>\n"},
    {"stroke_and_fill", VELLUM_SVG_OPEN(64, 64) "<rect x=\"12\" y=\"12\" width=\"40\" height=\"40\" fill=\"yellow\" "
                                                "stroke=\"black\" stroke-width=\"4\"/>\n"
                                                "<circle cx=\"32\" cy=\"32\" r=\"10\" fill=\"none\" stroke=\"blue\" "
                                                "stroke-width=\"2\"/>\n</svg>\n"},
    {"transforms", VELLUM_SVG_OPEN(64, 64) "<g transform=\"translate(32,32)\">\n"
                                           "<rect x=\"-10\" y=\"-10\" width=\"20\" height=\"20\" fill=\"red\" "
                                           "transform=\"rotate(45)\"/>\n"
                                           "<rect x=\"12\" y=\"12\" width=\"8\" height=\"8\" fill=\"blue\" "
                                           "transform=\"scale(1.5) translate(-4 -4)\"/>\n"
                                           "</g>\n"
                                           "<rect width=\"10\" height=\"10\" fill=\"green\" "
                                           "transform=\"matrix(1 0 0 2 4 4)\"/>\n</svg>\n"},
    {"nested_groups_style", VELLUM_SVG_OPEN(64, 64) "<g fill=\"blue\" stroke=\"black\" stroke-width=\"2\">\n"
                                                    "<g style=\"fill:red\">\n"
                                                    "<rect x=\"4\" y=\"4\" width=\"24\" height=\"24\"/>\n"
                                                    "</g>\n"
                                                    "<rect x=\"36\" y=\"36\" width=\"24\" height=\"24\" "
                                                    "style=\"fill:#0c0;stroke:none\"/>\n"
                                                    "</g>\n</svg>\n"},
    {"use_defs", VELLUM_SVG_OPEN(64, 64) "<defs>\n"
                                         "<path id=\"arrow\" d=\"M 0 0 L 12 6 L 0 12 Z\" fill=\"darkred\"/>\n"
                                         "</defs>\n"
                                         "<use xlink:href=\"#arrow\" x=\"4\" y=\"4\"/>\n"
                                         "<use xlink:href=\"#arrow\" x=\"30\" y=\"20\" transform=\"scale(1.5)\"/>\n"
                                         "<use xlink:href=\"#dot\" x=\"10\" y=\"40\"/>\n"
                                         "<circle id=\"dot\" cx=\"6\" cy=\"6\" r=\"5\" fill=\"steelblue\"/>\n"
                                         "</svg>\n"},
    {"linear_gradient", VELLUM_SVG_OPEN(64, 64) "<defs>\n"
                                                "<linearGradient id=\"lg\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">\n"
                                                "<stop offset=\"0\" stop-color=\"red\"/>\n"
                                                "<stop offset=\"0.5\" stop-color=\"yellow\"/>\n"
                                                "<stop offset=\"1\" stop-color=\"blue\"/>\n"
                                                "</linearGradient>\n"
                                                "</defs>\n"
                                                "<rect x=\"4\" y=\"4\" width=\"56\" height=\"56\" fill=\"url(#lg)\"/>\n"
                                                "</svg>\n"},
    {"linear_gradient_user_space", VELLUM_SVG_OPEN(64, 64) "<linearGradient id=\"lu\" gradientUnits=\"userSpaceOnUse\" "
                                                           "x1=\"0\" y1=\"0\" x2=\"0\" y2=\"64\" spreadMethod=\"pad\">\n"
                                                           "<stop offset=\"20%\" stop-color=\"#000\"/>\n"
                                                           "<stop offset=\"80%\" stop-color=\"#fff\"/>\n"
                                                           "</linearGradient>\n"
                                                           "<circle cx=\"32\" cy=\"32\" r=\"28\" fill=\"url(#lu)\"/>\n"
                                                           "</svg>\n"},
    {"radial_gradient", VELLUM_SVG_OPEN(64, 64) "<radialGradient id=\"rg\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">\n"
                                                "<stop offset=\"0\" stop-color=\"white\"/>\n"
                                                "<stop offset=\"1\" stop-color=\"darkblue\"/>\n"
                                                "</radialGradient>\n"
                                                "<rect x=\"0\" y=\"0\" width=\"64\" height=\"64\" fill=\"url(#rg)\"/>\n"
                                                "</svg>\n"},
    {"radial_gradient_focus_href", VELLUM_SVG_OPEN(64, 64) "<radialGradient id=\"base\">\n"
                                                           "<stop offset=\"0\" stop-color=\"orange\"/>\n"
                                                           "<stop offset=\"1\" stop-color=\"brown\"/>\n"
                                                           "</radialGradient>\n"
                                                           "<radialGradient id=\"focus\" xlink:href=\"#base\" "
                                                           "cx=\"0.5\" cy=\"0.5\" r=\"0.5\" fx=\"0.35\" fy=\"0.35\"/>\n"
                                                           "<circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"url(#focus)\"/>\n"
                                                           "</svg>\n"},
    {"gradient_stop_opacity", VELLUM_SVG_OPEN(64, 64) "<rect width=\"64\" height=\"64\" fill=\"white\"/>\n"
                                                      "<linearGradient id=\"fade\">\n"
                                                      "<stop offset=\"0\" style=\"stop-color:green;stop-opacity:1\"/>\n"
                                                      "<stop offset=\"1\" stop-color=\"green\" stop-opacity=\"0\"/>\n"
                                                      "</linearGradient>\n"
                                                      "<rect x=\"4\" y=\"4\" width=\"56\" height=\"56\" "
                                                      "fill=\"url(#fade)\"/>\n</svg>\n"},
    {"gradient_transform_bbox", VELLUM_SVG_OPEN(64, 64) "<linearGradient id=\"gt\" gradientTransform=\"rotate(45)\">\n"
                                                        "<stop offset=\"0\" stop-color=\"red\"/>\n"
                                                        "<stop offset=\"1\" stop-color=\"blue\"/>\n"
                                                        "</linearGradient>\n"
                                                        "<rect x=\"4\" y=\"24\" width=\"56\" height=\"16\" "
                                                        "fill=\"url(#gt)\"/>\n</svg>\n"},
    {"gradient_spreads", VELLUM_SVG_OPEN(64, 64) "<radialGradient id=\"rr\" gradientUnits=\"userSpaceOnUse\" cx=\"20\" "
                                                 "cy=\"20\" r=\"8\" spreadMethod=\"reflect\">\n"
                                                 "<stop offset=\"0\" stop-color=\"white\"/>\n"
                                                 "<stop offset=\"1\" stop-color=\"green\"/>\n"
                                                 "</radialGradient>\n"
                                                 "<linearGradient id=\"lr\" x2=\"0.25\" spreadMethod=\"repeat\">\n"
                                                 "<stop offset=\"0\" stop-color=\"black\"/>\n"
                                                 "<stop offset=\"1\" stop-color=\"yellow\"/>\n"
                                                 "</linearGradient>\n"
                                                 "<rect width=\"64\" height=\"32\" fill=\"url(#rr)\"/>\n"
                                                 "<rect y=\"32\" width=\"64\" height=\"32\" fill=\"url(#lr)\"/>\n"
                                                 "</svg>\n"},
    {"fill_opacity", VELLUM_SVG_OPEN(64, 64) "<rect x=\"4\" y=\"4\" width=\"40\" height=\"40\" fill=\"blue\"/>\n"
                                             "<rect x=\"20\" y=\"20\" width=\"40\" height=\"40\" fill=\"red\" "
                                             "fill-opacity=\"0.5\"/>\n</svg>\n"},
    {"evenodd_star", VELLUM_SVG_OPEN(64, 64) "<polygon points=\"32,2 50,60 3,24 61,24 14,60\" fill=\"black\" "
                                             "fill-rule=\"evenodd\"/>\n</svg>\n"},
    {"rgb_colours", VELLUM_SVG_OPEN(64, 64) "<rect x=\"0\" y=\"0\" width=\"32\" height=\"64\" fill=\"rgb(255, 128, 0)\"/>\n"
                                            "<rect x=\"32\" y=\"0\" width=\"32\" height=\"64\" "
                                            "fill=\"rgb(10%, 50%, 90%)\"/>\n</svg>\n"},
    {"viewbox_offset", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\" "
                       "viewBox=\"100 50 64 32\">\n"
                       "<rect x=\"100\" y=\"50\" width=\"32\" height=\"32\" fill=\"#123456\"/>\n"
                       "<circle cx=\"148\" cy=\"66\" r=\"12\" fill=\"#abcdef\"/>\n</svg>\n"},
};

#undef VELLUM_SVG_OPEN

// Divides the bytes of the whole array by the bytes of one entry, so the count follows when
// entries are added or removed: ten entries of 16 bytes take 160 bytes and give 10. This works
// because kSvgCorpus is still an array here; once passed to a function as a pointer its size is
// lost, so callers need this constant beside it. Valid indexes run from 0 to kSvgCorpusCount - 1.
inline constexpr size_t kSvgCorpusCount = sizeof(kSvgCorpus) / sizeof(kSvgCorpus[0]);
} // namespace VectorImageTest
