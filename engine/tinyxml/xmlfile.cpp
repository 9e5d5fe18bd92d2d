// The XML layer between TinyXML and the engine's files: load by name or File, parse memory (text or
// binary XML), print and save through File.
#include "engine/tinyxml/xmlfile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/tinyxml/bxmlreader.h"
#include "engine/tinyxml/xmlnesting.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace Vellum
{
namespace
{
void ResetDocument(TiXmlDocument& document)
{
    document.Clear();
    document.ClearError();
}

// Text TinyXML prints as it stands: printable ASCII without the characters its printer escapes.
bool IsPlainText(const std::string& text)
{
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c <= 0x7E; ++c)
        {
            plain[size_t(c)] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
        }
        return plain;
    }();
    for (const char c : text)
    {
        if (!kPlain[u8(c)])
        {
            return false;
        }
    }
    return true;
}

void AppendIndent(std::string& out, int depth)
{
    for (int i = 0; i < depth; ++i)
    {
        out += "    ";
    }
}

// TinyXML's print of an element at depth, for a tree of elements alone whose names and attribute texts are
// plain: its tag and attributes, " />" when it is empty, else each child on a line of its own and the end
// tag on the next. False as soon as the tree holds anything else.
bool AppendPlainElement(const TiXmlElement& element, int depth, std::string& out)
{
    if (!IsPlainText(element.ValueStr()))
    {
        return false;
    }
    AppendIndent(out, depth);
    out += '<';
    out += element.ValueStr();
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
    {
        if (!IsPlainText(attribute->NameTStr()) || !IsPlainText(attribute->ValueStr()))
        {
            return false;
        }
        out += ' ';
        out += attribute->NameTStr();
        out += "=\"";
        out += attribute->ValueStr();
        out += '"';
    }
    if (element.FirstChild() == nullptr)
    {
        out += " />";
        return true;
    }
    out += '>';
    for (const TiXmlNode* child = element.FirstChild(); child != nullptr; child = child->NextSibling())
    {
        const TiXmlElement* childElement = child->ToElement();
        if (childElement == nullptr)
        {
            return false;
        }
        out += '\n';
        if (!AppendPlainElement(*childElement, depth + 1, out))
        {
            return false;
        }
    }
    out += '\n';
    AppendIndent(out, depth);
    out += "</";
    out += element.ValueStr();
    out += '>';
    return true;
}
} // namespace

u32 XmlPrepareText(const char* bytes, u32 length, char* out)
{
    // Runs between carriage returns are copied whole; only the line ends are looked at one by one.
    const char* source = bytes;
    const char* end = bytes;
    if (bytes != nullptr)
    {
        const void* zero = std::memchr(bytes, 0, length);
        end = zero != nullptr ? static_cast<const char*>(zero) : bytes + length;
    }
    char* target = out;
    while (source < end)
    {
        const void* found = std::memchr(source, '\r', size_t(end - source));
        const char* runEnd = found != nullptr ? static_cast<const char*>(found) : end;
        std::memcpy(target, source, size_t(runEnd - source));
        target += runEnd - source;
        if (runEnd == end)
        {
            break;
        }
        *target++ = '\n';
        source = runEnd + 1;
        if (source < end && *source == '\n')
        {
            ++source;
        }
    }
    std::memset(target, 0, kXmlTextPadding);
    return u32(target - out);
}

