// A jiblet (entity type 6): a spinning chunk of a burst super fruit (a seed, a piece of the chest) that flies
// straight at twice the game's speed, trails an optional particle emitter and is gone once off screen.
// The super-fruit controls create it through the actor manager and call Start. Main thread only.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/types/referencecounter.h"
#include "game/entity/entity.h"

namespace Vellum
{
class Model;
}

namespace Pulpstrike
{
class EmitterInstance;

class Jiblet final : public Entity
{
public:
    // The start delay, seconds of jiblet time (twice the game's).
    static constexpr float kStartDelay = -0.04f;
    // Its trail starts this long after the start, seconds of jiblet time.
    static constexpr float kEmitterAt = 0.05f;

    Jiblet();
    // Releases the emitter.
    ~Jiblet() override;

    // Throws the chunk from position at velocity (units per second), its model scaled by scale, with a
    // random orientation and spin; emitterName (an interned particle emitter name, 0 for none) trails it. An
    // unknown emitter name is warned about ("Jiblet emitter not found") and dropped. kind, life and extra are
    // kept for the caller and change nothing.
    void Start(int kind, const Vector3& position, float scale, const Vector3& velocity,
               const Vellum::SmartPtr<Vellum::Model>& model, Vellum::u32 emitterName, float life, int extra);
    void Update(float dt) override;
    void UpdateAnimation(float dt) override { (void)dt; }
    void Draw() override;
    // Releases the emitter, drops the model and marks the jiblet dead.
    void Kill();

    // For a chunk that takes over a whole fruit's look (the super chest): its model, turn and spin as given.
    void SetModel(const Vellum::SmartPtr<Vellum::Model>& model);
    const Vellum::Model* GetModel() const;
    void SetOrientation(const Matrix44& orientation) { m_orientation = orientation; }
    void SetSpin(const Vector3& spin) { m_spin = spin; }
    const Matrix44& GetOrientation() const { return m_orientation; }
    const Vector3& GetSpin() const { return m_spin; }
    EmitterInstance* GetEmitter() const { return m_emitter; }
    int GetKind() const { return m_kind; }

private:
    void ReleaseEmitter();

    Vellum::SmartPtr<Vellum::Model> m_model;
    Vellum::u32 m_emitterName;
    EmitterInstance* m_emitter; // the particle manager's; cleared by it when the emitter ends
    Matrix44 m_orientation;
    Vector3 m_spin; // degrees per second about x, y and z
    float m_startTimer;
    int m_kind;
    float m_life;
    int m_extra;
};
} // namespace Pulpstrike
