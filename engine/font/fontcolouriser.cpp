// Stripping inline colour tags and recording the colours of the characters between them.
#include "engine/font/fontcolouriser.h"

#include "engine/debug/debugreport.h"
#include "engine/types/utf8string.h"

#include <cstring>
#include <string>

namespace Vellum
{
namespace
{
// Colour tags are taken out of a text in one pass over its decoded characters, with the colour in
// force noted for each kept character. Colourise rebuilds the text in a separate string, looks tag
// names up in the named colours and copies the result back over its input. GetColour then answers
// from the recorded table, which lasts until Colourise next gets a non-empty text.
constexpr u32 kTagOpen = 0x3C;  // '<'
constexpr u32 kTagClose = 0x3E; // '>'
const Colour kNoColour;         // opaque black
} // namespace

ColourisationMode ParseColourisationMode(const AsciiString& value)
{
    if (std::strcmp(value.c_str(), "Colourise") == 0)
    {
        return COLOURISATION_COLOURISE;
    }
    if (std::strcmp(value.c_str(), "StripTagsOnly") == 0)
    {
        return COLOURISATION_STRIP_TAGS_ONLY;
    }
    return COLOURISATION_NONE;
}

void FontColouriser::AddNamedColour(const AsciiString& name, const Colour& colour)
{
    m_namedColours[name] = colour;
}

Colour FontColouriser::GetNamedColour(const AsciiString& name) const
{
    const std::map<AsciiString, Colour>::const_iterator found = m_namedColours.find(name);
    return found != m_namedColours.end() ? found->second : kNoColour;
}

void FontColouriser::Colourise(char* text)
{
    if (text == nullptr || *text == 0)
    {
        return;
    }
    // Indices restart at 0 with each text, so entries left from a longer one would colour the
    // wrong characters.
    m_characterColours.clear();
    std::string output;
    output.reserve(std::strlen(text) + 1);

    int depth = 0;
    const char* tagStart = nullptr; // the '<' of the open tag
    bool insideColour = false;
    Colour colour = kNoColour;
    long count = 0;
    // Appends the bytes [from, to) of one character, coloured when inside a colour tag.
    const auto keep = [&](const char* from, const char* to)
    {
        // The bytes are copied undecoded, and the index counts characters, not bytes: a two-byte
        // letter moves it by one.
        output.append(from, size_t(to - from));
        if (insideColour)
        {
            m_characterColours[count] = colour;
        }
        ++count;
    };

    const char* cursor = text;
    while (true)
    {
        // DecodeUtf8 moves the cursor past the character, so its first byte has to be remembered
        // beforehand.
        const char* start = cursor;
        const u32 c = DecodeUtf8(cursor);
        if (c == 0)
        {
            break;
        }
        bool kept = true;
        if (c == kTagOpen)
        {
            if (depth <= 0)
            {
                // Only the outermost '<' sets the start, so "<a<b>>" is one tag whose name is
                // "a<b>".
                tagStart = start;
            }
            else
            {
                DEBUG_LOG("FontColouriser::Colourise> Font colourisation does not support nested tags.");
            }
            ++depth;
        }
        else if (c == kTagClose)
        {
            --depth;
            if (depth < 0)
            {
                DEBUG_LOG("FontColouriser::Colourise> Font colourisation mismatched tag count.");
                depth = 0;
            }
            else if (depth == 0)
            {
                const char* nameStart = tagStart + 1;
                // An empty tag "<>" is removed but leaves the current colour as it was.
                if (start > nameStart)
                {
                    if (*nameStart == '/')
                    {
                        insideColour = false;
                        colour = kNoColour;
                    }
                    else
                    {
                        insideColour = true;
                        colour = GetNamedColour(AsciiString(nameStart, u32(start - nameStart)));
                    }
                }
                // Depth is already back to 0 here, so the depth test below would let this '>'
                // through.
                kept = false;
            }
        }
        if (depth > 0)
        {
            kept = false;
        }
        if (kept)
        {
            keep(start, cursor);
        }
    }

    // A tag that is never closed is not a tag: its '<' and everything after it stay as text.
    if (depth > 0 && tagStart != nullptr)
    {
        // Decodes again from the unclosed '<', in the colour in force before it. In "ab<cd" the
        // loop above kept indices 0 and 1, and this one adds '<', 'c' and 'd' as 2, 3 and 4.
        for (const char* cursor2 = tagStart;;)
        {
            const char* start = cursor2;
            if (DecodeUtf8(cursor2) == 0)
            {
                break;
            }
            keep(start, cursor2);
        }
    }
    // The output is never longer than the text.
    std::memcpy(text, output.c_str(), output.size() + 1);
}

bool FontColouriser::GetColour(long index, Colour& out) const
{
    const std::map<long, Colour>::const_iterator found = m_characterColours.find(index);
    // A tag with an unknown name records opaque black, which counts as no colour here.
    if (found == m_characterColours.end() || found->second == kNoColour)
    {
        return false;
    }
    out = found->second;
    return true;
}
} // namespace Vellum
