// Reads the element tree of an SVG file into a vector image document: the structure elements svg, g, defs and
// use, the shapes path, rect, circle, ellipse, line, polyline and polygon, linear and radial gradients with
// their stops, and the style properties fill, stroke, fill-opacity, fill-rule, stroke-width and transform.
//
// Everything outside that subset is skipped: silently for elements the format does not draw (title, desc,
// metadata, text, ...), with a report for constructs that would draw wrongly. Only a root that is not "svg"
// gives no document. Element and attribute names are compared exactly; keyword values ignoring case. Lengths
// carry no units (10px, 10mm and 10% all read 10). Numbers that are not finite are refused with a warning
// and the attribute keeps its default; a "use" cycle is kept in the model, and every walk over it stops at
// the cycle (the paint resolution here, bounds and rendering in the model).
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom.h"

#include <memory>

class TiXmlElement;

namespace Vellum::SVGParser
{
// A new document from an SVG root element, or null when root is null or not named "svg". Every other problem
// is reported and the element or value skipped. Paint references below the root are resolved on return.
std::unique_ptr<VectorImageDOM::Document> ParseSVG(const TiXmlElement* root);
// Parses length bytes of SVG text (through the engine's XML layer) and then the document; null, with a
// logged error naming sourceName, when the XML cannot be read.
std::unique_ptr<VectorImageDOM::Document> ParseSVGText(const char* bytes, u32 length, const char* sourceName);

// Sends the commands of an SVG path's "d" text to sink (moves, lines, curves, arcs and closes, absolute and
// relative). After a close the current point is the start of the closed subpath. line and column locate the
// element in reports. A parameter that is not a finite number ends the path with a warning.
void ParsePathData(const char* text, VectorImageDOM::IPathSink& sink, int line, int column);
} // namespace Vellum::SVGParser
