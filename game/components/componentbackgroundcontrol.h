// The holder of a screen's content that slides over the game's one background: the screen's animations move
// its "backgroundtarget" point (UI pixels); every update it places itself relative to the background's
// current offset and, unless "movescale" is negative, sets the background's target offset to "movescale"
// of the way from where tracking started to that point. The game's offsets: gameWork.backgroundLast (the
// current one), backgroundCurrent (the target) and backgroundReset (the resting one). Main thread only.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/userinterface/componentvisual.h"

namespace Pulpstrike
{
class ComponentBackgroundControl : public Vellum::ComponentVisual
{
public:
    ComponentBackgroundControl();
    ~ComponentBackgroundControl() override = default;

    static const Vellum::ComponentType& GetStaticType();

    void Update(float dt) override;
    void Draw() override { Vellum::ComponentVisual::Draw(); }

    // Tracking starts again from the current offset; the resting and the target offsets become the target
    // point.
    void ResetTracking();
    // Tracking starts again from the current offset; nothing else changes.
    void ResetBaseOffset();
    const Vector2& GetBaseOffset() const { return m_baseOffset; }
    // The screen cache's reset of a cached screen's control (installed by the game task).
    static void ResetCachedControl(Vellum::Component* control, const Vector2& offset);

private:
    void OnBackgroundPropertyChanged(Vellum::Component* sender, const Vellum::UIPropertyMapEntryGeneric* entry,
                                     bool& handled);

    Vellum::UIPropertyRef<Vector2> m_backgroundTarget;
    Vellum::UIPropertyRef<float> m_moveScale;
    Vector2 m_baseOffset{0.0f, 0.0f};
};
} // namespace Pulpstrike
