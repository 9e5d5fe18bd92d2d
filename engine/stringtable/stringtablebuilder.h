// Compiles string tables: collects keys and their texts per language (from code or from an XML source
// document) and lays out the header file and one body file per language that StringTable loads.
#pragma once

#include "engine/types/basictypes.h"

#include <map>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace Vellum
{
// The XML source form (UTF-8):
//
//   <stringtable name="game" languages="english,french">
//     <string key="menu.play" comment="Main menu button">
//       <text lang="english">Play</text>
//       <text lang="french">Jouer</text>
//     </string>
//   </stringtable>
//
// "languages" is optional (then the languages are those the texts name, in order of first use); every key
// needs a text in every language. "name" is optional too (the tool can be given one). Texts are taken as
// the parser delivered them: parse the source with white-space condensing off to keep runs of blanks.
class StringTableBuilder
{
public:
    // Each returns false with a message in error (naming the key, language or line) and changes nothing.
    bool AddLanguage(const std::string& language, std::string& error);
    bool AddKey(const std::string& key, const std::string& comment, std::string& error);
    // The key and, unless languages were declared, the language are added when new.
    bool SetText(const std::string& key, const std::string& language, const std::string& text,
                 std::string& error);
    // Reads a whole source document (the form above).
    bool AddFromXml(const TiXmlDocument& document, std::string& error);

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::vector<std::string>& GetLanguages() const { return m_languages; }
    size_t GetKeyCount() const { return m_keys.size(); }

    // Lays out the files: header holds the sorted keys, bodies one file per language (keyed by language
    // name). False with a message when a key lacks a text in some language or there are no languages.
    bool Build(std::vector<u8>& header, std::map<std::string, std::vector<u8>>& bodies,
               std::string& error) const;

private:
    struct Key
    {
        std::string comment;
        std::map<std::string, std::string> texts; // by language
    };

    std::string m_name;
    std::vector<std::string> m_languages;
    bool m_languagesDeclared = false;
    std::map<std::string, Key> m_keys; // std::string order is unsigned byte order, as the header needs
};
} // namespace Vellum
