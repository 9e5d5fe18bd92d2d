// The game's bonus awards ("xml/bonusAwards.xml"): bonus types totalled over kept statistics, each with
// bonuses bounded by that total and by single statistics, and the combo bonuses credited per combo length.
#pragma once

#include "engine/containers/colour.h"
#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"

#include <map>
#include <vector>

namespace Pulpstrike
{
class BonusType;

// One award of a bonus type: earned when the type's total and statistics meet its bounds.
class Bonus
{
public:
    static constexpr int kTextSize = 64;

    // The points of the bonus when total (the type's, its statistics already current) earns it, else 0.
    // Earning it grants its achievement when points are above 0 and fills text from format.
    Vellum::s32 Check(Vellum::s32 total, const BonusType& type);
    // Whether total and the type's statistics meet every bound (Check without its effects).
    bool Earns(Vellum::s32 total, const BonusType& type) const;

    Vellum::s32 min = 0;
    Vellum::s32 max = 10000000;
    std::map<Vellum::u32, Vellum::s32> minimums; // statistic name hash -> lowest value ("min-<stat>")
    std::map<Vellum::u32, Vellum::s32> maximums; // statistic name hash -> highest value ("max-<stat>")
    Vellum::s32 multiple = 0;                    // above 0: the total must be a multiple of it
    Vellum::s32 points = 5;                      // -1 for an achievement without "points"
    // The localised text, shown with the total when it holds one integer conversion (%d or %i), else as it
    // stands; text is it filled in when the bonus was last earned. Both are cut to 63 characters.
    char format[kTextSize] = {};
    char text[kTextSize] = {};
    Colour colour = Colour(255, 255, 255, 255);
    std::vector<Vellum::u32> valuesEqual; // statistics that must all be positive and equal
    Vellum::u32 achievement = 0;          // the achievement granted with the bonus (name hash), 0 for none
    Vellum::SmartPtr<Vellum::Texture> texture;
};

// Bonuses over one total: the sum of the type's statistics, refreshed before each evaluation.
class BonusType
{
public:
    // The earned bonus with the most points (the first of equals), or null when none with points above 0
    // is earned. Refreshes the statistics first.
    Bonus* GetBestBonus();
    // Only for a type with achievements: grants the achievement of every earned bonus that names one.
    // Whether any was earned.
    bool CheckAchievements();

    std::map<Vellum::u32, Vellum::s32> stats; // statistic name hash -> value at the last evaluation
    std::vector<Bonus> bonuses;
    bool hasAchievements = false;

private:
    // Refreshes stats from the game and returns their sum.
    Vellum::s32 RefreshTotal();
};

// Main thread only.
class BonusManager
{
public:
    static constexpr const char* kFile = "xml/bonusAwards.xml";

    // The process's manager, built on first use and destroyed at exit.
    static BonusManager& GetInstance();

    // At start-up: appends the types and combo bonuses of kFile. A missing or broken file (or one without
    // "bonusAwardsFile") loads nothing, with a log line.
    void Load();
    // Empties the manager (types, combo bonuses and the awarded list).
    void Release();
    // At the end of every combo of three or more fruit: credits the combo bonus of that length to the
    // per-game "combo_bonus" (nothing without combo bonuses) and raises the per-game "best_combo" to count.
    void OnCombo(Vellum::s32 comboSize);
    // Asks every type in order to grant its achievements.
    void CheckAchievements();
    // The current score for "score", else the game's statistic of that name (0 without a save record).
    static Vellum::s32 GetStatValue(Vellum::u32 statId);

    bool IsLoaded() const { return m_loaded; }
    std::vector<BonusType>& GetBonusTypes() { return m_types; }
    const std::vector<Vellum::s32>& GetComboBonuses() const { return m_comboBonuses; }

    // The awarded bonuses kept for display: emptied, and walked from the first (null past the end).
    void ClearAwarded();
    const Bonus* GetFirstAwarded();
    const Bonus* GetNextAwarded();

private:
    BonusManager() = default;

    std::vector<BonusType> m_types;
    std::vector<Bonus> m_awarded;
    size_t m_awardedCursor = 0;
    std::vector<Vellum::s32> m_comboBonuses;
    bool m_loaded = false;
};
} // namespace Pulpstrike
