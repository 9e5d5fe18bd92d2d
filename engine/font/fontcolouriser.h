// Inline colour tags of UI text: a name in angle brackets opens a colour, a tag starting with '/' closes it.
// The colouriser strips the tags from a text and remembers the colour of every character between them, by
// the character's index in the tag-free text; baked strings ask it for the colour of each glyph.
//
//   FontColouriser colours;
//   colours.AddNamedColour("gold", Colour(255, 200, 0, 255));
//   colours.Colourise(buffer);   // "Score <gold>900</gold>" becomes "Score 900", characters 6-8 gold
#pragma once

#include "engine/containers/colour.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <map>

namespace Vellum
{
// How a UI text treats its colour tags: None keeps them as text, Colourise strips and colours,
// StripTagsOnly strips them and colours nothing.
enum ColourisationMode : int
{
    COLOURISATION_NONE = 0,
    COLOURISATION_COLOURISE = 1,
    COLOURISATION_STRIP_TAGS_ONLY = 2,
};

// "Colourise" and "StripTagsOnly" (exact, case-sensitive); anything else is None.
ColourisationMode ParseColourisationMode(const AsciiString& value);

// Owned by a word-wrapped text box and shared (by plain pointer) by the baked strings of its lines. Opaque
// black, the Colour default, means "no colour" in both tables. Main thread only.
class FontColouriser
{
public:
    // Sets the colour of a tag name (case-sensitive).
    void AddNamedColour(const AsciiString& name, const Colour& colour);
    void ClearNamedColours() { m_namedColours.clear(); }
    // Opaque black for a name never added.
    Colour GetNamedColour(const AsciiString& name) const;

    // Removes the tags from the NUL-terminated UTF-8 text in place (it only gets shorter) and records the
    // colour of every character inside an opening and a closing tag; a closing tag ends the colour whatever
    // its name. Tags do not nest: a '<' inside a tag is reported and hidden up to its tag's end, and a '>'
    // without a tag is reported and kept as text. A '<' that is never closed is kept, with the rest of the
    // text, as literal text. An empty or null text changes nothing.
    void Colourise(char* text);
    // The colour of character index of the last colourised text; false when it has none.
    bool GetColour(long index, Colour& out) const;

private:
    std::map<long, Colour> m_characterColours;
    std::map<AsciiString, Colour> m_namedColours;
};
} // namespace Vellum
