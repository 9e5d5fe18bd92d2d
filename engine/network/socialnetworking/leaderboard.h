// The base of a provider's leaderboard objects: the board's ids, text and visibility from the settings file.
#pragma once

#include "engine/network/socialnetworking/leaderboardinterface.h"

#include <string>

namespace Vellum
{
// Made by a provider's CreateLeaderboard and freed by its Shutdown through Release. Main thread only.
class Leaderboard : public LeaderboardInterface
{
public:
    const char* GetId() const override { return m_id.c_str(); }
    const char* GetDisplayText() const override { return m_displayText.c_str(); }
    bool IsVisible() const override { return m_visible; }
    s64 GetBestScore() override { return 0; }

    virtual ~Leaderboard() = default;
    // The board's id at the provider's service.
    virtual const char* GetProviderID() const { return m_providerId.c_str(); }

    // Null texts are taken as "".
    void SetId(const char* id) { m_id = id != nullptr ? id : ""; }
    void SetProviderID(const char* id) { m_providerId = id != nullptr ? id : ""; }
    void SetDisplayText(const char* text) { m_displayText = text != nullptr ? text : ""; }
    void SetVisible(bool visible) { m_visible = visible; }

private:
    std::string m_id;
    std::string m_providerId;
    std::string m_displayText;
    bool m_visible = true;
};
} // namespace Vellum
