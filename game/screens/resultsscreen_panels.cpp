// The results screen's fact panel and its two leaderboard views, the most-sliced fruit and the share.
#include "game/screens/resultsscreen.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componenttext.h"
#include "game/core/gamework.h"
#include "game/entities/fruitlist.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/gamescore.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Pulpstrike
{
namespace
{
// Fills the fact panel, turns between it and the two leaderboard views, and composes and posts the
// share. Init calls ShowFact, ShowStoredPanel and FindMostSliced; the arrow, connect and share
// handlers act afterwards on what these left. The turn position and the last fact live in the
// save, while which panel shows is read from the components' enabled flags. The path tables are
// indexed by Panel, so their order must match the enum. A post's answer comes back through
// OnPostResult, which looks up the live screen.
const char* const kFactTextPath = "backgroundControl.fruitFact.poster.animation_wrapper.text2";
const char* const kPanelPaths[ResultsScreen::kPanelCount] = {
    "backgroundControl.fruitFact.poster", "backgroundControl.fruitFact.leaderboardWrapper",
    "backgroundControl.fruitFact.leaderboardOverallWrapper"};
// Each leaderboard wrapper's board and connect panel, by panel (the poster has neither).
const char* const kBoardPaths[ResultsScreen::kPanelCount] = {
    nullptr, "backgroundControl.fruitFact.leaderboardWrapper.leaderboard",
    "backgroundControl.fruitFact.leaderboardOverallWrapper.leaderboard"};
const char* const kConnectPanelPaths[ResultsScreen::kPanelCount] = {
    nullptr, "backgroundControl.fruitFact.leaderboardWrapper.leaderboardConnected",
    "backgroundControl.fruitFact.leaderboardOverallWrapper.leaderboardConnected"};
const char* const kAdjectives[] = {"delicious", "tasty", "juicy", "luscious", "succulent", "lush"};
constexpr int kAdjectiveCount = int(sizeof(kAdjectives) / sizeof(kAdjectives[0]));

Vellum::u32 SharedRandom(Vellum::u32 range)
{
    return Vellum::Math::GetGlobalRandom().GetRandom(range);
}

void AddNamedStat(const char* name, bool lifetime)
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat(name, Vellum::HashStringNoCase(name), 1, lifetime, true);
    }
}

int GetOption()
{
    return gameWork.saveData != nullptr ? gameWork.saveData->GetStat("resultScreenOption") : 0;
}

void SetOption(int value)
{
    // Without a save the turn isn't remembered, though Rotate still switches the panels.
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->SetStat("resultScreenOption", value, true, false);
    }
}
} // namespace

void ResultsScreen::ShowFact()
{
    Vellum::ComponentText* text =
        m_screen != nullptr ? dynamic_cast<Vellum::ComponentText*>(m_screen->GetComponent(kFactTextPath)) : nullptr;
    if (text == nullptr)
    {
        return;
    }
    int n = gameWork.saveData != nullptr ? gameWork.saveData->GetStat("lastFruitFact") : 0;
    // Stored facts run from 1 to 71, so 0 stands for none stored yet; the draw then picks the
    // starting point.
    if (n == 0)
    {
        n = int(SharedRandom(kFactCount));
    }
    // A negative count from a damaged save still lands on a fact.
    n = ((n % kFactCount) + kFactCount) % kFactCount + 1;
    // Keeping the number shown moves the next results on by one: 5 gives 6, 71 wraps to 1, and a
    // damaged -3 gives 69.
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->SetStat("lastFruitFact", n, true, false);
    }
    char key[32];
    std::snprintf(key, sizeof(key), "QV_MOXY_FACT_%03d", n);
    text->SetText(key);
}

Vellum::Component* ResultsScreen::GetPanel(int panel) const
{
    return m_screen != nullptr ? m_screen->GetComponent(kPanelPaths[panel]) : nullptr;
}

void ResultsScreen::SetWrapperChildren(int panel)
{
    // The poster has null entries in both path tables, so it must leave before they are used.
    if (panel == kPanelPoster || m_screen == nullptr)
    {
        return;
    }
    const bool connected = gameWork.leaderboardConnected;
    if (Vellum::Component* board = m_screen->GetComponent(kBoardPaths[panel]))
    {
        board->SetEnabled(connected);
    }
    if (Vellum::Component* connect = m_screen->GetComponent(kConnectPanelPaths[panel]))
    {
        connect->SetEnabled(!connected);
    }
}

