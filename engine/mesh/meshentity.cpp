// Placing, drawing and animating one model.
#include "engine/mesh/meshentity.h"

#include "engine/display/matrixstack.h"

namespace Vellum
{
// Places a model through the world matrix stack and passes frame time to its animation player.
// Destruction runs this class's own Release, even for a derived object, and releasing twice is
// harmless; afterwards drawing and animating do nothing.
MeshEntity::~MeshEntity()
{
    Release();
}

void MeshEntity::Release()
{
    m_model = SmartPtr<Model>();
    m_animation = SmartPtr<AnimationPlayer>();
}

void MeshEntity::Draw()
{
    if (!m_model)
    {
        return;
    }
    MatrixStack& stacks = MatrixStack::GetInstance();
    const int world = MatrixStack::STACK_WORLD;
    stacks.Reset(world);
    // Order matters: with scale 2 and position (10, 0, 0), point (1, 0, 0) lands at (12, 0, 0),
    // not (22, 0, 0).
    stacks.Scale(m_scale, world);
    if (m_rotation.x != 0.0f)
    {
        stacks.RotateX(m_rotation.x, world);
    }
    if (m_rotation.y != 0.0f)
    {
        stacks.RotateY(m_rotation.y, world);
    }
    if (m_rotation.z != 0.0f)
    {
        stacks.RotateZ(m_rotation.z, world);
    }
    stacks.Translate(m_position, world);
    m_model->Draw(Matrix44::Identity);
}

void MeshEntity::UpdateAnimation(float dt)
{
    if (m_animation)
    {
        m_animation->Update(dt);
    }
}
} // namespace Vellum
