// Test helper: a blade among fruit in play, listed in the real actor manager (which updates it after the
// fruit), with strokes made of pointer events, a mode controller that records what the blade tells it, and
// the shared blade state put back around each test. Criticals are off unless a test turns them on.
#pragma once

#include "tests/game/entities/fruittesting.h"

#include "game/entities/bladesettings.h"
#include "game/entities/slashentity.h"
#include "game/modes/basemodecontrol.h"
#include "tests/game/modes/stubmodecontrol.h"

#include <initializer_list>

namespace PulpstrikeTest
{
// Counts the blade's calls and can hold the blade.
class SlashTestMode : public PulpstrikeTest::StubModeControl
{
public:
    int GetGameMode() const override { return 0; }
    bool CanSlice() const override { return canSlice; }
    void OnCombo(Pulpstrike::SlashEntity* slash) override
    {
        (void)slash;
        ++combos;
    }
    void OnSlashScored(Pulpstrike::SlashEntity* slash) override
    {
        ++scored;
        scoredCount = slash->GetComboCount();
        chanceWhenScored = Pulpstrike::gameWork.criticalChance;
    }

    bool canSlice = true;
    int combos = 0;
    int scored = 0;
    int scoredCount = -1;
    int chanceWhenScored = -1;
};

class SlashPlayTest : public FruitPlayTest
{
protected:
    using TestMode = SlashTestMode;

    void SetUp() override
    {
        FruitPlayTest::SetUp();
        RestoreDefaultBlade();
        Pulpstrike::WaveManager::GetInstance().SetCriticalRate(0.0f);
        Pulpstrike::SlashEntity::s_slashModFlags = 0;
        Pulpstrike::SlashEntity::s_bestComboScore = -1;
        Pulpstrike::SetComboScoreFunction(nullptr);
        slash = static_cast<Pulpstrike::SlashEntity*>(actors->CreateEntity(Pulpstrike::kEntityTypeSlash));
        ASSERT_NE(slash, nullptr);
        slash->Init(0, 0, 0);
        slash->UpdateAnimation(0.0f);
        Pulpstrike::gameWork.scaledFrameTime = 0.01f;
    }
    void TearDown() override
    {
        Pulpstrike::SlashEntity::s_slashModFlags = 0;
        Pulpstrike::SlashEntity::s_bombStop = false;
        Pulpstrike::SlashEntity::s_bestComboScore = -1;
        Pulpstrike::SetComboScoreFunction(nullptr);
        Pulpstrike::gameWork.pointerPosition = Vector3(0.0f, 0.0f, 0.0f);
        RestoreDefaultBlade();
        FruitPlayTest::TearDown();
    }
    static void RestoreDefaultBlade()
    {
        Pulpstrike::ResetBladeColours();
        Pulpstrike::SetBladeScales(1.0f, 1.0f, 0.0f, 1.0f, false, true, 0.0f);
    }

    // A still fruit of the type at the position, in flight.
    Pulpstrike::Fruit* Place(int type, Vector3 position)
    {
        return Throw(type, position, Vector3(0.0f, 0.0f, 0.0f));
    }
    // Pointer events at each point in turn (a dead stroke starts again at the first).
    void Stroke(std::initializer_list<Vector3> points)
    {
        for (const Vector3& p : points)
        {
            Pulpstrike::gameWork.pointerPosition = p;
            slash->HandlePointer(nullptr);
        }
    }
    // The blade's own update alone, as the actor manager runs it in a frame of dt seconds.
    void UpdateSlash(float dt)
    {
        Pulpstrike::gameWork.scaledFrameTime = dt;
        slash->Update(dt);
    }
    // Every fruit and half leaves play.
    void KillAllFruit()
    {
        Pulpstrike::ActorManager::Iterator it;
        for (Pulpstrike::Entity* e = actors->GetFirst(Pulpstrike::kEntityTypeFruit, it); e != nullptr;
             e = actors->GetNext(Pulpstrike::kEntityTypeFruit, it))
        {
            e->m_flags |= Pulpstrike::Entity::FLAG_DEAD;
        }
        Run(0.0f);
    }
    // Two drawn frames without events end a stroke.
    void EndStroke()
    {
        slash->AgeStroke();
        slash->AgeStroke();
    }
    // A recording mode controller in gameWork (deleted by the game-work reset).
    TestMode* UseTestMode()
    {
        auto* mode = new TestMode();
        Pulpstrike::gameWork.modeControl = mode;
        return mode;
    }

    Pulpstrike::SlashEntity* slash = nullptr;
};
} // namespace PulpstrikeTest
