// The nesting pre-scan of text XML: a reader that steps through the text with TinyXML's own rules for
// where each kind of node begins and ends, counting the elements it enters instead of building them.
#include "engine/tinyxml/xmlnesting.h"

#include "engine/debug/debugreport.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace Vellum
{
namespace
{
// A position that ends the scan: where TinyXML's parser would stop (an error or the end of the text).
constexpr size_t kStop = SIZE_MAX;

enum class NodeKind
{
    Declaration, // "<?xml", any case
    Comment,     // "<!--" to "-->"
    CData,       // "<![CDATA[" to "]]>"
    Unknown,     // any other "<!", "<?" or "<" not followed by a name: up to the first '>'
    Element,
};

// The five named entities TinyXML replaces.
struct NamedEntity
{
    const char* text;
    char value;
};
constexpr NamedEntity kNamedEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// Bytes a UTF-8 lead byte makes TinyXML step over at once; 1 for bytes that lead no sequence.
u32 Utf8SequenceLength(u8 lead)
{
    if (lead < 0xC2)
    {
        return 1;
    }
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
}

class NestingScanner
{
public:
    NestingScanner(const char* text, u32 length, TiXmlEncoding encoding, u32 limit);
    XmlNesting Run();

private:
    // Classes of a byte, taken from the C library as TinyXML takes them (so under the same locale).
    enum : u8
    {
        kSpace = 1,     // isspace, '\n' or '\r'
        kNameStart = 2, // a letter (every byte from 127 up counts as one) or '_'
        kNameChar = 4,  // a letter, a digit (as above), '_', '-', '.' or ':'
    };

    u8 At(size_t p) const { return p < m_length ? u8(m_text[p]) : 0; }
    bool Is(u8 c, u8 byteClass) const { return (m_class[c] & byteClass) != 0; }
    void SetUtf8(bool utf8);

    size_t SkipSpace(size_t p) const;
    bool Matches(size_t p, const char* tag) const;
    bool MatchesIgnoringCase(size_t p, const char* tag) const;
    size_t Find(size_t p, const char* tag) const;
    size_t FindByte(size_t p, char c) const;
    size_t SkipName(size_t p) const;
    NodeKind Identify(size_t p) const;

    // Each returns the position after what it read, or kStop. A value, when asked for, receives the text
    // as TinyXML decodes it (asked for only while the encoding is still open, so never with UTF-8 active).
    size_t ReadCharacter(size_t p, std::string* value) const;
    size_t ReadEntity(size_t p, std::string* value) const;
    size_t ReadText(size_t p) const;
    size_t ReadQuoted(size_t p, u8 quote, std::string* value) const;
    size_t ReadAttribute(size_t p, std::string* value) const;
    size_t ReadDeclaration(size_t p, bool topLevel);
    size_t SkipNode(NodeKind kind, size_t p) const;
    size_t OpenElement(size_t p);
    size_t CloseElement(size_t p);
    size_t ReadNode(size_t p, bool topLevel);

    const char* m_text;
    size_t m_length;
    u32 m_limit;
    bool m_utf8 = false;
    bool m_encodingOpen = false; // still unknown: the first top-level declaration decides it
    u32 m_depth = 0;
    XmlNesting m_deepest = {0, 0};
    u8 m_class[256] = {};
    u8 m_step[256] = {};      // bytes ReadText moves over at once; 0 for '\0', '<' and '&'
    u8 m_valueStep[256] = {}; // the same inside a quoted value, where '<' is a character like any other
    int m_lower[256] = {};
};

NestingScanner::NestingScanner(const char* text, u32 length, TiXmlEncoding encoding, u32 limit)
    : m_text(text), m_length(text != nullptr ? length : 0), m_limit(limit)
{
    for (int c = 0; c < 256; ++c)
    {
        const bool letter = c < 127 ? std::isalpha(c) != 0 : true;
        const bool letterOrDigit = c < 127 ? std::isalnum(c) != 0 : true;
        u8 byteClass = 0;
        if (std::isspace(c) != 0 || c == '\n' || c == '\r')
        {
            byteClass |= kSpace;
        }
        if (letter || c == '_')
        {
            byteClass |= kNameStart;
        }
        if (letterOrDigit || c == '_' || c == '-' || c == '.' || c == ':')
        {
            byteClass |= kNameChar;
        }
        m_class[c] = byteClass;
        // TinyXML lowers a plain char, which is negative from 128 up; the C library accepts those values.
        m_lower[c] = std::tolower(int(static_cast<signed char>(c)));
    }
    bool utf8 = encoding == TIXML_ENCODING_UTF8;
    if (encoding == TIXML_ENCODING_UNKNOWN)
    {
        utf8 = At(0) == 0xEF && At(1) == 0xBB && At(2) == 0xBF; // a byte-order mark
        m_encodingOpen = !utf8;
    }
    SetUtf8(utf8);
}

void NestingScanner::SetUtf8(bool utf8)
{
    m_utf8 = utf8;
    for (u32 c = 0; c < 256; ++c)
    {
        m_step[c] = u8(utf8 ? Utf8SequenceLength(u8(c)) : 1);
    }
    m_step[0] = 0;
    m_step[u8('&')] = 0;
    std::memcpy(m_valueStep, m_step, sizeof(m_step));
    m_step[u8('<')] = 0;
}

size_t NestingScanner::SkipSpace(size_t p) const
{
    for (;;)
    {
        const u8 c = At(p);
        if (c == 0xEF && m_utf8)
        {
            // With UTF-8 active TinyXML skips byte-order marks and the two UTF-8 non-characters as space.
            const u8 second = At(p + 1);
            const u8 third = At(p + 2);
            if ((second == 0xBB && third == 0xBF) || (second == 0xBF && (third == 0xBE || third == 0xBF)))
            {
                p += 3;
                continue;
            }
        }
        if (!Is(c, kSpace))
        {
            return p;
        }
        ++p;
    }
}

bool NestingScanner::Matches(size_t p, const char* tag) const
{
    for (; *tag != 0; ++p, ++tag)
    {
        if (At(p) != u8(*tag))
        {
            return false;
        }
    }
    return true;
}

bool NestingScanner::MatchesIgnoringCase(size_t p, const char* tag) const
{
    for (; *tag != 0; ++p, ++tag)
    {
        const u8 c = At(p);
        if (c == 0 || m_lower[c] != std::tolower(*tag))
        {
            return false;
        }
    }
    return true;
}

size_t NestingScanner::Find(size_t p, const char* tag) const
{
    while (p < m_length)
    {
        const size_t at = FindByte(p, tag[0]);
        if (at == kStop)
        {
            return kStop;
        }
        if (Matches(at, tag))
        {
            return at;
        }
        p = at + 1;
    }
    return kStop;
}

size_t NestingScanner::FindByte(size_t p, char c) const
{
    if (p >= m_length)
    {
        return kStop;
    }
    const void* found = std::memchr(m_text + p, c, m_length - p);
    return found != nullptr ? size_t(static_cast<const char*>(found) - m_text) : kStop;
}

size_t NestingScanner::SkipName(size_t p) const
{
    if (!Is(At(p), kNameStart))
    {
        return kStop;
    }
    ++p;
    while (Is(At(p), kNameChar))
    {
        ++p;
    }
    return p;
}

NodeKind NestingScanner::Identify(size_t p) const
{
    // In TinyXML's order: "<?xml" (so "<?xml-stylesheet" too) in any case, "<!--", "<![CDATA[", any other
    // "<!", a name; anything else is unknown.
    const u8 second = At(p + 1);
    if (second == '?')
    {
        return MatchesIgnoringCase(p, "<?xml") ? NodeKind::Declaration : NodeKind::Unknown;
    }
    if (second == '!')
    {
        if (Matches(p, "<!--"))
        {
            return NodeKind::Comment;
        }
        return Matches(p, "<![CDATA[") ? NodeKind::CData : NodeKind::Unknown;
    }
    return Is(second, kNameStart) ? NodeKind::Element : NodeKind::Unknown;
}

size_t NestingScanner::ReadCharacter(size_t p, std::string* value) const
{
    const u8 c = At(p);
    const u32 length = m_utf8 ? Utf8SequenceLength(c) : 1;
    if (length > 1)
    {
        // The whole sequence at once, even where the text ends inside it.
        return p + length;
    }
    if (c == '&')
    {
        return ReadEntity(p, value);
    }
    if (value != nullptr)
    {
        value->push_back(char(c));
    }
    return p + 1;
}

size_t NestingScanner::ReadEntity(size_t p, std::string* value) const
{
    if (At(p + 1) == '#' && At(p + 2) != 0)
    {
        // A numeric entity runs to the next ';' wherever that is, as long as the characters between it and
        // the last 'x' (or '#') before it are digits; what lies before those is stepped over unread.
        const bool hex = At(p + 2) == 'x';
        if (hex && At(p + 3) == 0)
        {
            return kStop;
        }
        const size_t semicolon = FindByte(hex ? p + 3 : p + 2, ';');
        if (semicolon == kStop)
        {
            return kStop;
        }
        const u8 mark = hex ? 'x' : '#';
        u64 code = 0;
        u32 scale = 1; // 32 bits, as TinyXML's multiplier; only the low byte of the code is ever used
        for (size_t q = semicolon - 1; At(q) != mark; --q)
        {
            const u8 c = At(q);
            u32 digit = 0;
            if (c >= '0' && c <= '9')
            {
                digit = c - '0';
            }
            else if (hex && c >= 'a' && c <= 'f')
            {
                digit = c - 'a' + 10;
            }
            else if (hex && c >= 'A' && c <= 'F')
            {
                digit = c - 'A' + 10;
            }
            else
            {
                return kStop;
            }
            code += u32(scale * digit);
            scale *= hex ? 16 : 10;
        }
        if (value != nullptr)
        {
            value->push_back(char(code));
        }
        return semicolon + 1;
    }
    for (const NamedEntity& entity : kNamedEntities)
    {
        if (Matches(p, entity.text))
        {
            if (value != nullptr)
            {
                value->push_back(entity.value);
            }
            return p + std::strlen(entity.text);
        }
    }
    return p + 1; // an unknown entity: the '&' is dropped
}

size_t NestingScanner::ReadText(size_t p) const
{
    // White space and the other characters advance alike here; TinyXML only keeps them differently.
    for (;;)
    {
        u32 step = 0;
        while ((step = m_step[At(p)]) != 0)
        {
            p += step;
        }
        const u8 c = At(p);
        if (c == '<')
        {
            return p;
        }
        if (c == 0)
        {
            return kStop;
        }
        p = ReadEntity(p, nullptr);
        if (p == kStop)
        {
            return kStop;
        }
    }
}

size_t NestingScanner::ReadQuoted(size_t p, u8 quote, std::string* value) const
{
    for (;;)
    {
        if (value == nullptr)
        {
            // Runs of plain characters (whole sequences with UTF-8 active) at table speed.
            u32 step = 0;
            for (u8 c = At(p); c != quote && (step = m_valueStep[c]) != 0; c = At(p))
            {
                p += step;
            }
        }
        const u8 c = At(p);
        if (c == 0 || c == quote)
        {
            return p + 1; // past the quote, or past the end where there is none
        }
        p = ReadCharacter(p, value);
        if (p == kStop)
        {
            return kStop;
        }
    }
}

size_t NestingScanner::ReadAttribute(size_t p, std::string* value) const
{
    p = SkipName(SkipSpace(p));
    if (p == kStop || At(p) == 0)
    {
        return kStop;
    }
    p = SkipSpace(p);
    if (At(p) != '=')
    {
        return kStop;
    }
    p = SkipSpace(p + 1);
    const u8 first = At(p);
    if (first == 0)
    {
        return kStop;
    }
    if (first == '"' || first == '\'')
    {
        return ReadQuoted(p + 1, first, value);
    }
    // An unquoted value runs to white space, '/' or '>'; a quote inside it is an error.
    for (u8 c = At(p); c != 0 && !Is(c, kSpace) && c != '/' && c != '>'; c = At(p))
    {
        if (c == '"' || c == '\'')
        {
            return kStop;
        }
        if (value != nullptr)
        {
            value->push_back(char(c));
        }
        ++p;
    }
    return p;
}

size_t NestingScanner::ReadDeclaration(size_t p, bool topLevel)
{
    // Only the version, encoding and standalone attributes are read as attributes (quotes and all); any
    // other word runs to white space or '>', and the first '>' outside those three ends the declaration.
    const bool decides = topLevel && m_encodingOpen;
    std::string encoding;
    p += 5;
    for (;;)
    {
        if (At(p) == 0)
        {
            return kStop;
        }
        if (At(p) == '>')
        {
            break;
        }
        p = SkipSpace(p);
        if (MatchesIgnoringCase(p, "version") || MatchesIgnoringCase(p, "standalone"))
        {
            p = ReadAttribute(p, nullptr);
        }
        else if (MatchesIgnoringCase(p, "encoding"))
        {
            encoding.clear();
            p = ReadAttribute(p, decides ? &encoding : nullptr);
        }
        else
        {
            while (At(p) != 0 && At(p) != '>' && !Is(At(p), kSpace))
            {
                ++p;
            }
        }
        if (p == kStop)
        {
            return kStop;
        }
    }
    if (decides)
    {
        // No encoding, or one that starts with "UTF-8" or "UTF8" in any case, is UTF-8; anything else is not.
        // TinyXML keeps the value as a C string, so it ends at a zero that an entity put into it.
        m_encodingOpen = false;
        const char* name = encoding.c_str();
        const auto startsWith = [name](const char* prefix)
        {
            for (size_t i = 0; prefix[i] != 0; ++i)
            {
                if (name[i] == 0 || std::tolower(int(name[i])) != std::tolower(int(prefix[i])))
                {
                    return false;
                }
            }
            return true;
        };
        SetUtf8(name[0] == 0 || startsWith("UTF-8") || startsWith("UTF8"));
    }
    return p + 1;
}

size_t NestingScanner::SkipNode(NodeKind kind, size_t p) const
{
    size_t end = kStop;
    switch (kind)
    {
    case NodeKind::Comment:
        end = Find(p + 4, "-->");
        return end != kStop ? end + 3 : kStop;
    case NodeKind::CData:
        end = Find(p + 9, "]]>");
        return end != kStop ? end + 3 : kStop;
    default:
        end = FindByte(p + 1, '>');
        return end != kStop ? end + 1 : kStop;
    }
}

size_t NestingScanner::OpenElement(size_t p)
{
    ++m_depth;
    if (m_depth > m_deepest.depth)
    {
        m_deepest = XmlNesting{m_depth, u32(p)};
    }
    if (m_depth > m_limit)
    {
        return kStop;
    }
    p = SkipName(SkipSpace(p + 1));
    if (p == kStop || At(p) == 0)
    {
        return kStop;
    }
    for (;;)
    {
        p = SkipSpace(p);
        const u8 c = At(p);
        if (c == 0)
        {
            return kStop;
        }
        if (c == '/')
        {
            if (At(p + 1) != '>')
            {
                return kStop;
            }
            --m_depth; // an empty element
            return p + 2;
        }
        if (c == '>')
        {
            return p + 1; // its content follows
        }
        p = ReadAttribute(p, nullptr);
        if (p == kStop || At(p) == 0)
        {
            return kStop;
        }
    }
}

size_t NestingScanner::CloseElement(size_t p)
{
    // TinyXML requires "</" + the element's own name + ">"; a name that differs stops it, so whichever
    // name is here only needs to be stepped over.
    p = SkipName(p + 2);
    if (p == kStop || At(p) != '>')
    {
        return kStop;
    }
    --m_depth;
    return p + 1;
}

size_t NestingScanner::ReadNode(size_t p, bool topLevel)
{
    switch (const NodeKind kind = Identify(p))
    {
    case NodeKind::Element:
        return OpenElement(p);
    case NodeKind::Declaration:
        return ReadDeclaration(p, topLevel);
    default:
        return SkipNode(kind, p);
    }
}

XmlNesting NestingScanner::Run()
{
    size_t p = SkipSpace(0);
    while (p != kStop && At(p) != 0)
    {
        if (m_depth == 0)
        {
            // The document holds nodes only: text at the top level ends the parse.
            p = At(p) == '<' ? ReadNode(p, true) : kStop;
        }
        else if (At(p) != '<')
        {
            p = ReadText(p);
        }
        else
        {
            p = At(p + 1) == '/' ? CloseElement(p) : ReadNode(p, false);
        }
        if (p != kStop)
        {
            p = SkipSpace(p);
        }
    }
    return m_deepest;
}
} // namespace

XmlNesting XmlMeasureNesting(const char* text, u32 length, TiXmlEncoding encoding, u32 limit)
{
    DEBUG_ASSERT(text != nullptr || length == 0);
    return NestingScanner(text, length, encoding, limit).Run();
}
} // namespace Vellum
