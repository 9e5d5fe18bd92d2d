// What the HUD's small widgets share.
#include "game/hud/widgetparts.h"

#include "engine/debug/debugreport.h"
#include "engine/font/font.h"
#include "game/gamework.h"
#include "game/gamehelpers.h"
#include "game/hud/hudcontrol.h"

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

void PrintWidgetLabel(const char* text, const Vector3& position, const Vector3* tint)
{
    if (hudFont == nullptr || text == nullptr)
    {
        return;
    }
    hudFont->Print(text, position, TintColour(Colour(255, 255, 0, 255), tint), 24.0f, Vector2(0.0f, 0.0f), 1, 1.0f,
                   nullptr, 0.0f);
}
} // namespace Pulpstrike