void ResultsScreen::ShowStoredPanel()
{
    // The screen as loaded shows every panel: the poster stays, the wrappers wait for their turn.
    for (int panel = 0; panel < kPanelCount; ++panel)
    {
        if (Vellum::Component* component = GetPanel(panel))
        {
            component->SetEnabled(panel == kPanelPoster);
        }
    }
    const int option = GetOption();
    // Zero or less keeps the poster, which also keeps a negative remainder from becoming a panel
    // index.
    if (option <= 0)
    {
        return;
    }
    // Rotate lets the option grow past 2, so it is reduced here: 4 gives the leaderboard, 5 the
    // overall one, 3 the poster.
    const int panel = option % kPanelCount;
    if (panel == kPanelPoster)
    {
        return;
    }
    if (Vellum::Component* poster = GetPanel(kPanelPoster))
    {
        // Rotate finds the shown panel by its enabled flag, so the poster has to go off when a
        // wrapper comes on.
        poster->SetEnabled(false);
    }
    if (Vellum::Component* wrapper = GetPanel(panel))
    {
        wrapper->SetEnabled(true);
        SetWrapperChildren(panel);
    }
}

bool ResultsScreen::IsAnyPanelAnimating() const
{
    for (int panel = 0; panel < kPanelCount; ++panel)
    {
        Vellum::Component* component = GetPanel(panel);
        // A running animation makes both arrows ignore the press, so a second turn doesn't start
        // in the middle of one.
        if (component != nullptr && component->IsAnimationPlaying("", true))
        {
            return true;
        }
    }
    return false;
}

void ResultsScreen::Rotate(int step)
{
    const int option = GetOption();
    // Left from 0 goes to 2 and right adds one, so the option modulo 3 follows the panel shown:
    // from 4 (leaderboard) left gives 3 (poster).
    SetOption(step < 0 ? (option > 0 ? option - 1 : 2) : option + 1);
    Vellum::Component* panels[kPanelCount];
    for (int panel = 0; panel < kPanelCount; ++panel)
    {
        // The three panels are fetched before any is switched, so a missing one can't leave the
        // view half turned.
        panels[panel] = GetPanel(panel);
        if (panels[panel] == nullptr)
        {
            return;
        }
    }
    // The panel shown gives way to its neighbour: poster, leaderboard, overall leaderboard round to the right.
    for (int panel = 0; panel < kPanelCount; ++panel)
    {
        if (panels[panel]->IsEnabled())
        {
            // Going left adds 2 instead of subtracting 1, which keeps the remainder from going
            // negative: 0 gives 2, 2 gives 1.
            const int next = (panel + (step < 0 ? kPanelCount - 1 : 1)) % kPanelCount;
            panels[panel]->SetEnabled(false);
            panels[next]->SetEnabled(true);
            SetWrapperChildren(next);
            // Leaves after one switch; going on, the loop could meet the panel just enabled and
            // turn again.
            return;
        }
    }
}

void ResultsScreen::OnFactLeft(Vellum::Component* sender, bool& handled)
{
    (void)sender;
    if (IsAnyPanelAnimating())
    {
        return;
    }
    Rotate(-1);
    handled = true;
}

void ResultsScreen::OnFactRight(Vellum::Component* sender, bool& handled)
{
    (void)sender;
    if (IsAnyPanelAnimating())
    {
        return;
    }
    Rotate(1);
    handled = true;
}

void ResultsScreen::OnConnect(Vellum::Component* sender, bool& handled)
{
    (void)sender;
    // Kept in gameWork, so wrappers turned to later show their board through SetWrapperChildren.
    gameWork.leaderboardConnected = true;
    for (int panel = kPanelLeaderboard; panel < kPanelCount && m_screen != nullptr; ++panel)
    {
        Vellum::Component* connect = m_screen->GetComponent(kConnectPanelPaths[panel]);
        if (connect == nullptr)
        {
            continue;
        }
        // The panel's own flag counts, so that a wrapper out of view switches too.
        if (connect->GetProperty<bool>("enabled").GetValue())
        {
            if (Vellum::Component* board = m_screen->GetComponent(kBoardPaths[panel]))
            {
                board->SetEnabled(true);
            }
        }
        connect->SetEnabled(false);
    }
    handled = true;
}

void ResultsScreen::FindMostSliced()
{
    m_mostSlicedCount = 0;
    m_mostSlicedType = 0;
    const bool classic = gameWork.gameMode != 1;
    std::vector<int> candidates;
    for (int type = 0; type < MAX_FRUIT_TYPES - 1; ++type)
    {
        const FruitInfo* info = GetFruitTypeInfo(type);
        // Classic games leave out types that carry power-ups; the loop's bound leaves out the last
        // type number in both modes.
        if (info == nullptr || (classic && info->powerUps != nullptr))
        {
            continue;
        }
        candidates.push_back(type);
    }
    std::vector<int> shuffled;
    shuffled.reserve(candidates.size());
    // Draws each candidate once in random order. The strict comparison below keeps the first of
    // equals, so when two fruits lead with 12 slices each, the shuffle decides which is named.
    while (!candidates.empty())
    {
        const size_t pick = SharedRandom(Vellum::u32(candidates.size()));
        shuffled.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    }
    if (gameWork.saveData == nullptr)
    {
        return;
    }
    int bestCount = 0;
    int bestType = 0;
    for (int type : shuffled)
    {
        const int count = gameWork.saveData->GetStat(GetFruitTypeInfo(type)->totalStatId);
        if (count > bestCount)
        {
            bestCount = count;
            bestType = type;
        }
    }
    if (bestCount > 0)
    {
        m_mostSlicedCount = bestCount;
        m_mostSlicedType = bestType;
    }
}

