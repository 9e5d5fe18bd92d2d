// The UI manager's project side: initialisation from the project configuration file, the SKU layout with the
// current SKU, draw layers, colour mappings and folders.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/quilluiprojectconfiguration.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
// Fills a UIProjectSettings, from the configuration file or from loose arguments, and hands it to
// Init together with the wanted SKU name. A file that fails to load is reported and its code
// returned before Init runs, so the manager is not set up from half-read settings. The remaining
// methods answer by name out of m_projectSettings. The current SKU is a pointer into that same SKU
// map, so replacing the map or removing that entry means selecting the SKU again.
int UserInterfaceManager::InitFromFile(const AsciiString& configPath, const AsciiString& skuName)
{
    UIProjectSettings settings;
    const int code = QuillUIProjectConfiguration::Load(configPath.c_str(), settings);
    if (code != EC_OK)
    {
        DEBUG_PANIC("Could not load QuillUI Project Configuration file. Error code: %s Cannot proceed. \"%s\"",
                    GetErrorCodeName(code).c_str(), configPath.c_str());
        return code;
    }
    Init(settings, skuName);
    return EC_OK;
}

namespace
{
// A workspace side given as a float: truncated toward zero when that gives a size of at least one pixel
// that a u32 holds; otherwise reported, and the default stays.
void SetWorkspaceSide(u32& side, float value, const char* name)
{
    // The range test must precede the cast, because converting a float that a u32 cannot hold is
    // undefined. The upper bound is 2^32 itself, excluded. 1280.7 gives 1280, while 0.5, negative
    // values and NaN fail the test and are reported.
    if (value >= 1.0f && value < 4294967296.0f)
    {
        side = u32(value);
        return;
    }
    DEBUG_PANIC("UserInterfaceManager::InitWithParameters> The workspace %s %f is not a size in pixels; "
                "defaulting instead to %u.",
                name, double(value), side);
}
} // namespace

void UserInterfaceManager::InitWithParameters(const AsciiString& rootPath, std::uintptr_t,
                                              const AsciiString& skuName, const AsciiString& primarySku,
                                              const AsciiStringMap<SkuDefinition>& skuDefinitions,
                                              bool createsSimple2D, float workspaceWidth,
                                              float workspaceHeight, std::uintptr_t, std::uintptr_t)
{
    // Fields not assigned below keep the defaults UIProjectSettings gives them. The unnamed
    // integer parameters are ignored.
    UIProjectSettings settings;
    settings.rootPath = rootPath;
    settings.primarySku = primarySku;
    settings.skuDefinitions = skuDefinitions;
    settings.createsSimple2D = Bool32(createsSimple2D);
    // The side is passed by reference and still holds its default here, which is the value the
    // report prints when the float is refused.
    SetWorkspaceSide(settings.workspaceWidth, workspaceWidth, "width");
    SetWorkspaceSide(settings.workspaceHeight, workspaceHeight, "height");
    Init(settings, skuName);
}

const AsciiString& UserInterfaceManager::GetErrorCodeName(int code)
{
    return Vellum::GetConfigurationErrorName(code);
}

// Returns the map's own entry, so writes through the pointer change the project settings. A
// missing name gives null without a report, which leaves each caller to decide how serious that
// is.
SkuDefinition* UserInterfaceManager::FindSkuDefinition(const AsciiString& name)
{
    const auto found = m_projectSettings.skuDefinitions.find(name);
    return found != m_projectSettings.skuDefinitions.end() ? &found->second : nullptr;
}

bool UserInterfaceManager::TryGetSkuDefinition(const AsciiString& name, const SkuDefinition*& out)
{
    // On a miss, out is overwritten with null and does not keep its earlier value.
    out = FindSkuDefinition(name);
    return out != nullptr;
}

SkuDefinition& UserInterfaceManager::GetSkuDefinition(const AsciiString& name)
{
    SkuDefinition* sku = FindSkuDefinition(name);
    if (sku != nullptr)
    {
        return *sku;
    }
    DEBUG_PANIC("Sku Definition '%s' does not exist in the layout. Returning blank.", name.c_str());
    // Blanked on every use: a caller may have written into the one it got before.
    static SkuDefinition s_blank;
    s_blank = SkuDefinition();
    return s_blank;
}

// An unknown name is reported by GetSkuDefinition and yields the fallback of the shared blank,
// which the next miss resets. Copy the string to keep it.
const AsciiString& UserInterfaceManager::GetSkuFallback(const AsciiString& name)
{
    return GetSkuDefinition(name).fallback;
}

const AsciiString& UserInterfaceManager::GetCurrentSkuName() const
{
    // The result is a reference, so the case without a current SKU needs a string that outlives
    // the call.
    static const AsciiString s_empty;
    return m_currentSku != nullptr ? m_currentSku->name : s_empty;
}

void UserInterfaceManager::SetCurrentSku(const AsciiString& name)
{
    // Assigned before the check: an unknown name clears the previous selection, and
    // GetCurrentSkuName then returns its empty string.
    m_currentSku = FindSkuDefinition(name);
    DEBUG_ASSERT_MSG(m_currentSku, "Could not find sku '%s'.", name.c_str());
}

const AsciiString& UserInterfaceManager::GetDefaultSkuName()
{
    static const AsciiString s_default("~default");
    return s_default;
}

int UserInterfaceManager::GetLayerIndex(const AsciiString& name) const
{
    const auto found = m_projectSettings.layers.find(name);
    if (found == m_projectSettings.layers.end())
    {
        DEBUG_WARNING("Sorry, could not find layer '%s'", name.c_str());
        return -1;
    }
    return found->second;
}

bool UserInterfaceManager::FindColourMapping(const AsciiString& name, Colour& out) const
{
    const auto found = m_projectSettings.colourMappings.find(name);
    if (found == m_projectSettings.colourMappings.end())
    {
        // A miss is silent and leaves out untouched, so a caller can preset its own default
        // colour.
        return false;
    }
    out = found->second;
    return true;
}

AsciiString UserInterfaceManager::GetComponentsFolder() const
{
    // The result ends in a slash, ready for a file name: root "data" gives "data/components/".
    return m_projectSettings.rootPath + "/components/";
}
} // namespace Vellum
