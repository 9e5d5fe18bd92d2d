// The power-up manager: the power-up definitions of "xml/poweruplist.xml", the running power-up instances,
// and the per-frame accumulators through which the running modifiers reach the rest of the game (time
// scale, game clock, wave factors, score terms). Fruit carrying a power activates it when sliced; the wave
// manager updates the manager once per frame; the save file keeps its running powers.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "game/core/activepowers.h"

#include <map>
#include <memory>
#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
class PowerUp;
class ScreenEffect;

// Owns the definitions and the running instances; the running power-ups of game/core/activepowers.h. Main
// thread only.
class PowerUpManager final : public ActivePowers
{
public:
    static constexpr const char* kPowerUpListFile = "xml/poweruplist.xml";

    // The process's manager, built on first use and destroyed at exit.
    static PowerUpManager& GetInstance();

    PowerUpManager();
    PowerUpManager(const PowerUpManager&) = delete;
    PowerUpManager& operator=(const PowerUpManager&) = delete;
    ~PowerUpManager() override;

    // Reads the power-up list: every "power" of the root "powerInfoFile", in order. A power without a name
    // is skipped; a second definition of a name is skipped with a warning (the first stays). A missing or
    // broken file is logged and leaves no definitions. Running powers end first. Saved powers that came
    // before any definition existed are restored now.
    void Load();
    // Ends every running power and deletes every definition (the program's unload).
    void Release();
    // The purchase pictures of every definition.
    void LoadTextures() override;
    void ReleaseTextures();

    // The instance that now carries the power (name hash), or null: no such definition, or a purchase
    // costing more than the coins held (logged; coins never go negative). position: where the pop-up shows.
    // duration (may be null) replaces the length of the power's longest modifiers and marks a restore.
    // A single power already running is refreshed instead of started twice. Several timed powers run in
    // step: a new one sets them all to the shortest longest length among them.
    PowerUp* ActivatePower(Vellum::u32 nameHash, const Vector3& position, const float* duration) override;
    // Resets the per-frame accumulators, the slash modifiers' flags and the HUD's tints; the wave manager
    // calls it instead of Update in frames in which power-ups do not run.
    void ResetFrame() override;
    // Updates every running power (purchased ones with dt, the others with dt times the power-up time
    // scale), drops the finished ones and eases the timer bars (110 units apart, centred on x = 0, a fifth of
    // the way per frame). dt: seconds, the frame time times the wave manager's time multiplier.
    void Update(float dt) override;
    // Every instance's timer bar, then the developer override's caption.
    void Draw() const override;

    // The running instance of a single power (name hash), or null; powers that are not single never are.
    PowerUp* IsPowerActive(Vellum::u32 nameHash) const override;
    int CountTimedPowers() const;
    // 2 when no timed power runs; else the last timed instance's remaining fraction (minus elapsed seconds
    // when elapsed and its total are above 0; 0 for a total of 0 or less).
    float GetTimedFraction(float elapsed) const override;

    float GetTimeScale() const override { return m_timeScale; }
    float GetClockStopTime() const { return m_clockStopTime; }
    float GetClockSpeed() const { return m_clockSpeed; }
    float GetBestBarFraction() const { return m_bestBarFraction; }
    float GetPowerUpDtScale() const { return m_powerUpDtScale; }
    // Sets the power-up time scale the next Update starts from (the developer menu's and the tests' hook).
    void SetPowerUpDtScale(float scale) { m_powerUpDtScale = scale; }
    float MultiplyTimeScale(float factor) { return m_timeScale *= factor; }
    void AddClockStopTime(float seconds) { m_clockStopTime += seconds; }
    float MultiplyClockSpeed(float factor) { return m_clockSpeed *= factor; }
    void MultiplyPowerUpDtMod(float factor) { m_powerUpDtMod *= factor; }
    // The score terms the score modifiers fold in each frame.
    void MultiplyGain(int factor) { m_gainMultiplier *= factor; }
    void AddGain(int points) { m_gainAddend += points; }
    void MultiplyLoss(int factor) { m_lossMultiplier *= factor; }
    void AddLoss(int points) { m_lossAddend += points; }
    int GetGainMultiplier() const { return m_gainMultiplier; }
    int GetGainAddend() const { return m_gainAddend; }
    int GetLossMultiplier() const { return m_lossMultiplier; }
    int GetLossAddend() const { return m_lossAddend; }
    // The non-purchased instance with the fullest timer bar this frame (not owned), or null.
    PowerUp* GetBarOwner() const { return m_barOwner; }

