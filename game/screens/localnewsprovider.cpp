// The "-localnews FILE" developer switch's news provider.
#include "game/screens/localnewsprovider.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"

#include <cstring>
#include <fstream>

namespace Pulpstrike
{
namespace
{
// Turns a command-line switch into a registered provider and answers news requests from a file.
// NoteCommandLine stores the path in one function-local string, which RegisterIfAsked later hands
// to the provider it creates, so the command line must be noted first. After that each RequestNews
// rereads the file and passes the provider's own feed to the manager.
std::string& NotedFile()
{
    static std::string s_file;
    return s_file;
}
} // namespace

void LocalNewsProvider::NoteCommandLine(int argc, char** argv)
{
    NotedFile().clear();
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i] == nullptr || std::strcmp(argv[i], kSwitch) != 0)
        {
            continue;
        }
        // A value starting with '-' counts as the next switch and is not consumed, so "-localnews
        // -localnews a.txt" logs once and then takes a.txt.
        if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0' || argv[i + 1][0] == '-')
        {
            DEBUG_LOG("LocalNewsProvider> \"%s\" needs a file after it; no local news", kSwitch);
            continue;
        }
        NotedFile() = argv[++i];
    }
}

const std::string& LocalNewsProvider::GetNotedFile()
{
    return NotedFile();
}

void LocalNewsProvider::RegisterIfAsked()
{
    if (NotedFile().empty())
    {
        return;
    }
    DEBUG_LOG("LocalNewsProvider> news comes from %s", NotedFile().c_str());
    Vellum::SocialNetworkManager::GetInstance().RegisterProvider(new LocalNewsProvider(NotedFile()));
}

LocalNewsProvider::LocalNewsProvider(std::string path) : m_path(std::move(path))
{
    SetCapability(Vellum::SOCIAL_NETWORK_PROVIDER_CAPABILITY_NEWS, true);
}

bool LocalNewsProvider::RequestNews(int request)
{
    (void)request;
    std::ifstream file(m_path, std::ios::binary);
    if (!file)
    {
        DEBUG_LOG("LocalNewsProvider::RequestNews> %s cannot be read; no news", m_path.c_str());
        return false;
    }
    std::string text;
    // One byte beyond the limit is asked for, so a file of exactly 102400 bytes passes and one of
    // 102401 or more is seen to be too long.
    text.resize(kMaxTextBytes + 1);
    file.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(file.gcount()));
    if (text.size() > kMaxTextBytes)
    {
        DEBUG_LOG("LocalNewsProvider::RequestNews> %s is longer than %zu bytes; the rest is left out",
                  m_path.c_str(), kMaxTextBytes);
        text.resize(kMaxTextBytes);
    }
    // The item is text: a zero byte ends it, and the file's last line end is not part of it.
    text.resize(std::strlen(text.c_str()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    {
        text.pop_back();
    }
    if (text.empty())
    {
        DEBUG_LOG("LocalNewsProvider::RequestNews> %s holds no text; no news", m_path.c_str());
        return false;
    }
    // A fresh read replaces the item, and a changed text is news again.
    if (text != m_feed.item.text)
    {
        m_feed.item.text = text;
        // Set only on a change, so an item marked read stays read when the same text is requested
        // again.
        m_feed.item.unread = true;
    }
    Vellum::SocialNetworkManager::GetInstance().NotifyNewsFeed(Vellum::kSocialNetworkOk, &m_feed);
    return true;
}
} // namespace Pulpstrike
