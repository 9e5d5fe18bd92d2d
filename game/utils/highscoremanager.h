// The high-score lists of the two game modes, four list kinds each, as far as this build has them: the
// start-up load, the reload after the preferred network or the signed-in user changed, and the deletion at
// shut-down. No list has a source yet (there is no provider), so each list stays empty; the calls are
// counted so that the game's use of them can be seen.
#pragma once

namespace Pulpstrike
{
// Main thread only.
class HighscoreManager
{
public:
    static constexpr int kModeCount = 2;
    static constexpr int kListKinds = 4;

    // The process's manager, built on first use and destroyed at exit.
    static HighscoreManager& GetInstance();

    // Makes the lists (empty without a provider).
    void Load();
    // Fetches every list again.
    void ReloadBoards();
    // Deletes every list (two modes by four kinds).
    void DeleteLists();

    bool IsLoaded() const { return m_loaded; }
    int GetLoadCount() const { return m_loadCount; }
    int GetReloadCount() const { return m_reloadCount; }
    // Back to the built state (tests).
    void Reset();

private:
    bool m_loaded = false;
    int m_loadCount = 0;
    int m_reloadCount = 0;
};
} // namespace Pulpstrike
