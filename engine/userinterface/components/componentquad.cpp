// The quad component: its clipped draw list and its triangle fan.
#include "engine/userinterface/components/componentquad.h"

#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/userinterface/userinterfacemanager.h"

namespace Vellum
{
namespace
{
constexpr int kWhitePlaceholder = 2;
} // namespace

const ComponentType& ComponentQuad::GetStaticType()
{
    static const ComponentType s_type("ComponentQuad", UICT_ComponentQuad, &ComponentVisual::GetStaticType());
    return s_type;
}

ComponentQuad::ComponentQuad()
{
    m_typeInfo = &GetStaticType();
    m_drawList.reserve(4);
    // The draw list is the clipped hull: have it built whether or not this quad clips its children.
    m_bAlwaysBuildClipping = true;
}

void ComponentQuad::BuildQuad(ClipHull& hull)
{
    ComponentVisual::BuildQuad(hull);
    const float uv[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (u32 i = 0; i < 4 && i < hull.Size(); ++i)
    {
        hull[i].u = uv[i][0];
        hull[i].v = uv[i][1];
    }
}

void ComponentQuad::Update(float dt)
{
    ComponentVisual::Update(dt);
    BuildDrawList(m_drawList);
}

void ComponentQuad::Draw()
{
    // Wholly transparent (a shade faded out, a flash between its uses), it would blend every pixel it covers
    // only to leave each as it was: a full-window one costs a software renderer as much as the backdrop.
    if (m_drawList.empty() || m_worldColour.a == 0)
    {
        return;
    }
    const SmartPtr<Texture2D> texture =
        UserInterfaceManager::GetInstance()->GetPlaceholderTexture(kWhitePlaceholder);
    if (!texture)
    {
        return;
    }
    Simple2DSystem::GetInstance()->DrawPrimitives(texture, m_drawList.data(), int(m_drawList.size()),
                                                  PRIMITIVE_TRIANGLE_FAN, BLENDMODE_AUTO);
}
} // namespace Vellum
