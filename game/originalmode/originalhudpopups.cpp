// Binding the classic screen's pop-ups.
#include "game/originalmode/originalhudpopups.h"

#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"

#include <cstdio>

namespace Pulpstrike
{
// Looks up the pop-ups by name, hides those found and hands four of them to the arranger. A name
// that is not found leaves its member null, so users must test each pointer.
OriginalHudPopups::OriginalHudPopups(Vellum::Component* popups)
{
    if (popups == nullptr)
    {
        return;
    }
    // Pairs with names by index, so both lists must keep the same order.
    Vellum::Component** arranged[] = {&combo, &beanPlus25, &beanExtraLife, &critical};
    const char* const names[] = {"@combo", "@beanPlus25", "@beanExtraLife", "@critical"};
    for (int i = 0; i < 4; ++i)
    {
        *arranged[i] = popups->GetComponent(Vellum::AsciiString(names[i]));
        AddPopup(*arranged[i]);
        if (*arranged[i] != nullptr)
        {
            (*arranged[i])->SetEnabled(false); // hidden until shown
        }
    }
    for (int i = 0; i < kCrossCount; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "@cross%i", i + 1);
        // The crosses are not passed to AddPopup, so the arranger neither moves them nor pushes
        // other pop-ups away from them.
        crossPopups[i] = popups->GetComponent(Vellum::AsciiString(name));
        if (crossPopups[i] != nullptr)
        {
            crossPopups[i]->SetEnabled(false);
        }
    }
}
} // namespace Pulpstrike
