// Bitmap fonts: reading the descriptor, loading the page textures, and looking letters up.
#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/font/font.h"
#include "engine/texture/texturemanager.h"

#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace Vellum
{
namespace
{
// What one descriptor says, gathered before anything of the font is touched. Parse stops at the first fault
// and leaves its reason in error.
class DescriptorParser
{
public:
    // An empty optional means the key was never read, which Validate tells apart from a declared
    // 0. Only base may stay empty in a font that loads; kerningsDeclared may too, when there are
    // no kerning lines.
    std::optional<s32> lineHeight, base, scaleW, scaleH, pagesDeclared, charsDeclared, kerningsDeclared;
    // Each of these vectors grows by one entry per accepted record line. The order of the page
    // lines is the page index: the id key of a page line is not looked at, so a letter with page=1
    // uses the second page line.
    std::vector<std::string> pageFiles;
    std::vector<FontChar> chars;
    std::vector<FontKerning> kernings;
    std::string error;

    bool Parse(std::string_view text)
    {
        // Tested over the whole text before any line is split, because page names are later handed
        // on as C strings, which a zero byte would cut short.
        if (text.find('\0') != std::string_view::npos)
        {
            return Fail("holds a zero byte");
        }
        size_t start = 0;
        u32 lineNumber = 0;
        while (start < text.size())
        {
            ++lineNumber;
            const size_t end = text.find('\n', start);
            // Every line must end in a line feed, the last one too, so a file cut in the middle of
            // a record is refused instead of being read with a shortened number.
            if (end == std::string_view::npos)
            {
                return Fail("line " + std::to_string(lineNumber) +
                            " has no line end (the file is cut short)");
            }
            std::string_view line = text.substr(start, end - start);
            // A carriage return left on the line would join its last value: "count=95" would end
            // in a non-digit, and Number would ignore it.
            if (!line.empty() && line.back() == '\r')
            {
                line.remove_suffix(1);
            }
            // FailLine reads the line number from this member, so it has to be set before
            // ParseLine runs.
            m_line = lineNumber;
            if (!ParseLine(line))
            {
                return false;
            }
            start = end + 1;
        }
        // Surplus records are refused as they are read, but missing ones can only be seen once the
        // last line is in.
        return Validate();
    }

private:
    // key and value are views into the descriptor text, so a token is valid only while that text
    // is; what has to last is copied into a std::string. hasValue separates the bare word "page"
    // from "page=".
    struct Token
    {
        std::string_view key;
        std::string_view value;
        bool hasValue = false;
        bool quoted = false;
    };

    // Returns false so that a caller can record the reason and give up in one return statement.
    bool Fail(const std::string& why)
    {
        error = why;
        return false;
    }
    bool FailLine(const std::string& why) { return Fail("line " + std::to_string(m_line) + ": " + why); }

    static bool IsSpace(char c) { return c == ' ' || c == '\t'; }

    // The next token of line from pos on; false at the end of the line or on an unclosed quote (error set).
    bool NextToken(std::string_view line, size_t& pos, Token& token, bool& failed)
    {
        while (pos < line.size() && IsSpace(line[pos]))
        {
            ++pos;
        }
        if (pos >= line.size())
        {
            return false;
        }
        const size_t keyStart = pos;
        // A key ends at a blank or at "=". In "char id=65" the first call stops after "char" and
        // gives a bare word, the second gives key "id" with value "65".
        while (pos < line.size() && !IsSpace(line[pos]) && line[pos] != '=')
        {
            ++pos;
        }
        // Replaces the whole token, so that no value or flag of the previous one survives into a
        // bare word.
        token = Token{line.substr(keyStart, pos - keyStart), {}, false, false};
        if (pos >= line.size() || line[pos] != '=')
        {
            return true; // a word without a value (the line's tag)
        }
        ++pos;
        token.hasValue = true;
        if (pos < line.size() && line[pos] == '"')
        {
            // A quoted value may hold blanks and "=" and runs to the very next quote; there is no
            // escape for a quote inside it.
            const size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos)
            {
                FailLine("the string of \"" + std::string(token.key) + "\" is not closed");
                // The false returned here looks the same as the end of the line. Callers must test
                // failed after their loop to tell the two apart.
                failed = true;
                return false;
            }
            token.quoted = true;
            token.value = line.substr(pos + 1, close - pos - 1);
            pos = close + 1;
            return true;
        }
        // An unquoted value runs to the next blank, so "padding=0,0,0,0" is a single token, which
        // Number then ignores because of its commas.
        const size_t valueStart = pos;
        while (pos < line.size() && !IsSpace(line[pos]))
        {
            ++pos;
        }
        token.value = line.substr(valueStart, pos - valueStart);
        return true;
    }

    // The integer of a token: nullopt for a quoted or list value (ignored, as the format allows); error set
    // and false returned through ok for a number beyond 32 bits.
    std::optional<s32> Number(const Token& token, bool& ok)
    {
        if (!token.hasValue || token.quoted)
        {
            return std::nullopt;
        }
        std::string_view v = token.value;
        const bool negative = !v.empty() && v[0] == '-';
        if (negative)
        {
            v.remove_prefix(1);
        }
        // An empty value and a lone "-" are treated like any other non-number: ignored, with ok
        // left true.
        if (v.empty())
        {
            return std::nullopt;
        }
        s64 value = 0;
        for (const char c : v)
        {
            if (c < '0' || c > '9')
            {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
            // Checking after each digit keeps the s64 from overflowing on a long run of digits.
            // The limit is one above the largest s32, so the digits of -2147483648 get through;
            // the same digits without the sign are caught after the loop.
            if (value > s64(std::numeric_limits<s32>::max()) + 1)
            {
                ok = FailLine("the value of \"" + std::string(token.key) + "\" is too large");
                return std::nullopt;
            }
        }
        value = negative ? -value : value;
        if (value > std::numeric_limits<s32>::max())
        {
            ok = FailLine("the value of \"" + std::string(token.key) + "\" is too large");
            return std::nullopt;
        }
        return s32(value);
    }

    // Stores the number of a token into field, refusing a second declaration of a count.
    bool SetOnce(std::optional<s32>& field, const Token& token, const char* what)
    {
        bool ok = true;
        const std::optional<s32> value = Number(token, ok);
        // Two outcomes share this return: an oversized number gives false, while a value that is
        // no number gives true and leaves field as it was.
        if (!ok || !value)
        {
            return ok;
        }
        // A repeated count is refused even when it is the same number, since Admit may already
        // have measured records against the first one.
        if (field)
        {
            return FailLine(std::string("declares ") + what + " a second time");
        }
        field = value;
        return true;
    }

    // The first token chooses the kind of line, and the record parsers carry on from pos, just
    // behind that tag.
    bool ParseLine(std::string_view line)
    {
        size_t pos = 0;
        Token token;
        bool failed = false;
        if (!NextToken(line, pos, token, failed))
        {
            return !failed; // an empty line
        }
        // Only a bare word can be a tag. A line starting with "page=1" gets an empty tag and is
        // read for the font's own keys.
        const std::string_view tag = token.hasValue ? std::string_view() : token.key;
        if (tag == "page")
        {
            return ParsePage(line, pos);
        }
        if (tag == "chars")
        {
            return ParseCount(line, pos, charsDeclared, "its letters");
        }
        if (tag == "char")
        {
            return ParseChar(line, pos);
        }
        if (tag == "kernings")
        {
            return ParseCount(line, pos, kerningsDeclared, "its kerning pairs");
        }
        if (tag == "kerning")
        {
            return ParseKerning(line, pos);
        }
        // Any other line ("info", "common"): the font's own keys, the rest ignored.
        pos = 0;
        // Reading starts again at the beginning of the line, so a key in first place is seen as
        // well. Bare words such as "common" match no key and are passed over.
        while (NextToken(line, pos, token, failed))
        {
            bool ok = true;
            if (token.key == "pages")
            {
                ok = SetOnce(pagesDeclared, token, "its pages");
            }
            else if (token.key == "scaleW" || token.key == "scaleH" || token.key == "lineHeight" ||
                     token.key == "base")
            {
                std::optional<s32>& field = token.key == "scaleW"   ? scaleW
                                            : token.key == "scaleH" ? scaleH
                                            : token.key == "base"   ? base
                                                                    : lineHeight;
                // Unlike the counts, these keys may appear again: the last number read stays, and
                // a value that is no number leaves the earlier one in place.
                const std::optional<s32> value = Number(token, ok);
                if (value)
                {
                    field = value;
                }
            }
            if (!ok)
            {
                return false;
            }
        }
        return !failed;
    }

    // "chars" and "kernings": the first key=value is the count.
    bool ParseCount(std::string_view line, size_t pos, std::optional<s32>& declared, const char* what)
    {
        Token token;
        bool failed = false;
        // The name of the key is not checked, so any first key=value is taken as the count; bare
        // words before it are skipped.
        while (NextToken(line, pos, token, failed))
        {
            if (token.hasValue)
            {
                bool ok = SetOnce(declared, token, what);
                // SetOnce lets a non-number pass without storing it, so the count has to be tested
                // for being there at all, as well as for its sign.
                if (ok && (!declared || *declared < 0))
                {
                    ok = FailLine(std::string("the count of ") + what + " is not a number of 0 or more");
                }
                return ok;
            }
        }
        // When failed is set, NextToken has already stored its reason, which a second FailLine
        // would overwrite.
        return failed ? false : FailLine(std::string("the count of ") + what + " is missing");
    }

    // A record line must follow its declaration and stay within the declared count.
    bool Admit(const std::optional<s32>& declared, size_t have, const char* kind, const char* declaration)
    {
        if (!declared)
        {
            return FailLine(std::string("a ") + kind + " line comes before the " + declaration + " line");
        }
        // The sign is tested before the cast, as size_t(-1) would be huge and admit every line.
        // Only the page count can be negative here, because ParseCount refuses negative ones. With
        // 1 declared, have is 0 for the first line, which passes, and 1 for the second, which is
        // refused.
        if (*declared < 0 || have >= size_t(*declared))
        {
            return FailLine(std::string("more ") + kind + " lines than the " + std::to_string(*declared) +
                            " declared");
        }
        return true;
    }

    bool ParsePage(std::string_view line, size_t pos)
    {
        if (!Admit(pagesDeclared, pageFiles.size(), "page", "\"pages\""))
        {
            return false;
        }
        Token token;
        bool failed = false;
        std::string file;
        while (NextToken(line, pos, token, failed))
        {
            if (token.key == "file" && token.quoted)
            {
                // The cut is at the first dot, not the last: "ui.v2.png" becomes "ui.tex".
                const size_t dot = token.value.find('.');
                file = dot == std::string_view::npos ? std::string(token.value)
                                                     : std::string(token.value.substr(0, dot)) + ".tex";
            }
        }
        if (failed)
        {
            return false;
        }
        // Covers a page line without a file key, one whose file is not quoted, and file="".
        if (file.empty())
        {
            return FailLine("the page names no file");
        }
        pageFiles.push_back(std::move(file));
        return true;
    }

    // Hands every key with a number value on the rest of the line to store(key, value); false (error set)
    // on an unclosed string or a number beyond 32 bits.
    template <typename Store> bool ReadNumbers(std::string_view line, size_t pos, Store store)
    {
        Token token;
        bool failed = false;
        while (NextToken(line, pos, token, failed))
        {
            bool ok = true;
            const std::optional<s32> value = Number(token, ok);
            if (!ok)
            {
                return false;
            }
            if (value)
            {
                store(token.key, *value);
            }
        }
        return !failed;
    }

    bool ParseChar(std::string_view line, size_t pos)
    {
        if (!Admit(charsDeclared, chars.size(), "char", "\"chars\""))
        {
            return false;
        }
        FontChar letter;
        // Keys that are not matched, such as chnl, are dropped, and fields the line does not
        // mention keep their default of 0.
        const bool read = ReadNumbers(
            line, pos,
            [&letter](std::string_view k, s32 value)
            {
                // This array and names below are parallel: entry i of one belongs to entry i of
                // the other, so a new key has to go into the same place in both.
                float* const fields[] = {&letter.xadvance, &letter.xoffset, &letter.x,     &letter.yoffset,
                                         &letter.y,        &letter.width,   &letter.height};
                const char* const names[] = {"xadvance", "xoffset", "x", "yoffset", "y", "width", "height"};
                if (k == "id")
                {
                    letter.id = value;
                }
                else if (k == "page")
                {
                    letter.page = value;
                }
                for (size_t i = 0; i < std::size(names); ++i)
                {
                    if (k == names[i])
                    {
                        *fields[i] = float(value);
                    }
                }
            });
        if (read)
        {
            chars.push_back(letter);
        }
        return read;
    }

    bool ParseKerning(std::string_view line, size_t pos)
    {
        if (!Admit(kerningsDeclared, kernings.size(), "kerning", "\"kernings\""))
        {
            return false;
        }
        FontKerning pair;
        const bool read = ReadNumbers(line, pos,
                                      [&pair](std::string_view k, s32 value)
                                      {
                                          if (k == "first")
                                          {
                                              // A negative value wraps round, so first=-1 is
                                              // stored as 4294967295.
                                              pair.first = u32(value);
                                          }
                                          else if (k == "second")
                                          {
                                              pair.second = u32(value);
                                          }
                                          else if (k == "amount")
                                          {
                                              pair.amount = value;
                                          }
                                      });
        if (read)
        {
            kernings.push_back(pair);
        }
        return read;
    }

    // The tests build on each other: the counts are known to be present and positive before they
    // are dereferenced and cast further down.
    bool Validate()
    {
        // LoadFromMemory divides by lineHeight, scaleW and scaleH, so zero must not get past this
        // point.
        if (!lineHeight || *lineHeight <= 0)
        {
            return Fail("has no positive lineHeight");
        }
        if (!scaleW || *scaleW <= 0 || !scaleH || *scaleH <= 0)
        {
            return Fail("has no positive scaleW and scaleH");
        }
        if (!pagesDeclared || *pagesDeclared <= 0)
        {
            return Fail("declares no pages");
        }
        if (!charsDeclared || *charsDeclared <= 0)
        {
            return Fail("declares no letters");
        }
        if (pageFiles.size() != size_t(*pagesDeclared))
        {
            return Fail("declares " + std::to_string(*pagesDeclared) + " pages but has " +
                        std::to_string(pageFiles.size()) + " page lines");
        }
        if (chars.size() != size_t(*charsDeclared))
        {
            return Fail("declares " + std::to_string(*charsDeclared) + " letters but has " +
                        std::to_string(chars.size()) + " char lines");
        }
        // Without a kernings line there is nothing to compare, as Admit has then refused every
        // kerning line.
        if (kerningsDeclared && kernings.size() != size_t(*kerningsDeclared))
        {
            return Fail("declares " + std::to_string(*kerningsDeclared) + " kerning pairs but has " +
                        std::to_string(kernings.size()) + " kerning lines");
        }
        // Done last, since the line declaring the pages may come after the letters. FontChar::page
        // is an index into the pages, so it must lie in 0 to pages - 1.
        for (const FontChar& letter : chars)
        {
            if (letter.page < 0 || letter.page >= *pagesDeclared)
            {
                return Fail("letter " + std::to_string(letter.id) + " is on page " +
                            std::to_string(letter.page) + " of " + std::to_string(*pagesDeclared));
            }
        }
        return true;
    }

    // Counted from 1 for the messages. Faults of the whole descriptor go through Fail and carry no
    // line number.
    u32 m_line = 0;
};
} // namespace

Font::~Font()
{
    Clear();
}

// Puts the font back into its unloaded state; the line height of 0 is what makes IsLoaded false.
void Font::Clear()
{
    m_letters.clear();
    // The table points into m_letters, so it must be emptied together with that vector or its
    // entries would dangle.
    std::memset(m_idTable, 0, sizeof(m_idTable));
    m_letterCount = 0;
    m_pages.clear();
    m_pageCnt = 0;
    m_kerning.clear();
    m_kerningCount = 0;
    m_scaleW = 0;
    m_scaleH = 0;
    m_lineHeight = 0.0f;
    m_base = 0.0f;
    m_pageVertices.clear();
    m_pageLetterCounts.clear();
}

bool Font::Load(const char* path)
{
    if (path == nullptr || *path == 0)
    {
        DEBUG_LOG("Font::Load> no descriptor name given");
        return false;
    }
    File file(path);
    if (!file.Load())
    {
        DEBUG_LOG("Font::Load> cannot read the descriptor %s", path);
        // A failed reload must not leave the previous font's letters in use.
        Clear();
        return false;
    }
    const u32 fileSize = file.GetSize();
    DEBUG_ASSERT(fileSize > 0);
    // The file's buffer goes away when this function returns. That is fine for the font, as the
    // parser copies names and numbers out of it and keeps no view.
    return LoadFromMemory(static_cast<const char*>(file.Data()), fileSize, path);
}

// The descriptor is parsed completely into the parser before any member is filled, so a refused
// one leaves the font as empty as Clear made it.
bool Font::LoadFromMemory(const char* data, u32 size, const char* name)
{
    Clear();
    if (name == nullptr)
    {
        name = "(memory)";
    }
    if (data == nullptr || size == 0)
    {
        DEBUG_LOG("Font::Load> the descriptor %s is empty", name);
        return false;
    }
    DescriptorParser parser;
    if (!parser.Parse(std::string_view(data, size)))
    {
        DEBUG_LOG("Font::Load> refused the descriptor %s: %s", name, parser.error.c_str());
        return false;
    }

    m_lineHeight = float(*parser.lineHeight);
    // Needs m_lineHeight from the line above. With base=26 and lineHeight=32 this is 0.8125;
    // without a base key it is 0.
    m_base = float(parser.base.value_or(0)) / m_lineHeight;
    m_scaleW = *parser.scaleW;
    m_scaleH = *parser.scaleH;
    // Must come before the loop that takes the letters' addresses. From then on m_letters may not
    // grow or be reordered, or m_idTable would point at the wrong memory.
    m_letters = std::move(parser.chars);
    m_letterCount = int(m_letters.size());
    for (FontChar& letter : m_letters)
    {
        // With a 256 pixel page and lineHeight=32, a letter at x=10 with width=20 and xadvance=21
        // ends up with x 0.0390625, width 0.625 and xadvance 0.65625.
        letter.x /= float(m_scaleW);
        letter.y /= float(m_scaleH);
        letter.width /= m_lineHeight;
        letter.height /= m_lineHeight;
        letter.xoffset /= m_lineHeight;
        letter.yoffset /= m_lineHeight;
        letter.xadvance /= m_lineHeight;
        // Only ids 0 to 255 have a slot in the table; the others are found by the scan in
        // FindChar.
        if (letter.id >= 0 && letter.id < 256)
        {
            m_idTable[letter.id] = &letter; // the last one read wins
        }
    }
    // The amounts stay as the descriptor gives them; they are not divided by the line height as
    // the letter metrics are.
    m_kerning = std::move(parser.kernings);
    m_kerningCount = int(m_kerning.size());

    QUADCUSTOMVERTEX blank{};
    blank.nz = 1.0f;
    blank.SetColour(0xFFFFFFFFu);
    m_pageCnt = int(parser.pageFiles.size());
    m_pages.resize(size_t(m_pageCnt));
    // m_pages, m_pageVertices and m_pageLetterCounts share one index, the page number, and have to
    // keep the same length.
    m_pageVertices.assign(size_t(m_pageCnt), std::vector<QUADCUSTOMVERTEX>(kPageVertexCount, blank));
    m_pageLetterCounts.assign(size_t(m_pageCnt), 0);
    for (int i = 0; i < m_pageCnt; ++i)
    {
        // The name is moved in first because the load on the next line reads it from there.
        m_pages[size_t(i)].fileName = std::move(parser.pageFiles[size_t(i)]);
        m_pages[size_t(i)].texture = TextureManager::GetInstance().Load(m_pages[size_t(i)].fileName.c_str());
    }
    return true;
}

// Looks in the table first and scans the letters only on a miss, so a code point without a letter,
// or one above 255, costs a pass over the letters. The pointer is valid until the next load or the
// font's destruction.
const FontChar* Font::FindChar(s32 codePoint) const
{
    // A byte 0xE9 read as a signed char arrives as -23 and becomes 233. Values below -256 are
    // still negative afterwards, so the range test before the table access stays necessary.
    if (codePoint < 0)
    {
        codePoint += 256;
    }
    if (codePoint >= 0 && codePoint < 256 && m_idTable[codePoint] != nullptr)
    {
        return m_idTable[codePoint];
    }
    // In descriptor order, so of two letters sharing an id above 255 the first is returned,
    // whereas the table keeps the last.
    for (const FontChar& letter : m_letters)
    {
        if (letter.id == codePoint)
        {
            return &letter;
        }
    }
    return nullptr;
}

float Font::GetKerning(u32, u32) const
{
    return 0.0f;
}

const FontPage& Font::GetPage(u32 pageIdx) const
{
    // Static, so that the reference returned for a bad index stays valid; every such call shares
    // this one empty entry.
    static const FontPage s_none;
    // The index is unsigned, so a negative int passed in turns into a huge number and fails this
    // same test. In an empty font every index is outside.
    const bool inside = pageIdx < u32(m_pageCnt);
    DEBUG_ASSERT_MSG(inside, "(int)pageIdx < m_pageCnt");
    return inside ? m_pages[pageIdx] : s_none;
}
} // namespace Vellum
