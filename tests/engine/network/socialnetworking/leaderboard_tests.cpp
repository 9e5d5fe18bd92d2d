// The achievement's change rules, and the leaderboard view's entries, user search and order.
#include "engine/network/socialnetworking/leaderboardrecord.h"
#include "tests/support/fakesocialprovider.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VellumTest::FakeSocialProvider;

TEST(AchievementChanges, OnlyAChangeMarksAndSubmitsButForceUnlockAlwaysDoes)
{
    FakeSocialProvider provider(2, "p");
    struct Case
    {
        // The name picks the branch in the loop below. The last branch takes any name not matched
        // before it, so a new kind of change needs a branch of its own.
        const char* change;
        int range, progress;
        int expectProgress;
        bool submitted;
    };
    // Progress above the range counts as a change: Unlock at 9 of 5 comes down to 5 and is
    // submitted. IncrementProgress stops at the range, but from -2 it moves to -1 and is submitted
    // though still below zero.
    const Case cases[] = {
        {"Unlock", 5, 5, 5, false},           {"Unlock", 5, 2, 5, true},
        {"Unlock", 5, 9, 5, true},            {"ForceUnlock", 5, 5, 5, true},
        {"SetProgress 3", 5, 3, 3, false},    {"SetProgress 3", 5, 1, 3, true},
        {"IncrementProgress", 5, 5, 5, false}, {"IncrementProgress", 5, 4, 5, true},
        {"IncrementProgress", 5, -2, -1, true},
    };
    for (const Case& c : cases)
    {
        FakeSocialProvider::Award* award = provider.AddAward("a", c.range);
        award->SetProgress(c.progress);
        // Setting the starting progress can itself mark and submit the award, so the flag and the
        // count are cleared before the change under test.
        award->ClearChanged();
        award->submits = 0;
        const std::string change = c.change;
        if (change == "Unlock")
        {
            award->Unlock();
        }
        else if (change == "ForceUnlock")
        {
            award->ForceUnlock();
        }
        else if (change == "SetProgress 3")
        {
            award->SetProgress(3);
        }
        else
        {
            award->IncrementProgress();
        }
        const std::string label = change + " at " + std::to_string(c.progress) + "/" + std::to_string(c.range);
        EXPECT_EQ(award->GetProgress(), c.expectProgress) << label;
        EXPECT_EQ(award->submits, c.submitted ? 1 : 0) << label;
        EXPECT_EQ(award->IsChanged(), c.submitted) << label;
    }
    EXPECT_TRUE(provider.AddAward("zero", 0)->IsComplete()) << "a range of 0 is complete from the start";
    // A new award with a range of 1 still lacks a step, so the check above cannot pass just
    // because new awards all start complete.
    EXPECT_FALSE(provider.AddAward("one", 1)->IsComplete());
}

TEST(LeaderboardViewEntries, EntriesCopyTheirValuesSortHighestFirstAndStayInBounds)
{
    Vellum::LeaderboardEntry source(9, nullptr);
    source.SetValue(Vellum::kLeaderboardValueRank, "4");
    const Vellum::LeaderboardEntry copy(source);
    EXPECT_STREQ(copy.GetValue(Vellum::kLeaderboardValueRank), "4");
    EXPECT_STREQ(copy.GetValue(Vellum::LeaderboardEntryValueKey(7)), "") << "a missing key reads as empty, not null";
    // GetValue gives an empty string for a missing key, so HasValue is what tells missing from
    // empty.
    EXPECT_FALSE(copy.HasValue(Vellum::LeaderboardEntryValueKey(7)));

    VellumTest::FakeLeaderboardView view;
    // The last score does not fit in 32 bits: cut to its low 32 bits it would read 0, and the
    // comparison below would fail.
    for (Vellum::s64 score : {Vellum::s64(10), Vellum::s64(30), Vellum::s64(20), -(Vellum::s64(1) << 40)})
    {
        view.Add(nullptr, score);
    }
    view.SortEntries();
    std::vector<Vellum::s64> order;
    for (int i = 0; i < view.GetEntryCount(); ++i)
    {
        order.push_back(view.GetEntry(i)->GetScore());
    }
    EXPECT_EQ(order, (std::vector<Vellum::s64>{30, 20, 10, -(Vellum::s64(1) << 40)}));
    // Four entries take indexes 0 to 3, so -1 and 4 lie just outside either end.
    EXPECT_EQ(view.GetEntry(-1), nullptr);
    EXPECT_EQ(view.GetEntry(4), nullptr);

    const Vellum::LeaderboardRecord record(1, 2, 3);
    EXPECT_EQ(record.m_first + record.m_second + record.m_third, 6);
    EXPECT_TRUE(record.m_values.empty());
}

TEST(LeaderboardViewEntries, ContainsUserComparesIdsWithoutCaseAndReleaseEntriesReleasesEveryUser)
{
    VellumTest::ReportCapture log;
    // The third user shares only its id with the first, apart from case, so a match cannot come
    // from the name or the pointer.
    VellumTest::FakeSocialUser alice("Alice-1", "Alice"), bob("bob-2", "Bob"), other("ALICE-1", "Alias");
    VellumTest::FakeSocialUser stranger("carol", "Carol");
    VellumTest::FakeLeaderboardView view;
    view.Add(&alice, 5);
    // An entry without a user: the search for the stranger has to get past it.
    view.Add(nullptr, 4);
    view.Add(&bob, 3);
    EXPECT_TRUE(view.ContainsUser(&other));
    EXPECT_TRUE(view.ContainsUser(&bob));
    EXPECT_FALSE(view.ContainsUser(&stranger));
    // Checked before the null call, so that the report found afterwards belongs to that call.
    EXPECT_EQ(log.Assertions(), 0u);
    EXPECT_FALSE(view.ContainsUser(nullptr));
    EXPECT_TRUE(log.HasCondition("user"));

    view.ReleaseEntries();
    EXPECT_EQ(alice.released + bob.released, 2);
    EXPECT_EQ(view.GetEntryCount(), 0);
}