bool XmlParsePreparedText(TiXmlDocument& document, const char* text, u32 textLength, TiXmlEncoding encoding)
{
    ResetDocument(document);
    DEBUG_ASSERT(text != nullptr && text[textLength] == 0);
    // TinyXML's parser recurses once per element level: a deep enough text would overflow the stack.
    const XmlNesting nesting = XmlMeasureNesting(text, textLength, encoding, kXmlMaxDepth);
    if (nesting.depth > kXmlMaxDepth)
    {
        const u32 line = u32(1 + std::count(text, text + nesting.offset, '\n'));
        DEBUG_LOG("XmlParsePreparedText> Refused: elements nested deeper than %u levels (line %u)",
                  kXmlMaxDepth, line);
        document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    document.Parse(text, nullptr, encoding);
    if (!document.Error())
    {
        return true;
    }
    if (document.ErrorRow() > 0)
    {
        DEBUG_LOG("Error occurred parsing line %i", document.ErrorRow());
    }
    return false;
}

bool XmlLoadFile(TiXmlDocument& document, const char* fileName, TiXmlEncoding encoding)
{
    document.SetValue(fileName != nullptr ? fileName : "");
    File file(fileName, 0, 0);
    const bool loaded = XmlLoadFile(document, &file, encoding);
    if (!loaded && document.Error())
    {
        const char* reason = document.ErrorDesc();
        DEBUG_LOG("Error parsing file: %s, Reason: %s", fileName,
                  reason != nullptr && *reason != 0 ? reason : "Unknown");
    }
    return loaded;
}

bool XmlLoadFile(TiXmlDocument& document, TiXmlEncoding encoding)
{
    // Copied first: loading by name sets the value again from the name it is given.
    const std::string name = document.ValueStr();
    return XmlLoadFile(document, name.c_str(), encoding);
}

bool XmlLoadFile(TiXmlDocument& document, File* file, TiXmlEncoding encoding)
{
    ResetDocument(document);
    if (file == nullptr || !file->Load(nullptr, 0))
    {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    if (file->GetSize() == 0)
    {
        file->Release();
        document.SetError(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    const bool parsed = XmlLoadFromMemory(document, file->Data(), file->GetSize(), encoding);
    file->Release();
    return parsed;
}

bool XmlLoadFromMemory(TiXmlDocument& document, const void* bytes, u32 length, TiXmlEncoding encoding)
{
    ResetDocument(document);
    const char* data = static_cast<const char*>(bytes);
    if (data == nullptr)
    {
        length = 0;
    }
    if (IsBinaryXml(data, length))
    {
        if (TiXmlBinaryReader(&document, data, length) == nullptr || document.Error())
        {
            DEBUG_LOG("Error occurred parsing binary xml: %s", document.ErrorDesc());
            return false;
        }
        return true;
    }

    // TinyXML reads the copy, never the caller's bytes: it is the copy that ends in the padding.
    const std::unique_ptr<char[]> copy(new char[size_t(length) + kXmlTextPadding]);
    const u32 textLength = XmlPrepareText(data, length, copy.get());
    return XmlParsePreparedText(document, copy.get(), textLength, encoding);
}

std::string XmlPrintToString(const TiXmlDocument& document)
{
    // Trees of plain elements (a save file, game data) are printed here, byte for byte as TinyXML prints
    // them, without a formatted C-stream write per tag and attribute.
    std::string plain;
    bool isPlain = true;
    for (const TiXmlNode* node = document.FirstChild(); node != nullptr && isPlain; node = node->NextSibling())
    {
        const TiXmlElement* element = node->ToElement();
        isPlain = element != nullptr && AppendPlainElement(*element, 0, plain);
        plain += '\n';
    }
    if (isPlain)
    {
        return plain;
    }
    // Anything else goes through TinyXML's own printer, which prints only to C streams; an in-memory stream
    // keeps its exact printed form.
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (stream == nullptr)
    {
        return std::string();
    }
    document.Print(stream, 0); // each top-level node at depth 0, then a line feed
    std::fclose(stream);
    std::string text(buffer != nullptr ? buffer : "", size);
    std::free(buffer);
    return text;
}

bool XmlSaveFile(const TiXmlDocument& document, File* file)
{
    if (file == nullptr)
    {
        return false;
    }
    const std::string text = XmlPrintToString(document);
    if (text.empty())
    {
        return true;
    }
    return file->Write(text.data(), u32(text.size()));
}

bool XmlSaveFile(const TiXmlDocument& document, const char* fileName)
{
    File file(fileName, File::WRITE | File::CREATE | File::TRUNCATE, 0);
    if (!file.Open(nullptr))
    {
        DEBUG_PANIC("Failed to save the xml document: Couldn't open destination file \"%s\"", fileName);
        return false;
    }
    const bool written = XmlSaveFile(document, &file);
    const bool committed = file.Close();
    return written && committed;
}

bool XmlSaveFile(const TiXmlDocument& document)
{
    const std::string name = document.ValueStr();
    return XmlSaveFile(document, name.c_str());
}
} // namespace Vellum
