// The vector image quad: projecting the quad to pixels, the render placement that puts the picture on them,
// and the compensating world transform of later changes.
#include "engine/userinterface/components/vectorimagequad.h"

#include "engine/debug/debugreport.h"
#include "engine/display/displaymanager.h"
#include "engine/display/matrixstack.h"
#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/texture/opengles2/texture2d_gles2.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
// The quad's own transform for row vectors: scale, then rotate about Z, then translate.
Matrix44 LocalMatrix(const QuadTransform& t)
{
    Matrix44 m = MakeScaleMatrix(t.scale.x, t.scale.y, 1.0f);
    m.RotateZ(std::sin(t.rotation), std::cos(t.rotation));
    m.Translate(t.position);
    return m;
}

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The size in pixels of the picture that clip space lands on (the window's, larger than the logical display
// when the window is).
void ViewportSize(float& width, float& height)
{
    width = 0.0f;
    height = 0.0f;
    if (const DisplayManager* display = DisplayManager::GetInstance())
    {
        const VellumRectangleT<s32> picture = display->GetPictureRectangle();
        width = float(picture.Width());
        height = float(picture.Height());
    }
}
} // namespace

VectorImageQuad::~VectorImageQuad()
{
    m_texture = nullptr;
    m_view = nullptr;
}

float VectorImageQuad::WrapAngle(float radians)
{
    if (!std::isfinite(radians))
    {
        return 0.0f;
    }
    if (std::fabs(radians) > 1000.0f)
    {
        radians = std::fmod(radians, 6.28318f); // the steps below would no longer change so large a value
    }
    while (radians > 3.14159f)
    {
        radians -= 6.28318f;
    }
    while (radians < -3.14159f)
    {
        radians += 6.28318f;
    }
    return radians;
}

void VectorImageQuad::Init(SmartPtr<VectorImageRenderer> renderer, Vector3 position, Vector2 scale, float rotation,
                           const QuadCameraMatrices* camera)
{
    SetPosition(position);
    SetScale(scale);
    SetRotation(rotation);
    m_camera = camera;
    m_view = MakeSmartPtr(new VectorImageView(renderer, RenderParams{0, 0, Matrix32::Identity()}));
    m_texture = nullptr;
    Update();
    if (!m_empty)
    {
        // Padded, not scaled, to the power-of-two texture: every texel stays on its screen pixel.
        m_texture = Texture2D_GLES2::Create(SmartPtr<TextureSource>(m_view.Get()), 0, 0);
        const TextureDescription& info = m_texture != nullptr ? m_texture->GetInfo() : TextureDescription();
        const float uMax = info.width > 0 ? float(info.GetWidth()) / float(info.width) : 1.0f;
        const float vMax = info.height > 0 ? float(info.GetHeight()) / float(info.height) : 1.0f;
        m_vertices[1].u = m_vertices[3].u = uMax;
        m_vertices[2].v = m_vertices[3].v = vMax;
    }
}

