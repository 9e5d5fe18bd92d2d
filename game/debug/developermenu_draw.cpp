// The developer menu's drawing: a black backdrop, the page's labels, the exit control in the bottom-right
// corner, the info lines down the top-right corner and, on the challenge page or in UI edit mode, the back
// control in the top-left corner. Everything goes through one 2D batch under the game camera's plain view.
#include "game/debug/developermenu.h"

#include "engine/basicgraphics/simple2ddraw.h"
#include "engine/containers/colour.h"
#include "engine/containers/vector3.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/font/fancybakedstring.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/debug/developermenubutton.h"

namespace Pulpstrike
{
namespace
{
// The draw group the menu records into (the UI's own, free once the UI layers are drawn).
constexpr int kDrawGroup = 0;
// Quads keep the order they are drawn in, and their depth test is left as the display has it.
constexpr int kOrderOffset = -1;
constexpr int kDepthFunc = -1;
constexpr Colour kPressedGrey(128, 128, 128, 255);
constexpr float kPressedSize = 0.9f;
// The info lines' spacing, downwards from the top-right corner.
constexpr float kInfoLineStep = 14.0f;

Vector2 TextureSize(const Vellum::Texture2D& texture)
{
    return Vector2(float(texture.GetInfo().GetWidth()), float(texture.GetInfo().GetHeight()));
}
} // namespace

void DeveloperMenu::DrawControl(const Vellum::SmartPtr<Vellum::Texture2D>& texture, bool pressed, bool inCorner,
                                Vellum::FancyBakedString* text) const
{
    const float w = GetScreenWidth();
    const float h = GetScreenHeight();
    Vector2 size = TextureSize(*texture);
    Colour colour = Colour::White;
    if (pressed)
    {
        colour = kPressedGrey;
        size = size * kPressedSize;
    }
    // The exit control keeps its bottom-right corner on the screen's; the back control keeps its centre.
    const Vector2 centre = inCorner ? Vector2(w / 2.0f - size.x * 0.5f, size.y * 0.5f - h / 2.0f)
                                    : Vector2(24.0f - w / 2.0f, h / 2.0f - 10.0f);
    Vellum::Simple2DDrawTexture(texture, centre, size, colour, kOrderOffset, kDepthFunc);
    if (text != nullptr)
    {
        text->Draw(Vector3(centre.x, centre.y, 0.0f), 1.0f, 0.0f, kAlignCentred);
    }
}

void DeveloperMenu::Draw()
{
    Vellum::Simple2DSystem* batch = Vellum::Simple2DSystem::GetInstance();
    if (gameWork.camera == nullptr || batch->GetGroup(kDrawGroup) == nullptr || batch->IsInStartEndBlock())
    {
        return;
    }
    // 1. The camera's 2D view, carried by the batch's group.
    gameWork.camera->Apply(0, true);
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    const Matrix44 viewProjection = stacks.GetTopMatrix(Vellum::MatrixStack::STACK_VIEW) *
                                    stacks.GetTopMatrix(Vellum::MatrixStack::STACK_PROJECTION);
    const int callerGroup = batch->GetCurrentGlobalTransform();
    // Over everything drawn before, whatever depth it left.
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    display->SetDepthTest(false);
    batch->Begin();
    batch->SetGlobalTransform(kDrawGroup, viewProjection);
    batch->SetCurrentGlobalTransform(kDrawGroup);

    const float w = GetScreenWidth();
    const float h = GetScreenHeight();
    // 2.
    if (!m_uiEditMode)
    {
        Vellum::Simple2DDrawTexture(m_blankTexture, Vector2(0.0f, 0.0f), Vector2(w, h), Colour::Black, kOrderOffset,
                                    kDepthFunc);
        // Whole rows only: a row part way past the screen's top or bottom edge would show its label cut.
        for (const DeveloperMenuButton* button : m_pages[m_page])
        {
            if (button->LiesBetween(-h / 2.0f, h / 2.0f, m_scroll))
            {
                button->Draw(m_scroll);
            }
        }
        if (m_exitTexture)
        {
            DrawControl(m_exitTexture, m_exitPressed, true, m_quitText.get());
        }
        // The lines end at the right edge of the screen as it is now.
        for (int i = 0; i < kInfoLineCount; ++i)
        {
            if (m_infoLines[i])
            {
                m_infoLines[i]->Draw(Vector3(w / 2.0f, h / 2.0f - 10.0f - kInfoLineStep * float(i), 0.0f), 1.0f, 0.0f,
                                     kAlignInfo);
            }
        }
    }
    // 3.
    if ((m_page != 0 || m_uiEditMode) && m_backTexture)
    {
        DrawControl(m_backTexture, m_backPressed, false, m_backText.get());
    }

    batch->End(false, &Vellum::kFullDepthRange);
    batch->SetCurrentGlobalTransform(callerGroup);
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
}
} // namespace Pulpstrike
