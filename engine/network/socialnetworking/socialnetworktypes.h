// The value types the social layer's events carry.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class INewsFeed;

// A provider's answer to a request: kSocialNetworkOk, or the kind of failure.
enum SocialNetworkErrorType : s32
{
    kSocialNetworkOk = 0,
    kSocialNetworkNoProvider = 1,
    kSocialNetworkFailed = 2,
};

// Provider types are bit values (1, 2, 4, 32, 64, 512 ...).
using SocialNetworkProviderType = s32;
// The network a post went to.
using SocialPostNetwork = s32;
} // namespace Vellum
