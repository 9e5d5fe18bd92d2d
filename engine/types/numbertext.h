// The decimal text of a number as the engine's strings append it (AsciiString, AsciiStringBuilder): printf's
// "%u", "%d" and "%f", held in a buffer of its own.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class NumberText
{
public:
    explicit NumberText(u32 value);
    explicit NumberText(int value);
    // "%f" of a large float runs past 31 characters (FLT_MAX takes 46): the buffer holds every float whole.
    explicit NumberText(float value);

    // Valid while this object lives.
    const char* c_str() const { return m_text; }

private:
    char m_text[64];
};
} // namespace Vellum
