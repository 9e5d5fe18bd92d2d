// The game's bonus awards and combo bonuses, as far as this build has them: the award list is not read yet
// (start-up's load only says so) and a finished combo credits nothing.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Main thread only.
class BonusManager
{
public:
    // The process's manager, built on first use and destroyed at exit.
    static BonusManager& GetInstance();

    // At start-up: the bonus awards ("xml/bonusAwards.xml"). Logs that none are read yet.
    void Load();
    // At the end of every combo of three or more fruit: the combo bonus of that length. Credits nothing yet.
    void OnCombo(Vellum::s32 comboSize);
    // Whether Load has run.
    bool IsLoaded() const { return m_loaded; }

private:
    BonusManager() = default;

    bool m_loaded = false;
};
} // namespace Pulpstrike
