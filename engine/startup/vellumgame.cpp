// The application base class: its construction, version parsing and the defaults of its hooks.
#include "engine/startup/vellumgame.h"

#include "engine/debug/debugreport.h"
#include "engine/startup/applicationevents.h"
#include "engine/startup/deviceproperties.h"
#include "engine/texture/texture2d.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Vellum
{
namespace
{
GameFactory s_factory = nullptr;
VellumGame* s_instance = nullptr;

// Copies text into a field of size bytes, cut to size - 1 characters and zero-terminated.
void CopyField(char* field, u32 size, const char* text)
{
    // strncpy writes no terminator when text fills all size - 1 characters, so the last byte is
    // set separately; a null text empties the field.
    std::strncpy(field, text != nullptr ? text : "", size - 1);
    field[size - 1] = '\0';
}
} // namespace

ApplicationEvents& ApplicationEvents::GetInstance()
{
    static ApplicationEvents s_events;
    return s_events;
}

VellumGame* VellumGame::GetInstanceUnchecked()
{
    // The factory runs only while no object is recorded; a null result is not remembered, so the
    // next call asks again.
    if (s_instance == nullptr && s_factory != nullptr)
    {
        s_instance = s_factory();
    }
    return s_instance;
}

VellumGame* VellumGame::GetInstance()
{
    VellumGame* instance = GetInstanceUnchecked();
    DEBUG_ASSERT_MSG(instance != NULL, "The VellumGame instance is NULL.");
    return instance;
}

void VellumGame::SetGameFactory(GameFactory factory)
{
    // An object already recorded stays in use; the new factory matters only while s_instance is
    // null, as after the destructor.
    s_factory = factory;
}

VellumGame::VellumGame()
    : m_versionText{}, m_formattedVersion{}, m_language{}, m_versionNumber(0), m_major(0), m_minor(0),
      m_build(0), m_deviceName{}, m_fastDevice(false), m_versionSet(false)
{
    // Virtual calls in a constructor reach this class's own versions.
    SetVersion(GetVersion());
    // The fallback, kept unless the property table supplies a UILanguage below.
    CopyField(m_language, kLanguageSize, "en");
    // A table made earlier is kept with its properties; one is created only when missing.
    if (!DeviceProperties::Exists())
    {
        DeviceProperties::Create();
    }
    if (const DeviceProperties* table = DeviceProperties::GetInstance();
        table != nullptr && table->HasProperty(UILanguage))
    {
        VellumGame::SetLanguage(table->GetProperty(UILanguage));
    }
}

VellumGame::~VellumGame()
{
    // Without this the display manager could keep a drop handler bound to a destroyed object.
    ReleasePlatformHooks();
    DeviceProperties::Destroy();
    // An object built other than through GetInstanceUnchecked may not be the recorded one, and
    // must not clear the pointer to another.
    if (s_instance == this)
    {
        s_instance = nullptr;
    }
}

bool VellumGame::SetDeviceModel(const char* model, const char* systemVersion)
{
    (void)model;
    (void)systemVersion;
    return false;
}

void VellumGame::OnFileDropped(const char* path, s32 x, s32 y)
{
    (void)path;
    (void)x;
    (void)y;
}

float VellumGame::GetRate(s32 a, s32 b) const
{
    (void)a;
    (void)b;
    return 60.0f;
}

void VellumGame::CreateFileSystems(const char* basePath, const char* savePath, s32 reserved)
{
    (void)basePath;
    (void)savePath;
    (void)reserved;
}

void VellumGame::OnNewGame(s32 mode)
{
    (void)mode;
}

void VellumGame::Update(float frameTime)
{
    (void)frameTime;
}

void VellumGame::Reserved3(s32 value)
{
    (void)value;
}

void VellumGame::Draw(float frameTime)
{
    (void)frameTime;
}

const char* VellumGame::GetVersion()
{
    DEBUG_LOG_DETAIL("Default Version");
    return "1.0.0";
}

void VellumGame::SetLanguage(const char* code)
{
    CopyField(m_language, kLanguageSize, code);
}

bool VellumGame::Reserved5(s32 value)
{
    (void)value;
    return false;
}

void VellumGame::Reserved6(s32 value)
{
    (void)value;
}

void VellumGame::SetSplashTexture(const SmartPtr<Texture2D>& texture)
{
    m_splashTexture = texture;
}

SmartPtr<Texture2D> VellumGame::GetSplashTexture() const
{
    return m_splashTexture;
}

void VellumGame::Reserved7(s32 value)
{
    (void)value;
}

void VellumGame::SetVersion(const char* version)
{
    DEBUG_LOG_DETAIL("version pointer %x", u64(reinterpret_cast<uintptr_t>(version)));
    if (version != nullptr)
    {
        DEBUG_LOG_DETAIL("version string %s", version);
    }
    DEBUG_ASSERT(version && (*version != '\0'));
    // Null leaves every field as it was; empty text goes on and parses to 0.0.0, number 0.
    if (version == nullptr)
    {
        return;
    }

    CopyField(m_versionText, kVersionTextSize, version);
    // The zeros for minor and build stand when the text lacks those parts: "2" becomes 2.0.0,
    // number 20000.
    m_major = 1;
    m_minor = 0;
    m_build = 0;
    m_versionSet = true;

    // "1.6.3" is major 1, minor 60, build 30: a one-digit minor or final build counts in tens.
    const char* text = m_versionText;
    m_major = std::atoi(text);
    const char* dot = std::strchr(text, '.');
    if (dot != nullptr)
    {
        const char* minor = dot + 1;
        m_minor = std::atoi(minor);
        const char* minorEnd = std::strchr(minor, '.');
        const size_t minorLength = minorEnd != nullptr ? size_t(minorEnd - minor) : std::strlen(minor);
        // Characters are counted, not the value: "1.6" gives minor 60, while "1.06" stays 6.
        if (minorLength == 1)
        {
            m_minor *= 10;
        }
        if (minorEnd != nullptr)
        {
            const char* build = minorEnd + 1;
            m_build = std::atoi(build);
            if (build[0] != '\0' && build[1] == '\0')
            {
                m_build *= 10;
            }
        }
    }

    std::snprintf(m_formattedVersion, kVersionTextSize, "%04i.%02i.%02i", m_major, m_minor, m_build);
    // "1.6.3" gives 10000 + 6000 + 30 = 16030, formatted as "0001.60.30". The numbers sort like
    // the versions while minor and build stay below 100.
    m_versionNumber = m_major * 10000 + m_minor * 100 + m_build;
    // Each completed call undoes an earlier SetDevice. VellumMain applies a non-null GetVersion
    // again after construction, so a device chosen in a constructor is then lost.
    m_fastDevice = false;
    CopyField(m_deviceName, kDeviceNameSize, "PC");
}

void VellumGame::SetDevice(const char* name, bool fast)
{
    CopyField(m_deviceName, kDeviceNameSize, name);
    m_fastDevice = fast;
}
} // namespace Vellum