void VectorImageQuad::Update()
{
    DEBUG_ASSERT_MSG(m_view != NULL, "TextureQuad hasn't been successfully initialized!");
    if (m_view == nullptr)
    {
        return;
    }
    m_rasterised = m_current;
    m_empty = true;
    if (m_camera == nullptr)
    {
        return;
    }
    float displayWidth = 0.0f;
    float displayHeight = 0.0f;
    ViewportSize(displayWidth, displayHeight);
    const Matrix44 viewProjection = m_camera->view.ToMatrix44() * m_camera->projection;
    const Matrix44 toClip = LocalMatrix(m_rasterised) * viewProjection;

    // The picture's top-left, top-right and bottom-left corners: the view's y axis decides which local y is up
    // on screen.
    const float top = m_camera->view.m[4] < 0.0f ? -0.5f : 0.5f;
    const Vector2 corners[3] = {Vector2(-0.5f, top), Vector2(0.5f, top), Vector2(-0.5f, -top)};
    Vector2 pixels[3];
    float clipZ = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const Vector4 clip = toClip.Transform(Vector4(corners[i].x, corners[i].y, 0.0f, 1.0f));
        if (!(clip.w != 0.0f))
        {
            return;
        }
        // Pixels from the viewport's top-left corner, y down.
        pixels[i] = Vector2((clip.x / clip.w + 1.0f) * 0.5f * displayWidth, (1.0f - clip.y / clip.w) * 0.5f * displayHeight);
        clipZ = clip.z / clip.w;
    }
    const Vector2 fourth = pixels[1] + pixels[2] - pixels[0];
    const float xs[4] = {pixels[0].x, pixels[1].x, pixels[2].x, fourth.x};
    const float ys[4] = {pixels[0].y, pixels[1].y, pixels[2].y, fourth.y};
    // A hair of tolerance keeps float noise from adding a column or row of nothing.
    const double minX = std::floor(double(*std::min_element(xs, xs + 4)) + 1e-3);
    const double maxX = std::ceil(double(*std::max_element(xs, xs + 4)) - 1e-3);
    const double minY = std::floor(double(*std::min_element(ys, ys + 4)) + 1e-3);
    const double maxY = std::ceil(double(*std::max_element(ys, ys + 4)) - 1e-3);
    RenderParams params;
    if (!VectorImageRenderer::ImageSizeFromExtent(maxX - minX, maxY - minY, params.width, params.height,
                                                  "VectorImageQuad::Update"))
    {
        return;
    }
    const float width = float(params.width);
    const float height = float(params.height);

    // The picture's bounds (-0.5..0.5 after the renderer's own mapping) onto the corners inside the image.
    const Vector2 origin{float(minX), float(minY)};
    const Vector2 q0 = pixels[0] - origin;
    const Vector2 along = pixels[1] - pixels[0];
    const Vector2 down = pixels[2] - pixels[0];
    Matrix32& p = params.placement;
    p.a = along.x / width;
    p.b = along.y / height;
    p.c = down.x / width;
    p.d = down.y / height;
    p.e = q0.x / width - 0.5f + 0.5f * (p.a + p.c);
    p.f = q0.y / height - 0.5f + 0.5f * (p.b + p.d);

    // The image's pixel rectangle back in world space, at the quad's depth.
    if (!(viewProjection.Determinant() != 0.0f))
    {
        return;
    }
    const Matrix44 toWorld = viewProjection.Inverse();
    const float rectX[4] = {float(minX), float(minX) + width, float(minX), float(minX) + width};
    const float rectY[4] = {float(minY), float(minY), float(minY) + height, float(minY) + height};
    for (int i = 0; i < 4; ++i)
    {
        const Vector4 clip(rectX[i] / displayWidth * 2.0f - 1.0f, 1.0f - rectY[i] / displayHeight * 2.0f, clipZ, 1.0f);
        const Vector4 world = toWorld.Transform(clip);
        ImmediateVertex& v = m_vertices[i];
        v = ImmediateVertex{};
        v.x = world.x / world.w;
        v.y = world.y / world.w;
        v.z = world.z / world.w;
        v.r = v.g = v.b = v.a = 255.0f;
        v.u = (i & 1) != 0 ? 1.0f : 0.0f;
        v.v = (i & 2) != 0 ? 1.0f : 0.0f;
        if (!IsFinite(Vector3(v.x, v.y, v.z)))
        {
            return;
        }
    }
    m_empty = false;
    m_view->SetRenderParams(params);
}

bool VectorImageQuad::Draw()
{
    DEBUG_ASSERT_MSG(m_view != NULL, "TextureQuad hasn't been successfully initialized!");
    if (m_view == nullptr || m_empty || m_texture == nullptr)
    {
        return false;
    }
    // The vertices stand where the quad stood when rasterised: undo that transform, apply the current one.
    Matrix44 world = Matrix44::Identity;
    if (!(m_current == m_rasterised))
    {
        const QuadTransform& r = m_rasterised;
        const QuadTransform& c = m_current;
        world = Translation(Vector3(-r.position.x, -r.position.y, -r.position.z));
        world.RotateZ(std::sin(-r.rotation), std::cos(-r.rotation));
        world.Scale(r.scale.x != 0.0f ? c.scale.x / r.scale.x : 0.0f, r.scale.y != 0.0f ? c.scale.y / r.scale.y : 0.0f,
                    1.0f);
        world.RotateZ(std::sin(c.rotation), std::cos(c.rotation));
        world.Translate(c.position);
    }
    MatrixStack& stacks = MatrixStack::GetInstance();
    stacks.SetTopMatrix(world, MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    DrawImmediateTriangleStrip(m_vertices, 4, true, nullptr, SmartPtr<Texture>(m_texture.Get()));
    return true;
}
} // namespace Vellum
