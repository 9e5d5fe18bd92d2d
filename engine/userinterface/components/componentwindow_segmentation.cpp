// The window component's segmentation: the default cut and the reading of segmentation files.
#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/userinterface/components/componentwindow.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <strings.h>

namespace Vellum
{
namespace
{
// Reads a segmentation document into two cuts, one that places the patches and one that picks the
// parts of the image shown on them. LoadSegmentation resets both members to the default cut and
// passes them to ReadSegmentationFile, which parses into local copies and assigns them only after
// its last check, so a refused document never leaves a half-read cut behind. ReadBlock finds the
// rectangle for a child element through FindPart and skips names it doesn't know. The name table
// is indexed by WindowSegmentation::Part, so the two must keep the same order.
const char* const kPartNames[WindowSegmentation::Count] = {"w", "tl", "t",  "tr", "l",
                                                           "m", "r",  "bl", "b",  "br"};

// The C library's reading of a decimal integer (leading blanks, a sign, digits up to the first other
// character; 0 without digits), clamped to 32 bits instead of overflowing.
bool ReadCoordinate(const TiXmlElement* element, const char* name, s32& value)
{
    const char* text = element->Attribute(name);
    // value stays untouched here; ReadBlock ignores the result and relies on that to keep the
    // earlier coordinate.
    if (text == nullptr)
    {
        return false;
    }
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v')
    {
        ++text;
    }
    bool negative = false;
    if (*text == '+' || *text == '-')
    {
        negative = *text == '-';
        ++text;
    }
    s64 magnitude = 0;
    while (*text >= '0' && *text <= '9')
    {
        // Clamping at each digit to 2147483648, one past INT32_MAX, keeps the next multiplication
        // by ten well inside 64 bits however many digits follow, and leaves room for the magnitude
        // of INT32_MIN.
        magnitude = std::min<s64>(magnitude * 10 + (*text - '0'), s64(INT32_MAX) + 1);
        ++text;
    }
    // "2147483648" becomes 2147483647, while "-2147483648" is kept exactly.
    const s64 signedValue = negative ? -magnitude : std::min<s64>(magnitude, INT32_MAX);
    value = s32(std::max<s64>(signedValue, INT32_MIN));
    return true;
}

// The rectangles named by the block's children; a rectangle or coordinate that is not given keeps its value.
void ReadBlock(const TiXmlElement* block, WindowSegmentation& segmentation)
{
    for (const TiXmlElement* child = block->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* name = child->Value();
        const int part = name != nullptr ? WindowSegmentation::FindPart(name) : -1;
        if (part < 0)
        {
            continue;
        }
        // Edits the cut in place: on the default cut, a "tl" element with only r="10" gives (0, 0,
        // 10, 15). When a name is repeated, the later element overrides just the coordinates it
        // gives.
        WindowRect& rect = segmentation[part];
        ReadCoordinate(child, "l", rect.left);
        ReadCoordinate(child, "t", rect.top);
        ReadCoordinate(child, "r", rect.right);
        ReadCoordinate(child, "b", rect.bottom);
    }
}
} // namespace

const char* WindowSegmentation::PartName(int part)
{
    return part >= 0 && part < Count ? kPartNames[part] : nullptr;
}

int WindowSegmentation::FindPart(const char* name)
{
    // name must not be null, as strcasecmp reads it; ReadBlock tests for that before calling.
    for (int part = 0; part < Count; ++part)
    {
        if (strcasecmp(name, kPartNames[part]) == 0)
        {
            return part;
        }
    }
    return -1;
}

const WindowSegmentation& ComponentWindow::GetDefaultSegmentation()
{
    // Right and bottom are exclusive, so neighbours share a coordinate: the columns are 0-15,
    // 15-16 and 16-32, and 15 + 1 + 16 makes the full 32.
    static const WindowSegmentation s_default{{
        {0, 0, 32, 32},   // w
        {0, 0, 15, 15},   // tl
        {15, 0, 16, 15},  // t
        {16, 0, 32, 15},  // tr
        {0, 15, 15, 16},  // l
        {15, 15, 16, 16}, // m
        {16, 15, 32, 16}, // r
        {0, 16, 15, 32},  // bl
        {15, 16, 16, 32}, // b
        {16, 16, 32, 32}, // br
    }};
    return s_default;
}

bool ComponentWindow::ReadSegmentationFile(const char* path, WindowSegmentation& layout,
                                           WindowSegmentation& texture)
{
    // Set before the first early return, so that LoadSegmentation can ignore the result and still
    // hold two usable cuts.
    layout = GetDefaultSegmentation();
    texture = GetDefaultSegmentation();
    XmlDocument document;
    if (!document.LoadFile(path))
    {
        DEBUG_LOG("Error loading: %s\n", path);
        return false;
    }
    const TiXmlElement* meta = document.FirstChildElement("segmentationmeta");
    if (meta == nullptr)
    {
        DEBUG_LOG("Error loading: %s, could not find 'segmentationmeta'\n", path);
        return false;
    }
    const TiXmlElement* block = meta->FirstChildElement("segmentation");
    if (block == nullptr)
    {
        DEBUG_LOG("Error loading: %s, could not find 'segmentationmeta.segmentation'\n", path);
        return false;
    }
    WindowSegmentation readLayout = GetDefaultSegmentation();
    ReadBlock(block, readLayout);
    // Copied after the layout block has been read: if that block sets "w" to r="64" and the uv
    // block gives only "tl", the texture cut's "w" still ends at 64.
    WindowSegmentation readTexture = readLayout;
    if (const TiXmlElement* uv = meta->FirstChildElement("segmentationuv"); uv != nullptr)
    {
        ReadBlock(uv, readTexture);
    }
    // The patches are placed and textured relative to the "w" rectangles' sizes: an empty one leaves nothing
    // to divide by.
    for (const WindowSegmentation* read : {&readLayout, &readTexture})
    {
        const WindowRect& w = (*read)[WindowSegmentation::W];
        // Only "w" is tested, so an edge or corner without size is accepted. One bad "w" in either
        // block discards both cuts.
        if (w.Width() == 0 || w.Height() == 0)
        {
            DEBUG_LOG("Error loading: %s, the 'w' rectangle (%d, %d)-(%d, %d) has no size; using the default "
                      "segmentation\n",
                      path, int(w.left), int(w.top), int(w.right), int(w.bottom));
            return false;
        }
    }
    layout = readLayout;
    texture = readTexture;
    return true;
}

void ComponentWindow::LoadSegmentation()
{
    m_layout = GetDefaultSegmentation();
    m_textureCut = GetDefaultSegmentation();
    const AsciiString path = m_segmentationFile.GetValue();
    if (path.IsEmpty())
    {
        return;
    }
    // Tested before the file is opened; a refused path keeps the default cuts set above.
    if (!IsSafeReference(path))
    {
        DEBUG_LOG("ComponentWindow::LoadSegmentation> Sorry, '%s' is not a path inside the game's data.",
                  path.c_str());
        return;
    }
    ReadSegmentationFile(path.c_str(), m_layout, m_textureCut);
}
} // namespace Vellum
