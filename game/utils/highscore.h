// One entry of a high-score list: the player's name, the name as the leaderboard shows it, the rank and the
// score, and the provider's user it came from.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class ISocialNetworkUser;
}

namespace Pulpstrike
{
struct QVHighscore
{
    static constexpr int kNameSize = 32;
    // Display names longer than this are cut to it and followed by "...".
    static constexpr int kDisplayCut = 10;

    // Fills the entry from name (copied, at most 31 characters): its display name, its case-insensitive
    // hash, and whether it is the signed-in local user's. user: the provider's handle, or null.
    void Set(const char* name, int rank, int score, Vellum::ISocialNetworkUser* user);
    // Empties the entry (texts empty, numbers, handle and flag zero).
    void Clear();
    // Comes before: the higher score first, then the local user's entry on equal scores.
    bool operator<(const QVHighscore& other) const
    {
        return score != other.score ? score > other.score : (isLocalUser && !other.isLocalUser);
    }
    // The name prepared for display: upper-cased ASCII letters, longer than kDisplayCut characters cut to
    // them and followed by "...". out holds kNameSize bytes.
    static void MakeDisplayName(const char* name, char* out);

    char name[kNameSize] = {};
    char displayName[kNameSize] = {};
    Vellum::u32 nameHash = 0;
    int rank = 0;
    int score = 0;
    Vellum::ISocialNetworkUser* user = nullptr; // the provider's; handed back when the list drops the entry
    bool isLocalUser = false;
};

// Copies the signed-in local user's name into buffer (at most size - 1 characters, terminated); false when
// nobody is signed in (buffer then holds "" when size > 0).
bool GetLocalUserName(char* buffer, int size);
} // namespace Pulpstrike
