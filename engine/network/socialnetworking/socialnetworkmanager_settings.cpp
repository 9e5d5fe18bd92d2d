// The manager's files: the saved provider state handed to each provider at start-up and written back by
// SaveProviderState, and the game-side lists of the provider settings file behind the aggregate proxies.
#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/network/socialnetworking/isocialnetworkprovider.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/network/socialnetworking/socialnetworksettingsfilter.h"
#include "engine/tinyxml/xmldocument.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vellum
{
namespace
{
constexpr const char* kSavedStateRoot = "providerSavedSettings";
constexpr const char* kProviderSave = "providerSave";
constexpr const char* kSavedStateVersion = "1.0.0.0";

// The first "providerSave" child of root whose providerID is id; elements without one are passed over.
TiXmlElement* FindProviderSave(TiXmlElement* root, const char* id)
{
    if (root == nullptr || id == nullptr)
    {
        return nullptr;
    }
    for (TiXmlElement* save = root->FirstChildElement(kProviderSave); save != nullptr;
         save = save->NextSiblingElement(kProviderSave))
    {
        const char* saveId = save->Attribute("providerID");
        if (saveId != nullptr && std::strcmp(saveId, id) == 0)
        {
            return save;
        }
    }
    return nullptr;
}

// Adds a proxy for every "<record>" child of list that has an id and none yet; the first definition wins.
template <typename Proxy>
void AddProxies(std::map<std::string, Proxy>& proxies, const TiXmlElement* list, const char* record,
                SocialNetworkManager* manager)
{
    for (const TiXmlElement* element = list->FirstChildElement(record); element != nullptr;
         element = element->NextSiblingElement(record))
    {
        const char* id = element->Attribute("id");
        if (id == nullptr)
        {
            DEBUG_LOG("SocialNetworkManager::LoadAggregates> a %s without an id is skipped", record);
            continue;
        }
        if (proxies.count(id) == 0)
        {
            proxies.emplace(id, Proxy(manager, id));
        }
    }
}

// The plain records of the section, then those of every block that applies, then a fresh catch-all.
template <typename Proxy>
void ReadSection(std::map<std::string, Proxy>& proxies, const TiXmlElement* section, const char* record,
                 const char* block, const char* product, const char* platform, SocialNetworkManager* manager)
{
    if (section != nullptr)
    {
        AddProxies(proxies, section, record, manager);
        for (const TiXmlElement* specific = section->FirstChildElement(block); specific != nullptr;
             specific = specific->NextSiblingElement(block))
        {
            if (SocialNetworkBlockPasses(specific, product, platform))
            {
                AddProxies(proxies, specific, record, manager);
            }
        }
    }
    proxies[""] = Proxy(manager, "");
}

// Makes an absolute host path's file readable and writable by the user only before the document layer
// replaces it: its replacement keeps the file's permissions. A new file is made empty with them first; true
// then, so that a failed save can take it away again.
bool RestrictToUser(const char* path)
{
    const int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::open(path, flags | O_CREAT | O_EXCL, 0600);
    const bool created = descriptor >= 0;
    if (!created && errno == EEXIST)
    {
        descriptor = ::open(path, flags);
    }
    if (descriptor < 0)
    {
        return false; // the save reports why it cannot write
    }
    ::fchmod(descriptor, 0600);
    ::close(descriptor);
    return created;
}
} // namespace

void SocialNetworkManager::LoadSettings(const char* settingsFile, const char* saveFile, const char* product,
                                        const char* platform)
{
    XmlDocument saved;
    TiXmlElement* root = nullptr;
    if (saveFile != nullptr && !File::Exists(saveFile))
    {
        // The state is first written when a provider has something to keep: no file is not an error.
        DEBUG_LOG_DETAIL("SocialNetworkManager::LoadSettings> No saved provider state yet (%s).", saveFile);
    }
    else if (saveFile != nullptr && saved.LoadFile(saveFile))
    {
        root = saved.FirstChildElement(kSavedStateRoot);
    }
    for (ISocialNetworkProvider* provider : m_providers)
    {
        TiXmlElement* state = FindProviderSave(root, provider->GetProviderID());
        if (state != nullptr)
        {
            DEBUG_LOG("Found a provider save node");
        }
        provider->LoadSettings(settingsFile, state, product, platform);
    }
    LoadAggregates(settingsFile, product, platform);
}

void SocialNetworkManager::LoadAggregates(const char* settingsFile, const char* product, const char* platform)
{
    XmlDocument document;
    const TiXmlElement* root = nullptr;
    if (settingsFile != nullptr && document.LoadFile(settingsFile))
    {
        root = document.FirstChildElement("socialNetworkProviderSettings");
        if (root == nullptr)
        {
            DEBUG_LOG("SocialNetworkManager::LoadAggregates> %s has no socialNetworkProviderSettings root; only "
                      "the catch-all proxies exist",
                      settingsFile);
        }
    }
    const std::string platformName = platform != nullptr           ? platform
                                     : !m_providers.empty()        ? m_providers.front()->GetPlatform()
                                                                   : "";
    const char* productName = product != nullptr ? product : "";
    ReadSection(m_achievementAggregates, root != nullptr ? root->FirstChildElement("achievements") : nullptr,
                "achievement", "specificAchievements", productName, platformName.c_str(), this);
    ReadSection(m_leaderboardAggregates, root != nullptr ? root->FirstChildElement("leaderboards") : nullptr,
                "leaderboard", "specificLeaderboards", productName, platformName.c_str(), this);
    m_extensionProxy.SetManager(this);
}

bool SocialNetworkManager::SaveProviderState(const char* path)
{
    XmlDocument document;
    TiXmlElement* root = new TiXmlElement(kSavedStateRoot);
    document.LinkEndChild(root);
    root->SetAttribute("version", kSavedStateVersion);
    for (ISocialNetworkProvider* provider : m_providers)
    {
        TiXmlElement* save = new TiXmlElement(kProviderSave);
        const char* id = provider->GetProviderID();
        save->SetAttribute("providerID", id != nullptr ? id : "");
        provider->SaveState(save);
        root->LinkEndChild(save);
    }
    if (path == nullptr || path[0] != '/')
    {
        DEBUG_LOG("SocialNetworkManager::SaveProviderState> '%s' is no absolute host path; nothing is written",
                  path != nullptr ? path : "");
        return false;
    }
    const bool created = RestrictToUser(path);
    const bool saved = document.SaveFile(path);
    if (!saved && created)
    {
        ::unlink(path);
    }
    return saved;
}
} // namespace Vellum
