// The view's user search.
#include "engine/network/socialnetworking/ileaderboardview.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/types/stringhash.h"

namespace Vellum
{
bool ILeaderboardView::ContainsUser(const ISocialNetworkUser* user) const
{
    DEBUG_ASSERT(user);
    if (user == nullptr)
    {
        return false;
    }
    // Hashed once before the loop, as the wanted id is the same for every entry.
    const u32 wanted = HashStringNoCase(user->GetId());
    // Only the downloaded entries are searched, so a user who is ranked at the service but lies
    // outside them answers false.
    const int count = GetEntryCount();
    for (int i = 0; i < count; ++i)
    {
        const LeaderboardEntry* entry = GetEntry(i);
        // Entries that are null or have no user are passed over.
        const ISocialNetworkUser* other = entry != nullptr ? entry->GetUser() : nullptr;
        if (other != nullptr && HashStringNoCase(other->GetId()) == wanted)
        {
            return true;
        }
    }
    return false;
}
} // namespace Vellum
