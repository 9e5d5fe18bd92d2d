// The virtual-screen conversions.
#include "game/utils/virtualscreen.h"

#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamehelpers.h"

namespace Pulpstrike
{
namespace
{
// Virtual units per display pixel.
float UnitsPerPixel()
{
    const Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    const float height = ui != nullptr ? ui->GetScreenSize().y : 0.0f;
    // A display 640 pixels high gives 320 / 640 = 0.5 units per pixel. The fallback of 1 also
    // keeps VirtualToScreen from dividing by 0.
    return height > 0.0f ? kScreenHeight / height : 1.0f;
}
} // namespace

void VirtualToScreen(const Vector3& in, Vector3& out)
{
    const float scale = UnitsPerPixel();
    // The origin moves to the top-left corner and y flips while still in virtual units; only then
    // is the result scaled. At 640 pixels high, y = 0 becomes 160 units and then pixel 320, the
    // middle.
    const Vector3 shifted(in.x + GetScreenWidth() * 0.5f, kScreenHeight * 0.5f - in.y, in.z);
    out = Vector3(shifted.x / scale, shifted.y / scale, shifted.z / scale);
}

void ScreenToVirtual(const Vector3& in, Vector3& out)
{
    const float scale = UnitsPerPixel();
    // The steps of VirtualToScreen in reverse: scale to units first, then move the origin back to
    // the centre. Reading in completely before writing out lets both be the same vector.
    const Vector3 scaled(in.x * scale, in.y * scale, in.z * scale);
    out = Vector3(scaled.x - GetScreenWidth() * 0.5f, kScreenHeight * 0.5f - scaled.y, scaled.z);
}
} // namespace Pulpstrike
