// A TinyXML document whose load and save operations go through the engine's file layer and accept binary
// XML: the form the engine's loaders use when they own the document.
#pragma once

#include "engine/tinyxml/xmlfile.h"

#include <string>

namespace Vellum
{
// Hides TinyXML's own LoadFile and SaveFile (which use C runtime files and know only text); everything else
// is TiXmlDocument's. Code that holds a plain TiXmlDocument calls the Xml* functions of xmlfile.h instead.
class XmlDocument : public TiXmlDocument
{
public:
    XmlDocument() = default;
    // The name is the document's value: the file that LoadFile() and SaveFile() without a name use.
    explicit XmlDocument(const char* documentName) : TiXmlDocument(documentName) {}

    bool LoadFile(TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING) { return XmlLoadFile(*this, encoding); }
    bool LoadFile(const char* fileName, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
    {
        return XmlLoadFile(*this, fileName, encoding);
    }
    bool LoadFile(const std::string& fileName, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
    {
        return XmlLoadFile(*this, fileName.c_str(), encoding);
    }
    bool LoadFile(File* file, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
    {
        return XmlLoadFile(*this, file, encoding);
    }
    bool LoadFromMemory(const void* bytes, u32 length, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
    {
        return XmlLoadFromMemory(*this, bytes, length, encoding);
    }

    bool SaveFile() const { return XmlSaveFile(*this); }
    bool SaveFile(const char* fileName) const { return XmlSaveFile(*this, fileName); }
    bool SaveFile(const std::string& fileName) const { return XmlSaveFile(*this, fileName.c_str()); }
    bool SaveFile(File* file) const { return XmlSaveFile(*this, file); }
};
} // namespace Vellum
