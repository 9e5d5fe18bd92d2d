// The texts check: placeholders against US English, glyphs in the language's fonts, and the layout of every
// text in the places that show it.
#include "tools/datacheck/textchecker.h"

#include "engine/file/file.h"
#include "engine/font/bakedstringbox.h"
#include "engine/font/bakedstringttf.h"
#include "engine/font/fancybakedstring.h"
#include "engine/font/font.h"
#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/fontinterface.h"
#include "engine/font/glyphttf.h"
#include "engine/stringtable/stringtable.h"
#include "engine/texture/textureatlaspage.h"
#include "engine/texture/textureatlasrec.h"
#include "engine/types/utf8string.h"
#include "engine/unicode/casemapping.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componenttext.h"
#include "engine/userinterface/componenttype.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/uicomponenttransform.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

using namespace Vellum;

namespace
{
constexpr const char* kReferenceLanguage = "english_us";
// A text may be lowered to fit its box down to this share of its size, or to kComfortable whatever its size;
// where the US English is lowered further in the same place, to kEnglishShare of the English size. Smaller
// than that, the translation is too long for its place and must be shortened.
constexpr float kSmallestShare = 0.7f;
constexpr float kComfortable = 10.0f;
constexpr float kEnglishShare = 0.85f;
// Line heights are whole pixels: a block may pass its box by this much.
constexpr float kHeightSlack = 2.0f;
// Glyph ink may pass its box's edge by this much (the line's place is rounded to whole pixels), and a texel
// is ink from this alpha up (the faintest antialiased edge is not).
constexpr float kInkSlack = 0.5f;
constexpr u8 kInkAlpha = 24;
// Two lines of one text may touch where a descender meets an accent below it: up to this many pixels lit by
// both.
constexpr size_t kSharedInk = 4;
// A number the code puts in place of %d and %i: a score or count of three digits.
constexpr const char* kNumber = "888";
// At most this many problems are named per language; the rest are counted.
constexpr size_t kNamedProblems = 12;

// The placeholders and markup of a text, in order: %ss, %s, %d, %i, {N}, <N> and line breaks.
std::vector<std::string> Placeholders(const char* text)
{
    std::vector<std::string> found;
    for (const char* at = text; at != nullptr && *at != '\0'; ++at)
    {
        if (at[0] == '%' && (at[1] == 'd' || at[1] == 'i' || at[1] == 's'))
        {
            const bool plural = at[1] == 's' && at[2] == 's';
            found.emplace_back(at, plural ? 3 : 2);
            at += plural ? 2 : 1;
        }
        else if ((at[0] == '{' || at[0] == '<') && at[1] >= '0' && at[1] <= '9')
        {
            const char close = at[0] == '{' ? '}' : '>';
            const char* end = at + 1;
            while (*end >= '0' && *end <= '9')
            {
                ++end;
            }
            if (*end == close)
            {
                found.emplace_back(at, size_t(end - at + 1));
                at = end;
            }
        }
        else if (*at == '\n')
        {
            found.emplace_back("\\n");
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Join(const std::vector<std::string>& items)
{
    std::string joined;
    for (const std::string& item : items)
    {
        joined += (joined.empty() ? "" : " ") + item;
    }
    return joined.empty() ? "none" : joined;
}

bool Matches(const char* pattern, const char* text)
{
    if (*pattern == '\0')
    {
        return *text == '\0';
    }
    if (*pattern == '*')
    {
        return Matches(pattern + 1, text) || (*text != '\0' && Matches(pattern, text + 1));
    }
    return *text != '\0' && (*pattern == '?' || *pattern == *text) && Matches(pattern + 1, text + 1);
}

std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    {
        text.replace(at, what.size(), with);
    }
    return text;
}

std::string Hex(unsigned codePoint)
{
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", codePoint);
    return text;
}

// The longest text among the fruit names the challenges put in place of %ss (plural) or %s (singular): the
// names of the ordinary fruit, not of power-ups, super fruit or the spare name.
std::string LongestFruitName(const StringTable& table, bool plural)
{
    std::string longest;
    u32 longestCount = 0;
    for (u32 i = 0; i < table.GetKeyCount(); ++i)
    {
        const std::string key = table.GetKey(i)->key.text;
        const bool isPlural = key.size() > 7 && key.compare(key.size() - 7, 7, "_PLURAL") == 0;
        if (key.rfind("FRUIT_", 0) != 0 || isPlural != plural || key.rfind("FRUIT_POWER_", 0) == 0 ||
            key.rfind("FRUIT_SUPER_", 0) == 0 || key.rfind("FRUIT_SPARE", 0) == 0)
        {
            continue;
        }
        const StringTableEntry* entry = table.GetStringByIndex(i);
        if (entry != nullptr && entry->characterCount > longestCount)
        {
            longestCount = entry->characterCount;
            longest = entry->text;
        }
    }
    return longest;
}

class Problems
{
public:
    void Add(const std::string& problem)
    {
        if (m_named.size() < kNamedProblems)
        {
            m_named.push_back(problem);
        }
        ++m_count;
    }
    std::string Text() const
    {
        std::string text;
        for (const std::string& problem : m_named)
        {
            text += (text.empty() ? "" : "; ") + problem;
        }
        if (m_count > m_named.size())
        {
            text += "; and " + std::to_string(m_count - m_named.size()) + " more";
        }
        return text;
    }

private:
    std::vector<std::string> m_named;
    size_t m_count = 0;
};

// Calls visit(x, y) for each lit texel of a glyph image (its atlas record), x and y from the image's top-left
// corner. False for a page whose texels have no alpha to read.
template <typename Visit>
bool VisitLitTexels(const TextureAtlasRec& record, Visit visit)
{
    const TextureAtlasPage* page = record.GetPage();
    const u8* buffer = page != nullptr ? page->GetBuffer() : nullptr;
    const u32 bytes = page != nullptr ? page->GetBytesPerPixel() : 0;
    if (buffer == nullptr || (bytes != 4 && bytes != 1))
    {
        return false;
    }
    const s32 left = s32(record.GetUV0().x * float(page->GetWidth()) + 0.5f);
    const s32 top = s32(record.GetUV0().y * float(page->GetHeight()) + 0.5f);
    for (s32 y = 0; y < record.GetHeight(); ++y)
    {
        for (s32 x = 0; x < record.GetWidth(); ++x)
        {
            const u8* texel = buffer + (size_t(top + y) * size_t(page->GetWidth()) + size_t(left + x)) * bytes;
            if (texel[bytes - 1] > kInkAlpha)
            {
                visit(x, y);
            }
        }
    }
    return true;
}

// Calls visit(line, x, y, texel size) for each lit texel of the glyphs of a built box (its lines' text images,
// and their stroke images withStroke), in pixels from its text origin, x rightwards and y downwards (the
// baseline of a line at y 0 is at its place).
template <typename Visit>
void VisitInk(const BakedStringBox& box, bool withStroke, Visit visit)
{
    const std::vector<std::unique_ptr<FancyBakedString>>& lines = box.GetLines();
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const FancyBakedString& line = *lines[index];
        for (const BakedStringTTF* layer : {withStroke ? line.GetStrokeText() : nullptr, line.GetMainText()})
        {
            if (layer == nullptr)
            {
                continue;
            }
            const float inverseScale = layer->GetFont() != nullptr ? layer->GetFont()->GetInverseScale() : 1.0f;
            for (const GlyphTTF& glyph : layer->GetGlyphs())
            {
                if (glyph.m_imageRecord == nullptr)
                {
                    continue;
                }
                // The image's top-left corner, y upwards: its bottom edge (the pen's y less the margin) plus
                // its height.
                const float imageLeft = line.m_lineOffset.x + glyph.m_position.x - glyph.m_offset.x;
                const float imageTop = line.m_lineOffset.y + glyph.m_position.y - glyph.m_offset.y +
                                       glyph.m_pixelSize.y;
                VisitLitTexels(*glyph.m_imageRecord, [&](s32 x, s32 y)
                               { visit(index, imageLeft + float(x) * inverseScale, -imageTop + float(y) * inverseScale,
                                       inverseScale); });
            }
        }
    }
}

// The rows the glyphs' ink covers in a built box, y downwards from its text origin. False without ink.
bool InkRows(const BakedStringBox& box, float& top, float& bottom)
{
    bool any = false;
    VisitInk(box, true, [&](size_t, float, float y, float texel)
             {
                 top = any ? std::min(top, y) : y;
                 bottom = any ? std::max(bottom, y + texel) : y + texel;
                 any = true;
             });
    return any;
}

// The pixels where the letters of two lines of a built box lie on each other, with the first such pair of
// lines. Outlines may touch: a stroke is drawn under the letters.
size_t SharedInk(const BakedStringBox& box, size_t& upper, size_t& lower)
{
    std::map<std::pair<s32, s32>, size_t> owner; // pixel -> the first line whose ink covers it
    std::set<std::pair<s32, s32>> shared;
    VisitInk(box, false, [&](size_t line, float x, float y, float)
             {
                 const std::pair<s32, s32> pixel(s32(std::floor(x)), s32(std::floor(y)));
                 const auto [at, added] = owner.emplace(pixel, line);
                 if (!added && at->second != line && shared.insert(pixel).second && shared.size() == 1)
                 {
                     upper = std::min(at->second, line);
                     lower = std::max(at->second, line);
                 }
             });
    return shared.size();
}

// How a built box holds its text at size (requested) in width x height with maxLines: a hard problem (lines
// beyond maxLines, a word cut apart, a block higher than the box) and the size it was lowered to. With
// originY (where the box's text origin lies below the box's top, as the screen places it), glyph ink past the
// box's top or bottom edge is a problem too.
TextChecker::Fit FitOfBox(const BakedStringBox& box, FontCacheObjectTTF* font, float size, float width, float height,
                          int maxLines, const float* originY)
{
    TextChecker::Fit fit;
    fit.size = size;
    fit.fitted = box.GetFittedFontSize();
    const size_t lines = box.GetLineTexts().size();
    char text[160];
    if (SplitTextIntoLines(font, fit.fitted, box.GetText(), 0, s32(width), nullptr, nullptr))
    {
        std::snprintf(text, sizeof(text), "a word is cut apart in a box %d wide", int(width));
        fit.problem = text;
    }
    else if (maxLines >= 1 && lines > size_t(maxLines))
    {
        std::snprintf(text, sizeof(text), "%zu lines where %d fit", lines, maxLines);
        fit.problem = text;
    }
    else if (ComputeTextHeight(fit.fitted, s32(lines), 0) > height + kHeightSlack)
    {
        std::snprintf(text, sizeof(text), "%g high in a box %g high", double(ComputeTextHeight(fit.fitted, s32(lines), 0)),
                      double(height));
        fit.problem = text;
    }
    // A descender below the box (or a tall letter's top above it) is cut off where the box clips, and sits
    // on whatever lies beyond it where it does not.
    float top = 0.0f;
    float bottom = 0.0f;
    size_t upper = 0;
    size_t lower = 0;
    const size_t shared = fit.problem.empty() && lines >= 2 ? SharedInk(box, upper, lower) : 0;
    if (shared > kSharedInk)
    {
        // Lines drawn on each other: each cuts into the other's letters, whatever the box.
        std::snprintf(text, sizeof(text), "the ink of its lines %zu and %zu lies on each other (%zu pixels)",
                      upper + 1, lower + 1, shared);
        fit.problem = text;
    }
    else if (fit.problem.empty() && originY != nullptr && InkRows(box, top, bottom))
    {
        top += *originY;
        bottom += *originY;
        if (bottom > height + kInkSlack)
        {
            std::snprintf(text, sizeof(text), "its ink passes the bottom of its box %g high by %g", double(height),
                          double(bottom - height));
            fit.problem = text;
        }
        else if (top < -kInkSlack)
        {
            std::snprintf(text, sizeof(text), "its ink passes the top of its box %g high by %g", double(height),
                          double(-top));
            fit.problem = text;
        }
    }
    return fit;
}

// One thing a player sees on a screen of an "apart" place: its rectangle in UI units (y down).
struct ShownPart
{
    Component* component = nullptr;
    bool panel = false;
    VellumRectangleT<float> rect{0.0f, 0.0f, 0.0f, 0.0f};
};

bool IsUnder(const Component* component, const Component* ancestor)
{
    for (const Component* parent = component->GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        if (parent == ancestor)
        {
            return true;
        }
    }
    return false;
}

// local (the component's own space, y down) through the component's world transform.
VellumRectangleT<float> ToWorld(const ComponentVisual& visual, const VellumRectangleT<float>& local)
{
    VellumRectangleT<float> world(0.0f, 0.0f, 0.0f, 0.0f);
    for (int corner = 0; corner < 4; ++corner)
    {
        const Vector2T<float> p = UIComponentTransform::TransformPoint2(
            visual.GetWorldTransform(),
            Vector2T<float>(corner & 1 ? local.right : local.left, corner & 2 ? local.bottom : local.top));
        world = corner == 0 ? VellumRectangleT<float>(p.x, p.y, p.x, p.y)
                            : VellumRectangleT<float>(std::min(world.left, p.x), std::min(world.top, p.y),
                                                      std::max(world.right, p.x), std::max(world.bottom, p.y));
    }
    return world;
}

// Two rectangles share more than a pixel's sliver.
bool Overlap(const VellumRectangleT<float>& a, const VellumRectangleT<float>& b)
{
    constexpr float kTouch = 0.5f;
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kTouch &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kTouch;
}

std::string Describe(const VellumRectangleT<float>& r)
{
    char text[96];
    std::snprintf(text, sizeof(text), "(%d, %d)-(%d, %d)", int(std::lround(r.left)), int(std::lround(r.top)),
                  int(std::lround(r.right)), int(std::lround(r.bottom)));
    return text;
}
} // namespace

std::string TextChecker::CheckApart(const Place& place, const StringTable& table)
{
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    const std::string& name = place.words[1];
    Component* screen = ui->FindScreen(name.c_str());
    if (screen == nullptr)
    {
        screen = ui->DisplayScreen(name.c_str());
    }
    if (screen == nullptr)
    {
        return "the screen " + name + " does not load (places:" + std::to_string(place.line) + ")";
    }
    std::set<Component*> hidden;
    for (size_t i = 2; i < place.words.size(); ++i)
    {
        Component* component = screen->GetComponent(place.words[i].c_str());
        if (component == nullptr)
        {
            return "the screen " + name + " has no component " + place.words[i] + " (places:" +
                   std::to_string(place.line) + ")";
        }
        hidden.insert(component);
    }

    // Parents before children: each world transform is built on its parent's.
    std::vector<Component*> order;
    for (std::vector<Component*> pending{screen}; !pending.empty();)
    {
        Component* component = pending.back();
        pending.pop_back();
        // The screen itself is shown; below it, a component disabled in the screen file hides its branch.
        if (hidden.count(component) != 0 ||
            (component != screen && !component->GetProperty<bool>("enabled").GetValue()))
        {
            continue;
        }
        order.push_back(component);
        std::vector<Component*> children;
        for (Component* child = component->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            children.push_back(child);
        }
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }

    std::vector<ShownPart> parts;
    for (Component* component : order)
    {
        if (!component->IsA<ComponentVisual>())
        {
            continue;
        }
        auto* visual = static_cast<ComponentVisual*>(component);
        visual->UpdateWorldTransform();
        if (visual->GetProperty<Colour>("colour").GetValue().a == 0)
        {
            continue; // drawn clear: a touch area (a whole-screen skip button) is not seen
        }
        const ComponentType* type = component->GetTypeInfo();
        ShownPart part;
        part.component = component;
        // A menu fruit (the game's component, which this tool reads as a plain visual) by its fruit type.
        const bool fruit = component->HasProperty(AsciiString("fruittype"));
        if (auto* text = component->Cast<ComponentText>())
        {
            // The text as this language shows it, where its lines are laid out.
            auto key = m_textKeys.find(component);
            if (key == m_textKeys.end())
            {
                const bool localised = text->GetProperty<bool>("localiseText").GetValue();
                key = m_textKeys.emplace(component, localised ? text->GetProperty<AsciiString>("text").GetValue().c_str() : "").first;
            }
            const StringTableEntry* entry = key->second.empty() ? nullptr : table.GetString(key->second.c_str());
            if (!key->second.empty() && entry == nullptr)
            {
                continue; // a key the table lacks is the key check's to report
            }
            if (entry != nullptr)
            {
                text->SetProperty<bool>("localiseText", false);
                text->SetText(AsciiString(entry->text));
            }
            text->Rebuild();
            BakedStringBox* box = text->GetBakedStringBox();
            if (box == nullptr || box->GetLineTexts().empty())
            {
                continue;
            }
            box->Update();
            const VellumRectangleT<float> bounds = box->GetBounds();
            const Vector3 offset = text->GetTextOffset();
            const float height = std::fabs(bounds.top - bounds.bottom);
            part.rect = ToWorld(*visual, VellumRectangleT<float>(offset.x + bounds.left, offset.y, offset.x + bounds.right,
                                                                 offset.y + height));
        }
        else if (fruit || (type != nullptr && (type->IsA(UICT_ComponentButton) || type->IsA(UICT_ComponentButtonToggle) ||
                                               type->IsA(UICT_ComponentQuad) || type->IsA(UICT_ComponentTexture))))
        {
            VellumRectangleT<float> local = visual->GetLocalRect();
            if (fruit)
            {
                // A menu fruit turns centred on its position.
                const float w = local.right - local.left;
                const float h = local.bottom - local.top;
                local = VellumRectangleT<float>(local.left - w / 2.0f, local.top - h / 2.0f, local.right - w / 2.0f,
                                                local.bottom - h / 2.0f);
            }
            // A picture lies under what its group holds, as a panel does (a backdrop, an icon's plate).
            part.panel = type->IsA(UICT_ComponentQuad) || type->IsA(UICT_ComponentTexture);
            part.rect = ToWorld(*visual, local);
        }
        else
        {
            continue;
        }
        parts.push_back(part);
    }

    std::string problems;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        for (size_t j = i + 1; j < parts.size(); ++j)
        {
            const ShownPart& a = parts[i];
            const ShownPart& b = parts[j];
            const bool related = IsUnder(a.component, b.component) || IsUnder(b.component, a.component) ||
                                 (a.panel && IsUnder(b.component, a.component->GetParent())) ||
                                 (b.panel && IsUnder(a.component, b.component->GetParent()));
            if (related || !Overlap(a.rect, b.rect))
            {
                continue;
            }
            problems += std::string(problems.empty() ? "" : "; ") + name + " " +
                        a.component->GetPathFromRoot().c_str() + " " + Describe(a.rect) + " overlaps " +
                        b.component->GetPathFromRoot().c_str() + " " + Describe(b.rect) + " (places:" +
                        std::to_string(place.line) + ")";
        }
    }
    return problems;
}

