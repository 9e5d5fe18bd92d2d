// A model placed in the world: scaled, turned about x, y and z, then moved to the entity's position, and
// animated by its player with the frame time.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/mesh/animationplayer.h"
#include "engine/mesh/model.h"
#include "engine/types/smartptr.h"

namespace Vellum
{
// Holds a reference to its model and its player until Release (or destruction). Main (render) thread only:
// Draw writes the world matrix stack.
class MeshEntity
{
public:
    MeshEntity() = default;
    virtual ~MeshEntity();
    MeshEntity(const MeshEntity&) = delete;
    MeshEntity& operator=(const MeshEntity&) = delete;

    // Nothing to prepare or to update each frame besides the animation.
    virtual void Init() {}
    virtual void Update(float dt) { (void)dt; }
    // Drops the model and the player.
    virtual void Release();
    // Without a model nothing. Otherwise the world stack (2) is reset to the identity, then scaled by the
    // scale, turned about x, y and z by the rotation's angles in degrees (an angle of 0 is skipped) and moved
    // to the position; the model draws with the identity as its own world matrix.
    virtual void Draw();
    // Advances the player (when there is one) by dt seconds, times its speed.
    virtual void UpdateAnimation(float dt);

    void SetModel(const SmartPtr<Model>& model) { m_model = model; }
    const SmartPtr<Model>& GetModel() const { return m_model; }
    void SetAnimation(const SmartPtr<AnimationPlayer>& animation) { m_animation = animation; }
    const SmartPtr<AnimationPlayer>& GetAnimation() const { return m_animation; }
    void SetScale(const Vector3& scale) { m_scale = scale; }
    // Angles in degrees about x, y and z.
    void SetRotation(const Vector3& degrees) { m_rotation = degrees; }
    void SetPosition(const Vector3& position) { m_position = position; }
    const Vector3& GetPosition() const { return m_position; }

private:
    SmartPtr<Model> m_model;
    SmartPtr<AnimationPlayer> m_animation;
    Vector3 m_scale = Vector3(1.0f, 1.0f, 1.0f);
    Vector3 m_rotation = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 m_position = Vector3(0.0f, 0.0f, 0.0f);
};
} // namespace Vellum