Vellum::AsciiString ResultsScreen::ComposeShareText(int score) const
{
    // Composed in room to spare, then cut to the share's limit.
    char text[512];
    // Text of up to 128 characters ends before or at this position and is unchanged; longer text
    // loses its tail.
    const auto done = [&text] { text[kMaxShareText] = '\0'; return Vellum::AsciiString(text); };
    const char* title = kShareTitle;
    const char* platform = kSharePlatform;
    if (gameWork.gameMode == 1)
    {
        const BaseModeControl* control = GetModeControl();
        // The more particular sentences are tried before the plain one, and they need counts above
        // 1 because their wording is plural: 300 points with 1 pinata and 1 challenge gives "just
        // scored 300 in ...".
        if (score <= 0)
        {
            std::snprintf(text, sizeof(text), "is playing %s Bandito Mode on %s", title, platform);
        }
        else if (control != nullptr && control->IsBonusTier() && m_pinatas > 1)
        {
            std::snprintf(text, sizeof(text), "just scored %i points in %s on %s with help from %i Pinatas!", score,
                          title, platform, m_pinatas);
        }
        else if (m_challengesCompleted > 1)
        {
            std::snprintf(text, sizeof(text), "just completed %i challenges in %s on %s and scored %i points!",
                          m_challengesCompleted, title, platform, score);
        }
        else
        {
            std::snprintf(text, sizeof(text), "just scored %i in %s Bandito Mode on %s", score, title, platform);
        }
        return done();
    }
    if (score <= 0)
    {
        std::snprintf(text, sizeof(text), "is playing %s Desperado Mode on %s", title, platform);
    }
    else if (m_beans > 1 && (std::rand() & 1) != 0)
    {
        // The coin flip uses the C library, and only when there are beans to tell of; on the other
        // side the choice falls through to the sliced fruit.
        std::snprintf(text, sizeof(text), "just scored %i in %s on %s with the help of %i Magic Beans!", score, title,
                      platform, m_beans);
    }
    else if (m_mostSlicedCount > 1)
    {
        const FruitInfo* info = GetFruitTypeInfo(m_mostSlicedType);
        char plural[65];
        // A list without English plurals still names the fruit: its own plural, else its name with an "s".
        if (info != nullptr && info->pluralEnglish[0] != '\0')
        {
            std::snprintf(plural, sizeof(plural), "%s", info->pluralEnglish);
        }
        else if (info != nullptr && info->plural[0] != '\0')
        {
            std::snprintf(plural, sizeof(plural), "%s", info->plural);
        }
        else
        {
            // At most 62 characters, the "s" and the terminator take 64 of the 65 bytes.
            std::snprintf(plural, sizeof(plural), "%.62ss", info != nullptr ? info->name : "fruit");
        }
        // The adjective is drawn anew on each call, so composing twice can give two texts; OnShare
        // composes once and uses the same text for the log and the post.
        std::snprintf(text, sizeof(text), "just sliced %i fruits, including %i %s %s in %s on %s!", score,
                      m_mostSlicedCount, kAdjectives[SharedRandom(kAdjectiveCount)], plural, title, platform);
    }
    else
    {
        std::snprintf(text, sizeof(text), "just scored %i in %s Desperado Mode on %s", score, title, platform);
    }
    return done();
}

void ResultsScreen::OnShare(Vellum::Component* sender, bool& handled)
{
    (void)sender, (void)handled;
    // Counts presses, so it comes before the test for an earlier post.
    if (gameWork.menuTransition > 0.9f)
    {
        AddNamedStat("twitterface_posts", false);
        AddNamedStat("twitterface_posts_total", true);
    }
    // A failed post leaves m_posted false, so the player can try again.
    if (m_posted)
    {
        return;
    }
    const Vellum::AsciiString message = ComposeShareText(GetScore());
    DEBUG_LOG("ResultsScreen::OnShare> %s", message.c_str());
    // The flag and the callback are set before PostMessage, so an answer given during that call
    // finds both in place.
    m_postInProgress = true;
    Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    social.SetPostResultCallback(Vellum::SocialNetworkManager::PostResultCallback(&ResultsScreen::OnPostResult));
    social.PostMessage(message.c_str(), 0, "icon", 0, 0);
}

// Static because the screen may be gone when the answer comes; with none live the answer is
// dropped, without a count.
void ResultsScreen::OnPostResult(bool success)
{
    ResultsScreen* live = GetLive();
    if (live == nullptr)
    {
        return;
    }
    live->m_postInProgress = false;
    live->m_posted = success;
    if (success)
    {
        AddNamedStat("twitterbook_posts", true);
    }
}
} // namespace Pulpstrike
