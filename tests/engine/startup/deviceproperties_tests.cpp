// The device-property table: the hardware address and the device id derived from it, the interface
// language from language ids and locale names, and the table's lifetime.
#include "engine/security/hashing/sha1.h"
#include "engine/startup/deviceproperties.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using Vellum::DeviceProperties;
using Vellum::NetworkAdapterAddress;
using VellumTest::ReportCapture;

namespace
{
// Builds an adapter record for the tests. The length keeps the full size even when only the first
// kMaxBytes bytes are stored, so a 20-byte address still reports 20 and can be passed over for
// being too long.
NetworkAdapterAddress Adapter(std::vector<Vellum::u8> bytes, bool loopback = false)
{
    NetworkAdapterAddress adapter;
    adapter.loopback = loopback;
    adapter.length = Vellum::u32(bytes.size());
    for (size_t i = 0; i < bytes.size() && i < NetworkAdapterAddress::kMaxBytes; ++i)
    {
        adapter.bytes[i] = bytes[i];
    }
    return adapter;
}
} // namespace

TEST(DeviceProperties, MacAddressIsTheFirstRealAdapterInUpperCaseHex)
{
    const NetworkAdapterAddress card = Adapter({0x00, 0x11, 0x22, 0x33, 0x44, 0x55});
    // Each byte gives two digits, so the leading 0x00 stays visible as "00".
    EXPECT_STREQ(DeviceProperties::MacAddressText({card}).c_str(), "001122334455");

    // Tunnels (no address), loopbacks and addresses longer than 8 bytes are passed over.
    const std::vector<NetworkAdapterAddress> adapters = {
        Adapter({}),
        Adapter({0, 0, 0, 0, 0, 0}, true),
        Adapter(std::vector<Vellum::u8>(20, 0x80)),
        Adapter({0xAB, 0xCD, 0xEF, 0x01, 0x02, 0x03}),
        Adapter({0x99, 0x99, 0x99, 0x99, 0x99, 0x99}),
    };
    // The fourth adapter is the first with a usable address; the fifth would also do but comes too
    // late.
    EXPECT_STREQ(DeviceProperties::MacAddressText(adapters).c_str(), "ABCDEF010203");
    // With no usable adapter the result is the empty text, not null.
    EXPECT_STREQ(DeviceProperties::MacAddressText({Adapter({})}).c_str(), "");
}

TEST(DeviceProperties, DeviceIdIsTheFirstSixteenBytesOfTheMacTextsSha1)
{
    const Vellum::AsciiString id = DeviceProperties::DeviceIdFromMacAddress("001122334455");
    Vellum::u8 digest[Vellum::kSha1DigestSize];
    // The hash runs over the 12 characters of the text without the terminating zero, not over the
    // six address bytes.
    Vellum::Sha1Digest(digest, "001122334455", 12);
    std::string expected;
    // The digest has 20 bytes and only 16 are used, which gives the 32 lower-case digits checked
    // below.
    for (int i = 0; i < 16; ++i)
    {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        expected += pair;
    }
    EXPECT_EQ(std::string(id.c_str()), expected);
    EXPECT_EQ(id.Length(), 32u);
    // Without an adapter the id is that of the empty text (SHA-1 of nothing begins da39a3ee).
    EXPECT_STREQ(DeviceProperties::DeviceIdFromMacAddress("").c_str(), "da39a3ee5e6b4b0d3255bfef95601890");
}

