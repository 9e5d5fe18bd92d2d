// The logged unlock pop-up and its prepared texts.
#include "game/hud/notificationcontrol.h"

#include "engine/debug/debugreport.h"
#include "game/achievementinfo.h"
#include "game/gamework.h"

#include <map>

namespace Pulpstrike
{
namespace
{
struct PreparedText
{
    std::string title;
    std::string points;
};

std::map<Vellum::u32, PreparedText>& PreparedTexts()
{
    static std::map<Vellum::u32, PreparedText> s_texts;
    return s_texts;
}
} // namespace

NotificationControl::NotificationControl(const AchievementInfo* achievement, Vellum::s32 points, int kind,
                                         int kind2, const char* name,
                                         Vellum::SmartPtr<Vellum::Texture> texture)
    : m_achievement(achievement), m_name(name != nullptr ? name : ""), m_texture(texture), m_points(points),
      m_kind(kind)
{
    (void)kind2;
}

NotificationControl::NotificationControl(const AchievementInfo* achievement, int positionIndex,
                                         Vellum::Texture* texture)
    : m_achievement(achievement),
      m_name(achievement == nullptr ? "" : achievement->displayName[0] != '\0' ? achievement->displayName
                                                                                 : achievement->id),
      m_texture(texture), m_points(achievement != nullptr ? Vellum::s32(achievement->score) : 0),
      m_kind(kKindAchievement), m_positionIndex(positionIndex)
{
}

void NotificationControl::Init()
{
    DEBUG_LOG("NotificationControl> Unlocked %s '%s'", m_kind == kKindAchievement ? "achievement" : "item",
              m_name.c_str());
}

void NotificationControl::PrepareText(const AchievementInfo* achievement, Vellum::s32 points, int kind,
                                      const char* name)
{
    (void)kind;
    DEBUG_ASSERT(gameWork.bronic);
    if (achievement == nullptr)
    {
        DEBUG_ASSERT(achievement != nullptr);
        return;
    }
    PreparedText& text = PreparedTexts()[achievement->idHash];
    text.title =
        achievement->displayName[0] != '\0' ? achievement->displayName : (name != nullptr ? name : "");
    text.points = std::to_string(points);
}

const char* NotificationControl::GetPreparedTitle(Vellum::u32 idHash)
{
    const auto found = PreparedTexts().find(idHash);
    return found != PreparedTexts().end() ? found->second.title.c_str() : nullptr;
}

void NotificationControl::ClearPreparedTexts()
{
    PreparedTexts().clear();
}
} // namespace Pulpstrike
