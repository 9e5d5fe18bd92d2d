// Reads the engine's binary XML ("bxml") form into a TinyXML document: a header, one table of every
// distinct string and the nodes in document order, so loading needs no character-level parsing.
#pragma once

#include "engine/types/basictypes.h"

#include <tinyxml.h>

namespace Vellum
{
// Sizes of the form's fixed parts, in bytes. Every number in the form is little-endian and unaligned.
constexpr u32 kBinaryXmlHeaderSize = 12; // magic "bxml", u16 version, u16 maximum depth, u32 table size
constexpr u32 kBinaryXmlMagicSize = 4;
constexpr u16 kBinaryXmlVersion = 1;

// True when length is at least 5 and the block starts with the magic "bxml".
bool IsBinaryXml(const void* bytes, u32 length);
// Looks at the first four bytes only: the caller guarantees that they exist.
bool IsBinaryXml(const void* bytes);

// Clears the document and builds it from the block. Returns the byte just past the last node record, or
// null on failure; the document then keeps the nodes built so far and records the error:
// - a version other than 1: "Failed to open file" (TIXML_ERROR_OPENING_FILE);
// - a header whose maximum depth gives more than kXmlMaxDepth levels of elements (xmlnesting.h): refused
//   before any node is read, logged, with "Error parsing Element." (TIXML_ERROR_PARSING_ELEMENT);
// - an element nested deeper than the header's maximum depth allows: "Error parsing Element."
//   (TIXML_ERROR_PARSING_ELEMENT);
// - a block cut short (header, string table or node records): TIXML_ERROR_EMBEDDED_NULL ("Error null (0) or
//   unexpected EOF found in input stream.");
// - a maximum depth of 0, an unknown node type, a string offset outside the table, a table whose last
//   byte is not a terminator or an attribute without a name: TIXML_ERROR ("Error").
// Never reads outside [bytes, bytes + length).
const char* TiXmlBinaryReader(TiXmlDocument* document, const char* bytes, u32 length);
} // namespace Vellum
