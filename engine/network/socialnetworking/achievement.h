// The base of a provider's achievement objects: ids, texts, target and progress, and the change rules that
// decide when the service hears of a change.
#pragma once

#include "engine/network/socialnetworking/achievementinterface.h"

#include <string>

namespace Vellum
{
// Made by a provider's CreateAchievement and freed by its Shutdown through Release. Every change that
// changes something marks the achievement changed and calls Submit; one that changes nothing does neither
// (ForceUnlock always does both). Main thread only.
class Achievement : public AchievementInterface
{
public:
    const char* GetId() const override { return m_id.c_str(); }
    int GetRange() const override { return m_range; }
    int GetProgress() const override { return m_progress; }
    const char* GetName() const override { return m_name.c_str(); }
    const char* GetDescription() const override { return m_description.c_str(); }
    // A range of 0 is complete from the start.
    bool IsComplete() const override { return m_progress >= m_range; }
    bool IsSecret() const override { return m_secret; }
    void Unlock() override;
    void ForceUnlock() override;
    void SetProgress(int progress) override;
    void IncrementProgress() override;

    virtual ~Achievement() = default;
    // The achievement's id at the provider's service.
    virtual const char* GetProviderID() const { return m_providerId.c_str(); }

    // Null texts are taken as "".
    void SetId(const char* id) { m_id = id != nullptr ? id : ""; }
    void SetProviderID(const char* id) { m_providerId = id != nullptr ? id : ""; }
    void SetName(const char* name) { m_name = name != nullptr ? name : ""; }
    void SetDescription(const char* text) { m_description = text != nullptr ? text : ""; }
    void SetRange(int range) { m_range = range; }
    void SetSecret(bool secret) { m_secret = secret; }
    bool IsChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    void Changed();

    std::string m_id;
    std::string m_providerId;
    std::string m_name;
    std::string m_description;
    int m_range = 0;
    int m_progress = 0;
    bool m_secret = false;
    bool m_changed = false;
};
} // namespace Vellum
