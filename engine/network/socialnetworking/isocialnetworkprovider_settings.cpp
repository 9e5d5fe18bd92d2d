// The provider settings file as a provider reads it: its achievements and leaderboards (plain ones first,
// then the product- and platform-specific blocks), then the provider's own settings and service-side ids.
#include "engine/network/socialnetworking/isocialnetworkprovider.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/achievement.h"
#include "engine/network/socialnetworking/leaderboard.h"
#include "engine/network/socialnetworking/socialnetworksettingsfilter.h"
#include "engine/tinyxml/xmldocument.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Vellum
{
namespace
{
// Fills a provider from an XML settings file. LoadSettings stores the product and platform, loads
// the document and walks its achievements, then its leaderboards, then its providers.
// ReadAchievement and ReadLeaderboard build the objects and register them under the game's id;
// ReadProviders afterwards finds those objects by the same id to give them their service ids, so
// it has to run last. Blocks meant for certain products or platforms go through
// SocialNetworkBlockPasses, and an id met only in a block that fails still gets a map entry, with
// a null object.
const char* Text(const TiXmlElement* element, const char* attribute)
{
    const char* text = element->Attribute(attribute);
    return text != nullptr ? text : "";
}

// The attribute's leading decimal integer, or fallback when it has none.
int Integer(const TiXmlElement* element, const char* attribute, int fallback)
{
    const char* text = element->Attribute(attribute);
    if (text == nullptr)
    {
        return fallback;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // strtol leaves end at the start when it finds no digits, which tells "abc" or an empty text
    // apart from a real 0. Trailing text is ignored: "12abc" gives 12.
    if (end == text)
    {
        return fallback;
    }
    // long can be wider than int, so the value is clamped before the cast: "3000000000" gives
    // 2147483647 where int has 32 bits.
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : int(value);
}

// A null pointer must not reach a %s conversion, so LoadSettings passes its arguments through here
// for the assert text.
const char* Printable(const char* text)
{
    return text != nullptr ? text : "(null)";
}

} // namespace

// passes is true for plain achievements and the block's filter result for specific ones. It
// decides between building an object and merely recording the id.
void ISocialNetworkProvider::ReadAchievement(const TiXmlElement* element, bool passes)
{
    const char* id = element->Attribute("id");
    if (id == nullptr)
    {
        DEBUG_LOG("ISocialNetworkProvider::LoadSettings> an achievement without an id is skipped");
        return;
    }
    if (!passes)
    {
        // try_emplace inserts only when the id is absent, so a filtered-out entry never replaces
        // an object read earlier. The null marks an id that the file names but that has no object
        // for this product and platform.
        m_achievements.try_emplace(id, nullptr);
        return;
    }
    Achievement* achievement = CreateAchievement(id);
    if (achievement != nullptr)
    {
        achievement->SetName(Text(element, "name"));
        achievement->SetDescription(Text(element, "description"));
        achievement->SetRange(Integer(element, "range", 1));
        // Only the number 1 makes it secret: "2" does not, and "true" has no leading number, so it
        // falls back to 0.
        achievement->SetSecret(Integer(element, "secret", 0) == 1);
    }
    // Registered even when CreateAchievement gave null, so the code that uses the map has to check
    // for null objects.
    AddAchievement(id, achievement);
}

// Takes the same path as ReadAchievement: no id skips the element, a failed filter records the id
// alone, otherwise the board is built and registered.
void ISocialNetworkProvider::ReadLeaderboard(const TiXmlElement* element, bool passes)
{
    const char* id = element->Attribute("id");
    if (id == nullptr)
    {
        DEBUG_LOG("ISocialNetworkProvider::LoadSettings> a leaderboard without an id is skipped");
        return;
    }
    if (!passes)
    {
        // Leaves a board already stored under this id untouched.
        m_leaderboards.try_emplace(id, nullptr);
        return;
    }
    Leaderboard* leaderboard = CreateLeaderboard(id);
    if (leaderboard != nullptr)
    {
        leaderboard->SetDisplayText(Text(element, "displayText"));
        // A board is visible unless the file gives a number other than 1. A missing attribute or
        // one without a leading number takes the fallback 1.
        leaderboard->SetVisible(Integer(element, "visible", 1) == 1);
    }
    AddLeaderboard(id, leaderboard);
}

// Applies each provider element whose id matches this provider, in file order. Within one, all
// settings blocks are read first, then achievements, then leaderboards, however the file mixes
// them.
void ISocialNetworkProvider::ReadProviders(const TiXmlElement* providers)
{
    // A std::string cannot be built from a null pointer, hence the check; holding a string also
    // makes the comparison below one of text, not of addresses.
    const std::string providerId = GetProviderID() != nullptr ? GetProviderID() : "";
    for (const TiXmlElement* provider = providers->FirstChildElement("provider"); provider != nullptr;
         provider = provider->NextSiblingElement("provider"))
    {
        const char* id = provider->Attribute("id");
        if (id == nullptr || providerId != id)
        {
            continue;
        }
        for (const TiXmlElement* block = provider->FirstChildElement("providerSettings"); block != nullptr;
             block = block->NextSiblingElement("providerSettings"))
        {
            // Unlike the blocks in LoadSettings, one that fails here is skipped whole: its entries
            // leave no trace in the provider.
            if (!SocialNetworkBlockPasses(block, GetProduct(), GetPlatform()))
            {
                continue;
            }
            for (const TiXmlElement* setting = block->FirstChildElement("providerSetting"); setting != nullptr;
                 setting = setting->NextSiblingElement("providerSetting"))
            {
                if (setting->Attribute("id") == nullptr)
                {
                    DEBUG_LOG("ISocialNetworkProvider::LoadSettings> a provider setting without an id is skipped");
                    continue;
                }
                AddProviderSetting(setting->Attribute("id"), Text(setting, "value"));
            }
        }
        for (const TiXmlElement* block = provider->FirstChildElement("providerAchievements"); block != nullptr;
             block = block->NextSiblingElement("providerAchievements"))
        {
            if (!SocialNetworkBlockPasses(block, GetProduct(), GetPlatform()))
            {
                continue;
            }
            for (const TiXmlElement* entry = block->FirstChildElement("providerAchievement"); entry != nullptr;
                 entry = entry->NextSiblingElement("providerAchievement"))
            {
                const char* gameId = entry->Attribute("id");
                const char* serviceId = entry->Attribute("providerID");
                if (gameId == nullptr || serviceId == nullptr)
                {
                    DEBUG_LOG("ISocialNetworkProvider::LoadSettings> a provider achievement without its id or "
                              "providerID is skipped");
                    continue;
                }
                DEBUG_LOG("Parsing provider achievement for Social Network ID: %s", gameId);
                const auto found = m_achievements.find(gameId);
                // find, not operator[], so that an id known only to this section does not create
                // an entry. A null object belongs to a filtered-out or uncreated achievement and
                // has nothing to receive the service id.
                if (found != m_achievements.end() && found->second != nullptr)
                {
                    DEBUG_LOG("Loading provider achievement for %s: %s -> %s", providerId.c_str(), gameId,
                              serviceId);
                    found->second->SetProviderID(serviceId);
                }
            }
        }
        for (const TiXmlElement* block = provider->FirstChildElement("providerLeaderboards"); block != nullptr;
             block = block->NextSiblingElement("providerLeaderboards"))
        {
            if (!SocialNetworkBlockPasses(block, GetProduct(), GetPlatform()))
            {
                continue;
            }
            for (const TiXmlElement* entry = block->FirstChildElement("providerLeaderboard"); entry != nullptr;
                 entry = entry->NextSiblingElement("providerLeaderboard"))
            {
                const char* gameId = entry->Attribute("id");
                const char* serviceId = entry->Attribute("providerID");
                if (gameId == nullptr || serviceId == nullptr)
                {
                    DEBUG_LOG("ISocialNetworkProvider::LoadSettings> a provider leaderboard without its id or "
                              "providerID is skipped");
                    continue;
                }
                const auto found = m_leaderboards.find(gameId);
                if (found != m_leaderboards.end() && found->second != nullptr)
                {
                    // SetProviderID overwrites, so when several passing entries name the same
                    // board, the last one in the file wins.
                    found->second->SetProviderID(serviceId);
                }
            }
        }
    }
}

void ISocialNetworkProvider::LoadSettings(const char* settingsFile, TiXmlElement* savedState, const char* product,
                                          const char* platform)
{
    (void)savedState;
    XmlDocument document(settingsFile != nullptr ? settingsFile : "");
    // Must come before the walk, because the block filters read both values back through
    // GetProduct and GetPlatform. A null argument keeps the value set earlier, and the new values
    // stay even if the load then fails.
    if (product != nullptr)
    {
        SetProduct(product);
    }
    if (platform != nullptr)
    {
        SetPlatform(platform);
    }
    const bool loaded = settingsFile != nullptr && document.LoadFile(settingsFile);
    DEBUG_ASSERT_MSG(loaded,
                     "Unable to load settings from '%s' for the social network providers. (Product: '%s', "
                     "Platform: '%s')",
                     Printable(settingsFile), Printable(product), Printable(platform));
    // Leaves before anything is registered, so a failed load keeps the achievements, leaderboards
    // and settings the provider already had.
    if (!loaded)
    {
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("socialNetworkProviderSettings");
    if (root == nullptr)
    {
        DEBUG_LOG("ISocialNetworkProvider::LoadSettings> %s has no socialNetworkProviderSettings root; nothing "
                  "is read",
                  settingsFile);
        return;
    }
    // Only the first achievements element under the root is read; the same holds for leaderboards
    // and providers.
    if (const TiXmlElement* achievements = root->FirstChildElement("achievements"))
    {
        for (const TiXmlElement* element = achievements->FirstChildElement("achievement"); element != nullptr;
             element = element->NextSiblingElement("achievement"))
        {
            ReadAchievement(element, true);
        }
        for (const TiXmlElement* block = achievements->FirstChildElement("specificAchievements"); block != nullptr;
             block = block->NextSiblingElement("specificAchievements"))
        {
            // The result is handed down instead of skipping the block, so that ReadAchievement can
            // still record the ids of a failing one.
            const bool passes = SocialNetworkBlockPasses(block, GetProduct(), GetPlatform());
            for (const TiXmlElement* element = block->FirstChildElement("achievement"); element != nullptr;
                 element = element->NextSiblingElement("achievement"))
            {
                ReadAchievement(element, passes);
            }
        }
    }
    if (const TiXmlElement* leaderboards = root->FirstChildElement("leaderboards"))
    {
        for (const TiXmlElement* element = leaderboards->FirstChildElement("leaderboard"); element != nullptr;
             element = element->NextSiblingElement("leaderboard"))
        {
            ReadLeaderboard(element, true);
        }
        for (const TiXmlElement* block = leaderboards->FirstChildElement("specificLeaderboards"); block != nullptr;
             block = block->NextSiblingElement("specificLeaderboards"))
        {
            // As for achievements, a failing block is still walked for its ids.
            const bool passes = SocialNetworkBlockPasses(block, GetProduct(), GetPlatform());
            for (const TiXmlElement* element = block->FirstChildElement("leaderboard"); element != nullptr;
                 element = element->NextSiblingElement("leaderboard"))
            {
                ReadLeaderboard(element, passes);
            }
        }
    }
    // The lookups in ReadProviders find only what the two sections above have registered.
    if (const TiXmlElement* providers = root->FirstChildElement("providers"))
    {
        ReadProviders(providers);
    }
}
} // namespace Vellum
