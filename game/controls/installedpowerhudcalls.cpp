// The HUD controls' answers to the power-ups' calls (game/powerups/powerhudcalls.h): the pop-up pool, the
// countdown clock and the boards of banked points and time. They are installed before main runs, so that
// every program and test that links the game has them.
#include "game/powerups/powerhudcalls.h"

#include "game/controls/misscontrol.h"
#include "game/controls/scoremultiplyerboard.h"
#include "game/controls/timecontrol.h"
#include "game/controls/timesinkcontrol.h"
#include "game/core/gamework.h"

namespace Pulpstrike
{
namespace
{
class InstalledPowerHudCalls final : public PowerHudCalls
{
public:
    void ShowComboPopup(const Vector3& position, int count, int player, bool accuracy) override
    {
        if (MissControl* popup = MissControl::GetFreeFromPool())
        {
            popup->ShowCombo(position, count, player, accuracy);
        }
    }

    void ShowIconPopup(const Vector3& position, Vellum::SmartPtr<Vellum::Texture> icon,
                       Vellum::u32 layerMask) override
    {
        if (MissControl* popup = MissControl::GetFreeFromPool())
        {
            popup->ShowIcon(position, 0, icon);
            popup->SetLayerMask(layerMask);
        }
    }

    void AddToClock(float seconds) override
    {
        if (gameWork.timeControl != nullptr)
        {
            gameWork.timeControl->AddTime(seconds);
        }
    }

    HUDControl3d* CreatePointsBoard(PowerUp* power) override
    {
        auto* board = new ScoreMultiplyerBoard();
        board->SetPower(power);
        return board;
    }

    HUDControl3d* CreateTimeSink(PowerUp* power) override
    {
        auto* sink = new TimeSinkControl();
        sink->SetPower(power);
        return sink;
    }

    void EndPointsBoard(HUDControl3d& control, int bonus) override
    {
        auto& board = static_cast<ScoreMultiplyerBoard&>(control);
        board.SetBonus(bonus);
        board.SetBasePosition(board.m_position);
        board.SetPower(nullptr);
    }

    void EndTimeSink(HUDControl3d& control, bool ranOut) override
    {
        auto& sink = static_cast<TimeSinkControl&>(control);
        if (!ranOut)
        {
            sink.SetTargetBonus(0.0f);
        }
        sink.SetPower(nullptr);
    }
};

const bool s_installed = InstalledInstance<PowerHudCalls>::InstallAnswers<InstalledPowerHudCalls>();
} // namespace
} // namespace Pulpstrike
