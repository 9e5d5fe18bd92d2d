// The banner that slides down from the top of the screen when an achievement or an item is unlocked, or when
// the game shows a short message: a panel with an icon, one or two lines of text and, for an achievement, its
// points in a circle. It stays 2.5 s, slides back up and finishes; an unlock throws three confetti bursts.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"
#include "game/hud/hudcontrol3d.h"

#include <memory>
#include <string>
#include <vector>

namespace Vellum
{
class BakedStringBox;
}

namespace Pulpstrike
{
class AchievementInfo;

// HUD units (the virtual screen, 320 high). The texts are in the game's text font gameWork.bronic; without
// it the banner shows its pictures only. The HUD owns and deletes the banner. Main thread only.
class NotificationControl : public HUDControl3d
{
public:
    static constexpr int kKindMessage = 0;
    static constexpr int kKindAchievement = 1;
    static constexpr int kKindItem = 2;
    static constexpr int kControlType = 7;
    static constexpr int kTextSize = 128; // the title and description keep at most 127 bytes
    static constexpr float kArriveTime = 0.2f;
    static constexpr float kLeaveTime = 2.7f;
    static constexpr float kEndTime = 2.9f;

    // title and description (may be null) are copied; points < 0: none. kind: message, achievement or item.
    // Plays "achievement".
    NotificationControl(const char* title, int points, Vellum::SmartPtr<Vellum::Texture> icon, int kind,
                        const char* description);
    // An achievement manager's unlock: the achievement (not owned, must outlive the banner) titled by its
    // display name, else name; its description second. kind2 is not used.
    NotificationControl(const AchievementInfo* achievement, Vellum::s32 points, int kind, int kind2,
                        const char* name, Vellum::SmartPtr<Vellum::Texture> texture);
    // A network notification's banner: the achievement (not owned, may be null) at a position index (-1 the
    // usual place) with an optional texture (not owned); its display name, else its id, and its points.
    NotificationControl(const AchievementInfo* achievement, int positionIndex, Vellum::Texture* texture);
    ~NotificationControl() override;

    // Lays the texts of such a banner out once so that their glyphs are in the font cache before the first
    // banner shows. The text font must be loaded (asserted "gameWork.bronic"; then nothing is baked).
    static void Prebake(const char* title, int points, int kind, const char* description);
    // The banners' panel and points circle, which the achievement manager loads and drops; a missing one is
    // not drawn.
    static void SetClassTextures(Vellum::SmartPtr<Vellum::Texture> panel, Vellum::SmartPtr<Vellum::Texture> circle);

    // Logs "NotificationControl> Unlocked <achievement|item> '<name>'" for an unlock, then Reset.
    void Init() override;
    // Drops the icon.
    void Release() override;
    void Reset() override {}
    void DrawBelow(const Vector3* tint) override { (void)tint; }
    void Draw(const Vector3* tint) override;
    void Update(float dt) override;
    int GetControlType() const override { return kControlType; }

    // The achievement manager's names for Prebake, with the texts kept per achievement for its checks.
    static void PrepareText(const AchievementInfo* achievement, Vellum::s32 points, int kind, const char* name);
    // The prepared title of the achievement of idHash, or null when none was prepared.
    static const char* GetPreparedTitle(Vellum::u32 idHash);
    // Drops every prepared text (the achievements are released).
    static void ClearPreparedTexts();

    const std::string& GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    const AchievementInfo* GetAchievement() const { return m_achievement; }
    int GetPositionIndex() const { return m_positionIndex; }
    const char* GetTitle() const { return m_title; }
    const char* GetDescription() const { return m_description; }
    const std::string& GetPointsText() const { return m_pointsText; }
    float GetTime() const { return m_time; }
    // The texts of the lines ("" without the line or without the font).
    const char* GetSmallLineText() const;
    const char* GetMainLineText() const;
    const char* GetPointsLineText() const;
    // Where the confetti bursts started so far were placed (at most three).
    const std::vector<Vector3>& GetConfettiBursts() const { return m_bursts; }

private:
    void SetUp(const char* title, int points, Vellum::SmartPtr<Vellum::Texture> icon, int kind,
               const char* description);
    void PlaceLines();

    const AchievementInfo* m_achievement = nullptr;
    std::string m_name;
    int m_positionIndex = -1;
    float m_time = 0.0f;
    int m_points = -1;
    char m_title[kTextSize] = {};
    char m_description[kTextSize] = {};
    std::string m_pointsText; // the whole number; empty without points
    int m_kind = kKindMessage;
    std::unique_ptr<Vellum::BakedStringBox> m_smallLine;
    std::unique_ptr<Vellum::BakedStringBox> m_mainLine;
    std::unique_ptr<Vellum::BakedStringBox> m_pointsBox;
    std::vector<Vector3> m_bursts;

    static Vellum::SmartPtr<Vellum::Texture> s_panelTexture;
    static Vellum::SmartPtr<Vellum::Texture> s_circleTexture;
};
} // namespace Pulpstrike
