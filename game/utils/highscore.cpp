// The high-score entry's names and the local user's name.
#include "game/utils/highscore.h"

#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/types/stringhash.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
// Fills a high-score entry from a raw name and decides whether it is the signed-in user's. Set
// first stores the name, cut to the buffer, and derives the display name and the hash from that
// stored copy. The local user's name goes through the same CopyText cut before it is hashed, so a
// name too long for the buffer still matches itself.
void CopyText(char* out, int size, const char* text)
{
    if (size <= 0)
    {
        return;
    }
    const size_t length = text != nullptr ? std::min(std::strlen(text), size_t(size - 1)) : 0;
    if (length > 0)
    {
        std::memcpy(out, text, length);
    }
    out[length] = '\0';
}
} // namespace

void QVHighscore::MakeDisplayName(const char* text, char* out)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    // "Strawberry1" has 11 characters, so 10 are kept and the result is "STRAWBERRY...": 13
    // characters and the terminator, well inside kNameSize.
    const size_t kept = length > size_t(kDisplayCut) ? size_t(kDisplayCut) : length;
    for (size_t i = 0; i < kept; ++i)
    {
        const char c = text[i];
        out[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    size_t end = kept;
    if (length > kept)
    {
        std::memcpy(out + end, "...", 3);
        end += 3;
    }
    out[end] = '\0';
}

void QVHighscore::Set(const char* text, int newRank, int newScore, Vellum::ISocialNetworkUser* newUser)
{
    CopyText(name, kNameSize, text);
    MakeDisplayName(name, displayName);
    nameHash = Vellum::HashStringNoCase(name);
    rank = newRank;
    score = newScore;
    user = newUser;
    char local[kNameSize];
    isLocalUser = GetLocalUserName(local, kNameSize) && Vellum::HashStringNoCase(local) == nameHash;
}

void QVHighscore::Clear()
{
    *this = QVHighscore();
}

bool GetLocalUserName(char* buffer, int size)
{
    const Vellum::ISocialNetworkUser* user = Vellum::SocialNetworkManager::GetInstance().GetLocalUser();
    CopyText(buffer, size, user != nullptr ? user->GetName() : "");
    return user != nullptr;
}
} // namespace Pulpstrike