    // One "power" child of element per running instance: name, time, totalTime, osa and, when 0 or more,
    // deferedPoints.
    void SaveActivePowers(TiXmlElement* element) const override;
    // Restores the "power" children of element that name a definition neither timed nor automatic, with
    // their saved times and without paying again; saved deferred points are scored for player 0. Damaged
    // entries are logged and skipped or given safe values. Before the power-up list is loaded the element is
    // kept and restored by Load. version is ignored.
    void LoadActivePowers(const TiXmlElement* element, int version) override;

    // Installs the filter of the first running deferring score modifier (true), else the identity (false).
    bool RefreshScoreFilter();
    // A new game is starting (the wave manager's reset).
    void OnGameReset(bool newGame) override { (void)newGame; }

    // Ends every running timed power.
    void ClearTimedPowers();
    // Re-arms a bought power for another game: fresh modifiers from its definition, started, one game fewer.
    // An instance without purchase data is reported (power && power->GetPurchasableInfo()).
    void UsePurchasedPower(PowerUp* power);
    // Starts a copy of the list's root effect of that name (false when there is none); it plays on its own
    // clock and ends with it. StopNamedEffects ends every one playing.
    bool PlayNamedEffect(Vellum::u32 nameHash);
    void StopNamedEffects();
    // The root effects of the list, by name hash, and the copies playing now.
    const std::map<Vellum::u32, std::unique_ptr<ScreenEffect>>& GetNamedEffects() const { return m_namedEffects; }
    const std::vector<std::unique_ptr<ScreenEffect>>& GetPlayingEffects() const { return m_playingEffects; }
    // A walk over the running powers (position starts at 0), giving each one's registered single instance
    // when it has one; null at the end.
    PowerUp* GetFirstActive(size_t& position) const;
    PowerUp* GetNextActive(size_t& position) const;

    // The developer override of the power the fruit type "fourth_banana" carries (off unless set).
    void SetDebugOverride(bool on) { m_debugOverride = on; }
    bool CycleDebugPower(int step);
    void ApplyDebugPower();
    int GetDebugIndex() const { return m_debugIndex; }

    // The definitions: by name hash (null when none), and every one in file order.
    const PowerUp* FindDefinition(Vellum::u32 nameHash) const;
    const std::vector<PowerUp*>& GetAllDefinitions() const { return m_allDefinitions; }
    const std::vector<PowerUp*>& GetPurchasable() const { return m_purchasable; }
    const std::vector<PowerUp*>& GetActive() const { return m_active; }

private:
    // Stops, unregisters and deletes the running instance at index.
    void RemoveActive(size_t index);
    void ClearActive();
    void ClearDefinitions();

    std::map<Vellum::u32, PowerUp*> m_definitions;    // owned
    std::vector<PowerUp*> m_active;                    // owned, activation order
    std::map<Vellum::u32, PowerUp*> m_activeSingles;   // not owned
    std::vector<PowerUp*> m_purchasable;               // not owned, file order
    PowerUp* m_barOwner = nullptr;                     // not owned
    float m_timeScale = 1.0f;
    float m_clockStopTime = 0.0f; // seconds
    float m_clockSpeed = 1.0f;
    float m_powerUpDtMod = 1.0f;
    float m_powerUpDtScale = 1.0f;
    int m_gainMultiplier = 1;
    int m_gainAddend = 1;
    int m_lossMultiplier = 1;
    int m_lossAddend = 1;
    float m_bestBarFraction = 0.0f;
    bool m_debugOverride = false;
    std::vector<PowerUp*> m_allDefinitions; // not owned, file order
    int m_debugIndex = 0;
    std::map<Vellum::u32, std::unique_ptr<ScreenEffect>> m_namedEffects;
    std::vector<std::unique_ptr<ScreenEffect>> m_playingEffects; // started; their controls call back into them
    std::unique_ptr<TiXmlElement> m_pendingPowers; // saved powers read before any definition existed
};
} // namespace Pulpstrike
