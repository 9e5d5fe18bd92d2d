// xml2bxml: converts XML documents into the engine's binary XML form (and back to text for inspection), for
// the data build.
#include "engine/tinyxml/bxmlwriter.h"
#include "engine/tinyxml/xmlfile.h"
#include "tools/common/commandline.h"
#include "tools/common/wholefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Loads one XML document, text or binary, into a TiXmlDocument and writes it out again as binary
// XML, or as text when --to-text is given. The steps run in a fixed order: command line, whole
// input into memory, parse, serialise into a buffer, write. The output is written only after the
// parse has succeeded, so input that fails to parse leaves an existing output file as it was. A
// wrong number of paths returns 2; a failed read, parse or write returns 1.
const char* const kUsage =
    "Usage: xml2bxml [--to-text] INPUT OUTPUT\n"
    "\n"
    "Converts the XML document INPUT into the engine's binary XML form (\"bxml\") and writes it to OUTPUT.\n"
    "INPUT may itself be bxml. The document is parsed exactly as the engine parses text XML at run time\n"
    "(runs of white space in text are condensed), so the game loads the same document from either form.\n"
    "\n"
    "Options:\n"
    "  --to-text   write the document as XML text instead (to read a bxml file)\n"
    "  -h, --help  show this help\n"
    "\n"
    "Exit status: 0 done, 1 INPUT could not be read or parsed or OUTPUT could not be written, 2 bad usage.\n";
} // namespace

int main(int argc, char** argv)
{
    bool toText = false;
    std::vector<std::string> paths;
    const int status =
        ToolCommon::ReadCommandLine(argc, argv, "xml2bxml", kUsage, "--to-text", toText, paths);
    // Zero or more is a finished exit status to pass on; a negative value means the conversion
    // should go ahead.
    if (status >= 0)
    {
        return status;
    }
    if (paths.size() != 2)
    {
        std::fprintf(stderr, "xml2bxml: expected an INPUT and an OUTPUT file\n\n%s", kUsage);
        return 2;
    }
    const std::string& input = paths[0];
    const std::string& output = paths[1];

    std::vector<char> bytes;
    if (!ToolCommon::ReadWholeFile(input, bytes))
    {
        std::fprintf(stderr, "xml2bxml: cannot read '%s': %s\n", input.c_str(), std::strerror(errno));
        return 1;
    }
    // The parser takes a 32-bit size, so a longer input would be cut by the cast below:
    // 0x100000005 bytes would become 5. A size of exactly 0xFFFFFFFF still passes.
    if (bytes.size() > 0xFFFFFFFFu)
    {
        std::fprintf(stderr, "xml2bxml: '%s' is larger than 4 GiB\n", input.c_str());
        return 1;
    }
    TiXmlDocument document;
    if (!Vellum::XmlLoadFromMemory(document, bytes.data(), Vellum::u32(bytes.size())))
    {
        // The row is printed only when it is above zero, so a message never points at row 0.
        if (document.ErrorRow() > 0)
        {
            std::fprintf(stderr, "xml2bxml: %s:%d: %s\n", input.c_str(), document.ErrorRow(),
                         document.ErrorDesc());
        }
        else
        {
            std::fprintf(stderr, "xml2bxml: %s: %s\n", input.c_str(), document.ErrorDesc());
        }
        return 1;
    }

    // Both branches set this flag, so they share the one failure report below.
    bool written = false;
    if (toText)
    {
        const std::string text = Vellum::XmlPrintToString(document);
        written = ToolCommon::WriteWholeFile(output, text.data(), text.size());
    }
    else
    {
        std::vector<Vellum::u8> binary;
        Vellum::WriteBinaryXml(document, binary);
        written = ToolCommon::WriteWholeFile(output, binary.data(), binary.size());
    }
    if (!written)
    {
        std::fprintf(stderr, "xml2bxml: cannot write '%s': %s\n", output.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}
