// The mode controller's defaults and its pop-up helpers.
#include "game/modes/basemodecontrol.h"

#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentvisual.h"
#include "game/core/gamework.h"
#include "game/hud/componenttextvalue.h"
#include "game/sound/vomanager.h"

namespace Pulpstrike
{
void BaseModeControl::OnBombHit(Vector3 point)
{
    (void)point;
    // These name strings are function statics, built on the first bomb and kept for later calls.
    static const Vellum::AsciiString s_pause("pause");
    static const Vellum::AsciiString s_animateOut("animate_out");
    if (m_screen != nullptr)
    {
        if (Vellum::Component* pause = m_screen->FindChild(s_pause))
        {
            pause->PlayAnimation(s_animateOut, true);
        }
    }
    // The voice line doesn't depend on the screen, so a mode whose m_screen is null still speaks
    // it.
    if (gameWork.voManager != nullptr)
    {
        gameWork.voManager->PlayBomb(1.0f, 1.0f, SoundFinishedCallback());
    }
}

void BaseModeControl::PopupShow(Vellum::Component* popup, const Vector3& worldPos, int index)
{
    if (popup == nullptr)
    {
        return;
    }
    static const Vellum::AsciiString s_triggers[] = {"trigger", "trigger0", "trigger1", "trigger2", "trigger3",
                                                     "trigger4"};
    // Entry 0 is the plain name and the numbered ones sit one higher: index 0 gives "trigger0", 4
    // gives "trigger4", while -1 or 5 falls back to "trigger". The limit 4 must change together
    // with the table.
    PopupShow(popup, worldPos, s_triggers[index >= 0 && index <= 4 ? index + 1 : 0]);
}

void BaseModeControl::PopupShow(Vellum::Component* popup, const Vector3& worldPos,
                                const Vellum::AsciiString& animation)
{
    if (popup == nullptr)
    {
        return;
    }
    // A popup that is no ComponentVisual is not moved, but is still enabled and animated.
    if (Vellum::ComponentVisual* visual = popup->Cast<Vellum::ComponentVisual>())
    {
        visual->SetPosition(Vector3(worldPos.x, -worldPos.y, worldPos.z));
    }
    popup->SetEnabled(true);
    // Stopping comes before playing; the other way round it would cut off the trigger just
    // started.
    popup->StopAllAnimations(true);
    popup->PlayAnimation(animation, true);
}

void BaseModeControl::ComboLabelSet(Vellum::Component* popup, int count)
{
    static const Vellum::AsciiString s_labelTop("labelTop");
    if (popup == nullptr)
    {
        return;
    }
    Vellum::Component* child = popup->FindChild(s_labelTop);
    // A "labelTop" child of another type casts to null and is left alone.
    if (ComponentTextValue* label = child != nullptr ? child->Cast<ComponentTextValue>() : nullptr)
    {
        label->SetValue(count);
    }
}
} // namespace Pulpstrike
