// Test helper of the leaderboard component: a social user named for its rows, and the boards' provider, a
// recording fake provider (type 2, preferred) with the game's four boards, registered while it lives, that
// keeps each score request until the test answers it.
#pragma once

#include "tests/support/fakesocialprovider.h"

#include <string>

namespace PulpstrikeTest
{
// A user whose id is its name.
class User : public VellumTest::FakeSocialUser
{
public:
    explicit User(const std::string& name, bool online = true) : FakeSocialUser(name, name, 2)
    {
        onlineAllowed = online;
    }
};

using View = VellumTest::FakeLeaderboardView;

class BoardsProvider
{
public:
    BoardsProvider()
    {
        VellumTest::LoadSocialProxies({kBoards[0], kBoards[1], kBoards[2], kBoards[3]});
        for (const char* board : kBoards)
        {
            fake.AddBoard(board);
        }
        providers.Add(fake);
        Vellum::SocialNetworkManager::GetInstance().SetPreferredProvider(2);
    }
    ~BoardsProvider() { fake.SetLocalUser(nullptr); }

    // Requests asked so far, in order over every board.
    size_t Asked() const { return fake.GetScoreRequestCount(); }
    VellumTest::FakeSocialProvider::ScoreRequest& Request(size_t n) { return fake.GetScoreRequest(n); }
    void Answer(size_t n, Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view)
    {
        fake.AnswerScoreRequest(n, error, view);
    }
    // What every board answers a request with (kSocialNetworkOk: the reply comes when the test says).
    void Refuse(Vellum::SocialNetworkErrorType answer)
    {
        for (const char* board : kBoards)
        {
            fake.GetBoard(board)->requestAnswer = answer;
        }
    }
    void SetLocalUser(Vellum::ISocialNetworkUser* user) { fake.SetLocalUser(user); }

    static constexpr const char* kBoards[] = {"CLASSIC_SCORES", "NEW_MODE_SCORES", "CLASSIC_WEEKLY_SCORES",
                                              "NEW_MODE_WEEKLY_SCORES"};

private:
    VellumTest::FakeSocialProvider fake{2, "boards"};
    VellumTest::ScopedSocialProviders providers; // shut down before the fake goes
};
} // namespace PulpstrikeTest
