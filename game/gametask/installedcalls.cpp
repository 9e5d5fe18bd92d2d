// The game task's answers to the lower folders' calls (game/core/gametaskcalls.h): each is the game flow's or
// the task's service of the same name. They are installed before main runs, so that every program and test
// that links the game has them.
#include "game/core/gametaskcalls.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametaskservices.h"

namespace Pulpstrike
{
namespace
{
class InstalledCalls final : public GameTaskCalls
{
public:
    void StartGame() override { Pulpstrike::StartGame(); }
    void QuitToMenu(bool startIdle) override { Pulpstrike::QuitToMenu(startIdle); }
    void RequestRestart() override { Pulpstrike::RequestRestart(); }
    void RequestResume() override { Pulpstrike::RequestResume(); }
    void Unpause() override { Pulpstrike::Unpause(); }
    void BlockPauseFor(float seconds) override { Pulpstrike::BlockPauseFor(seconds); }
    bool IsGameOverFlashDone() override { return Pulpstrike::IsGameOverFlashDone(); }
    void GameOver(int reason) override { Pulpstrike::GameOver(reason); }
    void OnBombHit(const Vector3& point) override { Pulpstrike::OnBombHit(point); }
    void ClearPlayfield(bool dropFruit, bool force) override { Pulpstrike::ClearPlayfield(dropFruit, force); }
    void KillPlayfield() override { Pulpstrike::KillPlayfield(); }

    bool SaveGame(bool saveState) override { return Pulpstrike::SaveGame(saveState); }
    int GetPreferredNetworkIndex() override { return Pulpstrike::GetPreferredNetworkIndex(); }
    void SetPreferredNetwork(int network, bool onlyIfUnset) override
    {
        Pulpstrike::SetPreferredNetwork(network, onlyIfUnset);
    }
    void ScatterMenuFruit() override { Pulpstrike::ScatterMenuFruit(); }
    void OnAchievementPopup(void* achievement, int state) override
    {
        Pulpstrike::OnAchievementPopup(achievement, state);
    }
};

const bool s_installed = InstalledInstance<GameTaskCalls>::InstallAnswers<InstalledCalls>();
} // namespace
} // namespace Pulpstrike
