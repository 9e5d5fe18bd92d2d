// Readers of SVG attribute values: numbers, viewBox, colours, paints, transform lists and style declarations.
#include "engine/texture/vectorrenderers/svgattributevalues.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace Vellum::SVGParser
{
namespace
{
using VectorImageDOM::PaintMethod;
using VectorImageDOM::Style;

// Exactly these four characters count as space, whatever the locale. The terminating zero is not
// among them, so a loop that skips spaces stops at the end of the text.
bool IsSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// ASCII letters, digits, '_' and '-'. The hyphen is needed for style names such as "fill-opacity"
// to be read as one name. ParseTransform uses the same set for function names.
bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Relies on the terminating zero to stop, so p must be non-null and zero-terminated. Text limited
// by a length needs its own bounded loop, as in ParseStyleDeclarations.
const char* SkipSpaces(const char* p)
{
    while (IsSpace(*p))
    {
        ++p;
    }
    return p;
}

// Spaces, at most one comma, spaces.
const char* SkipSeparator(const char* p)
{
    p = SkipSpaces(p);
    // A second comma is left in place, so in "1,,2" the next ReadNumber meets ',' and fails
    // instead of skipping an empty value.
    if (*p == ',')
    {
        ++p;
    }
    return SkipSpaces(p);
}

// strncasecmp stops at a terminating zero, so a text shorter than the prefix compares unequal and
// is not read past its end.
bool StartsWithNoCase(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

// Reads a decimal number at p (leading spaces allowed) and advances past it. Nothing is read when no digit
// can start there; a value that is not finite as a float is refused (reported) and not read either.
bool ReadNumber(const char*& p, float& out)
{
    const char* q = SkipSpaces(p);
    // s only looks ahead past the sign. q keeps the start of the number, because strtod has to see
    // the sign itself.
    const char* s = q;
    if (*s == '+' || *s == '-')
    {
        ++s;
    }
    // A digit, or a '.' followed by a digit, must come after the optional sign: "-.5" passes,
    // while "-", "." and "+x" are refused before strtod sees them.
    if (!((*s >= '0' && *s <= '9') || (*s == '.' && s[1] >= '0' && s[1] <= '9')))
    {
        return false; // also keeps strtod's "nan", "inf" and hexadecimal forms out
    }
    char* end = nullptr;
    // strtod stops at the first character that does not belong to the number, so a unit does no
    // harm: "12px" gives 12 and leaves end at "px".
    const double value = std::strtod(q, &end);
    if (end == q)
    {
        return false;
    }
    // The test comes after the narrowing because a value can be finite as a double and still not
    // fit: 1e39 turns into infinity as a float.
    const float narrowed = float(value);
    if (!std::isfinite(narrowed))
    {
        DEBUG_WARNING("SVGParser::ReadNumber> Refused a number that does not fit a float: \"%s\"", q);
        return false;
    }
    // out and p change only here, on success. Callers depend on it: after a failure their preset
    // value still holds and p has not moved.
    out = narrowed;
    p = end;
    return true;
}

// One colour keyword. ParseColour finds entries by binary search, so a new one must go at its
// sorted place in the table, in lower case like the rest.
struct NamedColour
{
    const char* name;
    Colour colour;
};

// The SVG 1.1 colour keywords in ascending byte order.
const NamedColour kNamedColours[] = {
    {"aliceblue", Colour(240, 248, 255, 255)},
    {"antiquewhite", Colour(250, 235, 215, 255)},
    {"aqua", Colour(0, 255, 255, 255)},
    {"aquamarine", Colour(127, 255, 212, 255)},
    {"azure", Colour(240, 255, 255, 255)},
    {"beige", Colour(245, 245, 220, 255)},
    {"bisque", Colour(255, 228, 196, 255)},
    {"black", Colour(0, 0, 0, 255)},
    {"blanchedalmond", Colour(255, 235, 205, 255)},
    {"blue", Colour(0, 0, 255, 255)},
    {"blueviolet", Colour(138, 43, 226, 255)},
    {"brown", Colour(165, 42, 42, 255)},
    {"burlywood", Colour(222, 184, 135, 255)},
    {"cadetblue", Colour(95, 158, 160, 255)},
    {"chartreuse", Colour(127, 255, 0, 255)},
    {"chocolate", Colour(210, 105, 30, 255)},
    {"coral", Colour(255, 127, 80, 255)},
    {"cornflowerblue", Colour(100, 149, 237, 255)},
    {"cornsilk", Colour(255, 248, 220, 255)},
    {"crimson", Colour(220, 20, 60, 255)},
    {"cyan", Colour(0, 255, 255, 255)},
    {"darkblue", Colour(0, 0, 139, 255)},
    {"darkcyan", Colour(0, 139, 139, 255)},
    {"darkgoldenrod", Colour(184, 134, 11, 255)},
    {"darkgray", Colour(169, 169, 169, 255)},
    {"darkgreen", Colour(0, 100, 0, 255)},
    {"darkgrey", Colour(169, 169, 169, 255)},
    {"darkkhaki", Colour(189, 183, 107, 255)},
    {"darkmagenta", Colour(139, 0, 139, 255)},
    {"darkolivegreen", Colour(85, 107, 47, 255)},
    {"darkorange", Colour(255, 140, 0, 255)},
    {"darkorchid", Colour(153, 50, 204, 255)},
    {"darkred", Colour(139, 0, 0, 255)},
    {"darksalmon", Colour(233, 150, 122, 255)},
    {"darkseagreen", Colour(143, 188, 143, 255)},
    {"darkslateblue", Colour(72, 61, 139, 255)},
    {"darkslategray", Colour(47, 79, 79, 255)},
    {"darkslategrey", Colour(47, 79, 79, 255)},
    {"darkturquoise", Colour(0, 206, 209, 255)},
    {"darkviolet", Colour(148, 0, 211, 255)},
    {"deeppink", Colour(255, 20, 147, 255)},
    {"deepskyblue", Colour(0, 191, 255, 255)},
    {"dimgray", Colour(105, 105, 105, 255)},
    {"dimgrey", Colour(105, 105, 105, 255)},
    {"dodgerblue", Colour(30, 144, 255, 255)},
    {"firebrick", Colour(178, 34, 34, 255)},
    {"floralwhite", Colour(255, 250, 240, 255)},
    {"forestgreen", Colour(34, 139, 34, 255)},
    {"fuchsia", Colour(255, 0, 255, 255)},
    {"gainsboro", Colour(220, 220, 220, 255)},
    {"ghostwhite", Colour(248, 248, 255, 255)},
    {"gold", Colour(255, 215, 0, 255)},
    {"goldenrod", Colour(218, 165, 32, 255)},
    {"gray", Colour(128, 128, 128, 255)},
    {"green", Colour(0, 128, 0, 255)},
    {"greenyellow", Colour(173, 255, 47, 255)},
    {"grey", Colour(128, 128, 128, 255)},
    {"honeydew", Colour(240, 255, 240, 255)},
    {"hotpink", Colour(255, 105, 180, 255)},
    {"indianred", Colour(205, 92, 92, 255)},
    {"indigo", Colour(75, 0, 130, 255)},
    {"ivory", Colour(255, 255, 240, 255)},
    {"khaki", Colour(240, 230, 140, 255)},
    {"lavender", Colour(230, 230, 250, 255)},
    {"lavenderblush", Colour(255, 240, 245, 255)},
    {"lawngreen", Colour(124, 252, 0, 255)},
    {"lemonchiffon", Colour(255, 250, 205, 255)},
    {"lightblue", Colour(173, 216, 230, 255)},
    {"lightcoral", Colour(240, 128, 128, 255)},
    {"lightcyan", Colour(224, 255, 255, 255)},
    {"lightgoldenrodyellow", Colour(250, 250, 210, 255)},
    {"lightgray", Colour(211, 211, 211, 255)},
    {"lightgreen", Colour(144, 238, 144, 255)},
    {"lightgrey", Colour(211, 211, 211, 255)},
    {"lightpink", Colour(255, 182, 193, 255)},
    {"lightsalmon", Colour(255, 160, 122, 255)},
    {"lightseagreen", Colour(32, 178, 170, 255)},
    {"lightskyblue", Colour(135, 206, 250, 255)},
    {"lightslategray", Colour(119, 136, 153, 255)},
    {"lightslategrey", Colour(119, 136, 153, 255)},
    {"lightsteelblue", Colour(176, 196, 222, 255)},
    {"lightyellow", Colour(255, 255, 224, 255)},
    {"lime", Colour(0, 255, 0, 255)},
    {"limegreen", Colour(50, 205, 50, 255)},
    {"linen", Colour(250, 240, 230, 255)},
    {"magenta", Colour(255, 0, 255, 255)},
    {"maroon", Colour(128, 0, 0, 255)},
    {"mediumaquamarine", Colour(102, 205, 170, 255)},
    {"mediumblue", Colour(0, 0, 205, 255)},
    {"mediumorchid", Colour(186, 85, 211, 255)},
    {"mediumpurple", Colour(147, 112, 219, 255)},
    {"mediumseagreen", Colour(60, 179, 113, 255)},
    {"mediumslateblue", Colour(123, 104, 238, 255)},
    {"mediumspringgreen", Colour(0, 250, 154, 255)},
    {"mediumturquoise", Colour(72, 209, 204, 255)},
    {"mediumvioletred", Colour(199, 21, 133, 255)},
    {"midnightblue", Colour(25, 25, 112, 255)},
    {"mintcream", Colour(245, 255, 250, 255)},
    {"mistyrose", Colour(255, 228, 225, 255)},
    {"moccasin", Colour(255, 228, 181, 255)},
    {"navajowhite", Colour(255, 222, 173, 255)},
    {"navy", Colour(0, 0, 128, 255)},
    {"oldlace", Colour(253, 245, 230, 255)},
    {"olive", Colour(128, 128, 0, 255)},
    {"olivedrab", Colour(107, 142, 35, 255)},
    {"orange", Colour(255, 165, 0, 255)},
    {"orangered", Colour(255, 69, 0, 255)},
    {"orchid", Colour(218, 112, 214, 255)},
    {"palegoldenrod", Colour(238, 232, 170, 255)},
    {"palegreen", Colour(152, 251, 152, 255)},
    {"paleturquoise", Colour(175, 238, 238, 255)},
    {"palevioletred", Colour(219, 112, 147, 255)},
    {"papayawhip", Colour(255, 239, 213, 255)},
    {"peachpuff", Colour(255, 218, 185, 255)},
    {"peru", Colour(205, 133, 63, 255)},
    {"pink", Colour(255, 192, 203, 255)},
    {"plum", Colour(221, 160, 221, 255)},
    {"powderblue", Colour(176, 224, 230, 255)},
    {"purple", Colour(128, 0, 128, 255)},
    {"red", Colour(255, 0, 0, 255)},
    {"rosybrown", Colour(188, 143, 143, 255)},
    {"royalblue", Colour(65, 105, 225, 255)},
    {"saddlebrown", Colour(139, 69, 19, 255)},
    {"salmon", Colour(250, 128, 114, 255)},
    {"sandybrown", Colour(244, 164, 96, 255)},
    {"seagreen", Colour(46, 139, 87, 255)},
    {"seashell", Colour(255, 245, 238, 255)},
    {"sienna", Colour(160, 82, 45, 255)},
    {"silver", Colour(192, 192, 192, 255)},
    {"skyblue", Colour(135, 206, 235, 255)},
    {"slateblue", Colour(106, 90, 205, 255)},
    {"slategray", Colour(112, 128, 144, 255)},
    {"slategrey", Colour(112, 128, 144, 255)},
    {"snow", Colour(255, 250, 250, 255)},
    {"springgreen", Colour(0, 255, 127, 255)},
    {"steelblue", Colour(70, 130, 180, 255)},
    {"tan", Colour(210, 180, 140, 255)},
    {"teal", Colour(0, 128, 128, 255)},
    {"thistle", Colour(216, 191, 216, 255)},
    {"tomato", Colour(255, 99, 71, 255)},
    {"turquoise", Colour(64, 224, 208, 255)},
    {"violet", Colour(238, 130, 238, 255)},
    {"wheat", Colour(245, 222, 179, 255)},
    {"white", Colour(255, 255, 255, 255)},
    {"whitesmoke", Colour(245, 245, 245, 255)},
    {"yellow", Colour(255, 255, 0, 255)},
    {"yellowgreen", Colour(154, 205, 50, 255)},
};

// The value of one hexadecimal digit in either case. A character that is neither a letter nor a
// digit counts as 0 and is not reported, so ParseColour reads "#12" as (0x11, 0x22, 0).
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 0;
}

// ParseColour applies this to the fifth character of a '#' colour to tell the long form from the
// short one.
bool IsAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Reads the three components of an "rgb(" text. The caller has already matched those four
// characters, which is why reading starts at s + 4. out is written only once all three are read,
// so a failure leaves it as it was.
bool ParseRgbFunction(const char* s, Colour& out)
{
    const char* p = s + 4;
    int components[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
    {
        // Catches text that ends too early: "rgb(10)" passes the first component, steps over the
        // ')' and fails here on the second.
        if (*p == '\0')
        {
            DEBUG_PANIC("Unexpected end of string for 'rgb(...)' colour value while parsing: \"%s\"", s);
            return false;
        }
        // The result of ReadNumber is not tested: when nothing can be read, v stays 0, so
        // "rgb(,5,6)" gives 0, 5, 6.
        float v = 0.0f;
        ReadNumber(p, v);
        // The '%' has to follow the number directly. 100% corresponds to 255, hence the factor
        // 2.55: "50%" becomes about 127.5 and is stored as 127.
        if (*p == '%')
        {
            v *= 2.55f;
            ++p;
        }
        // Clamping comes before the conversion so that the value fits a byte: 300 becomes 255 and
        // -5 becomes 0. The fraction is cut off, so 12.9 becomes 12.
        components[i] = int(std::clamp(v, 0.0f, 255.0f));
        p = SkipSpaces(p);
        // Spaces alone do not separate components: "rgb(1 2 3)" fails here at the '2'. What
        // follows the third component is not checked.
        if (*p != ',' && *p != ')' && i < 2)
        {
            DEBUG_PANIC("Invalid formatting for 'rgb(...)' colour value while parsing: \"%s\"", s);
            return false;
        }
        // Without this test a text lacking its ')' such as "rgb(1,2,3" would move p beyond the
        // terminating zero, and SkipSpaces would then read past the end.
        if (*p != '\0')
        {
            ++p;
        }
        p = SkipSpaces(p);
    }
    out = Colour(u8(components[0]), u8(components[1]), u8(components[2]), 255);
    return true;
}

// How ApplyStyleProperty reports a value its handler turned down. Only Unsupported is tested
// there, and it adds a panic report to the warning; the other two kinds give the warning alone.
enum class StyleKind
{
    Supported,
    Ignored,
    Unsupported,
};

// One row of the property table: the name is the sort and search key, the handler does the work.
struct StyleProperty
{
    const char* name;
    StyleKind kind;
    // Returns false to reject the value and must then leave style as it was. Each table row has a
    // handler; only the search key in ApplyStyleProperty holds null, and that one is not called.
    bool (*handler)(const char* value, Style& style);
};

// Parses into a local paint first, so a refused url leaves field as it was and a paint set earlier
// survives. An unreadable colour name is no failure here: ParsePaint returns true and a colour
// paint is set.
bool ApplyPaint(const char* value, VectorImageDOM::Utility::Optional<PaintMethod>& field)
{
    PaintMethod paint;
    if (!ParsePaint(value, paint))
    {
        return false;
    }
    field.Set(paint);
    return true;
}

bool ApplyFill(const char* value, Style& style)
{
    return ApplyPaint(value, style.fill);
}

bool ApplyStroke(const char* value, Style& style)
{
    return ApplyPaint(value, style.stroke);
}

// "0.5" and "50%" both give 0.5. The value is stored as read, without limiting it to the range 0
// to 1.
bool ApplyFillOpacity(const char* value, Style& style)
{
    float v = 0.0f;
    if (!ParseNumber(value, v))
    {
        return false;
    }
    style.fillOpacity.Set(v);
    return true;
}

// A unit after the number is skipped, not converted: "2px" and "2" both give 2.
bool ApplyStrokeWidth(const char* value, Style& style)
{
    float v = 0.0f;
    if (!ParseNumber(value, v))
    {
        return false;
    }
    style.strokeWidth.Set(v);
    return true;
}

// Apart from case the whole text has to match one of the two keywords; anything else is rejected
// and the rule set before stays.
bool ApplyFillRule(const char* value, Style& style)
{
    if (strcasecmp(value, "nonzero") == 0)
    {
        style.fillRule.Set(VectorImageDOM::FR_NONZERO);
        return true;
    }
    if (strcasecmp(value, "evenodd") == 0)
    {
        style.fillRule.Set(VectorImageDOM::FR_EVENODD);
        return true;
    }
    return false;
}

// Handler for properties that are known but have no effect. Returning false sends
// ApplyStyleProperty on to its report.
bool Refuse(const char*, Style&)
{
    return false;
}

// Not const, because ApplyStyleProperty sorts it in place on its first call. New rows may
// therefore go anywhere, but a name must appear once: the search uses just the first row of equal
// names.
StyleProperty g_styleProperties[] = {
    {"fill", StyleKind::Supported, ApplyFill},
    {"stroke", StyleKind::Supported, ApplyStroke},
    {"fill-opacity", StyleKind::Supported, ApplyFillOpacity},
    {"fill-rule", StyleKind::Supported, ApplyFillRule},
    {"stroke-width", StyleKind::Supported, ApplyStrokeWidth},
    {"clip", StyleKind::Ignored, Refuse},
    {"enable-background", StyleKind::Ignored, Refuse},
    {"image-rendering", StyleKind::Ignored, Refuse},
    {"shape-rendering", StyleKind::Ignored, Refuse},
    {"color", StyleKind::Unsupported, Refuse},
    {"cursor", StyleKind::Unsupported, Refuse},
    {"display", StyleKind::Unsupported, Refuse},
    {"overflow", StyleKind::Unsupported, Refuse},
    {"visibility", StyleKind::Unsupported, Refuse},
    {"clip-path", StyleKind::Unsupported, Refuse},
    {"clip-rule", StyleKind::Unsupported, Refuse},
    {"mask", StyleKind::Unsupported, Refuse},
    {"opacity", StyleKind::Unsupported, Refuse},
    {"filter", StyleKind::Unsupported, Refuse},
    {"flood-color", StyleKind::Unsupported, Refuse},
    {"flood-opacity", StyleKind::Unsupported, Refuse},
    {"lighting-color", StyleKind::Unsupported, Refuse},
    {"stop-color", StyleKind::Unsupported, Refuse},
    {"stop-opacity", StyleKind::Unsupported, Refuse},
    {"pointer-events", StyleKind::Unsupported, Refuse},
    {"color-interpolation", StyleKind::Unsupported, Refuse},
    {"color-interpolation-filters", StyleKind::Unsupported, Refuse},
    {"color-profile", StyleKind::Unsupported, Refuse},
    {"color-rendering", StyleKind::Unsupported, Refuse},
    {"marker", StyleKind::Unsupported, Refuse},
    {"marker-end", StyleKind::Unsupported, Refuse},
    {"marker-mid", StyleKind::Unsupported, Refuse},
    {"marker-start", StyleKind::Unsupported, Refuse},
    {"stroke-dasharray", StyleKind::Unsupported, Refuse},
    {"stroke-dashoffset", StyleKind::Unsupported, Refuse},
    {"stroke-linecap", StyleKind::Unsupported, Refuse},
    {"stroke-linejoin", StyleKind::Unsupported, Refuse},
    {"stroke-miterlimit", StyleKind::Unsupported, Refuse},
    {"stroke-opacity", StyleKind::Unsupported, Refuse},
};

// Both the sort and the search go through this comparison, and they must keep sharing it, or the
// binary search could miss rows. It is case-sensitive, so "Fill" does not match "fill".
bool ByName(const StyleProperty& a, const StyleProperty& b)
{
    return std::strcmp(a.name, b.name) < 0;
}
} // namespace

bool ParseNumber(const char* text, float& out)
{
    if (text == nullptr)
    {
        return false;
    }
    const char* p = text;
    // Cleared before reading, so a caller's default does not survive text that is present but
    // unreadable.
    out = 0.0f;
    if (!ReadNumber(p, out))
    {
        return false;
    }
    // Spaces may stand before the sign: "50%" and "50 %" both give 0.5. Other text after the
    // number is ignored.
    p = SkipSpaces(p);
    if (*p == '%')
    {
        out /= 100.0f;
    }
    return true;
}

bool ParseViewBox(const char* text, float out[4])
{
    // ParseSVG passes the attribute pointer straight in, so null simply means that there is no
    // viewBox.
    if (text == nullptr)
    {
        return false;
    }
    const char* p = text;
    for (int i = 0; i < 4; ++i)
    {
        // A separator is accepted only between numbers: "0,0 100 50" is read, while a comma before
        // the first number fails. Text after the fourth number is not looked at.
        if (i > 0)
        {
            p = SkipSeparator(p);
        }
        if (!ReadNumber(p, out[i]))
        {
            return false;
        }
    }
    return true;
}

// Chooses the form by how the text begins: '#', "rgb(" or otherwise a keyword. text must not be
// null. An unknown keyword is reported as a panic.
bool ParseColour(const char* text, Colour& out)
{
    // Runs once, on the first call, and checks the order that the binary search below depends on.
    // An entry in the wrong place could make existing keywords impossible to find.
    static const bool s_sorted = [] {
        const bool sorted = std::is_sorted(std::begin(kNamedColours), std::end(kNamedColours),
                                           [](const NamedColour& a, const NamedColour& b) {
                                               // Must order names the same way as the search
                                               // further down, which also uses strcasecmp.
                                               return strcasecmp(a.name, b.name) < 0;
                                           });
        DEBUG_ASSERT_MSG(sorted, "std::is_sorted(mappingBegin, mappingEnd)");
        return sorted;
    }();
    (void)s_sorted;

    const char* s = SkipSpaces(text);
    if (s[0] == '#')
    {
        // Characters past the end read as the terminator.
        const size_t length = strnlen(s, 8);
        auto at = [&](size_t i) { return i < length ? s[i] : '\0'; };
        // Two digits make one byte, the first being the high half: in "#ff8000", pair(3) reads '8'
        // and '0' and gives 0x80, which is 128.
        auto pair = [&](size_t i) { return u8((HexDigit(at(i)) << 4) | HexDigit(at(i + 1))); };
        // The short form doubles each digit: '8' becomes 0x88, which is 136, and 'f' becomes 0xff,
        // so "#fff" reaches full white.
        auto single = [&](size_t i) { return u8((HexDigit(at(i)) << 4) | HexDigit(at(i))); };
        // Index 4 is the first character that "#rgb" lacks. A length in between takes the long
        // form with zeros for what is absent: "#1234" gives (0x12, 0x34, 0).
        if (IsAlnum(at(4)))
        {
            out = Colour(pair(1), pair(3), pair(5), 255);
        }
        else
        {
            out = Colour(single(1), single(2), single(3), 255);
        }
        return true;
    }
    // The bracket is part of the prefix, so "rgb (1,2,3)" is looked up as a keyword instead and
    // fails.
    if (StartsWithNoCase(s, "rgb("))
    {
        return ParseRgbFunction(s, out);
    }
    const NamedColour* const begin = std::begin(kNamedColours);
    const NamedColour* const end = std::end(kNamedColours);
    const NamedColour* const found = std::lower_bound(
        begin, end, s, [](const NamedColour& entry, const char* name) { return strcasecmp(entry.name, name) < 0; });
    // lower_bound gives the first entry not less than s, which need not be equal: "bluish" lands
    // on "brown" and is refused here. A text after "yellowgreen" yields end, which must not be
    // dereferenced.
    if (found != end && strcasecmp(found->name, s) == 0)
    {
        out = found->colour;
        return true;
    }
    DEBUG_PANIC("Unknown colour name: \"%s\"", s);
    return false;
}

// Decides between no paint, a plain colour and a reference to a gradient. text must not be null,
// and a keyword is matched in any case.
bool ParsePaint(const char* text, PaintMethod& out)
{
    const char* s = SkipSpaces(text);
    if (strcasecmp(s, "none") == 0)
    {
        out.type = VectorImageDOM::PT_NONE;
        return true;
    }
    if (!StartsWithNoCase(s, "url("))
    {
        out.type = VectorImageDOM::PT_COLOUR;
        ParseColour(s, out.colour);
        return true;
    }
    const char* p = SkipSpaces(s + 4);
    // Only a reference inside this document has '#' right after the bracket and any spaces.
    if (*p != '#')
    {
        DEBUG_PANIC("the colour url '%s' seems to reference an external document. This is currently unsupported", s);
        return false;
    }
    // The '#' is dropped so that complexId has the same form as the id under which
    // ParseGradientCommon stores a gradient.
    ++p;
    const char* close = std::strchr(p, ')');
    // Text after the bracket is dropped, so "url(#a) red" gives "a". Without a closing bracket the
    // rest of the text is the id.
    const u32 length = u32(close != nullptr ? close - p : std::strlen(p));
    out.complexId = AsciiString(p, length);
    // Only the id is kept here. Paints are resolved after the whole document is read, so a shape
    // may name a gradient that appears further down.
    out.type = VectorImageDOM::PT_COMPLEX;
    return true;
}

// Each pass reads one name, its bracketed arguments and a separator, then folds the function's
// matrix into out. With "translate(10,0) scale(2)" the point (1,0) is scaled to (2,0) first and
// then moved to (12,0).
bool ParseTransform(const char* text, Matrix32& out)
{
    // maxArguments only limits how many numbers are read; the switch checks the exact count. A
    // row's index is also its case number there, so the two must stay in the same order.
    struct Function
    {
        const char* name;
        int maxArguments;
    };
    static const Function kFunctions[] = {{"matrix", 6}, {"translate", 2}, {"scale", 2},
                                          {"rotate", 3}, {"skewX", 1},     {"skewY", 1}};
    out.SetIdentity();
    bool applied = false;
    const char* p = text;
    for (;;)
    {
        p = SkipSpaces(p);
        const char* nameStart = p;
        while (IsNameChar(*p))
        {
            ++p;
        }
        // The text may end here, also right after a name without a bracket: "translate(1,2)
        // rotate" returns true with the translation alone. Empty text returns false.
        if (*p == '\0')
        {
            return applied;
        }
        const size_t nameLength = size_t(p - nameStart);
        int function = -1;
        for (int i = 0; i < 6; ++i)
        {
            // Lengths are compared first because strncasecmp alone would accept a mere beginning,
            // such as "skew" for "skewX". An empty name has length 0 and matches no row.
            if (std::strlen(kFunctions[i].name) == nameLength &&
                strncasecmp(kFunctions[i].name, nameStart, nameLength) == 0)
            {
                function = i;
            }
        }
        if (function < 0)
        {
            return false;
        }
        p = SkipSpaces(p);
        if (*p == '\0')
        {
            return applied;
        }
        if (*p != '(')
        {
            return false;
        }
        ++p;
        float args[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        int n = 0;
        for (;;)
        {
            p = SkipSpaces(p);
            // An unfinished function is dropped, while those before it still count: "scale(2)
            // translate(1," returns true and keeps the scale.
            if (*p == '\0')
            {
                return applied;
            }
            if (!ReadNumber(p, args[n]))
            {
                return false;
            }
            ++n;
            // q looks past spaces for the ')', while p stays right behind the number for the
            // separator test below.
            const char* q = SkipSpaces(p);
            if (*q == ')')
            {
                p = q + 1;
                break;
            }
            // The count test keeps n inside args, whose six places fit the longest function. It
            // also rejects "translate(1 2 3)" after its second number.
            if ((*p == ',' || IsSpace(*p)) && n < kFunctions[function].maxArguments)
            {
                ++p;
                continue;
            }
            return false;
        }

        Matrix32 x = Matrix32::Identity();
        bool apply = true;
        switch (function)
        {
        case 0: // matrix
            // A matrix has no defaults for absent values, so fewer than six numbers are refused.
            if (n != 6)
                return false;
            x = Matrix32(args[0], args[1], args[2], args[3], args[4], args[5]);
            break;
        case 1: // translate
            // The last two values are the shift. A single argument moves along x only.
            x = Matrix32(1.0f, 0.0f, 0.0f, 1.0f, args[0], n == 2 ? args[1] : 0.0f);
            break;
        case 2: // scale
            // A single factor applies to both axes: "scale(2)" equals "scale(2,2)".
            x = Matrix32(args[0], 0.0f, 0.0f, n == 2 ? args[1] : args[0], 0.0f, 0.0f);
            break;
        case 3: // rotate
            if (n == 3)
            {
                DEBUG_PANIC("Arbitrary rotation not implemented!");
                return false;
            }
            if (n != 1)
                return false;
            {
                // Degrees to radians, the factor being pi / 180. For 90 the matrix is about (0, 1,
                // -1, 0), which turns the x axis onto the y axis.
                const float angle = args[0] * 0.017453292f;
                x = Matrix32(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0.0f, 0.0f);
            }
            break;
        default: // skewX, skewY
            if (n != 1)
                return false;
            if (function == 4)
                DEBUG_PANIC("SkewX not implemented!");
            else
                DEBUG_PANIC("SkewY not implemented!");
            // A skew is reported and left out, but reading goes on and the function still counts
            // as applied: "skewX(10)" alone returns true with the identity in out.
            apply = false;
            break;
        }
        if (apply)
        {
            // A separate result, so that out keeps its last good value when the check below
            // refuses the product.
            Matrix32 product;
            x.Multiply(out, product);
            // Finite arguments can still overflow when combined: "scale(1e30) scale(1e30)" would
            // need 1e60. The first scale then stays in out and false is returned.
            if (!(std::isfinite(product.a) && std::isfinite(product.b) && std::isfinite(product.c) &&
                  std::isfinite(product.d) && std::isfinite(product.e) && std::isfinite(product.f)))
            {
                DEBUG_WARNING("SVGParser::ParseTransform> Refused a transform that overflows a float: \"%s\"", text);
                return false;
            }
            out = product;
        }
        applied = true;
        p = SkipSeparator(p);
    }
}

// Scans between text and end and calls handler before moving on to the next declaration. Both
// strings passed to it live in local buffers, so a handler must copy what it wants to keep.
void ParseStyleDeclarations(const char* text, s32 length, StyleDeclarationHandler handler, void* context)
{
    const char* p = text;
    // With an explicit length the text need not be zero-terminated. A negative length other than
    // -1 counts as empty.
    const char* const end = length == -1 ? text + std::strlen(text) : text + std::max(length, 0);
    // Bounded by end, unlike SkipSpaces, which would run on beyond a text that has no terminating
    // zero at that point.
    auto skipSpaces = [&] {
        while (p < end && IsSpace(*p))
            ++p;
    };
    while (p < end)
    {
        skipSpaces();
        const char* name = p;
        while (p < end && IsNameChar(*p))
            ++p;
        const size_t nameLength = size_t(p - name);
        skipSpaces();
        const bool hasValue = p < end && *p == ':';
        if (hasValue)
        {
            ++p;
            skipSpaces();
        }
        const char* value = p;
        // Runs even when no ':' was found, so a malformed declaration is skipped up to its ';' and
        // the next one is still read: "fill red; stroke:blue" delivers only the stroke. Spaces
        // before the ';' stay part of the value.
        while (p < end && *p != ';')
            ++p;
        const size_t valueLength = size_t(p - value);
        // The limits leave room for the terminating zero in both buffers. A longer declaration is
        // left out whole instead of being cut, since a shortened value could mean something else.
        if (hasValue && nameLength < 32 && valueLength < 256)
        {
            char nameCopy[32];
            char valueCopy[256];
            std::memcpy(nameCopy, name, nameLength);
            nameCopy[nameLength] = '\0';
            std::memcpy(valueCopy, value, valueLength);
            valueCopy[valueLength] = '\0';
            handler(nameCopy, valueCopy, context);
        }
        // The last declaration needs no ';', so p may already be at end here.
        if (p < end && *p == ';')
            ++p;
    }
}

s32 ApplyStyleProperty(const char* name, const char* value, Style& style)
{
    // Sorts the table once, before the first search. The language runs the initialisation of a
    // local static a single time even when several threads arrive together.
    static const bool s_sorted = [] {
        std::sort(std::begin(g_styleProperties), std::end(g_styleProperties), ByName);
        return true;
    }();
    (void)s_sorted;
    // Only the name matters in this key, since ByName compares nothing else.
    const StyleProperty key{name, StyleKind::Ignored, nullptr};
    const auto range = std::equal_range(std::begin(g_styleProperties), std::end(g_styleProperties), key, ByName);
    // The 0 tells ParsePresentationAttributes that the name is not in the table, so that it can
    // test for "transform" itself.
    if (range.first == range.second)
    {
        return 0;
    }
    if (range.first->handler(value, style))
    {
        return 1;
    }
    DEBUG_WARNING("Failed to parse style attribute '%s', value: %s", name, value);
    // Ignored properties such as "clip" end with the warning above; unsupported ones such as
    // "opacity" are reported a second time, as a panic.
    if (range.first->kind == StyleKind::Unsupported)
    {
        DEBUG_PANIC("Using an attribute in svg that is unsupported");
    }
    return 1;
}

// Serves both the attributes of a stop element and the declarations in its "style", so one call
// changes at most one part of the stop.
void ApplyStopProperty(const char* name, const char* value, VectorImageDOM::ComplexPaintMethod::ColourStop& stop)
{
    if (strcasecmp(name, "stop-color") == 0)
    {
        ParseColour(value, stop.colour);
    }
    else if (strcasecmp(name, "stop-opacity") == 0)
    {
        float v = 0.0f;
        ParseNumber(value, v);
        // The fraction becomes a byte: 0.5 gives 127.5, stored as 127, and values outside 0 to 1
        // are clamped. Unreadable text leaves v at 0, which makes the stop fully transparent.
        stop.colour.a = u8(std::clamp(v * 255.0f, 0.0f, 255.0f));
    }
    else if (strcasecmp(name, "offset") == 0)
    {
        const char* p = value;
        float v = 0.0f;
        ReadNumber(p, v);
        p = SkipSpaces(p);
        // "50%" and "0.5" both give 0.5. An offset outside 0 to 1 is stored as it is; StopPosition
        // limits far-off ones when the colour table is built.
        if (*p == '%')
        {
            v /= 100.0f;
        }
        stop.offset = v;
    }
}
} // namespace Vellum::SVGParser
