// The OpenGL extension names the current context offers, sorted once for quick questions such as "may S3TC
// blocks be uploaded as they are?".
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
// Built from a space- or tab-separated extension string. Main thread only.
class APIHelper_OpenGL
{
public:
    // The list of the first context current at a call (glGetString (GL_EXTENSIONS)), kept until exit. A call
    // with no context is reported and answers with an empty list that is not kept: the next call reads again.
    static APIHelper_OpenGL& GetInstance();
    // True once GetInstance has read a context's list.
    static bool HasReadDevice();

    // A list from the given text instead of a context: null or empty gives an empty list.
    explicit APIHelper_OpenGL(const char* extensions);

    // Exact, case-sensitive match of a whole name.
    bool IsExtensionSupported(const AsciiString& name) const;

    u32 GetExtensionCount() const { return u32(m_extensions.size()); }
    // The names in AsciiString order.
    const std::vector<AsciiString>& GetExtensions() const { return m_extensions; }

private:
    std::vector<AsciiString> m_extensions; // sorted
};
} // namespace Vellum
