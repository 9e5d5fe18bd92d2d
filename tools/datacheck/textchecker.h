// datacheck's check of one language's texts: every key of the string table has a text with the placeholders
// of the US English one, every character it draws is in the language's fonts, and each text fits the boxes
// that show it at the game's 480 x 320. A box may lower a text to fit it (the box's own rule); a translation
// lowered below 70% of its size and below 10 pixels, and below 85% of the size the US English keeps in the same
// place, is too long for it. More lines than the place holds, a word cut apart, a block higher than its box or
// two lines whose glyph ink (the lit texels of the text and its stroke, where the box places its lines) lies on
// each other are problems at any size, and so, in a screen's text component, is ink past the top or bottom of
// its box: a descender cut off by the box's bottom, the top of a tall letter or accent by its top.
//
// The places file says where texts are shown, one place a line: a key pattern ('*' any run, '?' one
// character), a tab, and one of
//   screen NAME PATH              the text component at PATH of the screen NAME (read through the UI manager)
//   box text|big SIZE WIDTH HEIGHT MAXLINES [SPACING] [upper]
//                                 a word-wrapped box the code makes in the language's text or big font, with
//                                 SPACING pixels between its lines (3 when not given)
//   line text|big SIZE WIDTH [upper]
//                                 one unwrapped line the code draws in that font
//   bitmap SIZE WIDTH HEIGHT      the HUD's bitmap font, wrapped at WIDTH and lowered in steps of 1 until it
//                                 fits HEIGHT, as the shop fits its descriptions
//   apart SCREEN [HIDDEN...]      with an empty key pattern: the whole screen NAME with its texts in the
//                                 language, the components at the HIDDEN paths put away (one of two panels
//                                 the game shows in turn); no two of its shown texts (as laid out), buttons,
//                                 toggles, menu fruit, panels and pictures may overlap. A component may lie
//                                 over its own parts, and a panel (a quad) or picture (a texture) under what
//                                 its group holds; a part drawn clear (alpha 0) is not seen.
// "upper" lays the text out upper-cased, as the code shows it. Lines starting with '#' and empty lines are
// skipped.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Vellum
{
class Component;
class Font;
class FontCacheObjectTTF;
class StringTable;
} // namespace Vellum

class TextChecker
{
public:
    // The fonts a language is drawn with, as the game picks them.
    struct LanguageFonts
    {
        std::string text;  // the TrueType font of the UI and of the game's text boxes
        std::string big;   // the game's big TrueType font (labels of menu fruit, pop-ups over fruit)
        std::string hud;   // the HUD's bitmap font descriptor
        float scale = 1.0f; // every TrueType size is multiplied by it
    };

    // How a text sits in a place: a problem that no size cures (more lines than the place holds, a word cut
    // apart, a block higher than the box) or "", and the size it was drawn at of the size asked for.
    struct Fit
    {
        std::string problem;
        float size = 0.0f;
        float fitted = 0.0f;
    };

    // Reads the places file; false with a reason.
    bool LoadPlaces(const std::string& path, std::string& error);

    // The problems of the language's body of table, joined ("" when none). The UI manager must be set up
    // with the game's project (screens are read through it); defaultFont is the project's default font, which
    // a screen's text keeps unless the language's text font differs from it.
    std::string Check(const std::string& table, const std::string& language, const LanguageFonts& fonts,
                      const std::string& defaultFont);

private:
    struct Place
    {
        std::string pattern;
        std::vector<std::string> words;
        int line = 0;
    };

    // The overlaps of the screen of an "apart" place, its texts taken from table ("" when none).
    std::string CheckApart(const Place& place, const Vellum::StringTable& table);

    // How text sits in place.
    Fit LayOut(const Place& place, const std::string& text, Vellum::FontCacheObjectTTF* textFont,
               Vellum::FontCacheObjectTTF* bigFont, const Vellum::Font* hud, float scale);

    std::vector<Place> m_places;
    // The sizes the US English texts are drawn at, by place (its line) and key, kept from its check (which
    // the content check runs first) for the languages after it.
    std::map<std::pair<int, std::string>, float> m_englishFits;
    // The string key of each text component an "apart" place shows ("" for a text that is not localised),
    // kept from its first check: the check puts the language's text in its place.
    std::map<Vellum::Component*, std::string> m_textKeys;
};
