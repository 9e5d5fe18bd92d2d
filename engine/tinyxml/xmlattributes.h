// Attribute helpers beside TinyXML's own: 64-bit integers written in decimal, and typed reads of an
// attribute's text with TinyXML's result codes.
#pragma once

#include "engine/types/basictypes.h"

#include <string>
#include <tinyxml.h>

namespace Vellum
{
class AsciiString;

// Sets the attribute to the value in decimal.
void XmlSetAttributeS64(TiXmlElement& element, const char* name, s64 value);
void XmlSetAttributeU64(TiXmlElement& element, const char* name, u64 value);

// Each returns TIXML_SUCCESS (0) when the attribute's text scans as exactly one value of the type (text
// after the number is ignored, as by sscanf), TIXML_WRONG_TYPE (2) otherwise, leaving *value unchanged, and
// TIXML_NO_ATTRIBUTE (1) when the element has no such attribute. A 32-bit unsigned read refuses numbers
// above 0xFFFFFFFF.
int XmlQueryAttribute(const TiXmlElement& element, const char* name, u32* value);
int XmlQueryAttribute(const TiXmlElement& element, const char* name, u64* value);
int XmlQueryAttribute(const TiXmlElement& element, const char* name, s64* value);
int XmlQueryAttribute(const TiXmlElement& element, const char* name, float* value);
// Strings are read with TiXmlElement::Attribute: asking for one here reports the Panic "Don't query for a
// string.  Just get the value!" and returns TIXML_WRONG_TYPE.
int XmlQueryAttribute(const TiXmlElement& element, const char* name, std::string* value);
int XmlQueryAttribute(const TiXmlElement& element, const char* name, AsciiString* value);
} // namespace Vellum
