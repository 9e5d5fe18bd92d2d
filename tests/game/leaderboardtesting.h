// Test helper of the leaderboards: a social user, a reply view that records how it was handed back, and a
// boards' provider that keeps each request and answers it when the test says.
#pragma once

#include "engine/network/socialnetworking/ileaderboardview.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"

#include <string>
#include <vector>

namespace PulpstrikeTest
{
using Vellum::LeaderboardEntry;

class User : public Vellum::ISocialNetworkUser
{
public:
    explicit User(std::string name, bool online = true) : m_name(std::move(name)), m_online(online) {}
    const char* GetName() const override { return m_name.c_str(); }
    bool IsReady() const override { return true; }
    bool IsOnlineAllowed() const override { return m_online; }

private:
    std::string m_name;
    bool m_online;
};

// A view that records how it was handed back.
class View : public Vellum::ILeaderboardView
{
public:
    void Destroy() override { ++destroyed; }
    void Release() override { ++released; }
    int GetEntryCount() const override { return int(entries.size()); }
    const LeaderboardEntry* GetEntry(int index) const override
    {
        return index >= 0 && index < GetEntryCount() ? &entries[size_t(index)] : nullptr;
    }
    void Add(const User& user, Vellum::s64 score, const char* rank = nullptr)
    {
        entries.emplace_back(score, const_cast<User*>(&user));
        if (rank != nullptr)
        {
            entries.back().SetValue(Vellum::kLeaderboardValueRank, rank);
        }
    }

    std::vector<LeaderboardEntry> entries;
    int destroyed = 0;
    int released = 0;
};

// The boards' provider: keeps each request and answers it when the test says.
class Provider : public Vellum::LeaderboardInterface
{
public:
    struct Asked
    {
        Vellum::LeaderboardQuery query;
        int first, count;
        Vellum::LeaderboardScoresCallback callback;
    };
    Vellum::SocialNetworkErrorType RequestScores(const Vellum::LeaderboardQuery* query, int first, int count,
                                                 Vellum::LeaderboardScoresCallback callback) override
    {
        asked.push_back({*query, first, count, callback});
        return refuse;
    }
    void Answer(size_t index, Vellum::SocialNetworkErrorType error, Vellum::ILeaderboardView* view)
    {
        asked.at(index).callback(error, view);
    }

    std::vector<Asked> asked;
    Vellum::SocialNetworkErrorType refuse = Vellum::kSocialNetworkOk;
};
} // namespace PulpstrikeTest
