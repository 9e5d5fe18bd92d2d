// The score text component: the count, its sounds and pulse, the new-best reveal and the rating question.
#include "game/components/componentscore.h"

#include "engine/debug/debugreport.h"
#include "engine/font/bakedstringbox.h"
#include "engine/math/random.h"
#include "engine/platform/dialogmanager.h"
#include "engine/platform/platformutilities.h"
#include "engine/types/registeredvar/registeredvarhandle.h"
#include "game/core/gamework.h"
#include "game/modes/gamescore.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "game/sound/vomanager.h"
#include "game/utils/stringtables.h"

#include <algorithm>
#include <cstdio>

namespace Pulpstrike
{
namespace
{
// Drives a score text that chases the game's score. Update moves the shown number toward GetScore
// and rebuilds the text when its whole part changes; the step that reaches the goal hands over to
// Arrive, which reveals the new-best label and may lead on to the rating dialog. Both dialog
// buttons end in MarkRated, and the saved flag keeps the question from coming back. The store
// address is one registered variable shared by all instances.
Vellum::RegisteredVarHandle<Vellum::AsciiString>& StoreAddress()
{
    static Vellum::RegisteredVarHandle<Vellum::AsciiString> s_address(
        Vellum::AsciiString(ComponentScore::kStoreAddressVariable), Vellum::AsciiString());
    return s_address;
}

void PlayCountEffect(const char* name)
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PlaySFX(name, 1.0f, 1.0f, {}, 1.0f);
    }
}

void MarkRated()
{
    // Without save data the answer is not kept, so AskForRating would ask again.
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->rated = true;
    }
}
} // namespace

const Vellum::ComponentType& ComponentScore::GetStaticType()
{
    static const Vellum::ComponentType s_type("ComponentScore",
                                              Vellum::ComponentType::CustomTypeIdFor("ComponentScore"),
                                              &Vellum::ComponentText::GetStaticType());
    return s_type;
}

ComponentScore::ComponentScore()
{
    m_typeInfo = &GetStaticType();
    // Starting at the current score leaves Update nothing to count until the score changes or
    // ResetCount puts the number back to 0.
    m_displayedScore = float(GetScore());
    m_onFinishedLoadingEvent.Add(this, &ComponentScore::OnScoreFinishedLoading);
}

ComponentScore::~ComponentScore() = default;

void ComponentScore::OnScoreFinishedLoading(Vellum::Component* component, bool& handled)
{
    (void)component;
    (void)handled;
    // Bakes every digit once, so the count needs no new glyphs later.
    Vellum::BakedStringBox* box = GetBakedStringBox();
    if (box == nullptr)
    {
        return;
    }
    box->SetText("0123");
    box->Update();
    box->SetText("4567");
    box->Update();
    box->SetText("89");
    box->Update();
    box->SetText("0");
}

void ComponentScore::SetNewBestComponent(Vellum::Component* component)
{
    m_newBestComponent = component;
    // The path is kept beside the pointer because a raw pointer cannot tell whether its component
    // still exists.
    m_newBestPath = component != nullptr ? GetRelativePath(component) : Vellum::AsciiString();
    if (component != nullptr && m_newBestPath.IsEmpty())
    {
        // Another tree (or this component itself): kept as given, checked against nothing.
        m_newBestPath = Vellum::AsciiString();
    }
}

Vellum::Component* ComponentScore::GetNewBestComponent()
{
    if (m_newBestComponent == nullptr || m_newBestPath.IsEmpty())
    {
        return m_newBestComponent;
    }
    // Only pointer values are compared, so a deleted label is not dereferenced here; a different
    // component found at the same path also counts as gone.
    if (GetComponent(m_newBestPath) != m_newBestComponent)
    {
        DEBUG_LOG("ComponentScore> the new-best label %s has gone; forgotten", m_newBestPath.c_str());
        m_newBestComponent = nullptr;
        m_newBestPath = Vellum::AsciiString();
    }
    return m_newBestComponent;
}

void ComponentScore::ResetCount()
{
    // With a score of 0 the next Update finds nothing to count, so Arrive does not run.
    m_displayedScore = 0.0f;
    RebuildText();
}