bool TextChecker::LoadPlaces(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot read the places file " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        const size_t tab = line.find('\t');
        Place place;
        place.pattern = line.substr(0, tab);
        place.line = number;
        std::istringstream words(tab == std::string::npos ? "" : line.substr(tab + 1));
        for (std::string word; words >> word;)
        {
            place.words.push_back(word);
        }
        const std::string& kind = place.words.empty() ? "" : place.words[0];
        const size_t expected = kind == "screen" ? 3 : kind == "box" ? 6 : kind == "line" ? 4 : kind == "bitmap" ? 4 : 0;
        const size_t optional = kind == "box" ? 2 : 1; // a box's line spacing and "upper"
        const bool apart = kind == "apart" && place.words.size() >= 2 && place.pattern.empty();
        if (!apart && (expected == 0 || place.words.size() < expected || place.words.size() > expected + optional))
        {
            error = path + ":" + std::to_string(number) + ": not a place: " + line;
            return false;
        }
        m_places.push_back(std::move(place));
    }
    return true;
}

TextChecker::Fit TextChecker::LayOut(const Place& place, const std::string& text, FontCacheObjectTTF* textFont,
                                     FontCacheObjectTTF* bigFont, const Font* hud, float scale)
{
    const std::vector<std::string>& w = place.words;
    const std::string& kind = w[0];
    std::string shown = text;
    if (w.back() == "upper")
    {
        ToUpperUtf8InPlace(shown.data());
        shown.resize(std::strlen(shown.c_str()));
    }
    if (kind == "screen")
    {
        UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
        Component* screen = ui->FindScreen(w[1].c_str());
        if (screen == nullptr)
        {
            screen = ui->DisplayScreen(w[1].c_str());
        }
        Component* found = screen != nullptr ? screen->GetComponent(w[2].c_str()) : nullptr;
        ComponentText* component = found != nullptr ? found->Cast<ComponentText>() : nullptr;
        if (component == nullptr)
        {
            return Fit{"the screen " + w[1] + " has no text component " + w[2]};
        }
        component->SetProperty<bool>("localiseText", false);
        component->SetText(AsciiString(shown.c_str()));
        component->Rebuild();
        const BakedStringBox* box = component->GetBakedStringBox();
        if (box == nullptr)
        {
            return Fit{}; // arc text: it bends and lowers itself to fit its arc
        }
        // The text origin below the text area's top (the margins and the component's origin taken out).
        const Vector3 offset = component->GetTextOffset();
        const float originY = offset.y - component->GetLocalRect().top - float(component->GetMargins().top);
        return FitOfBox(*box, FontInterface::GetInstance().LoadFont(component->ResolveFontName()),
                        component->GetProperty<float>("fontSize").GetValue(), component->GetTextAreaWidth(),
                        component->GetTextAreaHeight(), component->GetProperty<int>("maxLines").GetValue(), &originY);
    }
    if (kind == "box" || kind == "line")
    {
        FontCacheObjectTTF* font = w[1] == "big" ? bigFont : textFont;
        const float size = float(std::atof(w[2].c_str()));
        const float width = float(std::atof(w[3].c_str()));
        if (kind == "line")
        {
            std::string line = shown;
            std::string rest;
            float measured = 0.0f;
            BakedStringTTF::SplitLine(font, line, rest, size, 0, -1, &measured, nullptr, nullptr);
            Fit fit;
            if (measured * scale > width)
            {
                fit.problem = "one line " + std::to_string(int(measured * scale)) + " wide where " + w[3] + " fit";
            }
            return fit;
        }
        // The code's boxes have 3 pixels between lines unless the place says otherwise.
        const bool spaced = w.size() > 6 && w[6] != "upper";
        const s32 spacing = spaced ? std::atoi(w[6].c_str()) : 3;
        BakedStringBox box(font, size, s32(width), std::atoi(w[4].c_str()), 0, std::atoi(w[5].c_str()), spacing);
        box.SetText(shown.c_str());
        box.Update();
        return FitOfBox(box, font, size, width, float(std::atof(w[4].c_str())), std::atoi(w[5].c_str()), nullptr);
    }
    // bitmap: lowered in steps of 1 from the size until it is lower than the box.
    if (hud == nullptr)
    {
        return Fit{"no HUD font"};
    }
    Fit fit;
    fit.size = float(std::atof(w[1].c_str()));
    const float width = float(std::atof(w[2].c_str()));
    const float height = float(std::atof(w[3].c_str()));
    for (fit.fitted = fit.size; fit.fitted >= 1.0f; fit.fitted -= 1.0f)
    {
        if (hud->MeasureTextHeight(shown.c_str(), fit.fitted, width) < height)
        {
            return fit;
        }
    }
    fit.problem = "does not fit " + w[2] + " x " + w[3] + " in the HUD font at any size";
    return fit;
}

