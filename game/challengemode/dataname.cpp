// Copying and interning a data element's name.
#include "game/challengemode/dataname.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/types/stringhash.h"

#include <cstring>

namespace Pulpstrike
{
// Hashes the stored copy and not the source text, so the id matches what the buffer holds: with a
// size of 8, "abcdefghij" is kept and hashed as "abcdefg".
Vellum::u32 CopyDataName(char* buffer, int size, const char* text, const char* what)
{
    DEBUG_ASSERT_MSG(text != nullptr && *text != '\0', "text && *text");
    if (text == nullptr)
    {
        // Where the assertion does not stop the program, strlen below still needs a valid string.
        text = "";
    }
    if (std::strlen(text) >= size_t(size))
    {
        DEBUG_WARNING("%s name '%s' cut to %d characters", what, text, size - 1);
    }
    Vellum::StrCopyTruncate(buffer, size, text);
    return Vellum::HashStringNoCase(buffer);
}
} // namespace Pulpstrike
