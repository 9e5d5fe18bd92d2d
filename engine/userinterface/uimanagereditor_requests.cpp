// The editor's requests about the window, the screens and the SKU: reshaping the window to a device's aspect
// ratio, saving one screen, switching the layout variant. The sizes come from outside: each is checked and
// clamped before the window gets it.
#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/userinterface/comms/quilluicommsbase.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/screenxmldata.h"
#include "engine/userinterface/uimanagereditor.h"

namespace Vellum
{
namespace
{
// A window side as the display may take it: 1 to the largest side, whatever the arithmetic gave.
s32 ClampWindowSide(float side)
{
    if (!(side >= 1.0f))
    {
        return 1; // also NaN
    }
    if (side >= float(UIManagerEditor::kMaxWindowSide))
    {
        return UIManagerEditor::kMaxWindowSide;
    }
    return s32(side);
}

s32 ClampWindowSide(s32 side)
{
    return side < 1 ? 1 : (side > UIManagerEditor::kMaxWindowSide ? UIManagerEditor::kMaxWindowSide : side);
}

void ResizeWindow(s32 width, s32 height)
{
    DisplayManager* display = DisplayManager::GetInstance();
    const VellumRectangleT<s32> rect = display->GetViewport();
    display->SetViewport(rect.top, rect.top + height, rect.left, rect.left + width);
}
} // namespace

void UIManagerEditor::HandleMessageResolution(u32 width, u32 height)
{
    if (width == 0 || height == 0)
    {
        DEBUG_WARNING("HandleMessageResolution> Refused the aspect ratio %u:%u: a side of 0 has no shape.",
                      width, height);
        return;
    }
    const float ratio = float(width) / float(height);
    const VellumRectangleT<s32> rect = DisplayManager::GetInstance()->GetViewport();
    s32 newWidth = ClampWindowSide(rect.right - rect.left);
    s32 newHeight = ClampWindowSide(rect.bottom - rect.top);
    if (width >= height)
    {
        newWidth = ClampWindowSide(float(newHeight) * ratio + 0.5f);
    }
    else
    {
        newHeight = ClampWindowSide(float(newWidth) / ratio + 0.5f);
    }
    ResizeWindow(newWidth, newHeight);
}

void UIManagerEditor::HandleMessageScreenSave(const char* name)
{
    Component* component = name != nullptr ? UserInterfaceManager::GetComponent(AsciiString(name)) : nullptr;
    if (component == nullptr)
    {
        DEBUG_PANIC("HandleMessageScreenSave> Could not find screen '%s'", name != nullptr ? name : "");
        return;
    }
    if (ScreenXmlData* record = FindScreenRecord(component->GetId()); record != nullptr && record->screenData)
    {
        SaveScreenAndWait(*record);
    }
    else if (component->GetLoadedData() != nullptr)
    {
        // No file was read for it: its own loaded data is saved under the screens folder's name. The live
        // component keeps owning the tree.
        ScreenXmlData made;
        made.path = AsciiString("screens/") + component->GetId() + ".uiscreen";
        made.screen = component;
        made.screenData = component->GetLoadedData();
        SaveScreenAndWait(made);
        made.screenData = nullptr;
    }
    else
    {
        DEBUG_WARNING("HandleMessageScreenSave> '%s' has no loaded data to save.", name);
        return;
    }
    if (IsEditorConnected())
    {
        m_comms->SendSaveAll();
    }
}

void UIManagerEditor::HandleMessageChangeSku(const char* name)
{
    ChangeSku(AsciiString(name));
}

void UIManagerEditor::HandleMessageScreenNew(const char* name)
{
    (void)name;
    DEBUG_PANIC("ScreenNew is not yet supported.");
}

void UIManagerEditor::ChangeSku(const AsciiString& name)
{
    const SkuDefinition* sku = nullptr;
    if (!TryGetSkuDefinition(name, sku) || sku == nullptr)
    {
        DEBUG_WARNING("Sorry, could not find sku \"%s\". It may not be defined in the sku definition map.",
                      name.c_str());
        return;
    }
    if (name.Equals(GetCurrentSkuName()))
    {
        DEBUG_LOG("Already in sku \"%s\", ignored.", name.c_str());
        return;
    }
    ResizeWindow(ClampWindowSide(s32(sku->viewportWidth)), ClampWindowSide(s32(sku->viewportHeight)));
    SetCurrentSku(name);
    if (IsEditorConnected())
    {
        m_comms->SendChangeSku(name.c_str());
    }
    ReloadAllComponents();
}
} // namespace Vellum
