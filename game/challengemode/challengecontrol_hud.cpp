// The challenge controller's HUD: the instructions text, the timer, the bonus tier's counters and the mods'
// icons set up for a challenge, and their update each frame.
#include "game/challengemode/challengecontrol.h"

#include "engine/file/stringfunctions_common.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol_internal.h"
#include "game/challengemode/challengehudpopups.h"
#include "game/challengemode/challengeinfo.h"
#include "game/components/componentgametimer.h"
#include "game/components/componentscore.h"
#include "game/entities/fruitinfo.h"
#include "game/entities/fruitlist.h"
#include <cstdio>
#include <cstring>

namespace Pulpstrike
{
using Vellum::AsciiString;
using namespace ChallengeControlDetail;

namespace ChallengeControlDetail
{
// Builds the instruction line and runs the challenge's HUD. The text is formatted into
// m_instructions first, because SetUpHud copies it into the label. SetUpHud also loads m_timer
// with the full limit and leaves the clock disabled until play begins, then has ShowModIcons match
// the icons to the active mods. During play, UpdateHud copies m_timer to the clock and arranges
// the popups.
void FormatInstructions(char* out, int size, const char* text, bool namesFruit, int fruitType)
{
    if (out == nullptr || size <= 0)
    {
        return;
    }
    // Ended before anything else, so a null text yields an empty string and not the buffer's old
    // contents.
    out[0] = '\0';
    if (text == nullptr)
    {
        return;
    }
    const FruitInfo* fruit = namesFruit ? GetFruitTypeInfo(fruitType) : nullptr;
    if (fruit == nullptr)
    {
        Vellum::StrCopyTruncate(out, size, text);
        return;
    }
    // The text is data: only its first "%s" (or "%ss", for the plural) takes the fruit's name; every other
    // character, "%" included, is copied as it stands.
    const char* at = std::strstr(text, "%s");
    if (at == nullptr)
    {
        Vellum::StrCopyTruncate(out, size, text);
        return;
    }
    const bool plural = std::strstr(text, "%ss") != nullptr;
    if (plural)
    {
        // The plural mark wins even when a plain "%s" stands before it; that earlier mark is then
        // copied unchanged.
        at = std::strstr(text, "%ss");
    }
    // The localised title, else the English one, else the type's name.
    const char* localised = plural ? fruit->plural : fruit->singular;
    const char* english = plural ? fruit->pluralEnglish : fruit->singularEnglish;
    // Each title is tested by its first character, so both must point to a string, if an empty
    // one.
    const char* name = localised[0] != '\0' ? localised : (english[0] != '\0' ? english : fruit->name);
    const char* rest = at + (plural ? 3 : 2);
    // For "Cut 5 %ss!" and the plural "limes", 6 characters are copied, then the name, then the
    // rest from 3 characters past the mark: "Cut 5 limes!". The text is passed as an argument, so
    // a "%" in it is not read as a format, and a long result is cut to the buffer with its end
    // kept.
    std::snprintf(out, size_t(size), "%.*s%s%s", int(at - text), text, name, rest);
}
} // namespace ChallengeControlDetail

// Reads the conditions and the challenge fruit, so both must be settled before this runs. Without
// a current challenge the line is empty.
void ChallengeControl::BuildInstructions()
{
    FormatInstructions(m_instructions, kInstructionsSize, m_currentChallenge != nullptr ? m_currentChallenge->GetInstructions() : "",
                       GetConditions().UsesChallengeFruit(), m_challengeFruit);
}

float ChallengeControl::FullTimeLimit() const
{
    // A non-zero limit from the conditions overrides the challenge's own: 45 against 60 gives 45,
    // and 0 against 60 gives 60. When both are 0 the challenge is untimed.
    const float limit = GetConditions().GetTimeLimit();
    if (limit != 0.0f || m_currentChallenge == nullptr)
    {
        return limit;
    }
    return float(m_currentChallenge->GetTimeLimit());
}

void ChallengeControl::SetUpHud()
{
    Show(m_screen, true);
    // Cleared for every challenge and found again just for a bonus tier, so a later null test on
    // them also tells an ordinary tier apart.
    m_bonusIntro = m_bonusScoreCounter = m_bonusCheer = nullptr;
    m_timer = FullTimeLimit();
    m_timeUpFor = 0.0f;
    if (auto* timer = dynamic_cast<ComponentGameTimer*>(Child("Timer")))
    {
        // Disabled here; BeginPlay enables the clock and animates it in.
        timer->SetEnabled(false);
        timer->SetTotalTime(m_timer);
        // An untimed challenge's clock stays hidden and silent (a time of 0 would sound "time-up").
        if (m_timer > 0.0f)
        {
            timer->SetTime(m_timer);
        }
    }
    Show(Child("@bonusCheer"), false);
    Show(Child("@bonusScoreCounter"), false);
    Show(Child("bonusIntro"), false);
    if (IsBonusTier())
    {
        Show(Child("instructionsText"), false);
        m_bonusScoreCounter = Child("@bonusScoreCounter");
        if (auto* text = m_bonusScoreCounter != nullptr
                             ? dynamic_cast<ComponentScore*>(m_bonusScoreCounter->GetComponent(AsciiString("text")))
                             : nullptr)
        {
            text->ResetCount();
        }
        m_bonusIntro = Child("bonusIntro");
        m_bonusCheer = Child("@bonusCheer");
    }
    else if (Vellum::Component* text = Child("instructionsText"))
    {
        text->SetEnabled(true);
        if (Vellum::Component* label = text->GetComponent(AsciiString("text")))
        {
            label->SetTextOrTexture(AsciiString(m_instructions));
        }
        text->PlayAnimation(AsciiString("transition_up"), true);
    }
    ShowModIcons();
}

void ChallengeControl::ShowModIcons()
{
    Vellum::Component* icons = Child("challengeMods");
    if (icons == nullptr)
    {
        return;
    }
    icons->SetEnabled(true);
    ChallengeMods& mods = GetMods();
    ChallengeMods::Iterator it = 0;
    // Walks every mod and not just the active ones, so an icon left on by the last challenge is
    // switched off. A mod with no icon of its name is skipped.
    for (ModBase* mod = mods.FirstMod(it, kModTypeAny); mod != nullptr; mod = mods.NextMod(it, kModTypeAny))
    {
        Vellum::Component* icon = icons->GetComponent(AsciiString(mod->GetName()));
        if (icon == nullptr)
        {
            continue;
        }
        icon->StopAllAnimations(true);
        const bool active = mods.IsModActive(mod->GetNameId());
        icon->SetEnabled(active);
        if (active)
        {
            icon->PlayAnimation(AsciiString("idle"), true);
        }
    }
}

void ChallengeControl::UpdateHud(float dt)
{
    if (m_popups != nullptr)
    {
        m_popups->Arrange(dt);
    }
    // An untimed challenge's clock is never given a time here. RestoreState also calls this, with
    // a step of 0, to show the saved time at once.
    if (IsTimed())
    {
        if (auto* timer = dynamic_cast<ComponentGameTimer*>(Child("Timer")))
        {
            timer->SetTime(m_timer);
        }
    }
}
} // namespace Pulpstrike
