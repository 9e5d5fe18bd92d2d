// The UI manager's start-up and teardown: Init's steps in order, the language choice, the display size and
// font scale, the placeholder textures, and Destroy.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/font/fontinterface.h"
#include "engine/input/inputmanager.h"
#include "engine/keyboard/keyboard.h"
#include "engine/startup/vellumgame.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/texturemanager.h"
#include "engine/userinterface/callback/uicallback.h"
#include "engine/userinterface/callback/uibuiltincallbacks.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <vector>

namespace Vellum
{
namespace
{
// Two caller groups of the 2D system, as the UI draws them.
constexpr int kSimple2DGroupCapacities[2] = {2000, 2000};
constexpr int kPlaceholderCount = 3;
} // namespace

// Brings the manager up in a fixed order: component builders, settings, sku, language, string
// tables, 2D system, display size, scene root, textures, font scale, callbacks, keyboard and
// input. Later steps read what earlier ones stored, so check those dependencies before moving one.
void UserInterfaceManager::Init(const UIProjectSettings& settings, const AsciiString& skuName)
{
    if (m_isInitialised)
    {
        // Running the steps again would lose the scene and tables the first Init built.
        DEBUG_ASSERT_MSG(m_isInitialised == false,
                         "UIManager has already been initialised. Please do not double-init.");
        return;
    }
    RegisterBuiltInComponentBuilders();
    // The game object is optional. When there is one, it hears of the built-in builders before the
    // scene root is created.
    if (VellumGame* game = VellumGame::GetInstanceUnchecked(); game != nullptr)
    {
        game->OnComponentBuildersRegistered();
    }
    // The settings are copied before anything else needs them: the sku fallback and the steps
    // below read m_projectSettings, not the parameter.
    m_projectSettings = settings;
    m_currentSku = FindSkuDefinition(skuName);
    if (m_currentSku == nullptr)
    {
        m_currentSku = FindSkuDefinition(m_projectSettings.primarySku);
        DEBUG_LOG("UserInterfaceManager::Init> Sku '%s' is not defined, using the primary sku '%s'%s",
                  skuName.c_str(), m_projectSettings.primarySku.c_str(),
                  m_currentSku != nullptr ? "." : ", which is not defined either: no sku selected.");
    }
    // The result is ignored, so start-up goes on even when no language suffix could be found.
    SelectLanguage();
    LoadProjectStringTables();
    if (m_projectSettings.createsSimple2D)
    {
        // Remembered so that Destroy shuts the 2D system down only if this manager started it.
        m_ownsSimple2DSystem = true;
        Simple2DSystem::GetInstance()->Init(2, kSimple2DGroupCapacities);
    }
    // m_isInitialised is still false here, so this call stores the sizes but leaves the font scale
    // alone; UpdateFontScale is therefore called explicitly further down.
    RefreshDisplaySize();
    CreateSceneRoot();
    if (m_projectSettings.loadsPlaceholderTextures)
    {
        LoadPlaceholderTextures();
    }
    m_uiSize = m_screenSize;
    UpdateFontScale();
    RegisterBuiltInUICallbacks();
    // A keyboard set before Init is kept; otherwise the shared instance is used. Either one gets
    // the default set-up only if nobody has initialised it yet.
    if (m_textEntryKeyboard == nullptr)
    {
        m_textEntryKeyboard = &Keyboard::GetInstance();
    }
    if (!m_textEntryKeyboard->IsInitialised())
    {
        m_textEntryKeyboard->InitDefault();
    }
    InputManager::GetInstance().SetUserInterfaceInputHandler(this);
    m_isInputHandler = true;
    // Set last: RouteInput turns events away while this is false, so no event is routed through a
    // half-built manager.
    m_isInitialised = true;
}

// Looks for a suffix under the device language, then under the project's default device language.
// Returns 0 if one was found or a default suffix is configured, and 3 if there is neither. Without
// a match m_languageSuffix keeps its former value; the default suffix is not copied into it here.
int UserInterfaceManager::SelectLanguage()
{
    const AsciiStringMap<AsciiString>& mappings = m_projectSettings.languageMappings;
    const VellumGame* game = VellumGame::GetInstanceUnchecked();
    const char* deviceLanguage = game != nullptr ? game->GetLanguage() : nullptr;
    bool found = false;
    AsciiString foundLanguage;
    // A missing game, a null language and an empty one all end up here and go on to the fallback
    // language.
    if (deviceLanguage == nullptr || *deviceLanguage == '\0')
    {
        DEBUG_LOG("UIManager> Device language is not specified.");
    }
    else if (const auto it = mappings.find(AsciiString(deviceLanguage)); it != mappings.end())
    {
        m_languageSuffix = it->second;
        foundLanguage = it->first;
        found = true;
    }
    else
    {
        DEBUG_LOG("UIManager> Could not find language suffix for device language '%s' Default will be used "
                  "instead.",
                  deviceLanguage);
    }
    if (!found)
    {
        // This is a language name, not a suffix, so it goes through the same mapping table. With
        // "en" mapped to "_en" and a device language that is not in the table, a fallback of "en"
        // selects "_en".
        const AsciiString& fallbackLanguage = m_projectSettings.defaultDeviceLanguage;
        if (fallbackLanguage.IsEmpty())
        {
            DEBUG_LOG("UIManager> Not default device language specified.");
        }
        else if (const auto it = mappings.find(fallbackLanguage); it != mappings.end())
        {
            m_languageSuffix = it->second;
            foundLanguage = fallbackLanguage;
            found = true;
        }
        else if (m_languageSuffix.IsEmpty())
        {
            DEBUG_LOG("UIManager> Could not find language suffix for device language '%s'",
                      fallbackLanguage.c_str());
        }
    }
    if (found)
    {
        DEBUG_LOG_DETAIL("UIManager> Device Language found: %s", foundLanguage.c_str());
        DEBUG_LOG_DETAIL("           Language suffix: %s", m_languageSuffix.c_str());
        DEBUG_LOG_DETAIL("           Fallback suffix: %s", m_projectSettings.defaultLanguageSuffix.c_str());
        return 0;
    }
    if (m_projectSettings.defaultLanguageSuffix.IsEmpty())
    {
        DEBUG_WARNING(
            "UIManager> No language suffix found. No default fallback specified. String table loads "
            "will likely fail.");
        return 3;
    }
    DEBUG_WARNING("UIManager> No language suffix found. Default will be used. %s",
                  m_projectSettings.defaultLanguageSuffix.c_str());
    return 0;
}

void UserInterfaceManager::RefreshDisplaySize()
{
    // The UI draws in the pixels that show the picture (the window's, letterbox bars left out), so that
    // texts and vector images bake at the size they are seen at.
    const VellumRectangleT<s32> rect = DisplayManager::GetInstance()->GetPictureRectangle();
    const Vector2T<float> size(float(rect.Width()), float(rect.Height()));
    // Compared before m_screenSize is overwritten, since afterwards the old size is gone and a
    // change could not be noticed.
    const bool changed = size != m_screenSize;
    m_screenSize = size;
    m_uiSize = m_screenSize;
    // A window resized or made full screen after start-up: the texts are baked again at the new scale, and
    // this update lays out every component anew, also those its mask holds still.
    if (changed && m_isInitialised)
    {
        UpdateFontScale();
        m_displaySizeChanged = true;
    }
}

// Derives the font scale from the axis with the smaller screen-to-workspace ratio. A 1280 x 720
// workspace on a 1920 x 1440 picture gives 1.5 and 2.0, so fonts get 1.5.
void UserInterfaceManager::UpdateFontScale()
{
    const float workspaceWidth = float(m_projectSettings.workspaceWidth);
    const float workspaceHeight = float(m_projectSettings.workspaceHeight);
    float scale = 1.0f;
    // A configuration without a workspace size has nothing to scale against.
    if (workspaceWidth > 0.0f && workspaceHeight > 0.0f)
    {
        const float ratioX = m_screenSize.x / workspaceWidth;
        const float ratioY = m_screenSize.y / workspaceHeight;
        const float smaller = ratioX < ratioY ? ratioX : ratioY;
        // Fonts are never scaled below 1 or above 4: a picture at half the workspace size gives
        // 0.5 and still uses 1.
        scale = std::clamp(smaller, 1.0f, 4.0f);
    }
    FontInterface::GetInstance().SetScale(scale);
}

// Builds an RGBA texture filled with one colour. Each side must lie between 1 and 65535, because
// the texture info takes it as 16 bits; other sizes assert and return an empty pointer.
SmartPtr<Texture2D> UserInterfaceManager::CreateBlankTexture(int width, int height, const Colour& colour)
{
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
    {
        DEBUG_ASSERT_MSG(width > 0 && height > 0 && width <= 0xFFFF && height <= 0xFFFF,
                         "UserInterfaceManager::CreateBlankTexture> A %d x %d texture cannot be made.", width,
                         height);
        return SmartPtr<Texture2D>();
    }
    const std::string name = Report::Message("UIManager.blank(%d, %d)", width, height);
    const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, u16(width), u16(height), 1, 1);
    // Four bytes per pixel, so a 2 x 3 texture takes 24 bytes and the loop below steps through it
    // 4 bytes at a time.
    std::vector<u8> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i + 0] = colour.r;
        pixels[i + 1] = colour.g;
        pixels[i + 2] = colour.b;
        pixels[i + 3] = colour.a;
    }
    SmartPtr<TextureSource> source(
        new MemoryBlockTextureSource(info, pixels.data(), u32(pixels.size()), true, name.c_str()));
    return Texture2D::Cast(CreateTexture(source, 0));
}

