// The score modifier ("score_mod"): while it runs it either banks every scored amount with its power-up
// (deferred points, paid out later by the score multiplier board) or folds its gain and loss terms into the
// power-up manager's per-frame score terms.
#pragma once

#include "game/powerups/gamemodifier.h"

namespace Pulpstrike
{
// Main thread only. The game has one score filter; a running deferring clone installs itself as that
// filter, and whenever one stops the manager binds the filter to the first deferring clone still running.
class ScoreModifier : public GameModifier
{
public:
    ScoreModifier() = default;
    // A clone destroyed while it still runs stops first, so the score filter never points at it.
    ~ScoreModifier() override;

    // The four terms back to their neutral values; stacks, the deferring flag and the banked total stay.
    void Reset() override;
    // Without deferring: the terms, stacks times over, into the manager's score terms. Never ends itself.
    bool Tick(float dt) override;
    // The base start; a deferring clone then opens its power's bank (-1 becomes 0) and becomes the score
    // filter. Every start adds a stack.
    void Start(bool restoring, const float* duration) override;
    // A deferring clone hands the score filter to the next running deferring clone, else to the identity.
    void Stop() override;
    int GetType() const override { return kTypeScore; }
    // The child "multiplier" ("gainAdd", "gainMultiply", "lossAdd", "lossMultiply", "deferPoints" exactly
    // "true"); without it the modifier changes nothing.
    void LoadParams(const TiXmlElement* element) override;
    GameModifier* Clone() const override;

    // The score filter of a deferring clone: banks points with the power-up and lets none through.
    int AddDeferredPoints(int points);
    // Installs this clone as the score filter.
    void InstallFilter();

    bool DefersPoints() const { return m_deferPoints; }
    // Between Start and Stop.
    bool IsRunning() const { return m_running; }
    int GetStacks() const { return m_stacks; }
    int GetBankedTotal() const { return m_bankedTotal; }
    int GetGainAdd() const { return m_gainAdd; }
    int GetGainMultiply() const { return m_gainMultiply; }
    int GetLossAdd() const { return m_lossAdd; }
    int GetLossMultiply() const { return m_lossMultiply; }

private:
    ScoreModifier(const ScoreModifier&) = default;
    friend class GameModifier;

    int m_gainAdd = 0;
    int m_gainMultiply = 1;
    int m_lossAdd = 0;
    int m_lossMultiply = 1;
    int m_stacks = 0;
    bool m_deferPoints = false;
    int m_bankedTotal = 0;
    bool m_running = false;
};
} // namespace Pulpstrike
