// The device-property table: its lifetime, its lookups and how its values are derived from what the
// platform reports.
#include "engine/startup/deviceproperties.h"

#include "engine/debug/debugreport.h"
#include "engine/security/hashing/sha1.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace Vellum
{
namespace
{
// The one table, owned here: null before Create and after Destroy.
DeviceProperties* s_instance = nullptr;

// Primary language ids (the low 10 bits of a language id) of the languages the engine has codes for.
constexpr u16 kLangArabic = 0x01;
constexpr u16 kLangChinese = 0x04;
constexpr u16 kLangDanish = 0x06;
constexpr u16 kLangGerman = 0x07;
constexpr u16 kLangEnglish = 0x09;
constexpr u16 kLangSpanish = 0x0A;
constexpr u16 kLangFinnish = 0x0B;
constexpr u16 kLangFrench = 0x0C;
constexpr u16 kLangItalian = 0x10;
constexpr u16 kLangJapanese = 0x11;
constexpr u16 kLangKorean = 0x12;
constexpr u16 kLangDutch = 0x13;
constexpr u16 kLangNorwegian = 0x14;
constexpr u16 kLangPolish = 0x15;
constexpr u16 kLangPortuguese = 0x16;
constexpr u16 kLangRussian = 0x19;
constexpr u16 kLangSwedish = 0x1D;

// iso is matched exactly, so it is written in lower case, the form LangIdForLocale gives the
// language it has read.
struct LanguageName
{
    const char* iso;
    u16 primary;
};

// Searched from the top by LangIdForLocale. Three codes, nb, nn and no, lead to the one Norwegian
// id, so all of them come back as "no".
constexpr LanguageName kLanguages[] = {
    {"ar", kLangArabic},  {"zh", kLangChinese},    {"da", kLangDanish},     {"de", kLangGerman},
    {"en", kLangEnglish}, {"es", kLangSpanish},    {"fi", kLangFinnish},    {"fr", kLangFrench},
    {"it", kLangItalian}, {"ja", kLangJapanese},   {"ko", kLangKorean},     {"nl", kLangDutch},
    {"nb", kLangNorwegian}, {"nn", kLangNorwegian}, {"no", kLangNorwegian}, {"pl", kLangPolish},
    {"pt", kLangPortuguese}, {"ru", kLangRussian}, {"sv", kLangSwedish},
};

struct Territory
{
    const char* region;
    u16 sublanguage;
};

// Sublanguages whose value changes the code: Chinese (1 is Taiwan), Spanish (1 traditional and 3 modern
// sort are Spain), Portuguese (1 is Brazil), English (1 is the United States; the others listed write British
// English). Regions not listed take the language's default.
constexpr Territory kChineseRegions[] = {{"TW", 1}, {"CN", 2}, {"HK", 3}, {"SG", 4}, {"MO", 5}};
constexpr Territory kSpanishRegions[] = {{"ES", 3},  {"MX", 2},  {"GT", 4},  {"CR", 5},  {"PA", 6},
                                         {"DO", 7},  {"VE", 8},  {"CO", 9},  {"PE", 10}, {"AR", 11},
                                         {"EC", 12}, {"CL", 13}, {"UY", 14}, {"PY", 15}, {"BO", 16},
                                         {"SV", 17}, {"HN", 18}, {"NI", 19}, {"PR", 20}, {"US", 21}};
constexpr Territory kPortugueseRegions[] = {{"BR", 1}, {"PT", 2}};
constexpr Territory kEnglishRegions[] = {{"US", 1}, {"GB", 2}, {"AU", 3}, {"CA", 4},
                                         {"NZ", 5}, {"IE", 6}, {"ZA", 7}};
// The English sublanguages whose spelling is British: United Kingdom, Australia, New Zealand, Ireland, South
// Africa.
bool IsBritishEnglish(u16 sublanguage)
{
    // Canada, 4 in the table above, is left out, so en_CA gets "en".
    return sublanguage == 2 || sublanguage == 3 || sublanguage == 5 || sublanguage == 6 || sublanguage == 7;
}

// An empty region matches no entry, so a locale without one takes the fallback, as does a region
// not listed.
template <size_t N> u16 FindSublanguage(const Territory (&table)[N], const char* region, u16 fallback)
{
    for (const Territory& territory : table)
    {
        if (std::strcmp(territory.region, region) == 0)
        {
            return territory.sublanguage;
        }
    }
    return fallback;
}
} // namespace

DeviceProperties::DeviceProperties() = default;

void DeviceProperties::Create()
{
    // Replaces an existing table, which leaves pointers from an earlier GetInstance or GetProperty
    // dangling.
    Destroy();
    s_instance = new DeviceProperties();
    s_instance->Fill();
}

bool DeviceProperties::Exists()
{
    return s_instance != nullptr;
}

DeviceProperties* DeviceProperties::GetInstance()
{
    return s_instance;
}

void DeviceProperties::Destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

bool DeviceProperties::HasProperty(DevicePropertyName name) const
{
    return m_properties.find(name) != m_properties.end();
}

// The text belongs to the table: it can go when the property is set again or the table destroyed,
// so copy it to keep it. Null means the property was never set.
const char* DeviceProperties::GetProperty(DevicePropertyName name) const
{
    const auto found = m_properties.find(name);
    return found != m_properties.end() ? found->second.c_str() : nullptr;
}

void DeviceProperties::SetProperty(DevicePropertyName name, const AsciiString& value)
{
    m_properties[name] = value;
}

bool DeviceProperties::GetPlatformDeviceId(AsciiString& out)
{
    (void)out;
    return false;
}

// Takes the first adapter that is not loopback and has 1 to 8 address bytes, and writes them as
// upper-case hex pairs without separators: 00 1A 2B gives "001A2B". Empty when no adapter
// qualifies.
AsciiString DeviceProperties::MacAddressText(const std::vector<NetworkAdapterAddress>& adapters)
{
    AsciiString text;
    for (const NetworkAdapterAddress& adapter : adapters)
    {
        if (adapter.loopback || adapter.length == 0 || adapter.length > 8)
        {
            continue;
        }
        for (u32 i = 0; i < adapter.length; ++i)
        {
            char pair[3];
            std::snprintf(pair, sizeof(pair), "%.2X", unsigned(adapter.bytes[i]));
            text.Append(pair);
        }
        break;
    }
    return text;
}

// Hashes the text, not the raw bytes, so a change in how MacAddressText writes an address would
// change the device ids. The first 16 of the 20 digest bytes become 32 lower-case hex digits.
AsciiString DeviceProperties::DeviceIdFromMacAddress(const AsciiString& macAddress)
{
    u8 digest[kSha1DigestSize];
    Sha1Digest(digest, macAddress.c_str(), macAddress.Length());
    AsciiString id;
    for (u32 i = 0; i < 16; ++i)
    {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", unsigned(digest[i]));
        id.Append(pair);
    }
    return id;
}

const char* DeviceProperties::LanguageCodeForLangId(u16 langId)
{
    // The low 10 bits are the language and the high 6 the sublanguage: 0x0809 splits into 0x09 and
    // 2, British English, so "en-GB".
    const u16 primary = langId & 0x3FF;
    const u16 sublanguage = langId >> 10;
    switch (primary)
    {
    case kLangArabic:
        return "ar";
    case kLangChinese:
        return sublanguage == 1 ? "zh-Hant" : "zh-Hans";
    case kLangDanish:
        return "da";
    case kLangDutch:
        return "nl";
    case kLangEnglish:
        return IsBritishEnglish(sublanguage) ? "en-GB" : "en";
    case kLangFinnish:
        return "fi";
    case kLangGerman:
        return "de";
    case kLangSpanish:
        return (sublanguage == 1 || sublanguage == 3) ? "es" : "spa";
    case kLangFrench:
        return "fr";
    case kLangItalian:
        return "it";
    case kLangJapanese:
        return "ja";
    case kLangKorean:
        return "ko";
    case kLangPolish:
        return "pl";
    case kLangPortuguese:
        // Brazil has a code of its own here: 0x0416 is 0x16 with sublanguage 1 and gives "br".
        return sublanguage == 1 ? "br" : "pt";
    case kLangNorwegian:
        return "no";
    case kLangRussian:
        return "ru";
    case kLangSwedish:
        return "sv";
    // Also takes 0, which LangIdForLocale returns for a locale it does not know.
    default:
        return "en";
    }
}

// Reads the leading letters as the language and those after the separator as the region, and
// ignores the rest: "pt_BR.UTF-8" gives pt and BR, then 0x16 | (1 << 10) = 0x0416. Case does not
// matter. Returns 0 when the locale is null or its language is not listed.
u16 DeviceProperties::LangIdForLocale(const char* locale)
{
    if (locale == nullptr)
    {
        return 0;
    }
    // language[_REGION][.codeset][@modifier]
    char language[8] = {};
    char region[8] = {};
    size_t i = 0;
    size_t n = 0;
    // Stopping at 7 letters leaves the last byte zero, so the text stays terminated. The casts are
    // needed because isalpha and tolower are undefined for negative char values.
    while (locale[i] != '\0' && std::isalpha(static_cast<unsigned char>(locale[i])) &&
           n + 1 < sizeof(language))
    {
        language[n++] = char(std::tolower(static_cast<unsigned char>(locale[i++])));
    }
    if (locale[i] == '_' || locale[i] == '-')
    {
        ++i;
        n = 0;
        while (locale[i] != '\0' && std::isalpha(static_cast<unsigned char>(locale[i])) &&
               n + 1 < sizeof(region))
        {
            region[n++] = char(std::toupper(static_cast<unsigned char>(locale[i++])));
        }
    }

    for (const LanguageName& entry : kLanguages)
    {
        if (std::strcmp(entry.iso, language) != 0)
        {
            continue;
        }
        // Kept for languages whose region plays no part in the code: de_AT and de_DE both give
        // 0x0407.
        u16 sublanguage = 1;
        switch (entry.primary)
        {
        case kLangChinese:
            sublanguage = FindSublanguage(kChineseRegions, region, 2);
            break;
        case kLangSpanish:
            // No region means Spain (3, "es"); a region not in the table takes 4, which
            // LanguageCodeForLangId turns into "spa" like the listed ones outside Spain.
            sublanguage = FindSublanguage(kSpanishRegions, region, region[0] ? 4 : 3);
            break;
        case kLangPortuguese:
            sublanguage = FindSublanguage(kPortugueseRegions, region, 2);
            break;
        case kLangEnglish:
            sublanguage = FindSublanguage(kEnglishRegions, region, 1);
            break;
        default:
            break;
        }
        return u16(entry.primary | (sublanguage << 10));
    }
    return 0;
}

void DeviceProperties::Fill()
{
    std::vector<NetworkAdapterAddress> adapters;
    const bool listed = DevicePlatform::ReadNetworkAdapters(adapters);
    const u32 bufferLength = listed ? 1u : 0u;
    DEBUG_ASSERT_MSG(bufferLength > 0,
                     "This device does not support querying the mac address this way... find another.");

    // Built once and used twice: the device id is derived from the same text that is stored as the
    // MAC address.
    const AsciiString macAddress = MacAddressText(adapters);
    SetProperty(MacAddress, macAddress);
    SetProperty(UILanguage, AsciiString(LanguageCodeForLangId(DevicePlatform::GetUserUILanguage())));
    SetProperty(DeviceId, DeviceIdFromMacAddress(macAddress));
    SetProperty(kDeviceProperty17, AsciiString("1"));
    DEBUG_LOG_DETAIL("Finished settings properties");
}
} // namespace Vellum