TEST(DeviceProperties, LanguageIdsMapToTheEngineCodes)
{
    // The low ten bits of an id name the language and the rest the region: 0x040A, 0x080A and
    // 0x0C0A are all Spanish, but Mexico (0x080A) gets "spa". British and Australian English share
    // "en-GB", while Canadian falls back to "en". So do 0 and Romanian (0x0418), which has no code
    // of its own.
    const struct
    {
        Vellum::u16 langId;
        const char* code;
    } cases[] = {
        {0x0C0A, "es"},      {0x040A, "es"},      {0x080A, "spa"}, {0x0416, "br"}, {0x0816, "pt"},
        {0x0404, "zh-Hant"}, {0x0804, "zh-Hans"}, {0x0409, "en"},  {0x0401, "ar"}, {0x0407, "de"},
        {0x040C, "fr"},      {0x0410, "it"},      {0x0411, "ja"},  {0x0412, "ko"}, {0x0415, "pl"},
        {0x0419, "ru"},      {0x0413, "nl"},      {0x041D, "sv"},  {0x0406, "da"}, {0x0414, "no"},
        {0x040B, "fi"},      {0x0809, "en-GB"},   {0x0C09, "en-GB"}, {0x1009, "en"}, {0x0000, "en"},
        {0x0418, "en"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(DeviceProperties::LanguageCodeForLangId(c.langId), c.code) << std::hex << c.langId;
    }
}

TEST(DeviceProperties, LocaleNamesMapToTheSameCodes)
{
    const struct
    {
        const char* locale;
        const char* code;
    } cases[] = {
        {"es_ES.UTF-8", "es"},
        {"es", "es"},
        {"es_MX.UTF-8", "spa"},
        {"es_AR", "spa"},
        {"pt_BR.UTF-8", "br"},
        {"pt_PT@euro", "pt"},
        {"zh_TW.UTF-8", "zh-Hant"},
        {"zh_CN.GB18030", "zh-Hans"},
        {"de_AT.UTF-8", "de"},
        {"fr_CA", "fr"},
        {"ja_JP.eucJP", "ja"},
        {"ru_RU", "ru"},
        {"ar_EG.UTF-8", "ar"},
        {"en_GB.UTF-8", "en-GB"},
        {"en_US.UTF-8", "en"},
        {"en", "en"},
        {"nl_NL.UTF-8", "nl"},
        {"nb_NO.UTF-8", "no"},
        {"sv_SE", "sv"},
        {"da_DK", "da"},
        {"fi_FI.UTF-8", "fi"},
        {"ro_RO.UTF-8", "en"},
        {"C", "en"},
        {"POSIX", "en"},
        {"C.UTF-8", "en"},
        {"", "en"},
    };
    for (const auto& c : cases)
    {
        // Goes through both steps, locale to id and id to code. Encodings and modifiers such as
        // "@euro" do not matter, and a region without an entry of its own falls back to its
        // language, as de_AT does to "de".
        EXPECT_STREQ(DeviceProperties::LanguageCodeForLangId(DeviceProperties::LangIdForLocale(c.locale)),
                     c.code)
            << c.locale;
    }
    EXPECT_EQ(DeviceProperties::LangIdForLocale("es_MX"), 0x080A);
    EXPECT_EQ(DeviceProperties::LangIdForLocale("pt_BR"), 0x0416);
    // A null name gives id 0, which the table of ids above maps to "en".
    EXPECT_EQ(DeviceProperties::LangIdForLocale(nullptr), 0);
}

TEST(DeviceProperties, TableIsFilledOnceCreatedAndForgottenWhenDestroyed)
{
    ReportCapture capture;
    DeviceProperties::Create();
    ASSERT_TRUE(DeviceProperties::Exists());
    DeviceProperties* table = DeviceProperties::GetInstance();
    EXPECT_TRUE(capture.HasMessage("Finished settings properties"));
    for (const Vellum::DevicePropertyName name :
         {Vellum::DeviceId, Vellum::MacAddress, Vellum::UILanguage, Vellum::kDeviceProperty17})
    {
        EXPECT_TRUE(table->HasProperty(name)) << name;
    }
    EXPECT_STREQ(table->GetProperty(Vellum::kDeviceProperty17), "1");
    // The expected id is computed from the table's own address text, so the check holds on any
    // machine, even one without an adapter, where the text is empty.
    EXPECT_STREQ(table->GetProperty(Vellum::DeviceId),
                 DeviceProperties::DeviceIdFromMacAddress(table->GetProperty(Vellum::MacAddress)).c_str());
    // A property that was never set is absent, and reading it gives null instead of an empty
    // string.
    EXPECT_FALSE(table->HasProperty(Vellum::DevicePropertyName(1)));
    EXPECT_EQ(table->GetProperty(Vellum::DevicePropertyName(1)), nullptr);

    table->SetProperty(Vellum::UILanguage, "fr");
    EXPECT_STREQ(table->GetProperty(Vellum::UILanguage), "fr");

    // The table pointer must not be used after this call.
    DeviceProperties::Destroy();
    EXPECT_FALSE(DeviceProperties::Exists());
    EXPECT_EQ(DeviceProperties::GetInstance(), nullptr);
    // Destroying again when no table exists is allowed and does nothing that fails the test.
    DeviceProperties::Destroy();
}

TEST(DeviceProperties, InterfaceLanguageFollowsTheMessageLocale)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string keep = saved != nullptr ? saved : "";
    // LC_ALL takes precedence over the other locale variables, so the result does not depend on
    // the machine's own settings.
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    EXPECT_EQ(Vellum::DevicePlatform::GetUserUILanguage(), 0x0416);
    setenv("LC_ALL", "es_MX.UTF-8", 1);
    EXPECT_STREQ(DeviceProperties::LanguageCodeForLangId(Vellum::DevicePlatform::GetUserUILanguage()), "spa");
    // A variable that was unset has to be removed again; setting it to an empty string would leave
    // a different environment for later tests. The checks above are non-fatal, so this is reached
    // even when they fail.
    if (saved != nullptr)
    {
        setenv("LC_ALL", keep.c_str(), 1);
    }
    else
    {
        unsetenv("LC_ALL");
    }
}

TEST(DeviceProperties, PlatformSuppliesNoDeviceIdOfItsOwn)
{
    Vellum::AsciiString id("unchanged");
    // On false the argument keeps its old content, so the result has to be looked at before the id
    // is used.
    EXPECT_FALSE(DeviceProperties::GetPlatformDeviceId(id));
    EXPECT_STREQ(id.c_str(), "unchanged");
}
