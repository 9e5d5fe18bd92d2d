// The social provider's settings from the environment or the user's configuration file.
#include "game/core/socialsettings.h"

#include <cstdlib>
#include <fstream>

namespace Pulpstrike
{
namespace
{
std::string ConfigFilePath()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // A relative or empty XDG_CONFIG_HOME counts as unset, as the XDG base directory rules ask,
    // and HOME is tried instead.
    if (configHome != nullptr && configHome[0] == '/')
    {
        folder = configHome;
    }
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    {
        folder = std::string(home) + "/.config";
    }
    else
    {
        // The empty path tells ReadValue that there is no file to look in.
        return std::string();
    }
    return folder + "/Larkspire/Pulpstrike/social.conf";
}

// The value of "name=" in the file's lines (surrounding spaces and a trailing '\r' dropped), empty when absent.
std::string ReadSetting(const std::string& path, const std::string& name)
{
    std::ifstream in(path);
    std::string line;
    const std::string prefix = name + "=";
    while (std::getline(in, line))
    {
        // getline leaves the '\r' of a CRLF line in place, and the trimming below, which knows
        // only spaces and tabs, would stop at it.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        const size_t start = line.find_first_not_of(" \t");
        // The name must open the line and touch its '=': "  key=abc  " gives "abc", while "key =
        // abc" and "mykey=abc" are passed over.
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0)
        {
            continue;
        }
        std::string value = line.substr(start + prefix.size());
        const size_t end = value.find_last_not_of(" \t");
        // The first matching line decides, even with an empty value; later duplicates are not
        // looked at.
        return end == std::string::npos ? std::string() : value.substr(0, end + 1);
    }
    return std::string();
}

std::string ReadValue(const char* variable, const std::string& file, const char* name)
{
    // A variable set to an empty string counts as unset, so the file still gets its turn.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0')
    {
        return value;
    }
    return file.empty() ? std::string() : ReadSetting(file, name);
}
} // namespace

void SocialSettings::LoadOnce() const
{
    if (m_loaded)
    {
        return;
    }
    // Set even when nothing is found, so that absent settings do not send each getter call back to
    // the file.
    m_loaded = true;
    const std::string file = ConfigFilePath();
    m_key = ReadValue("PULPSTRIKE_SOCIAL_KEY", file, "key");
    m_secret = ReadValue("PULPSTRIKE_SOCIAL_SECRET", file, "secret");
    m_user = ReadValue("PULPSTRIKE_PROVIDER4_USER", file, "user");
    m_password = ReadValue("PULPSTRIKE_PROVIDER4_PASSWORD", file, "password");
}

const char* SocialSettings::GetKey() const
{
    LoadOnce();
    // The pointer refers to the member's own buffer, so it must not be kept past a Reload, which
    // clears the string.
    return m_key.empty() ? nullptr : m_key.c_str();
}

const char* SocialSettings::GetSecret() const
{
    LoadOnce();
    return m_secret.empty() ? nullptr : m_secret.c_str();
}

const char* SocialSettings::GetProvider4User() const
{
    LoadOnce();
    return m_user.empty() ? nullptr : m_user.c_str();
}

const char* SocialSettings::GetProvider4Password() const
{
    LoadOnce();
    return m_password.empty() ? nullptr : m_password.c_str();
}

void SocialSettings::Reload()
{
    // Nothing is read here: the next getter finds the flag down and reads everything again.
    m_loaded = false;
    m_key.clear();
    m_secret.clear();
    m_user.clear();
    m_password.clear();
}
} // namespace Pulpstrike
