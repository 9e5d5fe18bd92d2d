// The UI manager's drawing by layer (the Draw message, the UI's view and projection, one 2D block per
// layer), its display metrics, placeholder textures and radio groups.
#include "engine/basicgraphics/simple2dsystem.h"
#include "engine/containers/matrixbuilders.h"
#include "engine/debug/debugreport.h"
#include "engine/display/matrixstack.h"
#include "engine/font/fontinterface.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/uimessagedatadraw.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>

namespace Vellum
{
namespace
{
constexpr float kUINear = -1.0f;
constexpr float kUIFar = 1000.0f;
constexpr int kPlaceholderCount = 3;
} // namespace

void UserInterfaceManager::SetDefaultScreenDrawLayer(int layer)
{
    if (m_defaultScreenDrawLayer >= 0)
    {
        DEBUG_LOG("Hard-coded overriding default screen draw layer from %d to %d", m_defaultScreenDrawLayer,
                  layer);
    }
    m_defaultScreenDrawLayer = layer;
}

void UserInterfaceManager::GetViewProjection(Matrix44& view, Matrix44& projection) const
{
    Matrix43 lookAt;
    LookAtMatrix(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), &lookAt);
    view = lookAt.ToMatrix44();
    OrthoW(0.0f, m_screenSize.y, 0.0f, m_screenSize.x, kUINear, kUIFar, 1.0f, &projection);
}

void UserInterfaceManager::DrawOverlayLayer()
{
    DrawLayer(kOverlayLayer, &kFullDepthRange, true, false);
}

void UserInterfaceManager::DrawComponent(Component* component)
{
    DEBUG_ASSERT(component);
    if (component != nullptr && component->IsEnabled())
    {
        component->Draw();
    }
}

void UserInterfaceManager::RemoveFromDrawQueue(Component* component)
{
    bool found = false;
    for (auto& [layer, list] : m_drawQueue)
    {
        for (auto at = std::find(list.begin(), list.end(), component); at != list.end();
             at = std::find(at, list.end(), component))
        {
            at = list.erase(at);
            if (found)
            {
                DEBUG_LOG("Component \"%s\" removed more than once from draw queue. This should not be.",
                          component->GetId().c_str());
            }
            else
            {
                DEBUG_LOG("Component \"%s\" removed from draw queue.", component->GetId().c_str());
            }
            found = true;
        }
    }
}

void UserInterfaceManager::DrawLayer(int layer, const DepthRange* flushParameter, bool openBlock,
                                     bool keepMatrices)
{
    const bool overlay = layer == kOverlayLayer;
    if (m_sceneRoot == nullptr || (!overlay && !IsLayerInUse(layer)))
    {
        return;
    }
    UIMessageDataDraw data(layer);
    if (!PostMessage(UIMessage(UIMessageType::Draw, 0, nullptr, &data)))
    {
        return;
    }
    // A listener may have changed the queue: look the list up after the message.
    const std::vector<Component*>& list = GetDrawList(layer);
    if (!overlay && list.empty())
    {
        return;
    }
    m_frameStats.OnLayerDrawn(layer);

    Simple2DSystem* renderer = Simple2DSystem::GetInstance();
    if (openBlock)
    {
        renderer->Begin();
    }
    FontInterface& fonts = FontInterface::GetInstance();
    MatrixStack& stacks = MatrixStack::GetInstance();
    const float verticalSign = fonts.GetVerticalSign();
    const Matrix44 callerProjection = stacks.GetTopMatrix(MatrixStack::STACK_PROJECTION);
    const Matrix44 callerView = stacks.GetTopMatrix(MatrixStack::STACK_VIEW);
    const int callerTransformIndex = renderer->GetCurrentGlobalTransform();
    if (!keepMatrices)
    {
        fonts.SetVerticalSign(-1.0f);
        Matrix44 view;
        Matrix44 projection;
        GetViewProjection(view, projection);
        const Matrix44 viewProjection = view * projection;
        const int group = m_projectSettings.simple2DglobalTransformIndex;
        renderer->SetGlobalTransform(group, viewProjection);
        renderer->SetCurrentGlobalTransform(group);
        stacks.SetTopMatrix(viewProjection, MatrixStack::STACK_PROJECTION);
        stacks.SetTopMatrix(Matrix44::Identity, MatrixStack::STACK_VIEW);
        stacks.Reset(MatrixStack::STACK_WORLD);
        stacks.Apply(false);
    }

    BeginComponentDeleteBuffering();
    // By index: deletions wait until the buffering ends, so the list keeps its size, but a component's
    // draw must not invalidate an iterator either. The overlay layer's list holds only what was put on the
    // highest layer drawn once the overlay had been drawn (the UI debugger's screen): drawn under the
    // editor's overlay, it would otherwise never show.
    for (size_t i = 0; i < list.size(); ++i)
    {
        DrawComponent(list[i]);
    }
    if (overlay)
    {
        DrawEditorOverlay();
    }
    EndComponentDeleteBuffering();

    fonts.SetVerticalSign(verticalSign);
    if (openBlock)
    {
        renderer->End(false, flushParameter);
    }
    if (!keepMatrices)
    {
        renderer->SetCurrentGlobalTransform(callerTransformIndex);
        stacks.SetTopMatrix(callerProjection, MatrixStack::STACK_PROJECTION);
        stacks.SetTopMatrix(callerView, MatrixStack::STACK_VIEW);
        stacks.Reset(MatrixStack::STACK_WORLD);
    }
}

// ---- metrics -------------------------------------------------------------------------------------------

Vector2T<float> UserInterfaceManager::GetWorkspaceSize() const
{
    return Vector2T<float>(float(m_projectSettings.workspaceWidth), float(m_projectSettings.workspaceHeight));
}

Vector2T<float> UserInterfaceManager::GetDisplayScale() const
{
    // An axis the project gives no workspace extent keeps scale 1 instead of dividing by zero.
    const Vector2T<float> workspace = GetWorkspaceSize();
    return Vector2T<float>(workspace.x > 0.0f ? m_screenSize.x / workspace.x : 1.0f,
                           workspace.y > 0.0f ? m_screenSize.y / workspace.y : 1.0f);
}

float UserInterfaceManager::GetWorkspaceScaleMin() const
{
    const Vector2T<float> scale = GetDisplayScale();
    return std::min(scale.x, scale.y);
}

// ---- placeholder textures ------------------------------------------------------------------------------

SmartPtr<Texture2D> UserInterfaceManager::GetPlaceholderTexture(int kind) const
{
    if (kind < 0 || kind >= kPlaceholderCount)
    {
        DEBUG_PANIC("Not supported.");
        return SmartPtr<Texture2D>();
    }
    return m_placeholderTextures[kind];
}

void UserInterfaceManager::SetPlaceholderTexture(int kind, const SmartPtr<Texture2D>& texture)
{
    if (kind < 0 || kind >= kPlaceholderCount)
    {
        DEBUG_PANIC("Not supported.");
        return;
    }
    m_placeholderTextures[kind] = texture;
}

} // namespace Vellum
