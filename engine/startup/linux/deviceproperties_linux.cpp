// What the device-property table reads from Linux: the network adapters' hardware addresses (getifaddrs)
// and the message locale.
#include "engine/startup/deviceproperties.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Vellum
{
namespace DevicePlatform
{
bool ReadNetworkAdapters(std::vector<NetworkAdapterAddress>& adapters)
{
    adapters.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        return false;
    }
    // Each adapter appears once with the packet family, which carries its hardware address.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET)
        {
            continue;
        }
        const sockaddr_ll* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        NetworkAdapterAddress adapter;
        adapter.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        adapter.length = link->sll_halen;
        // sll_addr holds at most 8 bytes; longer addresses (InfiniBand) are kept by length only and skipped.
        const u32 copied =
            adapter.length < sizeof(link->sll_addr) ? adapter.length : u32(sizeof(link->sll_addr));
        std::memcpy(adapter.bytes, link->sll_addr, copied);
        adapters.push_back(adapter);
    }
    freeifaddrs(list);
    return true;
}

u16 GetUserUILanguage()
{
    // The locale the C library would choose for messages. setlocale fails when that locale is not installed,
    // so the environment is read directly in the same order then.
    std::string name;
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    const std::string saved = current != nullptr ? current : "C";
    if (const char* chosen = std::setlocale(LC_MESSAGES, ""))
    {
        name = chosen;
        std::setlocale(LC_MESSAGES, saved.c_str());
    }
    if (name.empty() || name == "C" || name == "POSIX")
    {
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        {
            const char* value = std::getenv(variable);
            if (value != nullptr && value[0] != '\0')
            {
                name = value;
                break;
            }
        }
    }
    return DeviceProperties::LangIdForLocale(name.c_str());
}
} // namespace DevicePlatform
} // namespace Vellum
