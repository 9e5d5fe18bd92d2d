// The achievements: the list "xml/achievementList.xml" read at start-up (without the ones the save record has
// unlocked), one check per kind of achievement that gameplay calls with the value that just changed, the
// unlock through the save record's queue, the unlock pop-up and the report to the networks, and the
// leaderboard names of the game modes. The list also carries shop items unlocked by play: their ids do not
// begin with a digit.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
class AchievementInfo;
class HUD;

// The name id (HashStringNoCase of its name, "apple") of a fruit type index, 0 when the type has no name.
using FruitTypeNameLookup = Vellum::u32 (*)(int fruitType);

// Main thread only.
class AchievementManager
{
public:
    // The kinds of achievement, in the order of their names in the list ("TOTAL", "SCORE", ...).
    enum Type
    {
        kTotal,
        kScore,
        kScoreUnsullied,
        kEndScore,
        kSpecific,
        kConsecutive,
        kConsecutiveAny,
        kCombo,
        kComboStar,
        kSpecificOrder,
        kBonusAchieved,
        kQuickShot,
        kTypeCount
    };

    static constexpr const char* kListFile = "xml/achievementList.xml";

    // The process's manager, built on first use and destroyed at exit.
    static AchievementManager& GetInstance();
    ~AchievementManager();

    // Empties the manager, loads the pop-up's two textures and reads the list (achievementmanager_load.cpp).
    // Achievements the save record (gameWork.saveData) reports unlocked are left out. A missing or broken
    // list leaves the manager empty with a log line; an entry missing a required attribute is reported and
    // loading goes on with what it has. Ids and names past 63 bytes are cut with a log line.
    void Load();
    // Deletes every achievement and empties every map; drops the pop-up textures and the prepared texts.
    void Release();
    // Hands every loaded entry, in list order, to the pop-up's text preparation.
    void PrepareNotificationTexts();

    // Whether the id (HashStringNoCase) is loaded, that is listed and not yet unlocked at load.
    bool Contains(Vellum::u32 id) const;
    // The loaded entry of the id, or null.
    const AchievementInfo* Find(Vellum::u32 id) const;
    // Ids in list order.
    const std::vector<Vellum::u32>& GetLoadOrder() const { return m_order; }
    // The entry a type's map holds under key, or null: what is still to be earned of that type.
    const AchievementInfo* FindInType(int type, Vellum::u32 key) const;
    // The social network's id of the achievement, "" when none is known.
    const char* GetSocialId(Vellum::u32 id) const;

    // Opens the unlock pop-up of a loaded id on hud (not owned; the HUD owns the pop-up once added; with a
    // null hud the pop-up is only initialised). False when the id is not loaded.
    bool ShowNotification(Vellum::u32 id, HUD* hud);
    // Logs the call, reports the unlock to the network manager and to the achievement proxy of its social id.
    void UnlockAchievementInNetwork(const char* id);

    // ---- checks (achievementmanager_checks.cpp) ----
    // Each unlocks what the new value earns, by queueing it in the save record (without save data nothing
    // unlocks), and says whether it unlocked something. "The mode matches" means the bit of gameWork.gameMode
    // is in the achievement's mode mask (mode 2 matches every achievement).
    // TOTAL achievements of total <= value, whatever the mode.
    bool CheckTotal(Vellum::s32 value);
    // SCORE achievements of total <= value whose mode matches.
    bool CheckScore(Vellum::s32 value);
    // SCORE_UNSULLIED achievements of total <= value whose mode matches.
    bool CheckScoreUnsullied(Vellum::s32 value);
    // The SPECIFIC achievement of the statistic when total <= value and the mode matches: returned (whether
    // or not the queue took it), else null.
    AchievementInfo* CheckSpecific(Vellum::s32 value, Vellum::u32 statisticId);
    // A run of count equal fruit of the type named fruitNameId: the CONSECUTIVE achievement of that name when
    // total <= count, and the CONSECUTIVE_ANY achievement of total == count, where the mode matches. Always
    // false.
    bool CheckConsecutive(Vellum::s32 count, Vellum::u32 fruitNameId);
    // A combo of count fruit of the given types (fruitTypes may be null when fruitTypeCount is 0): COMBO
    // achievements of total <= count whose mode matches; one with a sequence also needs a fruit whose type's
    // name is its first name, a game-over one a time control whose time has run out and count above 2.
    bool CheckCombo(Vellum::s32 count, const int* fruitTypes, int fruitTypeCount);
    // Every SPECIFIC_ORDER achievement's sequence takes the fruit; those it completes unlock, whatever the
    // mode.
    bool CheckSpecificOrder(Vellum::u32 fruitNameId);
    // The BONUS_ACHIEVED achievement of the bonus when the mode matches.
    bool CheckBonus(Vellum::u32 bonusNameId);
    // QUICKSHOT achievements whose totalF is at least time (seconds), whatever the mode.
    bool CheckQuickShot(float time);
    // The achievement of that id (HashStringNoCase of its list id) when total <= value and the mode matches,
    // whatever its kind; true when the queue took it.
    bool ReportValue(Vellum::s32 value, Vellum::u32 id);

    // Where CheckCombo learns a fruit type's name; null (the start) gives every type no name.
    void SetFruitTypeNameLookup(FruitTypeNameLookup lookup) { m_fruitTypeName = lookup; }

    // "CLASSIC_SCORES" and "NEW_MODE_SCORES" for modes 0 and 1 on network 0 (-1 is the current network, 0);
    // "0" on network 1; null for any other mode or network.
    static const char* GetLeaderboardName(int mode, int network);
    // GetLeaderboardName of gameWork.gameMode.
    static const char* GetLeaderboardId(int network);
    // "TOTAL_FRUIT_KILLED" on network 0 (or -1), null on any other.
    static const char* GetTotalFruitLeaderboardName(int network);

private:
    using TypeMap = std::map<Vellum::u32, AchievementInfo*>; // not owned

    // The name for the pop-up: an item's title when the item manager knows the item, else the id itself.
    const char* NotificationName(const AchievementInfo& info) const;
    // Reads one "achievement" element (achievementmanager_load.cpp).
    void LoadEntry(const TiXmlElement& element);

    std::map<Vellum::u32, std::unique_ptr<AchievementInfo>> m_all;
    TypeMap m_types[kTypeCount];
    std::vector<Vellum::u32> m_order;
    std::map<Vellum::u32, std::string> m_socialIds;
    Vellum::SmartPtr<Vellum::Texture> m_dialogTexture;
    Vellum::SmartPtr<Vellum::Texture> m_pointsTexture;
    FruitTypeNameLookup m_fruitTypeName = nullptr;
    Vellum::u32 m_runningNumber = 0; // the key of the next SCORE or SCORE_UNSULLIED achievement read
};
} // namespace Pulpstrike
