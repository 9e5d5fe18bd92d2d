// The social provider's consumer key and secret, which are settings of the player's installation and never
// part of the program: the environment variables PULPSTRIKE_SOCIAL_KEY and PULPSTRIKE_SOCIAL_SECRET, else
// the "key=" and "secret=" lines of $XDG_CONFIG_HOME/Larkspire/Pulpstrike/social.conf (by default under
// ~/.config). Neither value is ever logged.
#pragma once

#include <string>

namespace Pulpstrike
{
// Read once, on first use. Main thread only.
class SocialSettings
{
public:
    // The value, or null when neither place sets a non-empty one.
    const char* GetKey() const;
    const char* GetSecret() const;

    // Reads both values again (tests change the environment).
    void Reload();

private:
    void LoadOnce() const;

    mutable bool m_loaded = false;
    mutable std::string m_key;
    mutable std::string m_secret;
};
} // namespace Pulpstrike
