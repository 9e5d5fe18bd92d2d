// The value types the social layer shares with the game: error codes, provider types, post networks and the
// provider capability indices.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class INewsFeed;

// A provider's answer to a request: kSocialNetworkOk, or the kind of failure. kSocialNetworkNoProvider is
// what the manager and the proxies answer when no provider can serve a request.
enum SocialNetworkErrorType : s32
{
    kSocialNetworkOk = 0,
    kSocialNetworkNoProvider = 1,
    kSocialNetworkFailed = 2,
};

// Provider types are bit values (1, 2, 4, 32, 64, 512 ...), so a set of them fits in one word.
using SocialNetworkProviderType = s32;
// The network a post goes to; network n is served by a provider with capability 16 + n.
using SocialPostNetwork = s32;

// What a provider can do, announced through HasCapability. Only the indices below are checked by the
// engine; a dashboard page number is itself checked as a capability index.
enum SocialNetworkProviderCapability : s32
{
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_LEADERBOARD_DASHBOARD = 5,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_MULTIPLAYER_DASHBOARD_A = 8,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_MULTIPLAYER_DASHBOARD_B = 10,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_POPULATE_ACHIEVEMENTS = 12,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_EVENTS = 15,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_POST = 16,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_NEWS = 20,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_USER_QUERY = 21,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_COMMAND_GROUP = 23,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_PROVIDER_OBJECT = 27,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_EXTENSION = 28,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_CALLBACK_REQUEST = 29,
    SOCIAL_NETWORK_PROVIDER_CAPABILITY_COUNT = 30,
};
} // namespace Vellum
