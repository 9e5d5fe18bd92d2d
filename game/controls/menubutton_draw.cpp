// The menu button's two-pass drawing (backing splash, label plate, badge, highlight starburst, label) and
// its add-on controls.
#include "game/controls/menubutton.h"

#include "engine/debug/debugreport.h"
#include "engine/font/fancybakedstring.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "engine/mesh/gles2/immediatevertex.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/hud/hudquadbackend.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// Paints a menu button in two passes and keeps its add-on controls in step with it. Draw is the
// entry: with layer mask 64 it paints the backing alone, otherwise plate, badge, starburst and
// label in that order. Growth reaches the pictures as an alpha taken from the appear angle, as the
// ratio of m_scale to m_size, or as m_scale itself. The starburst mesh is one static array shared
// by the buttons, so it is recoloured right before it is sent. Add-ons are separate HUD controls,
// tied to the button by a list and a removal callback.
Vellum::ImmediateVertex s_starburst[MenuButton::kStarburstVertices];
bool s_starburstBuilt = false;

void BuildStarburst()
{
    for (int i = 0; i < 8; ++i)
    {
        // 182 angle units make about one degree. For ray 7 the second angle is 405 * 182 = 73710,
        // which the u16 wraps to 8174, the same direction as 45 degrees.
        const Vellum::u16 angle = Vellum::u16(45 * i * 182);
        const Vellum::u16 across = Vellum::u16((45 * i + 90) * 182);
        const Vector3 d = Vector3(Vellum::CosIdx(angle), Vellum::SinIdx(angle), 0.0f) * 0.5f;
        const Vector3 w = Vector3(Vellum::CosIdx(across), Vellum::SinIdx(across), 0.0f) * 0.075f;
        // A ray runs from radius 0.3 to 0.5 and is 0.15 wide, so the whole burst fits a circle of
        // diameter 1 and the world matrix alone gives it its size.
        const Vector3 corners[6] = {d - w, d + w, d * 0.6f - w, d * 0.6f - w, d + w, d * 0.6f + w};
        const float uvs[6][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
        for (int k = 0; k < 6; ++k)
        {
            Vellum::ImmediateVertex& v = s_starburst[i * 6 + k];
            v = {corners[k].x, corners[k].y, 0.0f, 0.0f, 0.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f, uvs[k][0], uvs[k][1]};
        }
    }
    s_starburstBuilt = true;
}

Vellum::u8 ClampByte(int value)
{
    return Vellum::u8(std::clamp(value, 0, 255));
}
} // namespace

const Vellum::ImmediateVertex* MenuButton::GetStarburst()
{
    if (!s_starburstBuilt)
    {
        BuildStarburst();
    }
    return s_starburst;
}

// The appear angle becomes the alpha: half grown, 8190 * 256 / 16380 = 128; fully grown gives 256,
// which the clamp brings down to 255. A plain button has no entity to grow in with and stays
// opaque.
void MenuButton::Draw(const Vector3* tint)
{
    DEBUG_ASSERT_MSG(tint != nullptr, "tints");
    const Vector3 white(1.0f, 1.0f, 1.0f);
    const Vector3* tints = tint != nullptr ? tint : &white;
    const int alpha = IsPlain() ? 255 : std::clamp(m_appearAngle * 256 / kFullAngle, 0, 255);
    if (m_layerMask == 64)
    {
        // Moving the mask on here makes the next Draw take the other branch. Draw does not put 64
        // back, so the backing is painted again only after the mask has been set anew.
        m_layerMask = 128;
        DrawBacking(tints, alpha);
        return;
    }
    DrawPlate(tints, alpha);
    DrawBadge(tints, alpha);
    DrawStarburst(tints);
    if (m_label != nullptr)
    {
        m_label->SetAlpha(Vellum::u8(alpha));
        m_label->Draw(GetScreenPosition() + m_labelOffset, 1.0f, 0.0f, 15);
    }
}

void MenuButton::DrawBacking(const Vector3* tint, int alpha)
{
    if (s_backingTexture == nullptr)
    {
        return;
    }
    const Vector3 screen = GetScreenPosition();
    Colour colour = TintToColour(tint);
    colour.a = Vellum::u8(alpha);
    // A negative width mirrors the splash left to right.
    const float flip = m_backingFlipped ? -1.0f : 1.0f;
    DrawTexturedQuad(s_backingTexture.Get(), Vector3(flip, 1.0f, 1.0f) * m_backingSize, Vector3(screen.x, screen.y, -5500.0f),
             colour, 0.0f, 1.0f, 0.0f, 1.0f);
}

