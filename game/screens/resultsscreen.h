// The results the game flow puts in the HUD when a game ends, in both modes: the UI screen "results" with the
// score (counted up in classic mode), the mode's best and a new-best badge, a panel turning between a fruit
// fact and the two leaderboards, two share buttons, and the back and retry fruit. Its Init also closes the
// books on the game: the best raised, the score posted to the mode's all-time and weekly boards, the score
// achievements checked, the finished game counted, the save written.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "game/hud/hudcontrolscreen.h"

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
// Owned by the HUD once added; it deletes the screen when back or retry has played "animate_out". While a
// results screen lives it is the one the share's result reaches (GetLive). Main thread only.
class ResultsScreen : public HUDControlScreen
{
public:
    static constexpr const char* kScreenName = "results";
    static constexpr int kFactCount = 71;
    static constexpr int kMaxShareText = 128;
    // The share texts' product title and platform name.
    static constexpr const char* kShareTitle = "Pulp Strike: Moxy in Gales";
    static constexpr const char* kSharePlatform = "Linux";
    // The three panels of the fact area, in the order of the stored option "resultScreenOption".
    enum Panel : int
    {
        kPanelPoster = 0,
        kPanelLeaderboard = 1,
        kPanelLeaderboardOverall = 2,
        kPanelCount = 3,
    };

    // Acquires "results" visible from gameWork.screenCache and binds its handlers (a missing child is
    // skipped); the mode's best becomes the score when the score beats it.
    ResultsScreen();
    ~ResultsScreen() override;

    // The results' books and screen, in order: the score and best, the fact and panel, "animate_in", the
    // boards, achievements, the finished-game count, the rating question (challenge mode), the most-sliced
    // fruit, the save. Logs "ResultsScreen::Init> the game is over (score N)".
    void Init() override;
    void Release() override;
    void Reset() override {}
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    void Draw(const Vector3* tint) override { (void)tint; }
    // Runs the back or retry continuation once "animate_out" has ended; clears the score's count hold once
    // "animate_in" has.
    void Update(float dt) override;

    // ---- handlers (public for the screen's bindings and tests) ----
    void OnBack(Vellum::Component* sender, const Vellum::AsciiString& id, bool& handled);
    void OnRetry(Vellum::Component* sender, const Vellum::AsciiString& id, bool& handled);
    void OnShare(Vellum::Component* sender, bool& handled);
    void OnFactLeft(Vellum::Component* sender, bool& handled);
    void OnFactRight(Vellum::Component* sender, bool& handled);
    void OnConnect(Vellum::Component* sender, bool& handled);
    // The social layer's answer to a share: reaches the live results screen, if any.
    static void OnPostResult(bool success);

    // The live results screen, or null.
    static ResultsScreen* GetLive();
    // The week of a time in seconds since 1970, weeks starting on Monday (the epoch's week is 0).
    static int WeekNumber(Vellum::s64 seconds);
    // The share text for the given facts (at most kMaxShareText characters); random picks use the shared
    // generator (the adjective) and the C library (the beans text, one time in two).
    Vellum::AsciiString ComposeShareText(int score) const;

    bool IsPosted() const { return m_posted; }
    bool IsPostInProgress() const { return m_postInProgress; }
    int GetMostSlicedCount() const { return m_mostSlicedCount; }
    int GetMostSlicedType() const { return m_mostSlicedType; }
    Vellum::Component* GetScreen() const { return m_screen; }

private:
    void Build();
    void ShowFact();
    void ShowStoredPanel();
    void PostToBoards(int score);
    void FindMostSliced();
    // The panel's component, or null.
    Vellum::Component* GetPanel(int panel) const;
    // A leaderboard panel shows its board when the leaderboards are connected, else its connect button.
    void SetWrapperChildren(int panel);
    bool IsAnyPanelAnimating() const;
    void Rotate(int step);
    void ReturnToMenus();
    void Retry();

    // Back or retry has been cut: the exit plays, and a further cut (of the other fruit, moved under the same
    // stroke by the exit) changes nothing.
    bool m_leaving = false;
    bool m_posted = false;
    bool m_postInProgress = false;
    int m_mostSlicedCount = 0;
    int m_mostSlicedType = 0;
    int m_beans = 0;
    int m_pinatas = 0;
    int m_challengesCompleted = 0;
};
} // namespace Pulpstrike
