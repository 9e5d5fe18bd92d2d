// Version triples: reading, order and text.
#include "engine/userinterface/uiversion.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/uitextscanner.h"

#include <cstdio>

namespace Vellum
{
bool UIVersion::Parse(const char* text, UIVersion& out)
{
    out = UIVersion();
    if (text == nullptr || text[0] == 0)
    {
        return true;
    }
    UITextScanner scanner(text);
    u32 major = 0;
    u32 minor = 0;
    u32 patch = 0;
    // The numbers go to locals first, so "1.2" leaves out at 0.0.0 instead of 1.2.0. Expect skips
    // no blanks: "1. 0.1" reads, "1 .0.1" does not.
    if (scanner.ReadInteger(major) && scanner.Expect('.') && scanner.ReadInteger(minor) &&
        scanner.Expect('.') && scanner.ReadInteger(patch))
    {
        out = UIVersion(major, minor, patch);
        return true;
    }
    DEBUG_LOG("Sorry, could not parse version \"%s\".", text);
    return false;
}

int UIVersion::Compare(const UIVersion& other) const
{
    // Field by field: a difference of two u32s does not fit a signed 32-bit result.
    const u32 mine[3] = {m_major, m_minor, m_patch};
    const u32 theirs[3] = {other.m_major, other.m_minor, other.m_patch};
    // The first differing field decides: for 1.10.0 against 1.9.5 the majors tie, 10 beats 9, and
    // the result is 1 without looking at the patch.
    for (int i = 0; i < 3; ++i)
    {
        if (mine[i] != theirs[i])
        {
            return mine[i] < theirs[i] ? -1 : 1;
        }
    }
    return 0;
}

AsciiString UIVersion::ToString() const
{
    // Three u32s of at most ten digits, two dots and the terminator need 33 bytes, so nothing is
    // cut off.
    char text[256];
    std::snprintf(text, sizeof(text), "%u.%u.%u", m_major, m_minor, m_patch);
    return AsciiString(text);
}
} // namespace Vellum
