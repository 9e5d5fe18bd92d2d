// What the HUD's small widgets share.
#include "game/hud/widgetparts.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/font/font.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/hud/hudcontrol3d.h"
#include "game/hud/hudquadbackend.h"

namespace Pulpstrike
{
void LoadWidgetTexture(Vellum::SmartPtr<Vellum::Texture>& out, const char* name, const char* owner)
{
    LoadLocalizedTexture(out, name);
    if (!out)
    {
        DEBUG_WARNING("%s: %s is missing", owner, name);
    }
}

float TextureWidth(const Vellum::SmartPtr<Vellum::Texture>& texture)
{
    return texture ? float(texture->GetInfo().GetWidth()) : 0.0f;
}

float TextureHeight(const Vellum::SmartPtr<Vellum::Texture>& texture)
{
    return texture ? float(texture->GetInfo().GetHeight()) : 0.0f;
}

void CheckWidgetRange(int min, int& max, Vellum::u16& stepping)
{
    if (max <= min)
    {
        DEBUG_ASSERT_MSG(max > min, "max > min");
        max = min + 1;
    }
    if (stepping == 0)
    {
        DEBUG_ASSERT_MSG(stepping != 0, "stepping > 0");
        stepping = 1;
    }
}

void PrintHudText(Vellum::Font* font, const char* text, const Vector3& position, Colour colour, float size,
                  Vellum::s32 flags, const VellumRectangleT<float>* clip, const Vector2& box)
{
    if (font == nullptr || text == nullptr)
    {
        return;
    }
    HUDControl3d::GetQuadBackend()->SetWorld(Matrix44::Identity);
    // The letters are never culled: the play field's passes leave back faces culled, and the font's strips
    // face away under it.
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    const Vellum::s32 cull = display != nullptr ? display->GetCullMode() : Vellum::CULL_NONE;
    if (display != nullptr)
    {
        display->SetCullMode(Vellum::CULL_NONE);
    }
    font->Print(text, position, colour, size, box, flags, 1.0f, clip, 0.0f);
    if (display != nullptr)
    {
        display->SetCullMode(cull);
    }
}

void PrintWidgetLabel(const char* text, const Vector3& position, const Vector3* tint)
{
    PrintHudText(hudFont, text, position, TintColour(Colour(255, 255, 0, 255), tint), 24.0f, 1);
}
} // namespace Pulpstrike
