// A menu choice that is a real piece of fruit (or a bomb): the component asks the actor manager for the
// entity, keeps it frozen and spinning at the component's place and size on screen, and fires its slice
// event once when the player cuts it. With "recreate" a fresh entity comes in (with "animate_in") once the
// cut one has gone. The entity is drawn by the actor manager; the component draws nothing. A back request
// slices the entity of a component whose "respondsToBackButton" is set (missing counts as false).
// Main thread only.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/containers/vector3.h"
#include "engine/userinterface/componentrotation.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/uievent.h"

namespace Pulpstrike
{
class Bomb;
class Fruit;

class ComponentFruit : public Vellum::ComponentVisual
{
public:
    // (this component, its id, handled): set handled to claim the slice.
    using SliceEvent = Vellum::UIEvent3<Vellum::Component*, const Vellum::AsciiString&, bool&>;

    // Spin limits for a fruit that keeps its own random spin: its first half's spin scaled by
    // kTamedSpinScale, then x at least kMinSpinX and y at least kMinSpinY in magnitude.
    static constexpr float kTamedSpinScale = 0.2f;
    static constexpr float kMinSpinX = 0.75f;
    static constexpr float kMinSpinY = 0.5f;
    // A bomb's spin rate when "rotationspeed" has no z.
    static constexpr int kDefaultBombSpin = 5;

    ComponentFruit();
    ~ComponentFruit() override;

    static const Vellum::ComponentType& GetStaticType();

    void Update(float dt) override;
    void Draw() override { Vellum::ComponentVisual::Draw(); }
    void OnFinishedLoading() override;
    void OnPropertyChanged(const Vellum::UIPropertyMapEntryGeneric* entry) override;
    // The component's rectangle in UI pixels, both sides scaled by the world scale's y.
    virtual VellumRectangleT<float> GetBounds();

    SliceEvent& GetSliceEvent() { return m_sliceEvent; }

    Vellum::AsciiString GetFruitType() const { return m_fruitTypeName.GetValue(); }
    float GetFruitScale() const { return m_fruitScale.GetValue(); }
    Vector3 GetRotationSpeed() const { return m_rotationSpeed.GetValue().angles; }
    bool IsRecreate() const { return m_recreate.GetValue(); }
    bool IsTutorialStart() const { return m_tutorialStart.GetValue(); }
    Vector3 GetShadowOffset() const { return m_shadowOffset.GetValue(); }
    // "respondsToBackButton" from the definition; false when the definition has none.
    bool RespondsToBackButton() const;

    Fruit* GetFruit() const { return m_fruit; }
    Bomb* GetBomb() const { return m_bomb; }
    int GetFruitTypeIndex() const { return m_fruitType; }

    // The tamed form of a random spin (see kTamedSpinScale).
    static Vector3 TameSpin(const Vector3& spin);
    // A bomb's spin rate for a "rotationspeed" z.
    static int BombSpinRate(float z);
    // The game's view-space position (origin at the screen centre, y up, 320 high) of a UI pixel position.
    static Vector3 UiToView(const Vector3& uiPosition);

private:
    void OnTouchUp(Vellum::Component* sender, const Vector2& position, bool& handled);
    void Recreate();
    void ReleaseEntities();
    // Forgets the bomb, which then no longer points back here.
    void LetGoOfBomb();
    void SetFruitSpin();
    void SetBombAngle();
    void Place(Vector3& position, Vector3& scale, const Vector3& baseScale);
    // Fires the slice event unless already reported.
    void ReportSlice();
    // The dead or gone entity's successor: "animate_in" and a new one, shown from the next update.
    void Replace();

    Vellum::UIPropertyRef<Vellum::AsciiString> m_fruitTypeName;
    Vellum::UIPropertyRef<float> m_fruitScale;
    Vellum::UIPropertyRef<Vellum::ComponentRotation> m_rotationSpeed;
    Vellum::UIPropertyRef<bool> m_recreate;
    Vellum::UIPropertyRef<bool> m_tutorialStart;
    Vellum::UIPropertyRef<Vector3> m_shadowOffset;
    const Vellum::UIPropertyMapEntryGeneric* m_enabledEntry = nullptr;
    SliceEvent m_sliceEvent;
    int m_fruitType = -1;
    bool m_sliceReported = false;
    Fruit* m_fruit = nullptr; // the actor manager's
    Bomb* m_bomb = nullptr;   // the actor manager's; cleared by the bomb itself when it dies
    bool m_bombLinked = false; // m_bomb was set by this component and not let go since
};
} // namespace Pulpstrike
