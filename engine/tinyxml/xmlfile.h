// Loads and saves TinyXML documents through the engine's files (never the C runtime's), parses documents
// from memory, and accepts the binary XML form wherever text XML is accepted.
#pragma once

#include "engine/types/basictypes.h"

#include <string>
#include <tinyxml.h>

namespace Vellum
{
class File;

// Sets the document's value to fileName, then loads the file through the mounted file systems (any mount)
// and parses it as text or binary XML. On failure the document records TinyXML's error ("Failed to open
// file" when the file cannot be read, "Error document empty." for an empty file, the parser's error for
// malformed XML) and "Error parsing file: <name>, Reason: <description>" is logged.
bool XmlLoadFile(TiXmlDocument& document, const char* fileName,
                 TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
// The same under the document's value (a document constructed with its file name).
bool XmlLoadFile(TiXmlDocument& document, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
// Loads a constructed File that is neither loaded nor open (the caller keeps ownership), parses it and
// releases its data again. Records TinyXML's error on failure; logs only parse errors.
bool XmlLoadFile(TiXmlDocument& document, File* file, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// Clears the document and parses length bytes: binary XML when the block starts with "bxml" and holds at
// least 5 bytes, otherwise text, read up to the first zero byte with "\r\n" and lone "\r" turned into
// "\n". A text error logs "Error occurred parsing line <row>"; a binary error logs its description.
bool XmlLoadFromMemory(TiXmlDocument& document, const void* bytes, u32 length,
                       TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// Prints the document as TinyXML text into the named file (created or truncated, any writable mount).
// A file that cannot be opened reports the Panic "Failed to save the xml document: Couldn't open
// destination file "<name>"" and returns false; so does a write or commit that fails.
bool XmlSaveFile(const TiXmlDocument& document, const char* fileName);
// The same under the document's value.
bool XmlSaveFile(const TiXmlDocument& document);
// Prints into an open, writable File (the caller closes it). False for a null file or a failed write.
bool XmlSaveFile(const TiXmlDocument& document, File* file);

// The text the parser is given for length bytes of text XML: cut at the first zero byte, with every "\r\n"
// and every lone "\r" turned into "\n".
std::string XmlNormaliseLineEnds(const char* bytes, u32 length);

// The document printed as TinyXML text: each top-level node at depth 0 followed by a line feed.
std::string XmlPrintToString(const TiXmlDocument& document);
} // namespace Vellum