// Fills slots 0 and 1 from the project's two texture paths and slot 2 with a generated opaque
// white pixel. A failed load is only logged and leaves its slot empty, so users of a placeholder
// must expect a null texture.
void UserInterfaceManager::LoadPlaceholderTextures()
{
    const AsciiString* paths[2] = {&m_projectSettings.defaultTexturePath,
                                   &m_projectSettings.defaultBoxTexturePath};
    for (int i = 0; i < 2; ++i)
    {
        m_placeholderTextures[i] = Texture2D::Cast(TextureManager::GetInstance().Load(paths[i]->c_str()));
        if (!m_placeholderTextures[i])
        {
            DEBUG_LOG("UserInterfaceManager::Init> Placeholder texture '%s' is not available; components "
                      "without a texture draw none.",
                      paths[i]->c_str());
        }
    }
    m_placeholderTextures[2] = CreateBlankTexture(1, 1, Colour(255, 255, 255, 255));
}

// Takes down what Init built and puts the state back so that Init can run again. Components go
// first, while the definitions, string tables and callbacks still exist.
void UserInterfaceManager::Destroy()
{
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy()");
    DestroyComponents();
    // Cleared directly rather than through ReleaseFocus, so no OnFocusLost call is made on a
    // component at this point.
    m_focusHolder = nullptr;
    m_focusExclusive = false;
    if (m_ownsSimple2DSystem)
    {
        DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Simple2DSystem::Destroy().");
        Simple2DSystem::GetInstance()->Destroy();
        m_ownsSimple2DSystem = false;
    }
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Deinit placeholder textures.");
    for (SmartPtr<Texture2D>& texture : m_placeholderTextures)
    {
        texture = SmartPtr<Texture2D>();
    }
    DestroyComponentDefinitions();
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Delete owned string tables.");
    ReleaseStringTables();
    DEBUG_LOG_DETAIL("UserInterfaceManager::Destroy> Delete callbacks.");
    for (auto& [name, callback] : m_callbacks)
    {
        // The map owns its callbacks through raw pointers. They are deleted here, and the clear
        // that follows keeps the dangling pointers from being found or deleted again.
        delete callback;
    }
    m_callbacks.clear();
    // Events must not reach a manager that has let its scene go.
    if (m_isInputHandler)
    {
        InputManager& input = InputManager::GetInstance();
        // Another handler may have been registered since Init; it stays in place, and only this
        // manager's own registration is withdrawn.
        if (input.GetUserInterfaceInputHandler() == this)
        {
            input.SetUserInterfaceInputHandler(nullptr);
        }
        m_isInputHandler = false;
    }
    m_isHandlingInput = false;
    m_pointerDown = false;
    // A manager started again draws, and meets unknown callback names, afresh: the debugger screen must not
    // sit on a layer of the last run, and a name unknown then may be unknown again.
    m_frameStats = UIFrameStatistics();
    m_unknownCallbackNames.clear();
    // Only the pointer is dropped; the keyboard itself is neither deleted nor shut down. The next
    // Init falls back to the shared instance unless another keyboard has been set by then.
    m_textEntryKeyboard = nullptr;
    m_currentSku = nullptr;
    m_projectSettings = UIProjectSettings();
    m_languageSuffix = AsciiString();
    // Reopens the guard at the top of Init, which would otherwise refuse a second start.
    m_isInitialised = false;
}
} // namespace Vellum
