// The process-wide table of facts about the device (hardware address, device id, interface language), each
// a text under a DevicePropertyName; filled once when the table is created.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <map>
#include <vector>

namespace Vellum
{
enum DevicePropertyName : u32
{
    DeviceId = 0,
    MacAddress = 4,
    UILanguage = 11,
    // Property 17 has no name in this engine; the table sets it to "1".
};
constexpr DevicePropertyName kDeviceProperty17 = DevicePropertyName(17);

// One network adapter as the platform lists it.
struct NetworkAdapterAddress
{
    static constexpr u32 kMaxBytes = 32;

    bool loopback = false;
    u32 length = 0; // bytes of the hardware address; 0 for adapters without one (tunnels)
    u8 bytes[kMaxBytes] = {};
};

// Created lazily by the application object's constructor or the platform object's Init (whichever comes
// first) and destroyed by the platform object's Shutdown or the application object's destructor (the second
// finds nothing). Main thread only.
class DeviceProperties
{
public:
    // Deletes an existing table and creates a new one, filled from the platform.
    static void Create();
    static bool Exists();
    // The table, or null.
    static DeviceProperties* GetInstance();
    static void Destroy();

    bool HasProperty(DevicePropertyName name) const;
    // The value's text (owned by the table, valid until the value changes), or null when the key has none.
    const char* GetProperty(DevicePropertyName name) const;
    void SetProperty(DevicePropertyName name, const AsciiString& value);

    // A platform's own device id, consulted before the table; this platform supplies none (false).
    static bool GetPlatformDeviceId(AsciiString& out);

    // The hardware address of the first adapter that is not a loopback and whose address is 1 to 8 bytes
    // long, as upper-case hexadecimal pairs without separators; empty when there is none.
    static AsciiString MacAddressText(const std::vector<NetworkAdapterAddress>& adapters);
    // The first 16 bytes of the SHA-1 digest of the text's bytes, as 32 lower-case hexadecimal digits.
    static AsciiString DeviceIdFromMacAddress(const AsciiString& macAddress);
    // The engine's language code for a language id (primary language in the low 10 bits, sublanguage
    // above): "ar", "zh-Hant", "zh-Hans", "da", "de", "en-GB" (British English), "es", "spa", "fi", "fr",
    // "it", "ja", "ko", "nl", "no", "pl", "br", "pt", "ru", "sv", otherwise "en".
    static const char* LanguageCodeForLangId(u16 langId);
    // The language id of a POSIX locale name such as "es_MX.UTF-8" or "pt_BR@euro"; 0 (neutral) for "C",
    // "POSIX", an empty name and languages the engine has no code for.
    static u16 LangIdForLocale(const char* locale);

private:
    DeviceProperties();
    void Fill();

    std::map<DevicePropertyName, AsciiString> m_properties;
};

// What the platform layer supplies to the table.
namespace DevicePlatform
{
// The adapters in the system's order. False when the system cannot list them.
bool ReadNetworkAdapters(std::vector<NetworkAdapterAddress>& adapters);
// The user's interface language as a language id, from the message locale (LC_ALL, LC_MESSAGES, LANG).
u16 GetUserUILanguage();
} // namespace DevicePlatform
} // namespace Vellum
