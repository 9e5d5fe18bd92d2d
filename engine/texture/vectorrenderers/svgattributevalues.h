// Readers of SVG attribute values for the SVG document parser: numbers, the viewBox, colours (with the SVG
// colour keywords), paints, transform lists, "style" declarations and the table of style properties.
//
// Each reader works on one zero-terminated text and reports problems through the engine's warning and panic
// reports; none keeps state between calls apart from two constant tables. Numbers that are not finite
// (nan, inf, or too large for a float) are refused like text that is not a number.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom.h"

namespace Vellum::SVGParser
{
// A number with an optional trailing '%' (which divides it by 100). False for null text or no number; out
// then holds 0 (untouched for null text).
bool ParseNumber(const char* text, float& out);
// Four numbers separated by spaces and/or one comma; each is stored as it is read. False unless all four
// were read.
bool ParseViewBox(const char* text, float out[4]);
// "#rgb", "#rrggbb", "rgb(r, g, b)" (numbers or percentages) or a colour keyword (ignoring case). False with
// out unchanged when the text cannot be read.
bool ParseColour(const char* text, Colour& out);
// "none", "url(#id)" or a colour. An unreadable colour still sets a colour paint (out's colour unchanged);
// only a url naming another document fails, with out unchanged.
bool ParsePaint(const char* text, VectorImageDOM::PaintMethod& out);
// A transform list; out starts as the identity and each function acts before those already read (SVG's
// order). Returns whether any function was applied; on failure out keeps the functions read before it.
bool ParseTransform(const char* text, Matrix32& out);

// Receives one "name: value" declaration as zero-terminated copies (names under 32, values under 256
// characters).
using StyleDeclarationHandler = void (*)(const char* name, const char* value, void* context);
// Splits "name: value; ..." (length -1: up to the terminating zero) and hands each declaration to handler.
void ParseStyleDeclarations(const char* text, s32 length, StyleDeclarationHandler handler, void* context);
template <typename Function> void ParseStyleDeclarations(const char* text, s32 length, Function& function)
{
    ParseStyleDeclarations(
        text, length,
        [](const char* name, const char* value, void* context) { (*static_cast<Function*>(context))(name, value); },
        &function);
}

// 0 when name is not a style property; 1 otherwise, whether or not the value was accepted (a rejected or
// unsupported property is reported and leaves the style unchanged).
s32 ApplyStyleProperty(const char* name, const char* value, VectorImageDOM::Style& style);
// "offset", "stop-color" and "stop-opacity" of a gradient stop (names ignoring case); others are ignored.
void ApplyStopProperty(const char* name, const char* value, VectorImageDOM::ComplexPaintMethod::ColourStop& stop);
} // namespace Vellum::SVGParser