std::string TextChecker::Check(const std::string& table, const std::string& language, const LanguageFonts& fonts,
                               const std::string& defaultFont)
{
    const std::string header = "stringtables/" + table + "_header.str";
    const std::string body = "stringtables/" + table + "_" + language + ".str";
    StringTable reference;
    StringTable plain;
    StringTable shown;
    const StringTableShaping shaping = StringTable::IsRightToLeftLanguage(language.c_str())
                                           ? StringTableShaping::RightToLeft
                                           : StringTableShaping::None;
    if (!reference.LoadHeader(header.c_str()) ||
        !reference.LoadLanguage(("stringtables/" + table + "_" + kReferenceLanguage + ".str").c_str()))
    {
        return "the " + std::string(kReferenceLanguage) + " body of " + table + " does not load";
    }
    if (!plain.LoadHeader(header.c_str()) || !plain.LoadLanguage(body.c_str()) || !shown.LoadHeader(header.c_str()) ||
        !shown.LoadLanguage(body.c_str(), shaping))
    {
        return body + " does not load with its header";
    }

    Problems problems;
    for (u32 i = 0; i < plain.GetKeyCount(); ++i)
    {
        const char* key = plain.GetKey(i)->key.text;
        const StringTableEntry* entry = plain.GetStringByIndex(i);
        const StringTableEntry* english = reference.GetStringByIndex(i);
        // An empty text where the US English has one is a translation left out.
        if (entry == nullptr || english == nullptr || (entry->text[0] == '\0' && english->text[0] != '\0'))
        {
            problems.Add(std::string(key) + " has no text");
            continue;
        }
        const std::vector<std::string> wanted = Placeholders(english->text);
        const std::vector<std::string> got = Placeholders(entry->text);
        if (got != wanted)
        {
            problems.Add(std::string(key) + " has the placeholders " + Join(got) + " where the English has " +
                         Join(wanted));
        }
    }

    FontInterface& manager = FontInterface::GetInstance();
    FontCacheObjectTTF* textFont = manager.LoadFont(AsciiString(fonts.text.c_str()));
    FontCacheObjectTTF* bigFont = manager.LoadFont(AsciiString(fonts.big.c_str()));
    if (!textFont->IsValid() || !bigFont->IsValid())
    {
        return "the font " + (textFont->IsValid() ? fonts.big : fonts.text) + " does not load";
    }
    Font hud;
    File hudFile(fonts.hud.c_str());
    const bool hudRead = hudFile.Load() && hud.LoadFromMemory(static_cast<const char*>(hudFile.Data()),
                                                              hudFile.GetSize(), fonts.hud.c_str());
    if (!hudRead)
    {
        return "the HUD font " + fonts.hud + " does not load";
    }

    // Every character drawn, in the form it is drawn (shaped for a right-to-left language).
    std::map<u32, std::string> missing; // code point -> what lacks it, first key
    std::set<u32> marked;               // the Arabic marks found, each told once
    for (u32 i = 0; i < shown.GetKeyCount(); ++i)
    {
        const StringTableEntry* entry = shown.GetStringByIndex(i);
        if (entry == nullptr)
        {
            continue;
        }
        for (Utf8StringIterator it(entry->text); !it.IsAtEnd(); it.Advance())
        {
            const u32 c = it.GetCodePoint();
            // The text is laid out a glyph after another: a vowel or shadda sign, which the shaper gives as
            // a sign of its own, would stand beside its letter instead of over it.
            const bool mark = (c >= 0x064B && c <= 0x0652) || c == 0x0670 || (c >= 0xFE70 && c <= 0xFE7F);
            if (mark && marked.insert(c).second)
            {
                problems.Add(std::string(shown.GetKey(i)->key.text) + " has the Arabic mark " + Hex(c) +
                             ", drawn beside its letter: write the text without it");
            }
            if (c < 0x20 || missing.count(c) != 0)
            {
                continue;
            }
            std::string lacking;
            for (const auto& [font, name] : {std::pair{textFont, fonts.text}, std::pair{bigFont, fonts.big}})
            {
                if (!font->HasGlyph(c) && lacking.find(name) == std::string::npos)
                {
                    lacking += (lacking.empty() ? "" : " and ") + name;
                }
            }
            if (hud.FindChar(s32(c)) == nullptr)
            {
                lacking += (lacking.empty() ? "" : " and ") + fonts.hud;
            }
            if (!lacking.empty())
            {
                missing[c] = lacking + " (" + shown.GetKey(i)->key.text + ")";
            }
        }
    }
    for (const auto& [c, where] : missing)
    {
        problems.Add(Hex(c) + " is missing from " + where);
    }

    // The layout, with the language's fonts in place as the game puts them.
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    ui->SetFontOverridePath(AsciiString(fonts.text == defaultFont ? "" : fonts.text.c_str()));
    const float sizeMultiplier = manager.m_sizeMultiplier;
    manager.m_sizeMultiplier = fonts.scale;
    const std::string plural = LongestFruitName(shown, true);
    const std::string singular = LongestFruitName(shown, false);
    for (u32 i = 0; i < shown.GetKeyCount(); ++i)
    {
        const char* key = shown.GetKey(i)->key.text;
        const StringTableEntry* entry = shown.GetStringByIndex(i);
        for (const Place& place : m_places)
        {
            if (entry == nullptr || !Matches(place.pattern.c_str(), key))
            {
                continue;
            }
            std::string text = Replace(Replace(Replace(entry->text, "%ss", plural), "%s", singular), "%d", kNumber);
            text = Replace(text, "%i", kNumber);
            const Fit fit = LayOut(place, text, textFont, bigFont, &hud, fonts.scale);
            std::string reason = fit.problem;
            // Lowered to fit: a little is the box's own rule, too far is a text too long for its place, unless
            // the US English is lowered as far there (the place is the layout's, not the translation's).
            const auto english = m_englishFits.find({place.line, key});
            if (language == kReferenceLanguage)
            {
                m_englishFits[{place.line, key}] = fit.fitted;
            }
            else if (reason.empty() && fit.fitted < fit.size * kSmallestShare && fit.fitted < kComfortable &&
                     (english == m_englishFits.end() || fit.fitted < english->second * kEnglishShare))
            {
                char lowered[120];
                std::snprintf(lowered, sizeof(lowered), "lowered from %g to %g", double(fit.size), double(fit.fitted));
                reason = lowered;
                if (english != m_englishFits.end())
                {
                    std::snprintf(lowered, sizeof(lowered), " (the US English to %g)", double(english->second));
                    reason += lowered;
                }
            }
            if (!reason.empty())
            {
                problems.Add(std::string(key) + " does not fit its place (places:" + std::to_string(place.line) +
                             " " + place.words[0] + (place.words[0] == "screen" ? " " + place.words[1] + " " +
                                                                                     place.words[2]
                                                                               : "") +
                             "): " + reason);
            }
        }
    }
    for (const Place& place : m_places)
    {
        if (place.words[0] == "apart")
        {
            const std::string overlaps = CheckApart(place, shown);
            if (!overlaps.empty())
            {
                problems.Add(overlaps);
            }
        }
    }
    manager.m_sizeMultiplier = sizeMultiplier;
    ui->SetFontOverridePath(AsciiString(""));
    return problems.Text();
}
