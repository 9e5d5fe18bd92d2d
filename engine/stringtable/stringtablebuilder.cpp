// The string-table compiler: source documents in, header and per-language body files out.
#include "engine/stringtable/stringtablebuilder.h"

#include "engine/security/hashing/sha1.h"
#include "engine/stringtable/stringtable.h"
#include "engine/types/utf8string.h"

#include <algorithm>
#include <cstring>

namespace Vellum
{
namespace
{
// Collects languages, keys and texts in maps and lays them out as the binary header and body files
// that StringTable reads. Input arrives through AddLanguage, AddKey and SetText, called directly
// or driven by AddFromXml, and Build then turns the collected state into bytes without changing
// it. Build gives each file its own StringData, whose entries hold offsets into its string bytes,
// and LayOutFile joins the pieces behind the common hash. Languages to be enforced have to be
// added before the texts, because SetText accepts new language names until one has been declared.
void PutLE32(std::vector<u8>& out, u32 value)
{
    out.push_back(u8(value));
    out.push_back(u8(value >> 8));
    out.push_back(u8(value >> 16));
    out.push_back(u8(value >> 24));
}

// The string data of one file: each distinct text once, zero-terminated.
class StringData
{
public:
    // Appends the entry's 12 bytes (offset, code points, bytes with terminator) to out.
    void AppendEntry(std::vector<u8>& out, const std::string& text)
    {
        // Equal texts share one copy whatever they are used for, so in a header an empty comment
        // and an empty source text point at the same zero byte.
        auto found = m_offsets.find(text);
        if (found == m_offsets.end())
        {
            // The offset is the size before the text is appended. With "Play" stored first at 0
            // and taking 5 bytes with its terminator, the next new text gets offset 5.
            found = m_offsets.emplace(text, u32(m_bytes.size())).first;
            m_bytes.insert(m_bytes.end(), text.begin(), text.end());
            m_bytes.push_back(0);
        }
        PutLE32(out, found->second);
        PutLE32(out, Utf8StringProxy(text.c_str()).GetCodePointCount());
        // An empty text has size 1, its terminator alone, which the loader accepts; it refuses a
        // key or body text of size 0.
        PutLE32(out, u32(std::strlen(text.c_str()) + 1));
    }

    const std::vector<u8>& Bytes() const { return m_bytes; }

private:
    // Offsets stay right because m_bytes only grows at its end.
    std::map<std::string, u32> m_offsets;
    std::vector<u8> m_bytes;
};

// version, hash, section size, count, entries, string data.
std::vector<u8> LayOutFile(const u8* hash, u32 count, const std::vector<u8>& entries, const StringData& data)
{
    std::vector<u8> file;
    file.reserve(kStringTableFileHeaderSize + 4 + entries.size() + data.Bytes().size());
    PutLE32(file, kStringTableVersion);
    file.insert(file.end(), hash, hash + kStringTableHashSize);
    // The section size counts the bytes after itself: the entry count, the entries and the string
    // data. Two keys of 40 bytes and 30 bytes of strings give 4 + 80 + 30 = 114, in a file of 72 +
    // 114 = 186 bytes.
    PutLE32(file, u32(4 + entries.size() + data.Bytes().size()));
    PutLE32(file, count);
    file.insert(file.end(), entries.begin(), entries.end());
    file.insert(file.end(), data.Bytes().begin(), data.Bytes().end());
    return file;
}

// Text made only of blanks comes back empty, which AddLanguage then refuses as a name.
std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        return std::string();
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string AtLine(const TiXmlNode& node)
{
    return "line " + std::to_string(node.Row()) + ": ";
}
} // namespace

bool StringTableBuilder::AddLanguage(const std::string& language, std::string& error)
{
    if (language.empty())
    {
        error = "empty language name";
        return false;
    }
    for (const std::string& known : m_languages)
    {
        if (known == language)
        {
            error = "language '" + language + "' is listed twice";
            return false;
        }
    }
    m_languages.push_back(language);
    // From here on SetText refuses a language that is not in the list instead of adding it.
    m_languagesDeclared = true;
    return true;
}

bool StringTableBuilder::AddKey(const std::string& key, const std::string& comment, std::string& error)
{
    if (key.empty())
    {
        error = "empty key";
        return false;
    }
    // Look-ups compare with strcmp and the hash separates keys by their terminators, so a key has
    // to end at its first zero byte.
    if (key.find('\0') != std::string::npos)
    {
        error = "key '" + key + "' holds a zero byte";
        return false;
    }
    // emplace leaves an existing key as it is, so a second definition can't replace the first
    // one's comment or texts.
    if (!m_keys.emplace(key, Key{comment, {}}).second)
    {
        error = "key '" + key + "' is defined twice";
        return false;
    }
    return true;
}

bool StringTableBuilder::SetText(const std::string& key, const std::string& language, const std::string& text,
                                 std::string& error)
{
    if (language.empty())
    {
        error = "text for key '" + key + "' has no language";
        return false;
    }
    if (text.find('\0') != std::string::npos)
    {
        error = "the text of key '" + key + "' in language '" + language + "' holds a zero byte";
        return false;
    }
    bool knownLanguage = false;
    for (const std::string& known : m_languages)
    {
        knownLanguage = knownLanguage || known == language;
    }
    if (!knownLanguage && m_languagesDeclared)
    {
        error =
            "key '" + key + "' has a text in language '" + language + "', which is not among the languages";
        return false;
    }
    // A key met here for the first time gets an empty comment; AddKey also refuses an empty name.
    auto found = m_keys.find(key);
    if (found == m_keys.end())
    {
        if (!AddKey(key, std::string(), error))
        {
            return false;
        }
        found = m_keys.find(key);
    }
    // This can fail only for a key that already existed, since a new one has no texts yet, so a
    // refused duplicate never leaves a new key behind.
    if (!found->second.texts.emplace(language, text).second)
    {
        error = "key '" + key + "' has two texts in language '" + language + "'";
        return false;
    }
    // Added last, once nothing can fail any more. The first language added this way becomes the
    // one whose texts go into the header as source text.
    if (!knownLanguage)
    {
        m_languages.push_back(language);
    }
    return true;
}

bool StringTableBuilder::AddFromXml(const TiXmlDocument& document, std::string& error)
{
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || root->ValueStr() != "stringtable")
    {
        error = "the document's root element must be <stringtable>";
        return false;
    }
    if (const char* name = root->Attribute("name"))
    {
        m_name = name;
    }
    if (const char* languages = root->Attribute("languages"))
    {
        const std::string list(languages);
        size_t start = 0;
        // The test is <= so that an empty attribute or a trailing comma still yields an empty
        // name, which is refused. "english,french" has 14 characters: the first comma is at 7, the
        // second search finds none and takes 14, and start becomes 15, which ends the loop.
        while (start <= list.size())
        {
            const size_t comma = std::min(list.find(',', start), list.size());
            const std::string language = Trim(list.substr(start, comma - start));
            if (!AddLanguage(language, error))
            {
                error = AtLine(*root) + error;
                return false;
            }
            start = comma + 1;
        }
    }
    for (const TiXmlElement* entry = root->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement())
    {
        if (entry->ValueStr() != "string")
        {
            error = AtLine(*entry) + "unexpected element <" + entry->ValueStr() + ">, expected <string>";
            return false;
        }
        const char* key = entry->Attribute("key");
        if (key == nullptr)
        {
            error = AtLine(*entry) + "<string> without a key attribute";
            return false;
        }
        const char* comment = entry->Attribute("comment");
        if (!AddKey(key, comment != nullptr ? comment : "", error))
        {
            error = AtLine(*entry) + error;
            return false;
        }
        for (const TiXmlElement* text = entry->FirstChildElement(); text != nullptr;
             text = text->NextSiblingElement())
        {
            if (text->ValueStr() != "text")
            {
                error = AtLine(*text) + "unexpected element <" + text->ValueStr() + "> in key '" + key +
                        "', expected <text>";
                return false;
            }
            // GetText reads only the element's first child, so text broken up by a nested element
            // would be cut short without this check.
            if (text->FirstChildElement() != nullptr)
            {
                error = AtLine(*text) + "the text of key '" + key + "' holds an element; escape '<' as &lt;";
                return false;
            }
            const char* language = text->Attribute("lang");
            const char* value = text->GetText();
            // A missing lang attribute becomes an empty name, which SetText refuses, while an
            // element without content is a valid empty text.
            if (!SetText(key, language != nullptr ? language : "", value != nullptr ? value : "", error))
            {
                error = AtLine(*text) + error;
                return false;
            }
        }
    }
    return true;
}

