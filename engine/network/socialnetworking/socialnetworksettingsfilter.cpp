// The settings file's filter lists.
#include "engine/network/socialnetworking/socialnetworksettingsfilter.h"

#include <cstring>
#include <tinyxml.h>

namespace Vellum
{
bool SocialNetworkListContains(const char* list, const char* name)
{
    if (list == nullptr || name == nullptr || *name == 0)
    {
        return false;
    }
    const size_t nameLength = std::strlen(name);
    const char* entry = list;
    for (;;)
    {
        const char* end = std::strchr(entry, ',');
        const size_t length = end != nullptr ? size_t(end - entry) : std::strlen(entry);
        if (length == nameLength && std::memcmp(entry, name, length) == 0)
        {
            return true;
        }
        if (end == nullptr)
        {
            return false;
        }
        entry = end + 1;
    }
}

namespace
{
bool SidePasses(const TiXmlElement* block, const char* attribute, const char* name)
{
    const char* list = block->Attribute(attribute);
    return list == nullptr || *list == 0 || SocialNetworkListContains(list, name != nullptr ? name : "");
}
} // namespace

bool SocialNetworkBlockPasses(const TiXmlElement* block, const char* product, const char* platform)
{
    return block != nullptr && SidePasses(block, "product", product) && SidePasses(block, "platform", platform);
}
} // namespace Vellum
