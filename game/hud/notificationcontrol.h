// The unlock pop-up of an achievement or shop item, as far as this build has one: a HUD control that logs the
// unlock when it is initialised and draws nothing, and the texts prepared for it at start-up.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol.h"

#include <string>

namespace Pulpstrike
{
class AchievementInfo;

// Main thread only.
class NotificationControl : public HUDControl
{
public:
    static constexpr int kKindAchievement = 1;
    static constexpr int kKindItem = 2;

    // achievement is not owned and must outlive the control (the achievement manager keeps it until its
    // Release); name is copied. kind and kind2: kKindAchievement or kKindItem.
    NotificationControl(const AchievementInfo* achievement, Vellum::s32 points, int kind, int kind2,
                        const char* name, Vellum::SmartPtr<Vellum::Texture> texture);

    // The pop-up of a network notification: the achievement (not owned, may be null) at a position index (-1
    // the usual place) with an optional texture (not owned); it shows the achievement's display name, else
    // its id, and its points.
    NotificationControl(const AchievementInfo* achievement, int positionIndex, Vellum::Texture* texture);

    // Logs "NotificationControl> Unlocked <achievement|item> '<name>'".
    void Init() override;

    // Builds the pop-up's texts for an achievement ahead of its first showing: its title (the display name,
    // else name) and its points. The game font must exist (asserted "gameWork.bronic"); the texts are built
    // without it. A null achievement is reported and ignored.
    static void PrepareText(const AchievementInfo* achievement, Vellum::s32 points, int kind,
                            const char* name);
    // The prepared title of the achievement of idHash, or null when none was prepared.
    static const char* GetPreparedTitle(Vellum::u32 idHash);
    // Drops every prepared text (the achievements are released).
    static void ClearPreparedTexts();

    const std::string& GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    const AchievementInfo* GetAchievement() const { return m_achievement; }
    int GetPositionIndex() const { return m_positionIndex; }

private:
    const AchievementInfo* m_achievement;
    std::string m_name;
    Vellum::SmartPtr<Vellum::Texture> m_texture;
    Vellum::s32 m_points;
    int m_kind;
    int m_positionIndex = -1;
};
} // namespace Pulpstrike