void MenuButton::DrawPlate(const Vector3* tint, int alpha)
{
    if (m_texture == nullptr || m_label == nullptr)
    {
        return;
    }
    // The shake is added to the plate alone; the label is drawn from the unshaken position, so the
    // plate jitters behind steady text.
    Vector3 lift(0.0f, 0.0f, -40.0f);
    if (m_shakeTime > 0.0f)
    {
        Vellum::Math::Random& random = Vellum::Math::GetGlobalRandom();
        lift.y += random.GetRandomFloat(6.0f) - 3.0f;
        lift.x += random.GetRandomFloat(6.0f) - 3.0f;
    }
    // Only a plain button is halved in brightness, and only while its current scale differs from
    // its full size.
    const bool dimmed = IsPlain() && m_scale != m_size;
    const Vector3 shade = dimmed ? Vector3(0.5f, 0.5f, 0.5f) : Vector3(1.0f, 1.0f, 1.0f);
    Colour colour = TintColour(TintColour(m_colour, &shade), tint);
    colour.a = ClampByte(int(m_colour.a) * alpha / 255);
    // A custom colour replaces the whole result, alpha included, so such a plate neither dims, nor
    // takes the tint, nor fades in with the button.
    if (m_plateColour != Colour(255, 255, 255, 255))
    {
        colour = m_plateColour;
    }
    DrawTexturedQuad(m_texture.Get(), Vector3(130.0f, 32.0f, 1.0f), GetScreenPosition() + lift + m_labelOffset, colour,
             m_uvMin.x, m_uvMax.x, m_uvMin.y, m_uvMax.y);
}

void MenuButton::DrawBadge(const Vector3* tint, int alpha)
{
    if (m_badgeTime < 0.0f || s_badgeTexture == nullptr)
    {
        return;
    }
    const float r = m_size.x != 0.0f ? m_scale.x / m_size.x : 0.0f;
    // A badge time of 0 to 1 covers half a turn, so the sine rises and falls once: at 0.5 the
    // badge stands 6 units above its resting place.
    const float s = std::fabs(Vellum::SinIdx(Vellum::u16(int(m_badgeTime * 180.0f * 182.0f))));
    // The resting place is 0.425 of the full size right of and above the centre, 42.5 units for a
    // size of 100. Both it and the badge's own size are multiplied by r, so the badge stays at the
    // corner during growth.
    const Vector3 offset(m_size.x * 0.85f * 0.5f, m_size.y * 0.85f * 0.5f + 6.0f * s, 0.0f);
    DrawTexturedQuad(s_badgeTexture.Get(), Vector3(64.0f * r, 32.0f * r, 0.0f), GetScreenPosition() + offset * r,
             TintColour(Colour(255, 255, 255, Vellum::u8(alpha)), tint), 0.0f, 1.0f, 0.0f, 1.0f);
}

void MenuButton::DrawStarburst(const Vector3* tint)
{
    if (m_highlightTime < 0.0f || s_highlightTexture == nullptr)
    {
        return;
    }
    if (!s_starburstBuilt)
    {
        BuildStarburst();
    }
    // The brightest ray is the one whose number equals the whole part of the time. At time 0, k is
    // 7 and ray 0 gets 7 * 32 = 224, while ray 1 gets 0, raised to the floor of 64; at time 1, k
    // is 6 and ray 1 gets the 224.
    const int k = 7 - int(m_highlightTime) % 8;
    for (int j = 0; j < 8; ++j)
    {
        const int grey = std::max(((k + j) % 8) * 32, 64);
        const Colour colour = TintColour(Colour(Vellum::u8(grey), Vellum::u8(grey), Vellum::u8(grey), 200), tint);
        for (int v = 0; v < 6; ++v)
        {
            Vellum::ImmediateVertex& vertex = s_starburst[j * 6 + v];
            vertex.r = float(colour.r);
            vertex.g = float(colour.g);
            vertex.b = float(colour.b);
            vertex.a = float(colour.a);
        }
    }
    HUDQuadBackend* backend = HUDControl3d::GetQuadBackend();
    // Follows the current scale, so the burst grows with the button: at m_scale.y of 100 the rays
    // reach from 22.5 to 37.5 units from the centre.
    Matrix44 world = MakeScaleMatrix(Vector3(1.0f, 1.0f, 1.0f) * (m_scale.y * 0.75f));
    const Vector3 screen = GetScreenPosition();
    world.m[12] += screen.x;
    world.m[13] += screen.y;
    world.m[14] += screen.z;
    backend->SetTexture(s_highlightTexture.Get());
    backend->SetWorld(world);
    backend->DrawTriangles(s_starburst, kStarburstVertices);
    backend->UnsetTexture(s_highlightTexture.Get());
}

