// An achievement record's bounded texts.
#include "game/core/achievementinfo.h"

#include "engine/debug/debugreport.h"

#include <cstring>
#include <string>

namespace Pulpstrike
{
namespace
{
// Copies text into a buffer of kTextSize bytes; a longer text is cut before the character that would not fit
// whole (UTF-8) and logged under what.
void CopyBounded(char* out, const char* text, const char* what)
{
    text = text != nullptr ? text : "";
    size_t length = std::strlen(text);
    if (length >= AchievementInfo::kTextSize)
    {
        length = AchievementInfo::kTextSize - 1;
        // Back up over continuation bytes so the cut keeps whole characters.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        {
            --length;
        }
        DEBUG_LOG("AchievementInfo> the %s \"%s\" is longer than %d bytes; it is cut to \"%s\"", what, text,
                  int(AchievementInfo::kTextSize - 1), std::string(text, length).c_str());
    }
    std::memcpy(out, text, length);
    out[length] = '\0';
}
} // namespace

void AchievementInfo::SetId(const char* text)
{
    CopyBounded(id, text, "id");
}

void AchievementInfo::SetDisplayName(const char* text)
{
    CopyBounded(displayName, text, "name");
}
} // namespace Pulpstrike
