// The social provider's consumer key and secret and the user name and password of the game's login to
// provider 4, which are settings of the player's installation and never part of the program: the environment
// variables PULPSTRIKE_SOCIAL_KEY, PULPSTRIKE_SOCIAL_SECRET, PULPSTRIKE_PROVIDER4_USER and
// PULPSTRIKE_PROVIDER4_PASSWORD, else the "key=", "secret=", "user=" and "password=" lines of
// $XDG_CONFIG_HOME/Larkspire/Pulpstrike/social.conf (by default under ~/.config). Empty by default. No value
// is ever logged.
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
    const char* GetProvider4User() const;
    const char* GetProvider4Password() const;

    // Reads both values again (tests change the environment).
    void Reload();

private:
    void LoadOnce() const;

    mutable bool m_loaded = false;
    mutable std::string m_key;
    mutable std::string m_secret;
    mutable std::string m_user;
    mutable std::string m_password;
};
} // namespace Pulpstrike