// Replaces the label. The plate colour is stored even when no label results, but DrawPlate needs a
// label, so null text or a missing font hides the plate as well.
void MenuButton::SetLabel(const char* text, Colour plateColour, Colour textColour, float fontSize)
{
    delete m_label;
    m_label = nullptr;
    m_plateColour = plateColour;
    if (text == nullptr)
    {
        return;
    }
    if (gameWork.gangOfFourBigFont == nullptr)
    {
        DEBUG_LOG("MenuButton::SetLabel> the big font is not loaded; \"%s\" shows no text", text);
        return;
    }
    const Colour none(0, 0, 0, 0);
    m_label = new Vellum::FancyBakedString(gameWork.gangOfFourBigFont, text, fontSize, textColour, 0, 0.0f, 0.0f, none,
                                           0.0f, none, 0.0f, none, Vellum::FancyBakedString::kSoftShadow, 0.0f, 0.0f,
                                           0.0f, 0.0f, none, none, nullptr, 0);
}

void MenuButton::SetHighlight(bool on)
{
    // Acts only on a change of state, so switching on an already running highlight does not
    // restart its turn.
    if (on && m_highlightTime < 0.0f)
    {
        m_highlightTime = 0.0f;
    }
    else if (!on && m_highlightTime >= 0.0f)
    {
        m_highlightTime = -1.0f;
    }
}

void MenuButton::SetNewBadge(bool on)
{
    if (on && m_badgeTime < 0.0f)
    {
        m_badgeTime = 0.0f;
    }
    else if (!on && m_badgeTime >= 0.0f)
    {
        m_badgeTime = -1.0f;
    }
}

void MenuButton::AddAddOn(Vellum::SmartPtr<Vellum::Texture> texture, const float* uvRect, float rotation,
                          float spinSpeed, Vector3 offset, Vector3 size, Colour colour, Vellum::u32 layerMask)
{
    auto* control = new HUDControl3d();
    // The callback holds a bare pointer to this button, so it has to be unbound before the button
    // goes; RemoveAllAddOns does that.
    control->m_onRemoved = Vellum::MakeCallee(this, &MenuButton::OnAddOnRemoved);
    control->m_layerMask = layerMask;
    control->m_colour = colour;
    if (uvRect != nullptr)
    {
        control->m_uvMin = Vector2(uvRect[0], uvRect[1]);
        control->m_uvMax = Vector2(uvRect[2], uvRect[3]);
    }
    // The size's z serves as a factor here. A picture 128 wide shown over u 0 to 0.5 with z of 2
    // becomes 128 * 0.5 * 2 = 128 units wide.
    if (size.x == 0.0f && size.y == 0.0f)
    {
        const float factor = size.z == 0.0f ? 1.0f : size.z;
        const float width = texture != nullptr ? float(texture->GetInfo().GetWidth()) : 0.0f;
        const float height = texture != nullptr ? float(texture->GetInfo().GetHeight()) : 0.0f;
        size = Vector3(width * (control->m_uvMax.x - control->m_uvMin.x),
                       height * (control->m_uvMax.y - control->m_uvMin.y), 0.0f) *
               factor;
    }
    control->m_texture = texture;
    control->m_position = GetScreenPosition();
    // Starts invisible; UpdateAddOns gives it its scale from the button's growth.
    control->m_scale = Vector3(0.0f, 0.0f, 0.0f);
    control->m_rotation = rotation;
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(control, false);
    }
    else
    {
        DEBUG_LOG("MenuButton::AddAddOn> no HUD; the add-on is dropped");
        delete control;
        return;
    }
    // Listed only once the HUD has the control, so the list never holds the one deleted above.
    m_addOns.push_back({control, spinSpeed, size, offset});
}

void MenuButton::UpdateAddOns(float dt)
{
    // The grown share of the button, 0 when the full width is 0 to avoid the division. At half
    // size an offset of 40 is applied as 20.
    const float r = m_size.x != 0.0f ? m_scale.x / m_size.x : 0.0f;
    const Vector3 screen = GetScreenPosition();
    for (MenuButtonAddOn& addOn : m_addOns)
    {
        if (addOn.control == nullptr)
        {
            continue;
        }
        addOn.control->m_rotation += dt * addOn.spinSpeed;
        addOn.control->m_position = screen + addOn.offset * r;
        addOn.control->m_scale = addOn.size * r;
    }
}

// Only forgets the entry; the control is not deleted here. Returning right after the erase
// matters, as the iterator is no longer valid.
void MenuButton::OnAddOnRemoved(HUDControl* control)
{
    for (auto it = m_addOns.begin(); it != m_addOns.end(); ++it)
    {
        if (it->control == control)
        {
            m_addOns.erase(it);
            return;
        }
    }
}

void MenuButton::RemoveAllAddOns()
{
    for (MenuButtonAddOn& addOn : m_addOns)
    {
        if (addOn.control != nullptr)
        {
            // Rebound before finishing, because the HUD's later removal would otherwise call back
            // into a button that may be gone and a list already cleared.
            addOn.control->m_onRemoved = HUDControl::RemovedCallback(&IgnoreControlRemoved);
            addOn.control->m_finished = true;
        }
    }
    m_addOns.clear();
}
} // namespace Pulpstrike
