// stringtablec: compiles a string-table source (XML, UTF-8) into the header file and the per-language body
// files that the engine's StringTable loads, for the data build.
#include "engine/stringtable/stringtablebuilder.h"
#include "engine/tinyxml/xmlfile.h"
#include "tools/common/wholefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
// Turns one XML source into a header file and one body file per language, in a single pass through
// main. The options are read, the source is loaded and parsed, a StringTableBuilder takes the
// parsed document, and its Build fills the header and body bytes in memory. No file is written
// until Build has succeeded and the table and language names are known to hold no path separator.
// A failure prints its reason to standard error and ends the run at once, with status 2 for the
// command line and 1 for the rest.
const char* const kUsage =
    "Usage: stringtablec [options] SOURCE\n"
    "\n"
    "Compiles the string-table source SOURCE into NAME_header.str (the sorted keys) and one\n"
    "NAME_LANGUAGE.str per language (the texts), the files the game loads from \"stringtables/\".\n"
    "\n"
    "Options:\n"
    "  -o, --output DIR   folder to write into (created when missing; default: the current folder)\n"
    "  -n, --name NAME    table name (default: the source's name attribute, else SOURCE's base name)\n"
    "  -h, --help         show this help\n"
    "\n"
    "SOURCE is XML in UTF-8:\n"
    "\n"
    "  <stringtable name=\"game\" languages=\"english,french\">\n"
    "    <string key=\"menu.play\" comment=\"Main menu button\">\n"
    "      <text lang=\"english\">Play</text>\n"
    "      <text lang=\"french\">Jouer</text>\n"
    "    </string>\n"
    "  </stringtable>\n"
    "\n"
    "Every key needs a text in every language. \"languages\" is optional (then the languages are those the\n"
    "texts name); \"comment\" is optional. Texts keep their white space; write a line break as &#10;.\n"
    "\n"
    "Exit status: 0 done, 1 the source could not be read or is invalid or a file could not be written,\n"
    "2 bad usage.\n";
} // namespace

int main(int argc, char** argv)
{
    std::string source;
    std::string outputFolder = ".";
    std::string name;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help")
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "-o" || arg == "--output" || arg == "-n" || arg == "--name")
        {
            // The value is the next argument whatever it looks like, so "-o -n" takes "-n" as the
            // folder. Only the end of the command line counts as a missing value.
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "stringtablec: %s needs a value\n\n%s", arg.c_str(), kUsage);
                return 2;
            }
            (arg == "-o" || arg == "--output" ? outputFolder : name) = argv[++i];
        }
        else if (arg.size() > 1 && arg[0] == '-')
        {
            std::fprintf(stderr, "stringtablec: unknown option '%s'\n\n%s", arg.c_str(), kUsage);
            return 2;
        }
        else if (!source.empty())
        {
            std::fprintf(stderr, "stringtablec: more than one SOURCE given\n\n%s", kUsage);
            return 2;
        }
        else
        {
            // A lone "-" also lands here, since the option test above wants more than one
            // character.
            source = arg;
        }
    }
    if (source.empty())
    {
        std::fprintf(stderr, "stringtablec: no SOURCE given\n\n%s", kUsage);
        return 2;
    }

    std::vector<char> bytes;
    if (!ToolCommon::ReadWholeFile(source, bytes))
    {
        std::fprintf(stderr, "stringtablec: cannot read '%s': %s\n", source.c_str(), std::strerror(errno));
        return 1;
    }
    // Translated texts keep their white space exactly.
    TiXmlBase::SetCondenseWhiteSpace(false);
    // The white-space switch is a static setting of TinyXML that parsing consults, so it has to be
    // set before the load below.
    TiXmlDocument document;
    if (bytes.size() > 0xFFFFFFFFu ||
        !Vellum::XmlLoadFromMemory(document, bytes.data(), Vellum::u32(bytes.size())))
    {
        std::fprintf(stderr, "stringtablec: %s:%d: %s\n", source.c_str(), document.ErrorRow(),
                     document.ErrorDesc());
        return 1;
    }

    Vellum::StringTableBuilder builder;
    std::string error;
    if (!builder.AddFromXml(document, error))
    {
        std::fprintf(stderr, "stringtablec: %s: %s\n", source.c_str(), error.c_str());
        return 1;
    }
    // The name is settled by precedence: --name replaces whatever name the builder has after
    // AddFromXml, and SOURCE's base name fills in only when the builder still has none. An empty
    // --name counts as not given.
    if (!name.empty())
    {
        builder.SetName(name);
    }
    if (builder.GetName().empty())
    {
        // stem() drops the folders and the last extension only: "ui/game.v2.xml" gives "game.v2".
        builder.SetName(std::filesystem::path(source).stem().string());
    }
    // The name becomes the front of every file name, so "a/b" would give "a/b_header.str", a path
    // into a folder that is not created below.
    if (builder.GetName().find_first_of("/\\") != std::string::npos)
    {
        std::fprintf(stderr, "stringtablec: the table name '%s' holds a path separator\n",
                     builder.GetName().c_str());
        return 1;
    }

    std::vector<Vellum::u8> header;
    std::map<std::string, std::vector<Vellum::u8>> bodies;
    if (!builder.Build(header, bodies, error))
    {
        std::fprintf(stderr, "stringtablec: %s: %s\n", source.c_str(), error.c_str());
        return 1;
    }

    std::error_code folderError;
    // The result of the call is not used, because it is also false when the folder already exists.
    // Only folderError tells a failure.
    std::filesystem::create_directories(outputFolder, folderError);
    if (folderError)
    {
        std::fprintf(stderr, "stringtablec: cannot create '%s': %s\n", outputFolder.c_str(),
                     folderError.message().c_str());
        return 1;
    }
    const std::filesystem::path folder(outputFolder);
    // The entries point at header and at the map's values instead of copying them, so neither may
    // change until the write loop has ended. Gathering the whole list first also means that a bad
    // language name is found before the first file is written.
    std::vector<std::pair<std::filesystem::path, const std::vector<Vellum::u8>*>> files;
    files.emplace_back(folder / (builder.GetName() + "_header.str"), &header);
    for (const auto& [language, body] : bodies)
    {
        if (language.find_first_of("/\\") != std::string::npos)
        {
            std::fprintf(stderr, "stringtablec: the language name '%s' holds a path separator\n",
                         language.c_str());
            return 1;
        }
        // A table "game" with the languages english and french gives game_header.str,
        // game_english.str and game_french.str.
        files.emplace_back(folder / (builder.GetName() + "_" + language + ".str"), &body);
    }
    for (const auto& [path, contents] : files)
    {
        if (!ToolCommon::WriteWholeFile(path.string(), contents->data(), contents->size()))
        {
            std::fprintf(stderr, "stringtablec: cannot write '%s': %s\n", path.string().c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    std::printf("stringtablec: %s: %zu keys in %zu languages\n", builder.GetName().c_str(),
                builder.GetKeyCount(), builder.GetLanguages().size());
    return 0;
}
