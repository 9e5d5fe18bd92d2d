// The score text component: its shown number counts up to the game's score at six times the remaining
// difference a second, ticking a count sound on each new number and pulsing its parent; on arriving it
// plays "count-complete" and, when the screen handed it a new-best label, reveals that label with the
// high-score voice line and may ask the player to rate the game (once, ever). Main thread only.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/userinterface/componenttext.h"

namespace Pulpstrike
{
class ComponentScore : public Vellum::ComponentText
{
public:
    static constexpr int kMaxDisplayed = 99999999;
    // The counted rate: this many times the remaining difference a second.
    static constexpr float kCountRate = 6.0f;
    // Games finished (the statistic "desperadoGamesFinished") before the rating question may come.
    static constexpr int kGamesBeforeRating = 4;
    // The registered variable holding the store page the rating's "rate now" opens; empty by default.
    static constexpr const char* kStoreAddressVariable = "Game.StoreAddress";

    ComponentScore();
    ~ComponentScore() override;

    static const Vellum::ComponentType& GetStaticType();

    void Update(float dt) override;
    // The smaller of the shown number and kMaxDisplayed.
    Vellum::AsciiString GetDisplayText() override;

    // The label revealed when the count arrives; null for none. A label deleted before that is noticed
    // (it is looked up again by its place in the tree) and forgotten.
    void SetNewBestComponent(Vellum::Component* component);
    Vellum::Component* GetNewBestComponent();
    void SetFrozen(bool frozen) { m_frozen = frozen; }
    bool IsFrozen() const { return m_frozen; }
    void SetPlaySounds(bool playSounds) { m_playSounds = playSounds; }
    // The count starts again from 0.
    void ResetCount();
    void RefreshText() { RebuildText(); }
    float GetDisplayedScore() const { return m_displayedScore; }

    // The rating question: asked only when the save data has not recorded an answer; either button records
    // one. "rate now" opens the store address (http or https only; none set: logged, nothing opens).
    static void AskForRating();
    // The store address variable (registered on first use).
    static Vellum::AsciiString GetStoreAddress();
    static void SetStoreAddress(const Vellum::AsciiString& address);

private:
    void OnScoreFinishedLoading(Vellum::Component* component, bool& handled);
    void Arrive();
    static void OnRatingDeclined(int button);
    static void OnRateNow(int button);

    Vellum::Component* m_newBestComponent = nullptr; // not owned
    Vellum::AsciiString m_newBestPath;               // its id path from the screen, to notice its deletion
    float m_displayedScore = 0.0f;
    bool m_frozen = false;
    bool m_playSounds = false;
    int m_maxDisplayed = kMaxDisplayed;
};
} // namespace Pulpstrike
