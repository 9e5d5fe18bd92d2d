// How deeply an XML document nests its elements, known before it is parsed: the limit that both the text
// and the binary form are held to, and the pre-scan that measures the text form the way TinyXML reads it.
#pragma once

#include "engine/types/basictypes.h"

#include <tinyxml.h>

namespace Vellum
{
// The deepest element nesting a loaded document may have (the root element is level 1). TinyXML's text
// parser recurses once per level and its printer indents by the level, so deeper documents are refused
// before they are parsed.
constexpr u32 kXmlMaxDepth = 1024;

struct XmlNesting
{
    u32 depth;  // deepest element level reached; limit + 1 when the scan stopped there
    u32 offset; // byte offset of the '<' that opened the element at that level (0 when depth is 0)
};

// Follows TinyXML 2.6's text parser over length bytes of text (without a zero byte, as XmlPrepareText
// leaves it) in one pass, building nothing, and returns the deepest level of elements the parser enters.
// It steps over comments, CDATA sections, declarations, other "<!" and "<?" nodes, quoted attribute values,
// numeric entities and (with UTF-8 active: a byte-order mark, the given encoding or a top-level
// declaration) whole multi-byte sequences exactly as TinyXML does, so markup TinyXML takes for text is not
// counted and no element it would enter is missed. Where the text is malformed the scan may carry on after
// TinyXML would stop, so the depth found is never below the parser's. Stops as soon as a level passes
// limit. Reads only [text, text + length).
XmlNesting XmlMeasureNesting(const char* text, u32 length, TiXmlEncoding encoding, u32 limit);
} // namespace Vellum
