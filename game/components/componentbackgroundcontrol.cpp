// The background control: tracking, the target offset and its own placement.
#include "game/components/componentbackgroundcontrol.h"

#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"

namespace Pulpstrike
{
// Places a screen's content relative to the shared background offset in gameWork and steers where
// that background is heading. A change of the target property runs ResetTracking, which restarts
// m_baseOffset from the current offset, and Update reads both every time it runs. With a movescale
// of 0 or more, Update overwrites the backgroundCurrent that ResetTracking set; a negative one
// leaves it alone.
const Vellum::ComponentType& ComponentBackgroundControl::GetStaticType()
{
    static const Vellum::ComponentType s_type(
        "ComponentBackgroundControl", Vellum::ComponentType::CustomTypeIdFor("ComponentBackgroundControl"),
        &Vellum::ComponentVisual::GetStaticType());
    return s_type;
}

ComponentBackgroundControl::ComponentBackgroundControl()
{
    m_baseOffset = gameWork.backgroundLast;
    m_typeInfo = &GetStaticType();
    m_onPropertyChangedEvent.Add(this, &ComponentBackgroundControl::OnBackgroundPropertyChanged);
    m_backgroundTarget.Register(this, Vellum::AsciiString("backgroundtarget"), Vector2(0.0f, 0.0f));
    m_moveScale.Register(this, Vellum::AsciiString("movescale"), 0.0f);
}

void ComponentBackgroundControl::ResetTracking()
{
    m_baseOffset = gameWork.backgroundLast;
    gameWork.backgroundReset = m_backgroundTarget.GetValue();
    gameWork.backgroundCurrent = gameWork.backgroundReset;
}

void ComponentBackgroundControl::ResetBaseOffset()
{
    m_baseOffset = gameWork.backgroundLast;
}

void ComponentBackgroundControl::ResetCachedControl(Vellum::Component* control, const Vector2& offset)
{
    (void)offset;
    // A null control or one of another type is skipped, so the caller need not check what it
    // passes.
    if (auto* background = control != nullptr ? control->Cast<ComponentBackgroundControl>() : nullptr)
    {
        background->ResetBaseOffset();
    }
}

void ComponentBackgroundControl::OnBackgroundPropertyChanged(Vellum::Component* sender,
                                                             const Vellum::UIPropertyMapEntryGeneric* entry,
                                                             bool& handled)
{
    (void)sender;
    // Only the target point restarts tracking. A new movescale needs no handling here, since
    // Update reads its value afresh each time.
    if (entry != nullptr && entry == m_backgroundTarget.GetEntry())
    {
        handled = true;
        ResetTracking();
    }
}

void ComponentBackgroundControl::Update(float dt)
{
    Vellum::ComponentVisual::Update(dt);
    const Vector2 target = m_backgroundTarget.GetValue();
    const Vector2 offset = target - gameWork.backgroundLast;
    const float moveScale = m_moveScale.GetValue();
    if (moveScale >= 0.0f)
    {
        // With a base of 100, a target of 300 and a movescale of 0.25 this gives 150; 0 holds the
        // base and 1 goes all the way to the target.
        gameWork.backgroundCurrent = m_baseOffset + (target - m_baseOffset) * moveScale;
    }
    const float screenHeight = Vellum::UserInterfaceManager::GetInstance()->GetScreenSize().y;
    // Half the height left over centres the control vertically: a screen 800 high and a scaled
    // height of 600 add 100 to y.
    const Vector3 wanted(offset.x, offset.y + (screenHeight - GetHeight() * GetWorldScale().y) * 0.5f, 0.0f);
    const Vector3& position = GetPosition();
    if (wanted.x != position.x || wanted.y != position.y || wanted.z != position.z)
    {
        SetPosition(wanted);
    }
}
} // namespace Pulpstrike
