// The version triple major.minor.patch that screens and the UI manager carry, its text form "1.0.1" and
// its order.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class UIVersion
{
public:
    UIVersion() = default; // 0.0.0
    UIVersion(u32 major, u32 minor, u32 patch) : m_major(major), m_minor(minor), m_patch(patch) {}
    // The version of the text, as Parse reads it (0.0.0 when it cannot be read).
    explicit UIVersion(const char* text) { Parse(text, *this); }

    // Reads "major.minor.patch" (decimal, blanks allowed before each number, anything after the third
    // number ignored). An empty or null text gives 0.0.0 and true. A text without three numbers logs
    // "Sorry, could not parse version "<text>"." and gives 0.0.0 and false.
    static bool Parse(const char* text, UIVersion& out);

    // -1, 0 or 1: by major, then minor, then patch.
    int Compare(const UIVersion& other) const;
    bool operator==(const UIVersion& other) const { return Compare(other) == 0; }
    bool operator<(const UIVersion& other) const { return Compare(other) < 0; }
    bool operator<=(const UIVersion& other) const { return Compare(other) < 1; }
    bool operator>(const UIVersion& other) const { return Compare(other) > 0; }
    bool operator>=(const UIVersion& other) const { return Compare(other) >= 0; }

    // "%u.%u.%u".
    AsciiString ToString() const;

    u32 GetMajor() const { return m_major; }
    u32 GetMinor() const { return m_minor; }
    u32 GetPatch() const { return m_patch; }

private:
    u32 m_major = 0;
    u32 m_minor = 0;
    u32 m_patch = 0;
};
} // namespace Vellum