Vellum::AsciiString ComponentScore::GetDisplayText()
{
    // Near the limit a float holds only multiples of 8, so float(99999999) is 100000000: 99999992
    // is printed as it is, and the next float up is printed as 99999999.
    char buffer[16];
    // Compared as floats: a count may overshoot past any int.
    std::snprintf(buffer, sizeof(buffer), "%d",
                  m_displayedScore >= float(m_maxDisplayed) ? m_maxDisplayed : int(m_displayedScore));
    return Vellum::AsciiString(buffer);
}

void ComponentScore::Update(float dt)
{
    Vellum::ComponentText::Update(dt);
    const int score = GetScore();
    // The difference is taken from the whole part, so it is at least 1 until arrival and the count
    // cannot creep forever. With a score of 100 and dt 1/60 the factor is 0.1: 0 goes to 10, then
    // 19, and the last unit from 99 to 100 takes up to about ten frames.
    const int previous = int(m_displayedScore);
    if (previous == score || m_frozen)
    {
        return;
    }
    // A long frame (over 1/6 s) would carry the count past its goal, and ever further each update: it
    // stops at the goal instead.
    m_displayedScore += std::min(dt * kCountRate, 1.0f) * float(score - previous);
    const int shown = int(m_displayedScore);
    if (shown == score)
    {
        // Runs once per arrival, since the next Update returns early while the score stays the
        // same.
        Arrive();
    }
    if (shown != previous)
    {
        // The arriving number gets no tick, because Arrive has already played its own sound.
        if (m_playSounds && shown != score)
        {
            char name[16];
            std::snprintf(name, sizeof(name), "count-%u", 1u + Vellum::Math::GetGlobalRandom().GetRandom(2));
            PlayCountEffect(name);
        }
        RebuildText();
        if (Vellum::Component* parent = GetParent())
        {
            parent->PlayAnimation(Vellum::AsciiString("animate_pulse"), true);
        }
    }
}

void ComponentScore::Arrive()
{
    if (Vellum::Component* newBest = GetNewBestComponent())
    {
        newBest->SetEnabled(true);
        newBest->PlayAnimation(Vellum::AsciiString("animate_in"), true);
        if (gameWork.voManager != nullptr)
        {
            gameWork.voManager->PlayHighScore(1.25f, 1.0f, {});
        }
        SaveData* save = gameWork.saveData;
        // Reached only on an arrival that reveals a label; 3 finished games are too few, 4 are
        // enough.
        if (save != nullptr && !save->rated && save->GetStat("desperadoGamesFinished") >= kGamesBeforeRating)
        {
            AskForRating();
        }
    }
    if (m_playSounds)
    {
        PlayCountEffect("count-complete");
    }
    RebuildText();
}

void ComponentScore::AskForRating()
{
    if (gameWork.saveData != nullptr && gameWork.saveData->rated)
    {
        return;
    }
    // The callbacks are static, so an answer needs no live ComponentScore.
    Vellum::DialogManager::GetInstance().ShowTwoButtonDialog(
        GetLocalisedString("CODE_GOS_LOVE_PULP_STRIKE"), GetLocalisedString("CODE_GOS_PLEASE_RATE"),
        GetLocalisedString("CODE_GOS_NO_THANKS"), Vellum::DialogButtonCallback(&ComponentScore::OnRatingDeclined),
        GetLocalisedString("CODE_GOS_RATE_NOW"), Vellum::DialogButtonCallback(&ComponentScore::OnRateNow), 1);
}

void ComponentScore::OnRatingDeclined(int button)
{
    (void)button;
    DEBUG_LOG("ComponentScore> rating declined");
    MarkRated();
}

void ComponentScore::OnRateNow(int button)
{
    (void)button;
    // Recorded before the address is tried, so a missing or unopenable address still counts as an
    // answer.
    MarkRated();
    const Vellum::AsciiString address = GetStoreAddress();
    if (address.IsEmpty())
    {
        DEBUG_LOG("ComponentScore> no store address is set (%s); nothing to open", kStoreAddressVariable);
        return;
    }
    if (!Vellum::IsOpenableURL(address.c_str()) || !Vellum::OpenURL(address.c_str()))
    {
        DEBUG_LOG("ComponentScore> the store address %s could not be opened", address.c_str());
    }
}

Vellum::AsciiString ComponentScore::GetStoreAddress()
{
    const Vellum::AsciiString& address = StoreAddress();
    return address;
}

void ComponentScore::SetStoreAddress(const Vellum::AsciiString& address)
{
    StoreAddress() = address;
}
} // namespace Pulpstrike
