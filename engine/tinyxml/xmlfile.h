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
// "\n". Either form nested deeper than kXmlMaxDepth is refused before it is parsed. A text error logs
// "Error occurred parsing line <row>"; a binary error logs its description.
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

// Zero bytes after every text handed to TinyXML's parser. With UTF-8 active (a byte-order mark or a
// declared UTF-8 encoding) TinyXML steps over a multi-byte sequence's whole length even when the text ends
// inside it, landing up to 3 bytes past the terminator and reading there. Such reads need 4 zero bytes
// (the terminator included) to stay inside the copy, where they end the parse with an error; 8 leave a
// margin.
constexpr u32 kXmlTextPadding = 8;

// Copies length bytes of text XML into out as the parser gets them, in one pass: cut at the first zero
// byte, every "\r\n" and every lone "\r" turned into "\n", then kXmlTextPadding zero bytes. out holds at
// least length + kXmlTextPadding bytes; only [bytes, bytes + length) is read. Returns the text's length
// (the padding not counted).
u32 XmlPrepareText(const char* bytes, u32 length, char* out);

// Clears the document and parses text prepared by XmlPrepareText (textLength bytes and the padding after
// them) with TinyXML. Text whose elements nest deeper than kXmlMaxDepth (xmlnesting.h) is refused before
// TinyXML sees it: the document records "Error parsing Element." (TIXML_ERROR_PARSING_ELEMENT) and
// "XmlParsePreparedText> Refused: elements nested deeper than 1024 levels (line <line>)" is logged. A parse
// error logs "Error occurred parsing line <row>" when TinyXML reports a row.
bool XmlParsePreparedText(TiXmlDocument& document, const char* text, u32 textLength, TiXmlEncoding encoding);

// The document printed as TinyXML text: each top-level node at depth 0 followed by a line feed.
std::string XmlPrintToString(const TiXmlDocument& document);
} // namespace Vellum