bool StringTableBuilder::Build(std::vector<u8>& header, std::map<std::string, std::vector<u8>>& bodies,
                               std::string& error) const
{
    if (m_languages.empty())
    {
        error = "the table has no languages";
        return false;
    }
    // Every key must have a text in every language before any output is written: the at() calls
    // below rely on it, and a failed Build leaves header and bodies as they were.
    for (const auto& [key, entry] : m_keys)
    {
        for (const std::string& language : m_languages)
        {
            if (entry.texts.find(language) == entry.texts.end())
            {
                error = "key '" + key + "' has no text in language '" + language + "'";
                return false;
            }
        }
    }

    // The hash ties the bodies to the key order they were built with: SHA-1 of the sorted keys (each with
    // its terminator), then the key count, the rest zero.
    u8 hash[kStringTableHashSize] = {};
    {
        std::string keyList;
        for (const auto& [key, entry] : m_keys)
        {
            // The terminator keeps key boundaries in the hash: without it the keys "ab", "c" and
            // "a", "bc" would give the same bytes. Texts and comments are left out, so changing
            // them keeps existing files compatible.
            keyList.append(key.c_str(), key.size() + 1);
        }
        Sha1Digest(hash, keyList.data(), u32(keyList.size()));
        const u32 count = u32(m_keys.size());
        for (u32 i = 0; i < 4; ++i)
        {
            // The count is stored lowest byte first: 300 keys give 44, 1, 0, 0.
            hash[kSha1DigestSize + i] = u8(count >> (8 * i));
        }
    }

    const u32 count = u32(m_keys.size());
    {
        StringData data;
        std::vector<u8> entries;
        u32 index = 0;
        for (const auto& [key, entry] : m_keys)
        {
            data.AppendEntry(entries, key);
            data.AppendEntry(entries, entry.comment);
            data.AppendEntry(entries, entry.texts.at(m_languages.front()));
            // The index is the key's position in m_keys. The body loop below walks the same map,
            // so entry i of each body belongs to key i of the header.
            PutLE32(entries, index++); // bodies keep the key order
        }
        header = LayOutFile(hash, count, entries, data);
    }
    // Drops bodies from an earlier build, whose languages might not be in this one.
    bodies.clear();
    for (const std::string& language : m_languages)
    {
        StringData data;
        std::vector<u8> entries;
        for (const auto& [key, entry] : m_keys)
        {
            data.AppendEntry(entries, entry.texts.at(language));
        }
        bodies[language] = LayOutFile(hash, count, entries, data);
    }
    return true;
}
} // namespace Vellum
